#pragma once

#include "TalvixCore/Foundation/Support/Date.h"

#include <QString>

namespace talvix {

// When `then` was, seen from `now`, in words: "now", "5 minutes ago", "yesterday", "last week",
// "in 3 days". Whole units, the largest that fits; one day, week, month or year is named. With
// `inMinutes` nothing smaller than a minute is said (under a minute is "now"), for a text that is
// redrawn once a minute.
QString relativeTimeText(Date then, Date now, bool inMinutes = false);

// Milliseconds from `now` until the minute-granular text of `then` next changes.
int millisecondsToNextMinute(Date then, Date now);

} // namespace talvix

#pragma once

#include "TalvixCore/Support/Date.h"

#include <QString>

namespace talvix {

// When `then` was, seen from `now`, in words: "now", "5 minutes ago", "yesterday", "last week",
// "in 3 days". Whole units, the largest that fits; one day, week, month or year is named.
QString relativeTimeText(Date then, Date now);

} // namespace talvix

#pragma once

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Support/Date.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <string>

namespace talvix {

// "1 scan", "1,234 scans": the count with the locale's digit grouping.
QString scanCountText(qint64 count, const QLocale& locale);

// A project row's second line: the client name (when the project has a non-blank one), the scan
// count and the newest scan's age in whole minutes (the row redraws on the minute), joined by " · ".
QString projectSubtitle(const std::optional<ProjectInfo>& info, qint64 scanCount, Date newestStarted, Date now,
                        const QLocale& locale);
// The client name as the subtitle gives it: trimmed of spaces and tabs; empty without one.
QString clientName(const std::optional<ProjectInfo>& info);

// A scan in the "Scans" menu: its start date and time, " · ", its state word, and "  ✓" when it
// is the open crawl.
QString scanLabel(const CrawlSession& scan, const std::optional<std::string>& openSessionId, const QLocale& locale);

// The local date and time of `date`.
QDateTime localDateTime(Date date);

} // namespace talvix

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Screens/History/ChangeTone.h"
#include "TalvixCore/Screens/History/NumberStyle.h"
#include "TalvixCore/Screens/History/ScanDate.h"
#include "TalvixCore/Screens/History/ScanTrend.h"

// What the history screen shows of a project's loaded trend rows (oldest first): pure values
// its sections only paint.
namespace talvix::HistoryFigures {

// "24 scans of example.com" ("1 scan of …").
std::string scanCountLine(std::size_t scans, const std::string& host, const NumberStyle& style);
// The empty card's sentence about the next scan of `host`.
std::string emptyDescription(const std::string& host);

struct Change {
    std::string text;
    ChangeTone tone = ChangeTone::neutral;
    bool operator==(const Change&) const = default;
};

// The summary's change line: "same as the previous scan", or the sign (U+2212 for a fall), the
// grouped size and " since the previous scan".
Change sinceLastScan(std::int64_t latest, std::int64_t previous, bool higherIsBetter, const NumberStyle& style);

struct Figure {
    std::string label;
    std::string value;
    Change change;
    bool operator==(const Figure&) const = default;
};
// The five figures of the newest scan against the one before it (a scan without health counts
// as 0). Empty with fewer than two rows.
std::vector<Figure> summary(const std::vector<ScanTrend>& trends, const NumberStyle& style);

// The finding types by scan: one row per type (the first 24), one cell per shown scan (the
// newest 8, oldest first), tinted by the count against the row's largest, and the change from
// the oldest to the newest shown scan.
struct Matrix {
    struct Cell {
        // The count, or the en dash for none.
        std::string text;
        // Opacity of the severity colour behind it: 0 for none, else from 0.08 up to 0.40 at the
        // row's largest count.
        double tint = 0;
        bool counted = false;
        bool operator==(const Cell&) const = default;
    };
    struct Row {
        std::string type;
        SeverityMark mark = SeverityMark::other;
        std::vector<Cell> cells;
        // The sign and size, or the en dash for none: worsening when it rose.
        Change change;
        bool operator==(const Row&) const = default;
    };

    // "every scan" or "the last 8 scans".
    std::string detail;
    // One per shown scan, as `ScanDate::label` among the shown scans.
    std::vector<std::string> dates;
    std::vector<Row> rows;
    // "N more issue types not shown" beyond 24 types.
    std::optional<std::string> overflow;
    // "No critical or warning issues in these scans." when there are no types.
    std::optional<std::string> emptyLine;
};
Matrix matrix(const std::vector<ScanTrend>& trends, const std::vector<IssueTrend>& issues, const NumberStyle& style,
              const DateStyle& dates);

// One line of the scan list (newest first).
struct ScanLine {
    std::string id;
    std::string started;
    // "stopped early" (drawn as a warning) or "complete".
    std::string end;
    bool stoppedEarly = false;
    std::string pages;
    std::string health;
    std::string issues;
    bool open = false;
    // "partly rendered" for a crawl whose rendering was switched as it ran, else empty.
    std::string rendering;
    bool operator==(const ScanLine&) const = default;
};
std::vector<ScanLine> scanLines(const std::vector<ScanTrend>& trends, const std::optional<std::string>& openID,
                                const NumberStyle& style, const DateStyle& dates);

// The three trend cards, in order: site health (0 to 100, a scan without health at 0), issues
// and indexable pages, each over every row with the rows' start dates.
struct Series {
    std::string title;
    std::string detail;
    std::vector<double> values;
    std::vector<Date> dates;
    std::optional<std::pair<double, double>> range;
    bool operator==(const Series&) const = default;
};
std::vector<Series> series(const std::vector<ScanTrend>& trends);

// The ids of the newest eight rows, oldest first: the crawls the issue trends cover.
std::vector<std::string> matrixIDs(const std::vector<ScanTrend>& trends);

} // namespace talvix::HistoryFigures

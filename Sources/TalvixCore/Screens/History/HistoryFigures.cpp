/*
 * Shapes trend figures into the values the history screen paints: summary cards, the issue matrix,
 * the scan list and the chart series. The trends are expected oldest first, so the last one is the
 * latest scan and scanLines() walks them backwards. matrix() and matrixIDs() choose their scans
 * through the same newest() call, which keeps the issue counts fetched for those ids in line with
 * the matrix columns. Nothing is stored between calls.
 */
#include "TalvixCore/Screens/History/HistoryFigures.h"

#include <algorithm>

namespace talvix::HistoryFigures {

namespace {

constexpr std::size_t shownScans = 8;
constexpr std::size_t shownTypes = 24;
const std::string enDash = "\u2013";

// The newest `count` rows (all when there are fewer), oldest first.
std::vector<const ScanTrend*> newest(const std::vector<ScanTrend>& trends, std::size_t count)
{
    // The pointers refer into `trends`, which has to outlive them and stay unmodified.
    std::vector<const ScanTrend*> rows;
    // Ten scans with a count of 8 start at index 2. The comparison comes first because the
    // unsigned subtraction would wrap around for a shorter list.
    const std::size_t first = trends.size() > count ? trends.size() - count : 0;
    for (std::size_t i = first; i < trends.size(); ++i)
        rows.push_back(&trends[i]);
    return rows;
}

std::int64_t healthOrZero(const ScanTrend& trend)
{
    // Gives the cards and the chart a number for a scan without a score; scanLines() shows a dash
    // in that case instead.
    return trend.health().value_or(0);
}

} // namespace

std::string scanCountLine(std::size_t scans, const std::string& host, const NumberStyle& style)
{
    return style.count(static_cast<std::int64_t>(scans)) + (scans == 1 ? " scan" : " scans") + " of " + host;
}

std::string emptyDescription(const std::string& host)
{
    return "Each time you crawl " + host +
           " again, Kelmar adds the scan here and charts site health, issues and indexable pages over time.";
}

Change sinceLastScan(std::int64_t latest, std::int64_t previous, bool higherIsBetter, const NumberStyle& style)
{
    // Later less earlier, so 40 issues after 52 give -12, which is an improvement when lower is
    // better.
    const std::int64_t change = latest - previous;
    if (change == 0) return {"same as the previous scan", ChangeTone::neutral};
    return {style.signedWithMinusSign(change) + " since the previous scan", toneOf(change, higherIsBetter)};
}

std::vector<Figure> summary(const std::vector<ScanTrend>& trends, const NumberStyle& style)
{
    // A comparison needs two scans; this also guards the index of the second last one below.
    if (trends.size() < 2) return {};
    const ScanTrend& latest = trends.back();
    const ScanTrend& previous = trends[trends.size() - 2];
    const auto figure = [&](const char* label, std::int64_t now, std::int64_t before, bool higherIsBetter) {
        return Figure{label, style.count(now), sinceLastScan(now, before, higherIsBetter, style)};
    };
    return {
        figure("Site health", healthOrZero(latest), healthOrZero(previous), true),
        figure("Issues", latest.issues, previous.issues, false),
        figure("Critical", latest.critical, previous.critical, false),
        figure("Indexable pages", latest.indexable, previous.indexable, true),
        figure("Broken URLs", latest.broken, previous.broken, false),
    };
}

Matrix matrix(const std::vector<ScanTrend>& trends, const std::vector<IssueTrend>& issues, const NumberStyle& style,
              const DateStyle& dates)
{
    Matrix result;
    const auto shown = newest(trends, shownScans);
    result.detail = shown.size() == trends.size()
                        ? "every scan"
                        : "the last " + style.count(static_cast<std::int64_t>(shown.size())) + " scans";
    std::vector<Date> started;
    for (const ScanTrend* scan : shown)
        started.push_back(scan->started);
    // A second loop, because ScanDate::label() is given the whole list of shown dates along with
    // the one it labels.
    for (const Date date : started)
        result.dates.push_back(ScanDate::label(date, started, dates));

    // Cutting at the limit drops the end of the list, so `issues` should arrive ranked, as
    // CrawlTrends::issueTrends() returns it.
    for (std::size_t i = 0; i < std::min(issues.size(), shownTypes); ++i) {
        const IssueTrend& issue = issues[i];
        Matrix::Row row;
        row.type = issue.type;
        row.mark = severityMark(issue.severity);
        // Starting at 1 keeps the division below defined when the type has no count in the shown
        // scans.
        std::int64_t peak = 1;
        for (const ScanTrend* scan : shown)
            peak = std::max(peak, issue.count(scan->id));
        for (const ScanTrend* scan : shown) {
            const std::int64_t count = issue.count(scan->id);
            if (count > 0) {
                // The strength runs from just above 0.08 up to 0.40 at the row's peak: 5 findings
                // against a peak of 10 give 0.08 + 0.16 = 0.24. The peak is taken per row, so
                // equal strengths in two rows can stand for different counts.
                row.cells.push_back(
                    {style.count(count), 0.08 + 0.32 * static_cast<double>(count) / static_cast<double>(peak), true});
            } else {
                row.cells.push_back({enDash, 0, false});
            }
        }
        // Compares the outer columns of the matrix, not neighbouring scans: counts of 3, 9 and 4
        // give +1.
        const std::int64_t change = shown.empty() ? 0 : issue.count(shown.back()->id) - issue.count(shown.front()->id);
        row.change = change == 0 ? Change{enDash, ChangeTone::neutral}
                                 : Change{style.signedWithMinusSign(change), findingsTone(change)};
        result.rows.push_back(std::move(row));
    }
    // With 30 types, 24 get a row and the line speaks of the other 6.
    if (issues.size() > shownTypes)
        result.overflow =
            style.count(static_cast<std::int64_t>(issues.size() - shownTypes)) + " more issue types not shown";
    if (issues.empty()) result.emptyLine = "No critical or warning issues in these scans.";
    return result;
}

std::vector<ScanLine> scanLines(const std::vector<ScanTrend>& trends, const std::optional<std::string>& openID,
                                const NumberStyle& style, const DateStyle& dates)
{
    std::vector<ScanLine> lines;
    // Collected up front in the trends' own order, since ScanDate::listed() takes all the dates
    // for each line.
    std::vector<Date> started;
    for (const auto& trend : trends)
        started.push_back(trend.started);
    for (auto trend = trends.rbegin(); trend != trends.rend(); ++trend) {
        ScanLine line;
        line.id = trend->id;
        line.started = ScanDate::listed(trend->started, started, dates);
        line.stoppedEarly = trend->state == CrawlState::stopped;
        // Any state other than stopped reads as complete.
        line.end = line.stoppedEarly ? "stopped early" : "complete";
        line.pages = style.count(trend->htmlPages) + (trend->htmlPages == 1 ? " page" : " pages");
        const auto health = trend->health();
        line.health = "health " + (health ? std::to_string(*health) : enDash);
        line.issues = style.count(trend->issues) + (trend->issues == 1 ? " issue" : " issues");
        if (trend->partlyRendered) line.rendering = "partly rendered";
        // Without an open crawl no line is marked.
        line.open = openID && *openID == trend->id;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<Series> series(const std::vector<ScanTrend>& trends)
{
    // Health has a fixed scale of 0 to 100, so a move from 80 to 82 looks as small as it is; the
    // two counts pass no range.
    Series health{"Site health", "0\u2013100, average of page scores", {}, {}, std::pair<double, double>(0, 100)};
    Series issues{"Issues", "critical and warning findings", {}, {}, std::nullopt};
    Series indexable{"Indexable pages", "potentially indexable", {}, {}, std::nullopt};
    for (const auto& trend : trends) {
        health.values.push_back(static_cast<double>(healthOrZero(trend)));
        issues.values.push_back(static_cast<double>(trend.issues));
        indexable.values.push_back(static_cast<double>(trend.indexable));
        // The loop goes over pointers because a list of the series themselves would hold copies,
        // and the dates would be lost. Each series gets one date per value, so the two lists stay
        // equally long.
        for (Series* each : {&health, &issues, &indexable})
            each->dates.push_back(trend.started);
    }
    return {health, issues, indexable};
}

std::vector<std::string> matrixIDs(const std::vector<ScanTrend>& trends)
{
    // Oldest first, the order issueTrends() relies on when it compares the first id with the last.
    std::vector<std::string> ids;
    for (const ScanTrend* scan : newest(trends, shownScans))
        ids.push_back(scan->id);
    return ids;
}

} // namespace talvix::HistoryFigures

/*
 * Turns a crawl report into the finished texts and tones of the health ring. One call fills a
 * fresh value from its arguments and keeps nothing between calls, so the same report, flag and
 * locale give equal figures.
 */
#include "TalvixCore/Screens/Overview/HealthGaugeFigures.h"

#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

HealthGaugeFigures HealthGaugeFigures::of(const CrawlReport& report, bool partial, const std::locale& locale)
{
    HealthGaugeFigures figures;
    figures.score = report.health();
    // A missing score fails both tests and keeps the default critical tone; the presence check has
    // to come before the dereference.
    if (figures.score && *figures.score >= 75)
        figures.tone = FigureTone::ok;
    else if (figures.score && *figures.score >= 50)
        figures.tone = FigureTone::warning;
    figures.centre = figures.score ? std::to_string(*figures.score) : "—";
    figures.grade = figures.score ? report.healthGrade() : "No pages";
    figures.caption = partial ? "Site health · pages fetched so far" : "Site health";
    figures.accessibility =
        "Site health " + std::to_string(figures.score.value_or(0)) + " of 100, " + report.healthGrade();
    const auto pages = [&locale](std::int64_t count) { return counted(count, "page", locale); };
    // The scores in the last column are fixed texts, not read from the report.
    figures.rows = {{
        {FigureTone::ok, "No issues", pages(report.cleanPages), "100"},
        {FigureTone::warning, "Warnings only", pages(report.warningPages), "60"},
        {FigureTone::critical, "Any critical issue", pages(report.criticalPages), "0"},
    }};
    return figures;
}

} // namespace talvix

/*
 * Builds the whole card in one pass from the crawl report and the optional site checks. The checks
 * supply the crawler list and the llms.txt row, and the report supplies the remaining rows. Rows
 * are appended in display order; those for common types and rendered pages are left out when there
 * is nothing to show.
 */
#include "TalvixCore/Screens/Overview/AnswersFigures.h"

#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

AnswersFigures AnswersFigures::of(const CrawlReport& report, const std::optional<SiteChecks>& site,
                                  const std::locale& locale)
{
    AnswersFigures figures;
    if (site) {
        for (const SiteChecks::AIAccess& access : site->ai) {
            // Warning is the starting tone, so any access value other than exactly "allowed" or
            // "blocked" keeps it.
            Crawler crawler{access.agent, access.purpose, access.access, FigureTone::warning, FigureTone::warning};
            if (access.access == "allowed") {
                crawler.dot = FigureTone::ok;
                crawler.text = FigureTone::ink2;
            } else if (access.access == "blocked") {
                crawler.dot = FigureTone::critical;
                crawler.text = FigureTone::critical;
            }
            figures.crawlers.push_back(std::move(crawler));
        }
    }
    // Without site checks, or with an empty status, the row still appears and reads "Not checked".
    const bool llmsChecked = site && !site->llmsTxt.empty();
    figures.rows.emplace_back("llms.txt", llmsChecked ? shownFileStatus(site->llmsTxt, locale) : "Not checked");
    figures.rows.emplace_back("Pages with structured data",
                              grouped(report.schemaPages, locale) + " of " + grouped(report.ok, locale));
    if (!report.schemaTypes.empty()) {
        std::string types;
        // At most three types are joined, in the report's order, with a comma before each one but
        // the first.
        for (std::size_t index = 0; index < report.schemaTypes.size() && index < 3; ++index)
            types += (index ? ", " : "") + report.schemaTypes[index].label;
        figures.rows.emplace_back("Most common types", types);
    }
    figures.rows.emplace_back("Pages with question headings", grouped(report.questionPages, locale) + " · " +
                                                                  grouped(report.answeredPages, locale) +
                                                                  " answered right below");
    if (report.renderedPages >= 1)
        figures.rows.emplace_back("Pages rendered with JavaScript", grouped(report.renderedPages, locale));
    return figures;
}

} // namespace talvix

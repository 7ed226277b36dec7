/*
 * Writes the summary card's headline and numbers from a crawl report, and picks the sample values
 * for a number's trend line. The two levels are separate lists that share the formatting helpers,
 * so a figure shown in both has to be changed in both. A number carries at most a `Series` tag,
 * not its data: `points` turns such a tag and the samples into the values to plot. Nothing is
 * stored between calls.
 */
#include "TalvixCore/Screens/Overview/SummaryFigures.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Insights/SiteReports/IssueReach.h"

namespace talvix {
namespace {

// Brings its own leading space, so callers join it straight to the number. Only 1 is singular: 0
// gives " issues". The plural is a bare "s", so a noun with an irregular plural does not fit here.
std::string plural(std::int64_t count, const char* noun)
{
    return std::string(" ") + noun + (count == 1 ? "" : "s");
}

// The unit beside the deepest level, read with its number: "1 click", "7 clicks".
std::string clicks(std::int64_t depth)
{
    return depth == 1 ? "click" : "clicks";
}

} // namespace

SummaryFigures::Sentence SummaryFigures::headline(const CrawlReport& report, double elapsed,
                                                  const std::locale& locale)
{
    Sentence sentence;
    // The lead ends in a space so that `rest` can follow it directly.
    sentence.lead = "Crawled " + grouped(report.htmlPages, locale) + plural(report.htmlPages, "page") + " in " +
                    Studio::clock(elapsed) + ". ";
    // The issues fall on addresses, a 404 among them, not only on the pages counted before: they
    // are counted against the URLs checked, with the files pages load apart.
    sentence.rest = grouped(report.issues, locale) + plural(report.issues, "issue") + " on " +
                    IssueReach::text(report, locale) + ", " +
                    grouped(report.critical, locale) + " of them critical.";
    return sentence;
}

std::vector<SummaryFigures::Number> SummaryFigures::basic(const CrawlReport& report, const std::locale& locale)
{
    // Zero and negative counts both read as everything fetched, so no negative number reaches the
    // note.
    const std::string fetched = report.notFetched <= 0 ? std::string("all found pages fetched")
                                                       : grouped(report.notFetched, locale) + " found, not fetched";
    // The entries are filled by position: label, value, unit, note, series. The unit and the note
    // are both strings, so swapping them would still compile. No number at this level carries a
    // series.
    return {
        {"HTML pages", grouped(report.htmlPages, locale), std::nullopt, fetched, std::nullopt},
        {"Images & files", grouped(report.files, locale), std::nullopt, "by response type", std::nullopt},
        {"Issues", grouped(report.issues, locale), std::nullopt, "on " + IssueReach::text(report, locale),
         std::nullopt},
        {"Potentially indexable", grouped(report.potentiallyIndexable, locale), std::nullopt,
         "inferred from crawl signals, not confirmed", std::nullopt},
        {"Server response", grouped(Studio::milliseconds(report.p50), locale), std::string("ms"),
         "median · not browser load", std::nullopt},
        {"Deepest page", grouped(report.deepest, locale), clicks(report.deepest), "from the starting page",
         std::nullopt},
    };
}

std::vector<SummaryFigures::Number> SummaryFigures::advanced(const CrawlReport& report, const std::locale& locale)
{
    // At least 1, so a crawl without HTML pages does not divide by zero: 30 links on 12 pages give
    // 2.5 per page, and 30 links on no pages give 30.0.
    const double pages = static_cast<double>(std::max<std::int64_t>(report.htmlPages, 1));
    const std::string perPage =
        decimalNumber(static_cast<double>(report.internalLinks) / pages, 1, locale) + " per page";
    // Both timings go into one value so that they share the single "ms" unit.
    const std::string timings =
        grouped(Studio::milliseconds(report.p50), locale) + " · " + grouped(Studio::milliseconds(report.p90), locale);
    // Four of these numbers carry a series: HTML pages, issues, the timings and the bytes
    // transferred. The timings show two percentiles but are tagged with p50 alone, and the
    // transferred total is paired with the rate per second, not with a running sum.
    return {
        {"HTML pages", grouped(report.htmlPages, locale), std::nullopt, grouped(report.ok, locale) + " returned 2xx",
         Series::crawled},
        {"Images & files", grouped(report.files, locale), std::nullopt, "by response MIME type", std::nullopt},
        {"Internal links", grouped(report.internalLinks, locale), std::nullopt, perPage, std::nullopt},
        {"Issues", grouped(report.issues, locale), std::nullopt, "on " + IssueReach::text(report, locale),
         Series::issues},
        {"Potentially indexable", grouped(report.potentiallyIndexable, locale), std::nullopt, "inferred, not confirmed",
         std::nullopt},
        {"p50 · p90", timings, std::string("ms"), "server, not browser load", Series::p50},
        {"Transferred", fileSizeText(report.bytes, locale), std::nullopt, "HTML + files", Series::bytesPerSecond},
        {"Deepest", grouped(report.deepest, locale), clicks(report.deepest),
         grouped(report.deepestCount, locale) + plural(report.deepestCount, "page") + " at " +
             grouped(report.deepest, locale),
         std::nullopt},
    };
}

// Each sample adds exactly one value, so the index of a point is the index of its sample; no
// samples give an empty list. Counts are widened to double so that every series has one type.
std::vector<double> SummaryFigures::points(Series series, const std::vector<MetricSample>& samples)
{
    std::vector<double> values;
    values.reserve(samples.size());
    for (const MetricSample& sample : samples) {
        // The switch has no default: a series added to the enum without a case here would add no
        // points at all.
        switch (series) {
        case Series::crawled: values.push_back(static_cast<double>(sample.crawled)); break;
        case Series::issues: values.push_back(static_cast<double>(sample.issues)); break;
        case Series::p50: values.push_back(sample.p50); break;
        case Series::bytesPerSecond: values.push_back(sample.bytesPerSecond); break;
        }
    }
    return values;
}

} // namespace talvix

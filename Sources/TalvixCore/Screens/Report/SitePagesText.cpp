/*
 * Turns the crawl results in a `ReportContent` into the sentences, figures, chart slices and small
 * layout numbers of the report pages about the site itself. The functions keep no state between
 * calls, so a page can ask for its parts in any order. Missing data tends to shorten the result: a
 * sentence is dropped, a dash stands in for a value, or a list comes back empty.
 * `restrictedCrawlers` decides both the lead and the advice on AI crawlers, which keeps the two in
 * agreement.
 */
#include "TalvixCore/Screens/Report/SitePagesText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Insights/SiteReports/BestPractice.h"

namespace talvix::ReportText {

std::string firstImpressionsLead(bool hasShots)
{
    return hasShots ? "The start page on a computer and a phone, and how it can look in Google."
                    : "How the start page can look in Google.";
}

std::string firstImpressionsNote(bool hasShots)
{
    std::string note = "Close approximations from the page’s own title and description. Google may choose other text.";
    if (hasShots) note += " Screenshots taken in a browser engine at 1440 × 900 and 390 × 844.";
    return note;
}

double phoneLeft(bool withDesktop) { return withDesktop ? 490 : 261; }

double phoneScreenHeight(double imageWidth, double imageHeight)
{
    // Written as negated comparisons so that a NaN size also gives 0, and the division below never
    // sees a zero width. A 390 × 844 image gives 132 × 844 / 390, about 285.7.
    if (!(imageWidth > 0) || !(imageHeight > 0)) return 0;
    return phoneScreenWidth * imageHeight / imageWidth;
}

std::string sharingLead(const ReportContent& c)
{
    return "The card people see when the start page is sent in a message or posted. " +
           percent(c.report.socialPages, c.report.ok) + " of working pages have a title and image for sharing.";
}

std::optional<std::string> sharingPractice() { return BestPractice::forIssue("Missing social preview tags"); }

std::string mapLead(const ReportContent& c)
{
    std::string lead = "Each dot is a page, and each ring is one more click from the start page. ";
    const auto& ratios = c.report.ratios;
    // The ratio is found by its exact display name; if that name changes where the ratios are
    // built, this sentence disappears without an error.
    const auto depth = std::find_if(ratios.begin(), ratios.end(), [](const auto& r) { return r.name == "Within three clicks"; });
    if (depth != ratios.end()) lead += percent(depth->part, depth->whole) + " of pages are within three clicks.";
    return lead;
}

std::string mapNote(const ReportContent& c, const RadialMap& map)
{
    std::string note = "Pages with a critical problem are ringed in red.";
    if (c.partial) note += " Includes addresses Kelmar found but didn’t reach.";
    // A sampled map needs `c.graph` to be set, because the full page total is read through it.
    if (map.isSample)
        note += " This map draws an even sample of " + c.count(static_cast<std::int64_t>(map.dots.size())) + " of " +
                c.count(static_cast<std::int64_t>(c.graph->count())) + " pages.";
    return note;
}

MapScale mapScale(std::size_t dots)
{
    // Returning early here also keeps 0 dots out of the division below, and the scale from rising
    // above 1 on small maps.
    if (dots <= 500) return {0.8, 1};
    // Dot scale falls with the square root of the count, so the total dot area stays about level:
    // 2,000 dots give 0.5. The floor of 0.28 takes over from about 6,400 dots.
    return {dots <= 2000 ? 0.8 : 0.4, std::max(std::sqrt(500.0 / static_cast<double>(dots)), 0.28)};
}

CriticalRing criticalRing(double size, double scale)
{
    // The ring's gap and stroke stop shrinking at half scale, so it stays visible around tiny
    // dots. With size 4 and scale 0.28, the radius is 1.176 + 1.6 = 2.776 and the width 0.9.
    const double m = std::max(scale, 0.5);
    return {size * 1.05 * scale + 3.2 * m, 1.8 * m};
}

int mapRings(int levels) { return levels < 2 ? 1 : levels; }

// Rounds up: 5 entries need 3 rows, 4 need 2.
std::size_t legendRows(std::size_t entries) { return (entries + 1) / 2; }

double authoritySmallestText(double zoom)
{
    // Printed type is set in whole points of the drawing, to the nearest: a size rounded down
    // there would print below the smallest, so the size is a whole number itself.
    return std::ceil(smallestPrintedText / (zoom * printedScale) - 1e-9);
}

double authorityZoom(const std::function<double(double width, double zoom)>& heightAt)
{
    // Must stay in descending order, since the first zoom that fits is returned as the largest.
    static constexpr std::array<double, 6> candidates{1.32, 1.26, 1.20, 1.14, 1.08, 1.00};
    for (const double zoom : candidates)
        if (heightAt(666 / zoom, zoom) * zoom <= authorityFrame) return zoom;
    // Returned without measuring, so at this zoom the drawing may still be taller than the frame.
    return 0.94;
}

std::string weightLead(const ReportContent& c)
{
    const auto& r = c.report;
    if (r.medianWeight < 1) return "What Kelmar downloaded from the site.";
    return "A typical page downloads " + fileSizeText(r.medianWeight, c.numbers) + " in " + c.count(r.medianRequests) +
           " request" + (r.medianRequests == 1 ? "" : "s") + ", counting its own images, styles and scripts.";
}

std::vector<Slice> fileSlices(const CrawlReport& report)
{
    static constexpr std::array<InkColor, 5> kinds{ReportInk::sky, ReportInk::teal, ReportInk::plum, ReportInk::mist,
                                                   ReportInk::indigo};
    std::vector<Slice> slices{{"HTML pages", report.htmlPages, ReportInk::ocean}};
    // Kinds keep the report's order, and those from the sixth on share one colour.
    for (std::size_t k = 0; k < report.fileKinds.size(); ++k)
        slices.push_back({report.fileKinds[k].label, report.fileKinds[k].count,
                          k < kinds.size() ? kinds[k] : ReportInk::otherSections});
    // With them the slices add up to the crawl's responses.
    if (const auto other = report.otherResponses(); other > 0)
        slices.push_back({"Redirects and errors", other, ReportInk::warning});
    return slices;
}

std::vector<NetworkTime> networkTimes(const ReportContent& c)
{
    std::vector<NetworkTime> times;
    double longest = 0;
    for (const auto& network : CrawlReport::networks()) {
        const double seconds = network.estimate(c.report.medianWeight, c.report.medianRequests);
        longest = std::max(longest, seconds);
        times.push_back({network.name, seconds, Studio::seconds(seconds, c.numbers), 0});
    }
    // The half-second floor keeps fast sites from showing full bars and prevents division by zero.
    // Times of 0.1 and 0.2 s give fractions 0.2 and 0.4. A second pass is needed because the
    // longest time is known only after the first.
    longest = times.empty() ? 1.0 : std::max(longest, 0.5);
    for (auto& time : times) time.fraction = time.seconds / longest;
    return times;
}

std::vector<Figure> weightFigures(const ReportContent& c)
{
    const auto& r = c.report;
    // The ratio is a fraction, so 0.234 prints as "23%". Unlike `percent`, a tiny positive ratio
    // such as 0.004 prints "0%".
    const std::string text =
        r.medianTextRatio > 0 ? std::to_string(static_cast<std::int64_t>(std::round(r.medianTextRatio * 100))) + "%" : "—";
    return {{fileSizeText(r.bytes, c.numbers), "downloaded in all", "decoded HTML and file sizes"},
            {percent(r.compressedPages, r.ok), "of HTML compressed",
             c.count(r.compressedPages) + " of " + c.count(r.ok) + " pages"},
            {text, "text in the HTML", "on a typical page"}};
}

std::vector<CrawlerRow> crawlerRows(const ReportContent& c)
{
    std::vector<CrawlerRow> rows;
    if (!c.site) return rows;
    for (const auto& crawler : c.site->ai) {
        std::string access = crawler.access;
        // Only an ASCII first letter is changed, as altering one byte of a multi-byte UTF-8
        // character would corrupt it. The unsigned casts matter because `toupper` is undefined for
        // negative values.
        if (!access.empty() && static_cast<unsigned char>(access.front()) < 0x80)
            access.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(access.front())));
        // Compares the original value, not the capitalised copy, which would never equal
        // "allowed". Any other wording, even an empty one, gets the warning colour.
        const InkColor color = crawler.access == "allowed"   ? ReportInk::ok
                               : crawler.access == "blocked" ? ReportInk::critical
                                                             : ReportInk::warning;
        rows.push_back({crawler.agent, crawler.owner + " · " + crawler.purpose, access, color});
    }
    return rows;
}

std::int64_t restrictedCrawlers(const ReportContent& c)
{
    if (!c.site) return 0;
    // Uses the same exact match as the row colours, so the total equals the number of rows not
    // shown in the ok colour.
    return std::count_if(c.site->ai.begin(), c.site->ai.end(), [](const auto& a) { return a.access != "allowed"; });
}

std::string answersLead(const ReportContent& c)
{
    const auto rows = c.site ? c.site->ai.size() : 0;
    // Covers both a missing site record and an empty crawler list, so the sentences below never
    // speak of 0 crawlers.
    if (rows == 0) return "How ready the pages are to be quoted by answer engines.";
    const auto restricted = restrictedCrawlers(c);
    if (restricted > 0)
        return "robots.txt restricts " + std::to_string(restricted) + " of the " + std::to_string(rows) +
               " AI crawlers Kelmar checks.";
    return "robots.txt lets all " + std::to_string(rows) + " AI crawlers Kelmar checks read the site.";
}

std::pair<std::string, std::string> llmsFigure(const ReportContent& c)
{
    const std::string status = c.site ? shownFileStatus(c.site->llmsTxt, c.numbers) : std::string();
    // Relies on the wording from `shownFileStatus`. Text after "HTTP 200" is accepted, any other
    // checked status such as "HTTP 404" reads as "None" with that status as detail, and an empty
    // one counts as not checked.
    if (status.starts_with("HTTP 200")) return {"Found", status};
    if (!status.empty() && status != "Not checked") return {"None", status};
    return {"—", "not checked"};
}

std::vector<Figure> answersFigures(const ReportContent& c)
{
    const auto& r = c.report;
    const auto llms = llmsFigure(c);
    return {{c.count(r.questionPages), r.questionPages == 1 ? "page asks a question" : "pages ask a question", "in a heading"},
            {c.count(r.answeredPages), r.answeredPages == 1 ? "answers it" : "answer it", "in the text right below"},
            {llms.first, "llms.txt", llms.second}};
}

std::optional<std::string> answersPractice(const ReportContent& c)
{
    // The strings are lookup keys and must match the issue names `BestPractice` knows. Without a
    // site record the count is 0, so the JavaScript advice is chosen.
    return BestPractice::forIssue(restrictedCrawlers(c) > 0 ? "AI crawlers restricted" : "Content needs JavaScript");
}

} // namespace talvix::ReportText

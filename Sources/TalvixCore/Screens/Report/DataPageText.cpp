/*
 * Composes the sentences, shares and headings for the structured-data page and the outbound-link
 * head from data already gathered. Both entry points only read their arguments and return finished
 * values, so singular and plural, row limits and omitted notes are settled here. Page, link and
 * website counts go through `c.count` for the user's digit grouping.
 */
#include "TalvixCore/Screens/Report/DataPageText.h"

#include <algorithm>

#include "TalvixCore/Foundation/Formatting/JSONFormat.h"
#include "TalvixCore/Insights/SiteReports/BestPractice.h"
#include "TalvixCore/Screens/Export/ExportChoices.h"

namespace talvix::ReportText {

namespace {

// Keeps empty lines, and the result always has at least one entry: "a\n" gives "a" and "", and an
// empty text gives one empty line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    out.push_back(text.substr(from));
    return out;
}

// Only adds an "s", so zero reads "0 pages"; a word with another plural, such as "linked address",
// has to be spelled out by the caller.
std::string plural(std::int64_t count, const std::string& one) { return count == 1 ? one : one + "s"; }

} // namespace

SchemaPageText schemaPage(const ReportContent& c)
{
    SchemaPageText out;
    const auto& r = c.report;
    const std::string tail = " carry structured data, which tells search engines what a page is about in a form they can read.";
    out.intro = r.schemaPages != 0 ? c.count(r.schemaPages) + " of " + c.count(r.ok) + " working " + plural(r.ok, "page") + tail
                                   : "No working page carries structured data, which tells search engines what a page is "
                                     "about in a form they can read.";
    const std::size_t rows = std::min<std::size_t>(r.schemaTypes.size(), 8);
    // Bars are scaled to the largest count among the rows shown, not to the number of pages:
    // counts of 40 and 10 give 1.0 and 0.25. The floor of 1 keeps the division defined when the
    // counts are all zero.
    std::int64_t top = 0;
    for (std::size_t k = 0; k < rows; ++k) top = std::max(top, r.schemaTypes[k].count);
    top = std::max<std::int64_t>(top, 1);
    for (std::size_t k = 0; k < rows; ++k) {
        const auto& type = r.schemaTypes[k];
        out.types.push_back({type.label, static_cast<double>(type.count) / static_cast<double>(top),
                             counted(c, type.count, "page", "pages")});
    }
    // Each type row takes one line from the code's allowance: one row leaves 25 lines and eight
    // leave 18.
    out.budget = rows == 0 ? 24 : 26 - rows;
    const std::vector<std::string>* blocks = nullptr;
    if (c.home && c.home->extras && !c.home->extras->schemaJSON.empty()) blocks = &c.home->extras->schemaJSON;
    if (blocks) {
        const auto code = lines(JSONFormat::pretty(blocks->front()));
        const std::size_t shown = std::min(code.size(), out.budget);
        std::string text;
        for (std::size_t k = 0; k < shown; ++k) text += (k ? "\n" : "") + code[k];
        out.code = std::move(text);
        std::vector<std::string> parts;
        // With 40 lines, a budget of 18 and three blocks, the note reads "The first 18 of 40
        // lines, one of 3 blocks on the page." With one block shown whole it stays unset.
        if (out.budget < code.size())
            parts.push_back("The first " + std::to_string(out.budget) + " of " + c.count(static_cast<std::int64_t>(code.size())) +
                            " lines");
        if (blocks->size() > 1) parts.push_back("one of " + std::to_string(blocks->size()) + " blocks on the page");
        if (!parts.empty()) out.note = parts.size() == 2 ? parts[0] + ", " + parts[1] + "." : parts[0] + ".";
    }
    out.practice = BestPractice::forIssue("Structured data problem");
    return out;
}

OutboundHeadText outboundHead(const ReportContent& c, const OutboundReport& r)
{
    OutboundHeadText out;
    const auto sites = static_cast<std::int64_t>(r.domains.size());
    out.summary = c.count(r.totalLinks) + " " + plural(r.totalLinks, "link") + " to " + c.count(sites) + " " +
                  plural(sites, "other website") + ", from " + c.count(r.linkingPages) + " " + plural(r.linkingPages, "page") +
                  ".";
    // Sponsored and ugc links have slices of their own, so they are taken out here: 50 less 10 and
    // 5 leaves 35. The floor of 0 keeps a slice from going negative when the two together exceed
    // the nofollow count.
    const auto nofollow = std::max<std::int64_t>(r.nofollow - r.sponsored - r.ugc, 0);
    out.marking = {{"Followed", r.follow, ReportInk::teal},
                   {"nofollow", nofollow, ReportInk::sky},
                   {"sponsored", r.sponsored, ReportInk::plum},
                   {"ugc", r.ugc, ReportInk::mist}};
    // Without this case a crawl that checked nothing would claim that none of its links are
    // broken.
    if (r.checked < 1)
        out.check = "Kelmar didn\u2019t check whether these links work in this crawl.";
    else
        out.check = c.count(r.checked) + " " + (r.checked == 1 ? "linked address" : "linked addresses") + " checked, " +
                    (r.broken == 0 ? std::string("none broken") : c.count(r.broken) + " " + plural(r.broken, "broken link") + " found") +
                    ".";
    if (sites == 1)
        out.listHeading = "The website linked to";
    else if (!c.everyPage && sites > perProblemCap)
        out.listHeading = "The " + std::to_string(perProblemCap) + " most linked of " + c.count(sites) + " websites";
    else
        out.listHeading = "All " + c.count(sites) + " websites, most linked first";
    return out;
}

} // namespace talvix::ReportText

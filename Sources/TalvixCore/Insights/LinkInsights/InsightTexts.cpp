/*
 * Turns link rows, link suggestions and AI-visibility figures into CSV text, file names and short
 * labels. Both CSV builders write their header by hand and pass every record through one helper,
 * so cells are encoded in a single place. The functions share no state and need no order of calls.
 */
#include "TalvixCore/Insights/LinkInsights/InsightTexts.h"

#include <unicode/uchar.h>

#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Support/Csv.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix::insighttexts {

namespace {

std::string line(const std::vector<std::string>& cells)
{
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ',';
        out += csv::cell(cells[i]);
    }
    return out + '\n';
}

} // namespace

std::string linksCSV(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing)
{
    std::string out = "Direction,URL,Anchor text,Status\n";
    // The direction comes from which list is being walked, not from the row itself. A status of 0
    // or less leaves its cell empty.
    for (const auto* rows : {&incoming, &outgoing})
        for (const auto& row : *rows)
            out += line({rows == &incoming ? "Linked from" : "Links to", row.url, row.anchor,
                         row.status > 0 ? std::to_string(row.status) : std::string()});
    return out;
}

std::string linksFileName(std::string_view url)
{
    // Stays "page" when the address does not parse or its path yields no pieces.
    std::string segment = "page";
    if (const auto parsed = URL::parse(url)) {
        const auto decoded = parsed->decodedPath();
        const auto pieces = text::splitWhere(decoded, [](char32_t c) { return c == U'/'; });
        if (!pieces.empty()) {
            std::string cleaned;
            std::size_t characters = 0;
            for (const auto character : graphemes(pieces.back())) {
                // Counts whole graphemes, not bytes, so the cut never splits a character: counts 0
                // to 99 pass and the 101st grapheme stops the loop.
                if (characters++ == 100) break;
                const auto points = text::codePoints(character);
                // Only the grapheme's first code point is tested. ICU's test also covers format
                // characters and the line and paragraph separators, not just ASCII controls.
                const bool control = !points.empty() && u_iscntrl(UChar32(points.front().value));
                cleaned += control ? std::string("-") : std::string(character);
            }
            segment = cleaned;
        }
    }
    return "links-" + segment + ".csv";
}

std::string suggestionsCSV(const std::vector<LinkSuggestion>& suggestions)
{
    std::string out = "Page to link to,Topic,Internal links now,Link from,Topic found in\n";
    // A suggestion without sources adds no line; one with three sources repeats its target's cells
    // on three lines.
    for (const auto& suggestion : suggestions)
        for (const auto& source : suggestion.sources)
            out += line({suggestion.url, suggestion.topic, std::to_string(suggestion.inbound), source.url,
                         source.field});
    return out;
}

std::string suggestionsFileName(const std::string& host) { return host + "-link-suggestions.csv"; }

std::string plural(std::int64_t count, const std::string& noun, const std::locale& locale)
{
    return counted(count, noun, locale);
}

bool allowed(const SiteChecks::AIAccess& crawler) { return crawler.access == "allowed"; }

CrawlerGroups crawlerGroups(const std::vector<SiteChecks::AIAccess>& crawlers)
{
    CrawlerGroups groups;
    for (const auto& crawler : crawlers) {
        // "search" matches in any letter case, "Fetches" only as an exact prefix. Any other
        // purpose, an empty one included, falls to training.
        const bool search = text::lowercased(crawler.purpose).find("search") != std::string::npos ||
                            crawler.purpose.starts_with("Fetches");
        (search ? groups.search : groups.training).push_back(crawler);
    }
    return groups;
}

std::int64_t quotable(const AIVisibility& report) { return std::max<std::int64_t>(report.indexable - report.nosnippet, 0); }

// A prefix test: "HTTP 204" passes, "HTTP 404" and an empty status do not.
bool llmsFound(const std::string& status) { return status.starts_with("HTTP 2"); }

std::string aiSubtitle(const AIVisibility& report, std::size_t crawlers, const std::locale& locale)
{
    return counted(report.htmlPages, "page", locale) + " \u00B7 " +
           counted(std::int64_t(crawlers), "crawler", locale) + " checked";
}

} // namespace talvix::insighttexts

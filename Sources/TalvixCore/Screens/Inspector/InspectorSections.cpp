/*
 * Turns one page's record and the lists loaded for it into the texts, counts and tones shown
 * around the inspector's sections. No call changes any state, so the functions can run in any
 * order. Issue counts in the rail and in the header both come from `CrawlFigures::issues`, which
 * keeps the two in step. Ids tie the parts together: the key numbers lead to ids that the rail
 * entries carry. Missing values become a dash or an empty text.
 */
#include "TalvixCore/Screens/Inspector/InspectorSections.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/LinkInsights/LinkGraphFigures.h"

namespace talvix::InspectorSections {

namespace {

std::int64_t sizeOf(const auto& list)
{
    return static_cast<std::int64_t>(list.size());
}

// Once success is ruled out the higher range is tested first, since 503 would also pass the 400
// test: 204 is ok, 301 warning, 404 critical, 503 serverError.
FigureTone headerStatusTone(int status)
{
    if (status < 300) return FigureTone::ok;
    if (status >= 500) return FigureTone::serverError;
    if (status >= 400) return FigureTone::critical;
    return FigureTone::warning;
}

} // namespace

std::vector<PageLink> linkRefs(const std::vector<PageLink>& links, const std::string& page)
{
    std::vector<PageLink> kept;
    std::unordered_set<std::string> seen;
    // The insert stands last because it has a side effect: a link refused by the kind or page test
    // must not mark its address as seen. Otherwise an entry of another kind, coming first with the
    // same address, would drop the hyperlink after it.
    for (const auto& link : links)
        if (link.kind == "link" && CrawlFigures::linksAnotherPage(link.url, page) && seen.insert(link.url).second)
            kept.push_back(link);
    return kept;
}

std::vector<Entry> entries(const PageRecord& page, const Loaded& loaded, const std::locale& locale)
{
    // A page without extras gets a default record, so the counts below need no check of their own.
    const PageExtras extras = page.extras.value_or(PageExtras());
    const auto count = [&](std::int64_t value) { return grouped(value, locale); };
    std::int64_t withoutAlt = 0;
    for (const auto& image : page.images)
        if (!image.alt) ++withoutAlt;
    const bool rendered = page.extras && page.extras->rendered;
    // The page's issues leave its notices out (`CrawlFigures::isIssue`), which the subtitle names.
    const auto issues = CrawlFigures::issues(loaded.issues);
    // The loaded list holds issues and notices together, so what is left after the issues is the
    // notices: 7 rows with 5 issues give "5" in the rail and "5 found · 2 notices" in the
    // subtitle.
    const auto notices = sizeOf(loaded.issues) - issues;
    // Filled by position: id, rail title, icon, count, heading, subtitle, last. An empty count
    // shows no number, which is not the same as "0".
    std::vector<Entry> list{
        {"issues", "Issues", "Alert02", count(issues), "Issues on this page",
         count(issues) + " found" + (notices > 0 ? " \u00B7 " + counted(notices, "notice", locale) : ""), false},
        {"meta", "Metadata", "Note01", "", "Metadata", "", false},
        {"headings", "Headings", "Heading", count(sizeOf(page.headings)), "Headings", "outline as delivered in HTML",
         false},
        {"index", "Indexability", "Eye", "", "Indexability", "crawl signals only", false},
        // The rail counts links, as the link graph's button and the links sheet do; the subtitle
        // names the pages they come from and go to, each other page once, as the section lists them.
        {"links", "Links", "Link02",
         loaded.linkRowsLoaded ? count(linkgraph::linkCount(loaded.inRows, loaded.outRows, page.url)) : "", "Links",
         counted(page.inbound, "page", locale) + " in \u00B7 " + count(page.outbound) + " out", false},
        {"images", "Images", "Image01", count(sizeOf(page.images)), "Images",
         count(sizeOf(page.images)) + " referenced \u00B7 " + count(withoutAlt) + " without alt", false},
        {"perf", "Performance", "TxSpeed", "", "Performance", "measured requests \u00B7 not browser page load", false},
        {"data", "Structured data", "HtmlFile01", count(sizeOf(extras.schemaTypes)), "Structured data and answers",
         "JSON-LD and microdata", false},
        {"social", "Previews", "Eye", count(sizeOf(extras.openGraph)), "Search and social previews",
         "how links to this page appear", false},
        {"intl", "International", "Globe02", count(sizeOf(extras.hreflang)), "International", "hreflang alternates",
         false},
        {"security", "Security", "Lock", "", "Security", "response headers", false},
        {"custom", "Custom rules", "FileSearch", count(sizeOf(extras.custom)), "Custom rules",
         "your search and extraction rules", false},
    };
    if (rendered)
        list.push_back({"render", "JavaScript", "Computer", "", "JavaScript rendering",
                        "server HTML vs after scripts run", false});
    // Set after the optional entry is appended, so the flag lands on "render" when it exists and
    // on "custom" otherwise. The fixed entries above mean back() never meets an empty list.
    list.back().last = true;
    return list;
}

std::vector<KeyNumber> keyNumbers(const PageRecord& page, const Loaded& loaded, const std::locale& locale)
{
    const auto inlinks = page.inbound;
    // A negative depth shows a dash; 0 gives "0 clicks" and 1 gives "1 click".
    const std::string depth =
        page.depth < 0 ? "\u2014" : grouped(page.depth, locale) + (page.depth == 1 ? " click" : " clicks");
    std::string score = "\u2014";
    if (loaded.metric) score = std::to_string(static_cast<std::int64_t>(std::round(loaded.metric->linkScore)));
    // The metric's weight takes in the page's images, CSS and JavaScript; without a metric the
    // page's own bytes stand in.
    const std::int64_t weight = loaded.metric ? loaded.metric->weight : page.bytes;
    // Having no inlinks is a warning except at depth 0, the starting page. A response time of
    // exactly 2 keeps the plain tone. The last field of each row has to agree with the table in
    // `keyNumberTarget`.
    std::vector<KeyNumber> numbers{
        {"Depth", depth, std::nullopt, "index"},
        {"Inlinks", grouped(inlinks, locale),
         inlinks == 0 && page.depth != 0 ? std::optional(FigureTone::warning) : std::nullopt, "links"},
        {"Outlinks", grouped(page.outbound, locale), std::nullopt, "links"},
        {"Link score", score, std::nullopt, "links"},
        {"TTFB", page.ttfb ? Studio::ms(*page.ttfb, locale) : "\u2014", std::nullopt, "perf"},
        {"Response", Studio::ms(page.responseTime, locale),
         page.responseTime > 2 ? std::optional(FigureTone::warning) : std::nullopt, "perf"},
        {"Page weight", fileSizeText(weight, locale), std::nullopt, "perf"},
        {"Words", grouped(page.wordCount, locale), std::nullopt, "headings"},
    };
    return numbers;
}

std::optional<std::string> keyNumberTarget(const std::string& label)
{
    // Repeats the targets set in `keyNumbers`, matched by exact label, so renaming a label or
    // moving a target means changing both places.
    static const std::vector<std::pair<std::string, std::string>> targets{
        {"Depth", "index"},         {"Inlinks", "links"}, {"Outlinks", "links"},       {"Link score", "links"},
        {"TTFB", "perf"},           {"Response", "perf"}, {"Page weight", "perf"},     {"Words", "headings"},
    };
    for (const auto& [key, target] : targets)
        if (key == label) return target;
    return std::nullopt;
}

// For a blocked page the words replace the number, but the tone still follows the status field.
HeaderTag statusTag(const PageRecord& page)
{
    return {page.state == "blocked" ? "Blocked by robots.txt" : std::to_string(page.status),
            headerStatusTone(page.status)};
}

std::vector<HeaderTag> trailingTags(const PageRecord& page, const std::vector<SEOIssue>& issues,
                                    const std::locale& locale)
{
    std::vector<HeaderTag> tags;
    if (const auto media = page.mediaType(); !media.empty()) tags.push_back({media, std::nullopt});
    tags.push_back({std::string("in sitemap: ") + (page.inSitemap ? "yes" : "no"), std::nullopt});
    // The page's issues, its notices left out, as its Issues section counts them.
    const auto counted = CrawlFigures::issues(issues);
    if (counted > 0)
        tags.push_back({grouped(counted, locale) + (counted == 1 ? " issue" : " issues"), FigureTone::critical});
    return tags;
}

std::pair<std::string, std::string> addressLine(const std::string& url)
{
    return {siteName(url).value_or(std::string()), Studio::path(url)};
}

std::vector<std::pair<std::string, std::string>> routeFacts(const PageRecord& page)
{
    // A referring page wins over the other fields. Without one the rows use different fallbacks:
    // the first looks at sitemap membership, the second at depth 0.
    const bool found = page.foundOn.has_value();
    return {
        {"First found on", found ? Studio::path(*page.foundOn) : page.inSitemap ? "sitemap" : "start"},
        {"Discovered via", found ? "link" : page.depth == 0 ? "starting page" : "sitemap"},
    };
}

std::vector<std::pair<std::string, std::string>> crawlRecord(const PageRecord& page)
{
    // Attempts is optional, so a stored 0 still prints "0"; the two texts count as missing when
    // empty.
    return {
        {"Attempts", page.attempts ? std::to_string(*page.attempts) : "\u2014"},
        {"Final URL", page.finalURL.empty() ? "\u2014" : Studio::path(page.finalURL)},
        {"Content type", page.contentType.empty() ? "\u2014" : page.contentType},
    };
}

} // namespace talvix::InspectorSections

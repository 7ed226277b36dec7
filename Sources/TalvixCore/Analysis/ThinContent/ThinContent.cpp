/*
 * Compares each indexable page's own word count with the median of its group and reports those far
 * below it. `find` first counts text blocks over all pages, then subtracts the widely shared ones
 * from each candidate and groups the candidates by `section`, and only then judges each group. The
 * counting must be complete before any subtraction, since the thresholds apply to final counts.
 * `Finding::issue` turns one result into the text that is stored.
 */
#include "TalvixCore/Analysis/ThinContent/ThinContent.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix::ThinContent {

namespace {

constexpr std::size_t minimumPages = 5;
constexpr std::size_t minimumGroup = 5;
constexpr std::int64_t minimumMedian = 150;
constexpr std::int64_t ownWordsCap = 150;

// Rounds up for a numerator of 0 or more and a positive denominator: 11 by 5 gives 3.
std::int64_t ceilDiv(std::int64_t numerator, std::int64_t denominator)
{
    return (numerator + denominator - 1) / denominator;
}

// Points into the caller's page list, so it is valid only while `find` runs.
struct Member {
    const Page* page;
    std::int64_t own;
};

} // namespace

std::string section(std::string_view url)
{
    const auto parsed = URL::parse(url);
    if (!parsed) return "/";
    const std::string path = parsed->decodedPath();
    std::size_t begin = 0;
    // Skips repeated leading slashes, so "//blog/post" gives "/blog/" as "/blog/post" does. A lone
    // segment such as "/about" becomes "/about/".
    while (begin < path.size() && path[begin] == '/')
        ++begin;
    if (begin >= path.size()) return "/";
    const std::size_t end = path.find('/', begin);
    return "/" + path.substr(begin, end == std::string::npos ? std::string::npos : end - begin) + "/";
}

std::vector<Finding> find(const std::vector<Page>& pages)
{
    if (pages.size() < minimumPages) return {};
    const auto count = static_cast<std::int64_t>(pages.size());

    std::vector<std::string> sections;
    sections.reserve(pages.size());
    std::unordered_map<std::string, std::int64_t> pagesPerSection;
    std::unordered_map<std::uint32_t, std::int64_t> siteOccurrences;
    std::unordered_map<std::string, std::unordered_map<std::uint32_t, std::int64_t>> sectionOccurrences;
    // Pages that aren't indexable count here too: they are never reported, but they help to show
    // which blocks are shared.
    for (const auto& page : pages) {
        const std::string& key = sections.emplace_back(section(page.url));
        ++pagesPerSection[key];
        auto& inSection = sectionOccurrences[key];
        for (const auto& block : page.blocks) {
            ++siteOccurrences[block.hash];
            ++inSection[block.hash];
        }
    }
    // A fifth of the pages, rounded up, but at least 3: 5 pages give 3, 40 pages give 8.
    const std::int64_t siteThreshold = std::max<std::int64_t>(3, ceilDiv(count, 5));

    std::unordered_map<std::string, std::int64_t> candidatesPerSection;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].indexable) ++candidatesPerSection[sections[i]];
    }

    // Group keys in first-seen order, so that the findings come out the same on every run.
    std::vector<std::string> groupOrder;
    std::unordered_map<std::string, std::vector<Member>> groups;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        if (!page.indexable) continue;
        const std::string& key = sections[i];
        // A section with fewer than five indexable pages is too small to compare within itself, so
        // its pages join one pool under the empty key. `section` never returns an empty string, so
        // the pool can't collide with a real section.
        const std::string group = candidatesPerSection[key] >= static_cast<std::int64_t>(minimumGroup) ? key : "";
        // Half of all the section's pages, at least 3, so 8 pages give 4. This catches a blurb
        // common to one section but rare on the site, and it uses the page's real section even
        // when the page is pooled.
        const std::int64_t sectionThreshold = std::max<std::int64_t>(3, ceilDiv(pagesPerSection[key], 2));
        const auto& inSection = sectionOccurrences[key];
        std::int64_t shared = 0;
        for (const auto& block : page.blocks) {
            if (siteOccurrences[block.hash] >= siteThreshold || inSection.at(block.hash) >= sectionThreshold)
                shared += block.words;
        }
        auto [entry, inserted] = groups.try_emplace(group);
        if (inserted) groupOrder.push_back(group);
        // Kept at 0 or above in case the shared blocks add up to more than the page's word count.
        entry->second.push_back({&page, std::max<std::int64_t>(0, page.words - shared)});
    }

    std::vector<Finding> findings;
    for (const auto& key : groupOrder) {
        const auto& members = groups[key];
        // Only the pool can fail this, as every other group was formed from at least five
        // candidates.
        if (members.size() < minimumGroup) continue;
        std::vector<std::int64_t> owns;
        owns.reserve(members.size());
        for (const auto& member : members)
            owns.push_back(member.own);
        std::sort(owns.begin(), owns.end());
        // For an even count this is the upper of the two middle values: the fourth of six.
        const std::int64_t median = owns[owns.size() / 2];
        if (median < minimumMedian) continue;
        // A quarter of the median, capped at 150: a median of 200 gives 50, and from 600 upwards
        // the limit stays 150. A page exactly at the limit is not reported.
        const std::int64_t limit = std::min(ownWordsCap, median / 4);
        const std::string name = key.empty() ? "other pages on the site" : key + " pages";
        for (const auto& member : members) {
            if (member.own >= limit) continue;
            const Page& page = *member.page;
            const double linkShare =
                page.words > 0 ? static_cast<double>(page.linkWords) / static_cast<double>(page.words) : 0.0;
            findings.push_back({page.url, member.own, page.words, median, name, linkShare});
        }
    }
    // Findings were added group by group; sorting merges them by address, and equal addresses keep
    // their order.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.url < b.url; });
    return findings;
}

SEOIssue Finding::issue() const
{
    std::string evidence = std::to_string(own) + " words of its own (" + std::to_string(total) +
                           " in all, the rest shared with other pages); " + group + " have a median of " +
                           std::to_string(median);
    // Tested before rounding, so a share of 0.496 adds nothing although it would round to 50%.
    if (linkShare >= 0.5)
        evidence +=
            "; " + std::to_string(static_cast<long long>(std::round(linkShare * 100))) + "% of its text is link text";
    return SEOIssue("Thin content", Severity::info, "Content", url,
                    "This page has much less text of its own than similar pages on the site. Text it shares with "
                    "other pages, such as menus, footers and repeated blurbs, isn\u2019t counted. Google has no "
                    "minimum word count, so treat this as a page to review.",
                    evidence,
                    "Add the content visitors come for, merge it with a similar page, or noindex it if it isn\u2019t "
                    "meant for search.");
}


} // namespace talvix::ThinContent

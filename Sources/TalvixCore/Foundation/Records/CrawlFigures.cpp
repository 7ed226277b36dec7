/*
 * Turns the raw counts, samples and finding names of a crawl into the figures shown for it, in
 * free functions that keep no state. `findingWhole` sorts a finding by its type and category, and
 * `listsPages`, `pageFindings`, `findingCounts` and `findingShare` build on its answer, so a
 * change to its lists moves them together. The live figures prefer the store's counts, and
 * `liveQueue` is `urlsWaiting` less `liveInFlight`, which keeps checked, in flight and queued
 * adding up to the URLs found.
 */
#include "TalvixCore/Foundation/Records/CrawlFigures.h"

#include <algorithm>
#include <array>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix::CrawlFigures {

bool isResponse(int status)
{
    return status >= 1;
}

bool isHTMLPage(int status, std::string_view contentType)
{
    return status >= 200 && status <= 299 && PageRecord::isHTML(contentType);
}

bool isFile(int status, std::string_view contentType)
{
    // Takes any status from 1 up, so a 404 that answers with an HTML body is neither a file nor an
    // HTML page, and the two counts need not add up to the responses.
    return isResponse(status) && !PageRecord::isHTML(contentType);
}

std::int64_t htmlPages(std::optional<std::int64_t> reported, std::int64_t stored, bool live)
{
    // With 120 reported and 95 stored, a live crawl shows 95 and a finished one 120.
    if (reported && !live) return *reported;
    return stored;
}

double pageShare(std::int64_t pages, std::int64_t htmlPages)
{
    // Keeps the division from a zero whole, and gives the clamp below an upper bound that is not
    // under its lower one.
    if (htmlPages < 1) return 0;
    // 3 pages of 8 give 37.5; 12 of 10 are cut to 10 and give 100.
    return static_cast<double>(std::clamp<std::int64_t>(pages, 0, htmlPages)) / static_cast<double>(htmlPages) * 100;
}

// Names are compared exactly, case included. A type that is in no list and has neither category
// falls through to the HTML pages, so a renamed or new site finding must be entered here too.
FindingWhole findingWhole(std::string_view type, std::string_view category)
{
    // Written about the site itself, on its start address, robots.txt or a sitemap file: none of
    // them stands for a page.
    static constexpr std::array<std::string_view, 13> site{"No sitemap discovered",
                                                           "Robots.txt unavailable",
                                                           "robots.txt blocks the whole site",
                                                           "robots.txt has problems",
                                                           "AI crawlers restricted",
                                                           "Duplicate URLs in sitemap",
                                                           "Sitemap unreadable",
                                                           "Empty sitemap",
                                                           "Sitemap too large",
                                                           "Sitemap not in robots.txt",
                                                           "Sitemap has invalid lastmod",
                                                           "Sitemap lastmod in the future",
                                                           "Insecure URLs in sitemap"};
    static constexpr std::array<std::string_view, 3> notFetched{"Robots restriction", "Crawl safeguard",
                                                                "Sitemap URL blocked by robots.txt"};
    static constexpr std::array<std::string_view, 2> answers{"Sitemap URL redirects", "Sitemap URL returns an error"};
    const auto among = [type](const auto& types) { return std::find(types.begin(), types.end(), type) != types.end(); };
    // The lists come before the category, so a site or never-fetched finding stays one even when
    // its category is "HTTP" or "Redirects".
    if (among(site)) return FindingWhole::site;
    if (among(notFetched)) return FindingWhole::notFetched;
    if (category == "HTTP" || category == "Redirects" || among(answers)) return FindingWhole::responses;
    return FindingWhole::htmlPages;
}

bool listsPages(std::string_view type, std::string_view category)
{
    return findingWhole(type, category) != FindingWhole::site;
}

std::vector<SEOIssue> pageFindings(std::vector<SEOIssue> findings)
{
    // Works on the function's own copy of the list; the findings that stay keep their order.
    std::erase_if(findings, [](const SEOIssue& finding) { return !listsPages(finding.type, finding.category); });
    return findings;
}

FindingCounts findingCounts(std::string_view type, std::string_view category)
{
    if (findingWhole(type, category) != FindingWhole::site) return FindingCounts::pages;
    // Names here must also be in the `site` list of `findingWhole`: one missing there has already
    // returned `pages` above. A site finding left out here, such as "No sitemap discovered",
    // counts nothing.
    static constexpr std::array<std::string_view, 7> perSitemap{
        "Sitemap unreadable",          "Empty sitemap",
        "Sitemap too large",           "Sitemap not in robots.txt",
        "Sitemap has invalid lastmod", "Sitemap lastmod in the future",
        "Insecure URLs in sitemap"};
    return std::find(perSitemap.begin(), perSitemap.end(), type) != perSitemap.end() ? FindingCounts::sitemaps
                                                                                       : FindingCounts::nothing;
}

std::optional<double> findingShare(const IssueGroup& group, const FindingWholes& wholes)
{
    std::optional<std::int64_t> whole;
    switch (findingWhole(group.type, group.category)) {
    case FindingWhole::htmlPages:
        whole = wholes.htmlPages;
        break;
    case FindingWhole::responses:
        whole = wholes.responses;
        break;
    case FindingWhole::notFetched:
    case FindingWhole::site:
        return std::nullopt;
    }
    // Returns none where `pageShare` would return 0, so a caller can tell "no whole to measure
    // against" from a true share of 0.
    if (!whole || *whole < 1) return std::nullopt;
    // A group of 5 on 200 responses gives 2.5.
    return pageShare(group.count, *whole);
}

std::int64_t pagesCrawled(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                          const std::optional<URLCounts>& stored)
{
    if (stored) return stored->checked;
    return latest ? latest->crawled : summary.crawled;
}

std::int64_t urlsFound(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                       const std::optional<URLCounts>& stored)
{
    if (stored) return stored->found;
    return latest ? latest->discovered : summary.discovered;
}

std::int64_t urlsWaiting(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                         const std::optional<URLCounts>& stored)
{
    // Never below 0: 12 checked of 10 found leaves none waiting.
    if (stored) return std::max<std::int64_t>(0, stored->found - stored->checked);
    return latest ? latest->queued : summary.queued;
}

std::int64_t urlsInFlight(const std::optional<MetricSample>& latest)
{
    // The sample's queue is its URLs found and neither finished nor in flight.
    if (!latest) return 0;
    // Of 100 found, 60 crawled and 30 queued, 10 remain in hand; with `inFlight` at 14 the other 4
    // are files. The upper bound keeps the result within the connections in use, and must not be
    // negative, as `std::clamp` needs ordered bounds.
    return std::clamp<std::int64_t>(latest->discovered - latest->crawled - latest->queued, 0, latest->inFlight);
}

std::int64_t liveInFlight(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                          const std::optional<URLCounts>& stored, bool running)
{
    // A stopped crawl may still have a last sample with fetches in flight, so the flag decides
    // before the sample is read.
    if (!running) return 0;
    const auto inFlight = urlsInFlight(latest);
    // The sample is of another moment than the store's read: a fetch it holds in flight may be
    // checked in the store already, and counted twice it would lift the sum above the URLs found.
    return stored ? std::min(inFlight, urlsWaiting(latest, summary, stored)) : inFlight;
}

std::int64_t liveQueue(const std::optional<MetricSample>& latest, const CrawlSummary& summary,
                       const std::optional<URLCounts>& stored, bool running)
{
    // Cannot go below 0, because `liveInFlight` is capped by the same `urlsWaiting`. With 100
    // found, 92 checked and 10 in flight at the sample, 8 wait, 8 count as in flight and the queue
    // is 0.
    if (stored) return urlsWaiting(latest, summary, stored) - liveInFlight(latest, summary, stored, running);
    // Without a sample this is 0 and not the summary's queued rows, unlike `urlsWaiting`.
    return latest ? latest->queued : 0;
}

bool isIssue(Severity severity)
{
    return severity == Severity::critical || severity == Severity::warning;
}

bool isIssue(std::string_view severity)
{
    // Matches the lower-case names exactly, and must name the same severities as the enum overload
    // above.
    return severity == "critical" || severity == "warning";
}

std::int64_t issues(std::int64_t critical, std::int64_t warnings)
{
    return critical + warnings;
}

std::int64_t issues(const CrawlSummary& summary)
{
    return issues(summary.critical, summary.warnings);
}

std::int64_t issues(const std::vector<SEOIssue>& findings)
{
    return std::count_if(findings.begin(), findings.end(),
                         [](const SEOIssue& finding) { return isIssue(finding.severity); });
}

bool linksAnotherPage(std::string_view source, std::string_view target)
{
    // Compares the texts byte for byte, so both must come in the same form: an address with a
    // #-fragment differs here from the same address without it.
    return source != target;
}

bool linksAnotherPage(std::int64_t source, std::int64_t target)
{
    return source != target;
}

double percentile(const std::vector<double>& ascending, double p)
{
    // Must come first: on an empty list `size() - 1` would wrap round to the largest index.
    if (ascending.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(ascending.size()));
    // For 4 values, a `p` of 0.5 gives index 2, the third value; a `p` of 1 gives 4, which is cut
    // to the last index, 3. `p` is a fraction, not a percentage, and must not be negative.
    return ascending[std::min(ascending.size() - 1, index)];
}

} // namespace talvix::CrawlFigures

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/Distribution.h"

namespace talvix {

// The headline figures of one stored crawl, with the site health score. Built on demand from the
// stored crawl (`CrawlReports::report`); a finished crawl keeps it (`keptreport`).
struct CrawlReport {
    // One fetched URL in the slowest and most-linked lists.
    struct PageLine {
        std::string url;
        std::int64_t status = 0;
        std::optional<double> ttfb;
        double duration = 0;
        std::int64_t inbound = 0;
        std::int64_t depth = 0;

        const std::string& id() const { return url; }
        bool operator==(const PageLine&) const = default;
    };

    // A headline ratio: `part` of `whole`, with the sentence shown beside it.
    struct Ratio {
        std::string name;
        std::int64_t part = 0;
        std::int64_t whole = 0;
        std::string meaning;

        const std::string& id() const { return name; }
        // part / whole, not capped at 1; none when whole is 0 or less.
        std::optional<double> value() const;
        bool operator==(const Ratio&) const = default;
    };

    // A connection for the download-time estimates.
    struct NetworkProfile {
        std::string name;
        double megabitsPerSecond = 0;
        double roundTripMs = 0;

        const std::string& id() const { return name; }
        // Seconds to load a page of `bytes` needing `requests` requests: transfer time plus one
        // round trip per six requests and two for setting up the connection.
        double estimate(std::int64_t bytes, std::int64_t requests) const;
        bool operator==(const NetworkProfile&) const = default;
    };

    struct HealthWeights {
        double clean = 100;
        double warning = 60;
        double critical = 0;
    };

    // The crawl's HTML pages (`CrawlFigures::isHTMLPage`): every per-page figure below is of
    // them, and `ok` holds the same count for the ratios of working pages.
    std::int64_t htmlPages = 0;
    // Responses that are not HTML (images, scripts, styles, fonts, PDFs and the rest).
    std::int64_t files = 0;
    std::vector<Distribution> fileKinds;
    std::int64_t blocked = 0;
    // URLs still queued or in hand (the files pages load left out): with `urls` they make every
    // URL the crawl found.
    std::int64_t notFetched = 0;
    // The crawl's URLs checked (`CrawlFigures::pagesCrawled`), as its live figures count them.
    std::int64_t urls = 0;
    // Every response by its status: their sum is the crawl's responses.
    std::vector<Distribution> statusCodes;
    std::int64_t ok = 0;
    // Critical and warning findings (`CrawlFigures::isIssue`), the pages they are on, and the
    // notices beside them.
    std::int64_t issues = 0;
    // The URLs checked (`urls`) with such a finding, never more than all of them; and the files
    // with one: a file pages load (a script that answers 404), or the site's robots.txt or a
    // sitemap, which hold the findings about the site and are no URLs of the crawl.
    std::int64_t issuePages = 0;
    std::int64_t issueFiles = 0;
    std::int64_t critical = 0;
    std::int64_t notices = 0;
    std::int64_t cleanPages = 0;
    std::int64_t warningPages = 0;
    std::int64_t criticalPages = 0;
    std::int64_t potentiallyIndexable = 0;
    std::int64_t canonicalised = 0;
    std::int64_t noindex = 0;
    // HTML pages that answered 2xx but could not be read whole (a fetch error).
    std::int64_t notOK = 0;
    std::int64_t inSitemapCrawled = 0;
    std::int64_t indexableNotInSitemap = 0;
    std::int64_t sitemapNotLinked = 0;
    std::int64_t internalLinks = 0;
    std::int64_t singleInlink = 0;
    std::int64_t bytes = 0;
    double p50 = 0;
    double p90 = 0;
    double p99 = 0;
    double ttfbAverage = 0;
    std::vector<Distribution> responseBuckets;
    std::vector<Distribution> depths;
    std::int64_t deepest = 0;
    std::int64_t deepestCount = 0;
    std::vector<Ratio> ratios;
    std::int64_t medianWeight = 0;
    std::int64_t medianRequests = 0;
    double medianTextRatio = 0;
    std::int64_t compressedPages = 0;
    std::int64_t schemaPages = 0;
    std::int64_t socialPages = 0;
    std::int64_t questionPages = 0;
    std::int64_t answeredPages = 0;
    std::int64_t renderedPages = 0;
    std::vector<Distribution> schemaTypes;
    std::vector<PageLine> slowest;
    std::vector<PageLine> mostLinked;

    bool operator==(const CrawlReport&) const = default;

    // The average page score (100 clean, 60 worst issue a warning, 0 any critical issue), rounded
    // half up; none without HTML pages. Notices do not count.
    std::optional<std::int64_t> health() const;
    static std::optional<std::int64_t> health(std::int64_t clean, std::int64_t warning, std::int64_t critical);
    // "Excellent" (90+), "Good" (75–89), "Needs work" (50–74), "Poor" (below 50 or no score).
    std::string healthGrade() const;
    // The crawl's responses (`CrawlFigures::isResponse`): the sum of `statusCodes`.
    std::int64_t responses() const;
    // Responses that are neither HTML pages nor files: redirects and errors answered with HTML.
    std::int64_t otherResponses() const;

    static constexpr HealthWeights healthWeights{100, 60, 0};
    static const std::vector<NetworkProfile>& networks();
    // "<200", "200–400", "400–800", "0.8–1.6 s", ">1.6 s".
    static const std::array<std::string, 5>& bucketLabels();
};

} // namespace talvix

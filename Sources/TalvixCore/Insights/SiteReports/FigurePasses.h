#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Insights/SiteReports/ParallelReads.h"
#include "TalvixCore/Insights/SiteReports/StoredPageFacts.h"

// The scans behind the report figures and what each accumulates.
namespace talvix {

class CrawlStore;

// Distinct linking pages and link rows per link target.
struct LinkCounts {
    // Per target address id: distinct linking pages, and link rows.
    std::unordered_map<std::int64_t, std::int64_t> inbound, rows;

    void count(const std::vector<std::string>& row);
    void merge(LinkCounts& part);
    std::int64_t inboundOf(std::int64_t target) const;
};

// What one part of the page pass accumulates for the figures, from rows whose first columns are
// the page row's url, depth, state, status, sitemap flag, address id and source; parts are merged in order, so the
// page lines keep the order of the rows.
struct PagePass {
    CrawlReport counts;
    std::int64_t sitemapURLs = 0;
    std::int64_t requests = 0;
    std::int64_t images = 0;
    std::int64_t imagesWithAlt = 0;
    // HTML pages with what the inbound-link figures need, filled in once the links are counted.
    struct HTMLPage {
        std::int64_t address = 0;
        std::int64_t depth = 0;
        bool inSitemap = false;
    };
    std::vector<HTMLPage> htmlPages;
    std::map<std::int64_t, std::int64_t> statusCounts;
    std::map<std::string, std::int64_t> fileKinds;
    std::map<std::int64_t, std::int64_t> depthCounts;
    std::unordered_map<std::string, std::int64_t> schemaCounts;
    std::array<std::int64_t, 5> bands{};
    std::vector<double> responseTimes;
    std::vector<double> firstByteTimes;
    std::vector<double> textRatios;
    std::vector<CrawlReport::PageLine> lines;
    // The address id of each line's page.
    std::vector<std::int64_t> lineAddresses;

    void count(const std::vector<std::string>& row, const std::optional<StoredPageFacts>& facts);
    void merge(PagePass& part);
    void countInbound(const LinkCounts& links);
};

// Issue rows by severity, the worst severity of each address, and the counts of addresses with
// problems and with duplicate findings, from one scan of the crawl's issues grouped by address.
// Parts cover disjoint ranges of addresses, so their address counts add up.
struct IssuePass {
    std::int64_t critical = 0;
    std::int64_t warning = 0;
    std::int64_t other = 0;
    std::int64_t info = 0;
    // Per address id: 2 for a critical finding, 1 for a warning, 0 for notices only.
    std::unordered_map<std::int64_t, int> worst;
    std::int64_t duplicateAddresses = 0;
    // Addresses with a finding of any severity but "info", unknown texts included: the crawl's
    // URLs checked, and apart from them the files (those pages load, the site's robots.txt and
    // sitemaps). An address not fetched yet is neither.
    std::int64_t issueAddresses = 0;
    std::int64_t issueFiles = 0;

    void count(const std::vector<std::string>& row);
    void merge(IssuePass& part);
};

// Page weights and request counts of the pages whose weight was measured.
struct Weights {
    std::vector<std::int64_t> weights;
    std::vector<std::int64_t> requests;

    void count(const std::vector<std::string>& row);
    void merge(Weights& part);
};

// The queries of the scans, cut into parts.
std::vector<ParallelReads::Part> linkParts(CrawlStore& store, ParallelReads& reads, const std::string& session);
std::vector<ParallelReads::Part> issueParts(ParallelReads& reads, const std::string& session);
std::vector<ParallelReads::Part> weightParts(ParallelReads& reads, const std::string& session);

// The report from the merged scans.
CrawlReport finishFigures(PagePass& pages, LinkCounts& links, const IssuePass& issues, Weights& weights);

} // namespace talvix

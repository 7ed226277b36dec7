#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

// One small crafted crawl of https://example.com/ for the link insights: pages with their titles,
// headings, fingerprints and links, saved as the pipeline saves them.
class InsightCrawl {
public:
    static constexpr const char* session = "crawl";
    static constexpr const char* seed = "https://example.com/";

    // In memory, or in a database file at `path` (read then on a connection of its own).
    explicit InsightCrawl(const std::string& path = ":memory:");

    CrawlStore& store() { return *store_; }

    struct Page {
        std::string title{};
        std::string description{};
        std::vector<Heading> headings{};
        std::int64_t words = 100;
        std::string hash{};
        std::uint64_t simhash = 0;
        int status = 200;
        std::string contentType = "text/html";
        bool noindex = false;
        // Paths (or absolute addresses) this page links to, with anchors "a", "b", ... in order.
        std::vector<std::string> links{};
    };
    // Saves a page of `path` below https://example.com (or an absolute address).
    void page(const std::string& path, const Page& page);
    void page(const std::string& path) { page(path, Page{}); }
    // Stores `rank` (and `score` as the link score) as the page's link metrics.
    void rank(const std::string& path, double rank, double score = 1);

    static std::string address(const std::string& path);

private:
    std::unique_ptr<CrawlStore> store_;
};

} // namespace talvix::test

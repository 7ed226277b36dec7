#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

// A small crafted crawl in an in-memory store, written row by row so that a test states exactly
// what the reports read: pages with their stored columns, link rows of any kind, issues, checked
// external addresses, link metrics and sitemap entries.
class ReportCrawl {
public:
    explicit ReportCrawl(std::string seed = "https://example.com/", std::string id = "crawl-1");
    // The same in a database file at `path`, where the reports read with several connections.
    ReportCrawl(const std::string& path, std::string seed, std::string id);

    CrawlStore& store() { return *store_; }
    const std::string& id() const { return session_.id; }
    CrawlSession& session() { return session_; }
    // Writes the session record (again) after a test changed it.
    void saveSession();

    // A fetched HTML page of `path` below the seed's origin (or an absolute address), answering
    // 200 in 0.1 s, done, with its final address set to itself.
    static PageRecord htmlPage(const std::string& address, int depth = 1);
    std::string address(const std::string& path) const;

    // Stores the record with the columns the store keeps beside it.
    void page(const PageRecord& record, bool inSitemap = false);
    // A row without stored data, in the given state (queued, blocked, ...).
    void bareRow(const std::string& url, const std::string& state, int depth = 1, bool inSitemap = false);
    void link(const std::string& source, const std::string& target, const std::string& kind = "link",
              const std::string& anchor = "", const std::string& rel = "");
    void issue(const std::string& url, const std::string& type, const std::string& severity,
               const std::string& evidence = "", const std::string& explanation = "Why it matters.",
               const std::string& fix = "Fix it.");
    void external(const std::string& url, int status, const std::string& error = "");
    void metric(const std::string& url, double linkScore, std::int64_t weight, std::int64_t requests);
    void sitemapEntry(const std::string& url, const std::string& lastmod, const std::string& sitemap = "");

private:
    std::unique_ptr<CrawlStore> store_;
    CrawlSession session_;
};

// The same crawl of a few dozen pages, with links, external links, issues and metrics in every
// section, so the file store cuts each scan into several parts.
void fill(ReportCrawl& crawl);

} // namespace talvix::test

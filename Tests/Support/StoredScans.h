#pragma once

#include <memory>
#include <string>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

// Several small crafted crawls in one in-memory store, written through the store's own
// operations, for the history and comparison queries: a test states each page's state, status,
// type and time and each finding.
class StoredScans {
public:
    // In memory, or in a database file at `path` (where reports read with several connections).
    explicit StoredScans(const std::string& path = ":memory:");

    CrawlStore& store() { return *store_; }

    // Saves a crawl of `seed` that started `started` seconds after the reference date.
    CrawlSession crawl(const std::string& id, const std::string& seed = "https://example.com/", double started = 0,
                       CrawlState state = CrawlState::completed);

    struct Page {
        std::string state = "done";
        int status = 200;
        std::string contentType = "text/html; charset=utf-8";
        double seconds = 0.1;
        bool noindex = false;
    };
    // A page of `path` below https://example.com (or an absolute address) saved in `session` as the
    // pipeline saves a processed page.
    void page(const std::string& session, const std::string& path, const Page& page);
    void page(const std::string& session, const std::string& path) { page(session, path, Page{}); }
    // A row only discovered: queued, with no stored record.
    void queued(const std::string& session, const std::string& path);
    void issue(const std::string& session, const std::string& path, const std::string& type,
               const std::string& severity);
    // `count` findings of `type`, each on a page of its own.
    void findings(const std::string& session, const std::string& type, const std::string& severity, int count);

    static std::string address(const std::string& path);

private:
    std::unique_ptr<CrawlStore> store_;
};

} // namespace talvix::test

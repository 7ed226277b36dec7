#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "TalvixCore/Insights/LinkInsights/CrawlComparison.h"

namespace talvix {

class ParallelReads;

// What one side of a comparison reads of its stored crawl: three walks of covering indexes, kept
// as ids and numbers wherever it can, so that two crawls of a hundred thousand pages are set
// side by side by merging sorted lists instead of looking every page and finding up in the other
// crawl.
struct ComparedCrawl {
    struct Address {
        std::int64_t id = 0;
        std::string url;
    };
    struct Page {
        std::string url;
        std::int64_t status = 0;
    };
    struct Finding {
        std::int64_t page = 0;
        // The place of the finding's type in `types`.
        std::uint32_t type = 0;
        bool notice = false;
    };

    // Every address of the crawl, by address text.
    std::vector<Address> addresses;
    // The crawled pages (state "done" or "error"), by address text.
    std::vector<Page> pages;
    std::vector<Finding> findings;
    // The finding types in the order they were first read, and each one's place.
    std::vector<std::string> types;
    std::map<std::string, std::uint32_t> typePlaces;

    // Adds the crawl's reads to `reads`. The object must stay where it is until `reads.run()` has
    // returned; call `finish()` then.
    void read(ParallelReads& reads, const std::string& session);
    void finish();
};

// The comparison's added, removed and status-changed pages, lists cut to `limit` (none for a
// negative limit) and counts whole.
void comparePages(const ComparedCrawl& earlier, const ComparedCrawl& later, std::int64_t limit,
                  CrawlComparison& result);
// The comparison's new and fixed findings.
void compareFindings(const ComparedCrawl& earlier, const ComparedCrawl& later, CrawlComparison& result);

} // namespace talvix

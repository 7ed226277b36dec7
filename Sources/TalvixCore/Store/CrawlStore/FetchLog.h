#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "TalvixCore/Foundation/Records/FetchedPage.h"

namespace talvix {

// A crawl's finished fetches as its live request log counts them, read back for a crawl that is
// opened while it runs or can still run on (`CrawlStore::fetchLog`).
struct FetchLog {
    struct Line {
        FetchedPage page;
        // When the fetch ended, in Unix seconds.
        double ended = 0;
        bool operator==(const Line&) const = default;
    };
    // The fetches that got an answer (a status of 1 or more), by status code, and split into
    // HTML answers and other files (`FetchedPage::isHTMLType`).
    std::map<int, std::int64_t> statusCounts;
    std::int64_t html = 0;
    std::int64_t files = 0;
    // The HTML answers by status code, and the HTML pages among them (`CrawlFigures::isHTMLPage`).
    std::map<int, std::int64_t> htmlStatusCounts;
    std::int64_t htmlPages = 0;
    // The crawl's URLs (`CrawlFigures::pagesCrawled`, files left out): those checked, and those
    // found, checked or not.
    std::int64_t urlsChecked = 0;
    std::int64_t urlsFound = 0;
    // The newest finished fetches, answered or not, newest first.
    std::vector<Line> newest;
    // The store's sequence number of the newest page save these figures hold
    // (`CrawlStore::SavedPage::sequence`): a fetch saved under a greater number came later.
    std::uint64_t through = 0;
    bool operator==(const FetchLog&) const = default;
};

} // namespace talvix

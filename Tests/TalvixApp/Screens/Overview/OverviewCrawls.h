#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// Stored crawls for the dashboard's tests, written through the store's own calls: a small shop
// with pages at several depths and status codes, an image, a page blocked by robots.txt, issues
// of each severity, samples and a finished crawl's site rules; an earlier crawl of the same shop
// and a crawl of another site.
struct OverviewCrawls {
    static inline const std::string shop = "shop-latest";
    static inline const std::string earlierShop = "shop-earlier";
    static inline const std::string blog = "blog";
    // A crawl whose one issue type is on many pages.
    static inline const std::string wide = "wide";

    // The latest shop crawl ends in `state`, stopped at `pageLimit` when one is given.
    static void seed(CrawlStore& store, CrawlState state = CrawlState::completed,
                     std::optional<std::int64_t> pageLimit = std::nullopt);
    // A crawl of `pages` pages that all carry "Thin content".
    static void seedWide(CrawlStore& store, int pages);
};

} // namespace talvix::test

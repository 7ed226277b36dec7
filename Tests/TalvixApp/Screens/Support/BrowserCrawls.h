#pragma once

#include <string>

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// A finished crawl for the pages, issues and images screens, written through the store's own
// calls: a shop with pages at three depths and every kind of answer (301, 404, 503, blocked,
// noindex, canonicalised elsewhere), images of several formats and sizes, some without alt text,
// a broken link, a redirected link and a broken image reference (the link findings come from the
// store's finishing rules), and findings of each severity.
struct BrowserCrawls {
    static inline const std::string shop = "browser-shop";
    static inline const std::string origin = "https://shop.example";

    // Images live under `imageOrigin` (a loopback server when a test must fetch them).
    static void seed(CrawlStore& store, const std::string& imageOrigin = origin);
};

} // namespace talvix::test

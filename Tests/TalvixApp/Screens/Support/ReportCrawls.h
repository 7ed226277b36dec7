#pragma once

#include <string>

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// A small finished crawl for the inspector, outbound and sitemaps screens, written through the
// store's own calls: a page carrying every kind of fact the inspector shows (width-measured
// title, an outline with an empty heading and a skipped level, hreflang alternates, JSON-LD,
// security headers, custom results, a JavaScript rendering), a duplicate title, a broken link,
// external links with every rel, three sitemap files and a linted robots.txt.
struct ReportCrawls {
    static inline const std::string id = "report-shop";
    static inline const std::string origin = "https://shop.example";
    static inline const std::string rich = "https://shop.example/rich";

    static void seed(CrawlStore& store);
};

} // namespace talvix::test

#pragma once

#include <string>

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// A finished crawl of a documentation site whose texts are the long ones of real sites: deep
// addresses that differ only in their middle ("/library/asyncio-task/index.html" beside
// "/library/asyncio-stream/index.html"), pages under 1 KB, a title of 76 characters that may be
// shortened in results, a thin page with its long evidence sentence, an image of 862 bytes, and a
// project with a long client name.
struct DocsCrawls {
    static inline const std::string docs = "docs-crawl";
    static inline const std::string origin = "https://docs.example";
    static inline const std::string thinPage = origin + "/library/asyncio-task/index.html";

    static void seed(CrawlStore& store);
};

} // namespace talvix::test

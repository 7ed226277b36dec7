#pragma once

#include <string>

namespace talvix {

// One page a crawl stored as potentially indexable, the input of the llms.txt and XML sitemap
// generators.
struct IndexablePage {
    std::string url;
    std::string title;
    std::string description;
    int depth = 0;
    // The latest last-modified text the crawl's sitemaps gave for the address; empty when none.
    std::string lastmod;

    bool operator==(const IndexablePage&) const = default;
};

} // namespace talvix

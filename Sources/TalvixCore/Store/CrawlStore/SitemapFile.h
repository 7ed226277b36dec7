#pragma once

#include <cstdint>
#include <string>

namespace talvix {

// One sitemap file that a crawl tried to read, as one row of `sitemap_files`; identified by `url`.
struct SitemapFile {
    std::string url;
    // HTTP status of the fetch; 0 when the request failed without a response.
    std::int64_t status = 0;
    // "urlset", "index", "unreadable" or "unreachable".
    std::string kind;
    // Locations, or child sitemaps of an index; 0 unless readable.
    std::int64_t entries = 0;
    // Body size (inflated for a readable gzip sitemap); 0 when unreachable.
    std::int64_t bytes = 0;
    // Why the file is not usable; empty for a readable file.
    std::string problem;
    // Named by a Sitemap line of the site's robots.txt.
    bool inRobots = false;
    // "robots.txt", "default location", "list" or "sitemap index".
    std::string source;

    const std::string& id() const { return url; }
    bool operator==(const SitemapFile&) const = default;
};

} // namespace talvix

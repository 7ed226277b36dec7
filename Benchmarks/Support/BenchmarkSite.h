#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvix::bench {

// A realistic static website generated on the fly, so that serving it costs no memory: a home
// page, section pages, article pages with 50 to 130 links each, images, a script and a style
// sheet, robots.txt and a sitemap index. Every answer is a pure function of the address, so two
// runs crawl the same site.
class BenchmarkSite {
public:
    struct Answer {
        int status = 200;
        std::string contentType;
        std::string body;
    };

    // `pages` HTML pages in all (home and section pages included). `origin` is the site's own
    // "http://host:port", used in robots.txt and the sitemaps.
    BenchmarkSite(std::int64_t pages, std::string origin);

    // The answer for a request target (path and query); none for an address the site lacks.
    std::optional<Answer> answer(const std::string& target) const;

    std::int64_t pages() const { return pages_; }
    // Distinct addresses a full crawl fetches: pages, images, the script and the style sheet.
    std::int64_t addresses() const;

    static constexpr int sections = 24;
    static constexpr int images = 400;

private:
    std::string pagePath(std::int64_t index) const;
    std::optional<std::int64_t> pageIndex(const std::string& path) const;
    std::string pageHTML(std::int64_t index) const;
    std::string robots() const;
    std::string sitemapIndex() const;
    std::string sitemap(std::int64_t part) const;

    std::int64_t pages_;
    std::string origin_;
};

} // namespace talvix::bench

#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteReports/IndexablePage.h"

namespace talvix {

// Sitemap documents of the Sitemaps protocol 0.9 from a list of pages, and the index that lists
// several of them. Pure text building; the caller names and writes the files.
class XMLSitemap {
public:
    XMLSitemap() = delete;

    // The most addresses one sitemap document may hold.
    static constexpr std::size_t maxURLs = 50'000;

    // One document per run of `maxURLs` pages, in order; at least one. With `lastmod`, pages
    // whose stored date begins with YYYY-MM-DD carry it.
    static std::vector<std::string> files(const std::vector<IndexablePage>& pages, bool lastmod);
    // Document `index` (from 0) of `files`, alone, for writing one document at a time.
    static std::string file(const std::vector<IndexablePage>& pages, bool lastmod, std::size_t index);

    // How many documents `files` makes for `pages` pages, without making them.
    static std::size_t documentCount(std::size_t pages);

    // The first `lines` lines of the first document (its text cut before the `lines`-th line
    // feed), built from only as many pages as those lines show.
    static std::string preview(const std::vector<IndexablePage>& pages, bool lastmod, std::size_t lines);

    // The sitemap index document listing `locations` in order.
    static std::string index(const std::vector<std::string>& locations);
};

} // namespace talvix

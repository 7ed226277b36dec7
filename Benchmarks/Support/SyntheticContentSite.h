#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Support/Date.h"

// A synthetic content site for the content-strategy benchmark, a sibling of `SyntheticCrawl`:
// a home page, category and tag listings, company pages, and articles in nested folders (topic
// folders, year folders, review and shop families) with titles from a word list and a site-name
// tail, main, section and question headings, past, future and date-only dates, authors,
// breadcrumb trails, sitemap dates and 60 links a page. Every page is a function of its index, so
// any worker can make any page. A revision of the same site (its previous crawl) lacks some pages
// and has other text in some; another flavour is a competitor with other words and folders.
namespace talvix::bench {

class SyntheticContentSite {
public:
    // `flavour` picks the site's words and folders (0 for the audited site, 1 for a competitor);
    // `revision` 1 gives the previous crawl of the site.
    SyntheticContentSite(std::string host, std::int64_t pages, int flavour, int revision = 0);

    std::int64_t pageCount() const { return pages_; }
    std::string seed() const;
    // The start of the crawl: a fixed instant, a year before for the previous revision.
    Date started() const;

    std::string url(std::int64_t index) const;
    // Whether the revision has the page at all.
    bool exists(std::int64_t index) const;
    // The fetched page as the pipeline stores it.
    PageRecord page(std::int64_t index) const;
    std::vector<PageLink> links(std::int64_t index) const;
    // The page's sitemap lastmod, empty for pages the sitemap lists without one.
    std::string lastmod(std::int64_t index) const;

    static constexpr int categories = 24;
    static constexpr int tags = 120;

private:
    std::uint64_t hash(std::int64_t index, std::uint64_t salt) const;
    std::string articlePath(std::int64_t index) const;
    std::string titleOf(std::int64_t index) const;
    std::int64_t firstArticle() const;

    std::string host_;
    std::int64_t pages_;
    int flavour_;
    int revision_;
};

} // namespace talvix::bench

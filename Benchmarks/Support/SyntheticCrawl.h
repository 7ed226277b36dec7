#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Store/CrawlStore/FrontierOffer.h"

// A synthetic crawl of an HTML site for store and report benchmarks: every page is a function of
// its index, so any worker can build any page without shared state.
namespace talvix {
class CrawlStore;
}

namespace talvix::bench {

class SyntheticCrawl {
public:
    explicit SyntheticCrawl(std::int64_t pages, int linksPerPage = 60);

    // What the report screens need besides: every page links out to three of 2,000 other hosts
    // (plain, nofollow, sponsored or ugc; one in eight over plain HTTP), and every other page
    // links to the hub page (index 1), which so has about half the site as inlinks.
    SyntheticCrawl& withOutboundLinks();
    static constexpr std::int64_t hub = 1;
    static constexpr std::int64_t outboundHosts = 2000;
    static std::string outboundHost(std::int64_t host);

    std::int64_t pageCount() const { return pages_; }
    static std::string url(std::int64_t index);
    // The index of a page address made by `url`, or -1.
    static std::int64_t indexOf(const std::string& url);

    // The processed page with its depth, as the pipeline would save it: about 2% answer 404, 1%
    // redirect, titles repeat in small groups, and extras carry a 64-bit fingerprint.
    PageRecord page(std::int64_t index, int depth) const;
    std::vector<PageLink> links(std::int64_t index) const;
    std::vector<SEOIssue> issues(const PageRecord& page) const;
    // The link targets of the page offered to the frontier, as link discovery does.
    std::vector<FrontierOffer> offers(std::int64_t index, int depth) const;

private:
    std::vector<std::int64_t> targets(std::int64_t index) const;

    std::int64_t pages_;
    int linksPerPage_;
    bool outbound_ = false;
};

// Stores a completed crawl `session` of `site` as a crawl would: every page saved in the order the
// frontier hands them out, then the finishing rules.
void storeCompletedCrawl(CrawlStore& store, const SyntheticCrawl& site, const std::string& session);
// Stores a completed crawl of `pages` synthetic pages (with their links and issues) as the
// session `session`, on eight threads.
CrawlSession storeSyntheticCrawl(CrawlStore& store, std::int64_t pages, const std::string& session = "bench");

} // namespace talvix::bench

#pragma once

#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

class CrawlRuntime;

// What a run does before its workers start: reads the seed origin's robots.txt, reads the
// site's sitemaps (or the listed ones) into the frontier, checks /llms.txt and /llms-full.txt,
// saves these site facts with the session and records the two site notices (no readable
// sitemap, robots.txt not answering 200). Throws Cancelled and the store's failures.
void bootstrapSite(CrawlRuntime& runtime, std::stop_token stop);

// One sitemap address to read and where it came from ("list", "robots.txt", "default
// location", "sitemap index").
struct SitemapSource {
    URL address;
    std::string label;
};

// Reads sitemaps breadth first, following indexes, each address at most once: records every
// file as a sitemap row and each URL set's entries, and queues its pages (sitemap-only rows in a
// site crawl). `fromRobots` holds the sitemap addresses robots.txt names.
void readSitemaps(CrawlRuntime& runtime, std::vector<SitemapSource> sources, const URL& seed,
                  const std::set<std::string>& fromRobots, bool subdomains, std::stop_token stop);

} // namespace talvix

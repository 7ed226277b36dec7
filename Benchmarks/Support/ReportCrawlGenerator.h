#pragma once

#include <cstdint>
#include <string>

namespace talvix {
class CrawlStore;
}

namespace talvix::bench {

// Writes a finished crawl of `pages` HTML pages into `store` under `session`, shaped like a real
// site: 24 sections, full page records (headings, images, extras with text fingerprints and
// structured data), about 40 internal links, 6 image uses and 3 external links per page, a few
// issues per page, link metrics, sitemap entries and external-link checks. Deterministic.
void generateReportCrawl(CrawlStore& store, const std::string& session, std::int64_t pages);

} // namespace talvix::bench

#pragma once

#include <cstdint>
#include <locale>
#include <string>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

// What a crawl's issues are on, said against the URLs it checked, so that the figure never reads
// as a second total of URLs beside the site map's and the live screen's: "530 of 531 URLs",
// "all 502 URLs and 1 file". Files (a script that answers 404, the site's robots.txt or a
// sitemap) are no URLs of the crawl and are named apart.
namespace talvix::IssueReach {

// `issueURLs` of the `urls` checked, and `issueFiles` files; with `urls` unknown (0) only the
// count of URLs with issues.
std::string text(std::int64_t issueURLs, std::int64_t urls, std::int64_t issueFiles, const std::locale& locale);
std::string text(const CrawlReport& report, const std::locale& locale);

} // namespace talvix::IssueReach

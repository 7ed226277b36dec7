#pragma once

#include <cstdint>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/LinkRow.h"
#include "TalvixCore/Foundation/Records/SiteChecks.h"
#include "TalvixCore/Insights/LinkInsights/ContentClusters.h"
#include "TalvixCore/Insights/SiteReports/AIVisibility.h"

namespace talvix::insighttexts {

// The CSV of a page's links: the header unquoted, then every incoming and every outgoing row,
// each field quoted (crawled text that a spreadsheet would run as a formula kept as text), each
// line ended by LF.
std::string linksCSV(const std::vector<LinkRow>& incoming, const std::vector<LinkRow>& outgoing);
// "links-" + the last non-empty segment of the decoded path (or "page") + ".csv"; control
// characters become "-" and the segment stops at 100 characters, so the name can be saved.
std::string linksFileName(std::string_view url);

// The CSV of link suggestions, one line per target and source.
std::string suggestionsCSV(const std::vector<LinkSuggestion>& suggestions);
std::string suggestionsFileName(const std::string& host);

// "1 page", "2 pages", "1,200 pages": the count grouped as `locale` groups digits.
std::string plural(std::int64_t count, const std::string& noun, const std::locale& locale);

// The AI crawlers split into those that fetch for search and answers and the rest, each in list
// order.
struct CrawlerGroups {
    std::vector<SiteChecks::AIAccess> search, training;
    bool operator==(const CrawlerGroups&) const = default;
};
CrawlerGroups crawlerGroups(const std::vector<SiteChecks::AIAccess>& crawlers);
bool allowed(const SiteChecks::AIAccess& crawler);

// Indexable pages without nosnippet, never below 0.
std::int64_t quotable(const AIVisibility& report);
// A 2xx answer to the llms.txt request.
bool llmsFound(const std::string& status);
// "1,204 pages · 12 crawlers checked".
std::string aiSubtitle(const AIVisibility& report, std::size_t crawlers, const std::locale& locale);

} // namespace talvix::insighttexts

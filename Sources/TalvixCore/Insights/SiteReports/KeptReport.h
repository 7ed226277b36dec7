#pragma once

#include <optional>
#include <string>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

class CrawlStore;

// A finished crawl's report as kept in the store's `crawl_reports` table, so that opening the
// crawl again reads one row instead of working every figure out of the pages, links and findings.
namespace keptreport {

// The encoding (and way of working the figures out) this build writes and reads. Raise it with
// any change of the report's members or of how a figure is counted: rows of another format are
// then worked out afresh.
inline constexpr int format = 4;

// The report as JSON text; none when the text would not read back as exactly this report (a
// figure that is not a finite number, say).
std::optional<std::string> text(const CrawlReport& report);
// The report `text` holds; none for text that is not a kept report.
std::optional<CrawlReport> parse(const std::string& text);

// The kept report of the crawl `session`, when it has one of this format. Run it inside
// `CrawlStore::serialized`.
std::optional<CrawlReport> read(CrawlStore& store, const std::string& session);
// Keeps `report` as the finished crawl's report. It is kept only while the crawl's figures are
// stored (they hold for a finished crawl), and dropped by the store's triggers as soon as the
// crawl's pages, links, findings or metrics change. Run it inside `CrawlStore::serialized` with
// the reads that made `report`.
void write(CrawlStore& store, const std::string& session, const CrawlReport& report);

} // namespace keptreport

} // namespace talvix

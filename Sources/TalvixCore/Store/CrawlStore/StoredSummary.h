#pragma once

#include <optional>
#include <string>

#include "TalvixCore/Foundation/Records/CrawlSummary.h"

namespace talvix::sqlite {
class Connection;
}

namespace talvix::storedsummary {

// A finished crawl's summary (`summary_rows`), kept as the live passes give it when the crawl's
// figures are stored: those pass over every page row and count every finding of two severities,
// and the overview asks for the summary on each visit. It holds while the crawl keeps both its
// row in `figure_sessions`, which a write of any page figure it reads takes away, and its row in
// `issue_group_crawls`, which any finding written to the crawl takes away; both are written again
// only together with a fresh summary.

// The kept summary of the crawl `crawl`, or nothing while it does not hold.
std::optional<CrawlSummary> kept(sqlite::Connection& db, const std::string& crawl);

// Keeps `summary` as the crawl's `crawl`, replacing any it had. In the caller's transaction.
void store(sqlite::Connection& db, const std::string& crawl, const CrawlSummary& summary);

} // namespace talvix::storedsummary

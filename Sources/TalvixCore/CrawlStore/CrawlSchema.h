#pragma once

#include <string>

#include "TalvixCore/CrawlStore/SqliteConnection.h"

namespace talvix::schema {

// The tables of a crawl database and their original indexes, as one multi-statement script.
// Later columns are never named here: `repairColumns` adds them, so that new and old files end up
// with the same column order.
const std::string& script();

// Adds the columns that older layouts lack (pages.fetch_started, parent, source;
// page_metrics.rank; links.rel). A failed ALTER is ignored: the statements that need the column
// report it.
void repairColumns(sqlite::Connection& connection);

// Connection settings and indexes that the hot queries of a 100,000-page crawl need: the claim
// order, inbound-link counts, the summary and the sitemap checks. Safe to run on every opening.
const std::string& tuning();

} // namespace talvix::schema

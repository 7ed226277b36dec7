#pragma once

#include <string>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix::schema {

// The tables of a crawl database as one multi-statement script, safe to run on every opening.
//
// Every crawl table is keyed by the crawl's small integer key (`crawls`), and every address a
// crawl meets gets an integer id once (`addresses`): pages, links, findings and figures refer to
// addresses by id. The old table names (`pages`, `links`, `issues`, `activity`, `metrics`,
// `external`, `page_metrics`, `sitemap_files`, `sitemap_urls`) are views with the old columns in
// the old order over these tables; they accept inserts, updates and deletes, so statements
// written against the old shapes keep working (the store's own hot statements use the tables).
const std::string& script();

// Connection settings for a crawl's writer. Safe to run on every opening.
const std::string& tuning();

// Whether the database behind `connection` has tables in the former layout, where every key
// repeated the crawl's text id and whole addresses (data version 4 and earlier).
bool hasFormerLayout(sqlite::Connection& connection);

} // namespace talvix::schema

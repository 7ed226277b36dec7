#pragma once

#include <string>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

// A small crawl that fills every table of the store, and the answers of every screen query over
// it as one text: a database converted from an older layout must answer exactly as before.
namespace talvix::test {

// Two crawls: "fixture", finished (so its stored figures, lists and metrics exist), with pages of
// every kind, links of every kind, findings, activity, samples, external checks, sitemaps, a
// project and a page-speed row; and "live", still running, with a few pages and links.
void fillFixtureCrawls(CrawlStore& store);

// One line per answer of the store's and the reports' screen queries for both crawls.
std::string screenAnswers(CrawlStore& store);
// The same for the history's trends, the comparison of the two crawls and the content strategy's
// inputs.
std::string historyAndStrategyAnswers(CrawlStore& store);

} // namespace talvix::test

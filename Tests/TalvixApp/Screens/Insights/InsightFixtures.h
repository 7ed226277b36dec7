#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

// Two stored crawls for the insight screens: "docs" (a documentation site whose sections link to
// each other, with duplicated and weakly linked pages) and "shop" (three pages, one section).
void seedInsightCrawls(CrawlStore& store);
inline const std::string docsCrawl = "docs";
inline const std::string shopCrawl = "shop";

// Link rows of one side of a page, `count` distinct pages with a mix of outcomes.
std::vector<LinkRow> linkRows(int count, const std::string& prefix);

} // namespace talvix::test

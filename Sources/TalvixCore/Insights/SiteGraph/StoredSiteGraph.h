#pragma once

#include <string>
#include <vector>

#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// The tree of a stored crawl, rebuilt from its map rows in insertion order (so the seed becomes
// the root and parents normally come before their children); resources are left out, and a row
// without parent other than the seed counts as found in a sitemap. Runs on the caller's thread
// (off the GUI thread); the store's error passes through and no partial tree is returned.
SiteGraph siteGraph(CrawlStore& store, const std::string& session, const std::string& seed);
// The same tree from the crawl's map rows (`CrawlStore::mapRows`) read before; pure, any thread.
SiteGraph siteGraph(const std::vector<CrawlStore::MapRow>& rows, const std::string& seed);

} // namespace talvix

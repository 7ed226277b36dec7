#pragma once

#include <string>

#include "TalvixCore/SiteGraph/SiteGraph.h"

namespace talvix {

class CrawlStore;

// The tree of a stored crawl, rebuilt from its map rows in insertion order (so the seed becomes
// the root and parents normally come before their children); resources are left out, and a row
// without parent other than the seed counts as found in a sitemap. Runs on the caller's thread
// (off the GUI thread); the store's error passes through and no partial tree is returned.
SiteGraph siteGraph(CrawlStore& store, const std::string& session, const std::string& seed);

} // namespace talvix

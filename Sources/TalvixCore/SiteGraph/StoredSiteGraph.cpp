/*
 * Streams a crawl's map rows into a SiteGraph, adding each page as a node and then filling in its
 * state and figures.
 */
#include "TalvixCore/SiteGraph/StoredSiteGraph.h"

#include <limits>

#include "TalvixCore/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

// A plain cast would wrap a value beyond int; here 3000000000 becomes 2147483647 instead.
int clamped(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

SiteGraph siteGraph(CrawlStore& store, const std::string& session, const std::string& seed)
{
    SiteGraph graph(seed);
    store.forEachMapRow(session, [&](const CrawlStore::MapRowView& row) {
        if (row.isResource) return;
        // update needs the node number that add returns, so the row is added first.
        const int node = graph.add(row.url, row.parent, !row.parent && row.url != seed);
        graph.update(node, row.state, clamped(row.status), row.duration, clamped(row.issues));
    });
    return graph;
}

} // namespace talvix

/*
 * Rebuilds the tree by replaying stored rows through add and update, in the order they come.
 */
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"

#include <limits>


namespace talvix {
namespace {

// Values outside the range of int stop at its limits instead of wrapping.
int clamped(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

SiteGraph siteGraph(CrawlStore& store, const std::string& session, const std::string& seed)
{
    return siteGraph(store.mapRows(session), seed);
}

SiteGraph siteGraph(const std::vector<CrawlStore::MapRow>& rows, const std::string& seed)
{
    SiteGraph graph(seed);
    for (const auto& row : rows) {
        if (row.isResource) continue;
        const std::optional<std::string_view> parent =
            row.parent ? std::optional<std::string_view>(*row.parent) : std::nullopt;
        const int node = graph.add(row.url, parent, !row.parent && row.url != seed);
        // The result is set before the next row is added, so a redirecting root already has its
        // status when a page found on it follows. A repeated address updates its one node.
        graph.update(node, row.state, clamped(row.status), row.duration, clamped(row.issues), row.htmlPage);
    }
    return graph;
}

} // namespace talvix

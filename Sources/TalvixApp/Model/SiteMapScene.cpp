/*
 * Hands live events and fresh trees on to the map scene, and prepares a stored crawl in two steps:
 * rows read on the calling thread, tree built on another.
 */
#include "TalvixApp/Model/SiteMapScene.h"

#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"

#include <memory>

namespace talvix {

void SiteMapScene::apply(const CrawlEvent& event, double now)
{
    MapScene::apply(event, now);
}

void SiteMapScene::startAfresh(const std::string& seed)
{
    replace(SiteGraph(seed));
}

std::future<std::function<void()>> SiteMapScene::prepareStored(CrawlStore& store, const std::string& sessionID,
                                                               const std::string& seed, MapStyle style)
{
    auto rows = store.mapRows(sessionID);
    return std::async(std::launch::async, [this, rows = std::move(rows), seed, style]() -> std::function<void()> {
        auto tree = std::make_shared<LaidOut>(laidOut(siteGraph(rows, seed), style));
        // The shared pointer keeps this step copyable, as `std::function` requires; the tree is
        // moved out, so run it once only.
        return [this, tree] { replace(std::move(*tree)); };
    });
}

std::optional<int> SiteMapScene::node(const std::string& url) const
{
    return graph().node(url);
}

} // namespace talvix

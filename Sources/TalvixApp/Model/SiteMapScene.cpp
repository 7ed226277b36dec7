#include "TalvixApp/Model/SiteMapScene.h"

#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"

#include <algorithm>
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
        return [this, tree] { replace(std::move(*tree)); };
    });
}

std::vector<int> SiteMapScene::nodes(const std::vector<std::string>& urls) const
{
    std::vector<int> found;
    for (const auto& url : urls) {
        if (const auto node = graph().node(url)) found.push_back(*node);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace talvix

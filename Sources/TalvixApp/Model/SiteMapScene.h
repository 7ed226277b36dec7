#pragma once

#include "TalvixCore/SiteGraph/MapStyle.h"
#include "TalvixCore/SiteMap/MapColorMode.h"

#include "TalvixCore/Models/CrawlEvent.h"
#include "TalvixCore/Models/Severity.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace talvix {

class CrawlStore;

// The settings and closing-stage marks of the site map that the model writes and the map views
// read. Times are seconds on the model's monotonic clock.
struct MapSceneState {
    MapStyle style = MapStyle::rings;
    MapColorMode colorMode = MapColorMode::section;
    bool showLabels = true;
    bool animate = true;
    int detailLimit = 2000;
    // A crawl is running: the map animates it.
    bool live = false;
    // The layout must be computed again on the next frame (a new style).
    bool layoutStale = true;
    // The cached static drawing must be rebuilt (a new colour mode or highlight).
    bool staticDirty = true;
    // Highlighted pages (node indices) and the severity whose colour marks them.
    std::optional<std::set<int>> highlight;
    std::optional<Severity> highlightSeverity;
    // When the crawl entered its closing stage, and when the closing effect of a completed crawl
    // began.
    std::optional<double> finishingSince;
    std::optional<double> closingSince;
    // Share of the external links checked, and the share shown.
    std::optional<double> checked;
    double shownChecked = 0;

    bool operator==(const MapSceneState&) const = default;
};

// The animated site map as the model drives it: it hears every crawl event and is given a new
// tree when a crawl starts, is opened or is deleted. The map screens provide the animated scene;
// `SiteMapScene` itself keeps the state and draws nothing, which is all a model without a map
// (a preview, a test) needs. GUI thread only, except `prepareStored`.
class SiteMapScene {
public:
    virtual ~SiteMapScene() = default;

    // One crawl event at time `now`.
    virtual void apply(const CrawlEvent& event, double now);
    // An empty tree for a crawl of `seed`; an empty seed gives the empty map.
    virtual void startAfresh(const std::string& seed);
    // Reads the tree of a stored crawl; runs off the GUI thread and may throw the store's error.
    // The returned step puts the tree in place on the GUI thread.
    virtual std::function<void()> prepareStored(CrawlStore& store, const std::string& sessionID,
                                                const std::string& seed);
    // The node indices of the pages at `urls`; pages not on the map are left out.
    virtual std::set<int> nodes(const std::vector<std::string>& urls) const;

    MapSceneState state;
};

} // namespace talvix

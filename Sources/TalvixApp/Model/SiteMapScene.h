#pragma once

#include "TalvixCore/Models/CrawlEvent.h"
#include "TalvixCore/SiteMap/MapScene.h"

#include <functional>
#include <string>
#include <vector>

namespace talvix {

class CrawlStore;

// The application's one animated site map, as the model drives it: it hears every event of the
// open crawl and gets a new tree when a crawl starts, is opened or is deleted. Every map view
// draws it. GUI thread only, except `prepareStored`. Tests may stand in a recording subclass.
class SiteMapScene : public MapScene {
public:
    SiteMapScene() = default;
    virtual ~SiteMapScene() = default;

    // One crawl event at time `now` (the model's clock).
    virtual void apply(const CrawlEvent& event, double now);
    // An empty tree for a crawl of `seed`; an empty seed gives the empty map.
    virtual void startAfresh(const std::string& seed);
    // Reads the tree of a stored crawl; runs off the GUI thread and may throw the store's error.
    // The returned step puts the tree in place on the GUI thread.
    virtual std::function<void()> prepareStored(CrawlStore& store, const std::string& sessionID,
                                                const std::string& seed);
    // The node indices of the pages at `urls`, ascending; pages not on the map are left out.
    virtual std::vector<int> nodes(const std::vector<std::string>& urls) const;
};

} // namespace talvix

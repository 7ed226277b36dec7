#pragma once

#include "TalvixCore/Foundation/Records/CrawlEvent.h"
#include "TalvixCore/Screens/Map/MapScene.h"

#include <functional>
#include <future>
#include <optional>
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
    // Reads the rows of a stored crawl's tree, then builds and lays it out in `style` on a thread
    // of its own, so that the caller's next reads of the store run meanwhile. Runs off the GUI
    // thread; the store's error is thrown here, a failure to build by the future. The future's
    // step puts the tree in place on the GUI thread.
    virtual std::future<std::function<void()>> prepareStored(CrawlStore& store, const std::string& sessionID,
                                                             const std::string& seed, MapStyle style);
    // The node of the page at `url`, none while the map does not hold it.
    virtual std::optional<int> node(const std::string& url) const;
};

} // namespace talvix

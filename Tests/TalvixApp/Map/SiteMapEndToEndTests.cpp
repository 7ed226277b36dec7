/*
 * Crawls a small local site through the whole application window and follows its map from the
 * first live pages to a reopened crawl. The fixture site is served first, then the model starts
 * the crawl, and the window changes its views with the model's route. The map grown from events is
 * flattened into a comparable shape, which is held against a tree built straight from the store
 * and against the scene after reopening. The steps share one model and one window, so each depends
 * on the state left by the one before.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "MapTesting.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/TempDir.h"
#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/LiveCrawl/LiveCrawlView.h"
#include "TalvixApp/Screens/NewCrawl/NewCrawlView.h"
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"
#include "TalvixApp/Screens/Support/WindowTesting.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// A site of three sections with images, a missing page and a page only its sitemap lists,
// answering slowly enough to be watched.
void buildSite(test::CrawlFixtureSite& site)
{
    site.robots("User-agent: *\nAllow: /\n");
    // /listed is missing from these links, so the sitemap is its one source; /gone is linked but
    // answers 404, which gives the map a failed page.
    std::vector<std::string> home{"/blog/", "/docs/", "/shop/", "/gone"};
    site.html("/", test::CrawlFixtureSite::page("Home", home, "<img src=\"/logo.png\" alt=\"logo\">"));
    site.text("/logo.png", "PNG", "image/png");
    site.html("/gone", "missing", 404);
    // Three section pages with seven pages each make 24, and with the home page, /gone and /listed
    // the site has 27 pages.
    for (const std::string section : {"blog", "docs", "shop"}) {
        std::vector<std::string> pages;
        for (int i = 0; i < 7; ++i)
            pages.push_back("/" + section + "/" + std::to_string(i));
        site.html("/" + section + "/", test::CrawlFixtureSite::page(section, pages));
        for (const auto& path : pages) {
            test::CrawlFixtureSite::Answer answer;
            answer.body = test::CrawlFixtureSite::page(path, {"/", "/" + section + "/"}, "<img src=\"/logo.png\" alt=\"\">");
            // 21 pages at 120 ms each take at least 840 ms over three connections, which leaves
            // time to see the map half grown.
            answer.delay = 120ms;
            site.answer(path, answer);
        }
    }
    site.html("/listed", test::CrawlFixtureSite::page("Listed"));
    site.sitemap("/sitemap.xml", {"/listed"});
    site.start();
}

// Address → (parent address, state, status) of every page of a tree.
using Shape = std::map<std::string, std::tuple<std::string, SiteGraph::NodeState, int>>;
// Keyed by address because node indexes depend on the order of insertion, which may differ between
// a live graph and one read from the store.
Shape shapeOf(const SiteGraph& graph)
{
    Shape shape;
    for (const auto& node : graph.nodes()) {
        // A negative parent marks a node without one and must not be used as an index; such a node
        // gets an empty parent address.
        const std::string parent = node.parent >= 0 ? graph.nodes()[static_cast<std::size_t>(node.parent)].url : "";
        shape[node.url] = {parent, node.state, node.status};
    }
    return shape;
}

class SiteMapEndToEndTest : public test::WindowTest {
protected:
    // Pictures of the window in both looks.
    void capture(const std::string& name)
    {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            Theme::instance().setForcedAppearance(appearance);
            // The event loop has to run for the new look to be painted before the picture is
            // taken.
            test::spin(250ms);
            test::saveScreenshot(*root_, name + "-" + std::string(toString(appearance)) + ".png");
        }
        // The theme is one shared instance, so the forced dark look would otherwise carry over
        // into the next steps.
        Theme::instance().setForcedAppearance(Appearance::light);
    }
};

TEST_F(SiteMapEndToEndTest, TheLiveMapGrowsToTheStoredCrawlAndReopensAsItWas)
{
    test::CrawlFixtureSite site;
    buildSite(site);
    CrawlSettings settings = model_->settings();
    settings.concurrency = 3;
    model_->setSettings(settings);
    root_ = std::make_unique<StudioRoot>(*model_);
    root_->resize(1360, 900);
    test::showOffscreen(*root_);
    model_->setUrlInput(site.url("/"));
    model_->start();
    ASSERT_TRUE(test::waitUntil([&] { return shown<LiveCrawlView>() != nullptr; }, 20s));

    // Mid-crawl: sections found, pages still being fetched.
    ASSERT_TRUE(test::waitUntil([&] { return model_->scene().graph().count() >= 20; }, 30s));
    auto* live = shown<LiveCrawlView>();
    EXPECT_TRUE(live->map().live());
    EXPECT_GT(live->map().canvas().revision(), 0);
    capture("live-crawl-map");

    // The session is tested before it is dereferenced. The report is waited for as well, because a
    // completed state alone does not show that it has arrived.
    ASSERT_TRUE(test::waitUntil([&] { return model_->session() && model_->session()->state == CrawlState::completed &&
                                             model_->report().has_value(); },
                                60s));
    const std::string id = model_->session()->id;
    const SiteGraph& grown = model_->scene().graph();
    // Every stored address but the resources, with the parents and results the events gave.
    std::set<std::string> stored;
    // Resources such as images are kept off the map, so their rows must be skipped for the two
    // sets to match.
    for (const auto& row : model_->store()->mapRows(id)) {
        if (!row.isResource) stored.insert(row.url);
    }
    std::set<std::string> onMap;
    for (const auto& node : grown.nodes())
        onMap.insert(node.url);
    EXPECT_EQ(onMap, stored);
    EXPECT_EQ(grown.node(site.url("/logo.png")), std::nullopt);
    ASSERT_TRUE(grown.node(site.url("/listed")).has_value());
    const auto& listed = grown.nodes()[static_cast<std::size_t>(*grown.node(site.url("/listed")))];
    EXPECT_TRUE(listed.viaSitemap) << listed.parent << " " << listed.level;
    EXPECT_EQ(grown.nodes()[static_cast<std::size_t>(*grown.node(site.url("/gone")))].state, SiteGraph::NodeState::failed);
    // A copy rather than a reference: grown refers to the scene's own graph, which reopening the
    // crawl rebuilds.
    const Shape live_shape = shapeOf(grown);
    EXPECT_EQ(shapeOf(siteGraph(*model_->store(), id, model_->session()->seed)), live_shape);

    // Opened again, the crawl's tree is rebuilt from the store as it was drawn.
    const CrawlSession session = *model_->session();
    model_->setRoute(Route::Screen::newCrawl);
    model_->open(session);
    // Reading the tree earlier could compare a graph that is still being loaded.
    ASSERT_TRUE(test::waitUntil([&] { return model_->pendingWork() == 0 && model_->opening() == std::nullopt; }, 20s));
    EXPECT_EQ(shapeOf(model_->scene().graph()), live_shape);

    model_->setRoute(Route::Screen::siteMap);
    ASSERT_TRUE(test::waitUntil([&] { return shown<SiteMapScreen>() != nullptr; }));
    EXPECT_TRUE(shown<SiteMapScreen>()->pagesLine().contains(" internal links"));
    capture("site-map-after-crawl");

    model_->setRoute(Route::Screen::newCrawl);
    ASSERT_TRUE(test::waitUntil([&] { return shown<NewCrawlView>() != nullptr; }));
    EXPECT_TRUE(shown<NewCrawlView>()->showsBackdrop());
    capture("new-crawl-backdrop");
}

} // namespace
} // namespace talvix

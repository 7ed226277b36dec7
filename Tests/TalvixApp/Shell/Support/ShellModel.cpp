#include "TalvixApp/Shell/Support/ShellModel.h"

#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

#include <gtest/gtest.h>

namespace talvix::test {

namespace {

ModelEnvironment environmentIn(const TempDir& folder)
{
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder.path() / "share" / "Kelmar").string());
    environment.configLocation = QString::fromStdString((folder.path() / "config").string());
    environment.sandbox = QString::fromStdString((folder.path() / "data").string());
    return environment;
}

} // namespace

CrawlSession storedCrawl(const std::string& id, const std::string& seed, double started, CrawlState state)
{
    CrawlSession session(id, seed, Date::fromReferenceSeconds(started), state, CrawlSettings());
    // A running or paused crawl has no end yet. The others end a minute after they start:
    // 700'000'000 gives 700'000'060.
    if (state != CrawlState::running && state != CrawlState::paused)
        session.ended = Date::fromReferenceSeconds(started + 60);
    return session;
}

void seedSmallCrawls(CrawlStore& store)
{
    // The starts lie 100'000 seconds apart, a little over a day, so sorting by date has one
    // answer.
    store.saveSession(storedCrawl("shop-1", "https://shop.example/", 700'000'000));
    store.saveSession(storedCrawl("blog-1", "https://www.blog.example/", 700'100'000, CrawlState::stopped));
    store.saveSession(storedCrawl(newestShopCrawl, "https://shop.example/", 700'200'000));
    const std::vector<std::pair<std::string, std::string>> pages{
        {"https://shop.example/", "Shop & more"},
        {"https://shop.example/about", "About us"},
        {"https://shop.example/contact", ""},
    };
    for (const auto& [url, title] : pages) {
        // The first page is the start page at depth 0; the others are one link away.
        store.discover(newestShopCrawl, url, url == pages.front().first ? 0 : 1, false);
        PageRecord page;
        page.url = url;
        page.depth = url == pages.front().first ? 0 : 1;
        page.state = "done";
        page.status = 200;
        page.finalStatus = 200;
        page.contentType = "text/html";
        page.responseTime = 0.12;
        page.title = title;
        std::vector<SEOIssue> issues;
        // The contact page alone has no title and so gets two issues; with one for each other page
        // that makes four.
        if (title.empty())
            issues.emplace_back("Missing title", Severity::critical, "Content", url, "The page has no title.", "",
                                "Add a title.");
        issues.emplace_back("Missing description", Severity::warning, "Content", url, "No meta description.", "",
                            "Add one.");
        store.savePage(newestShopCrawl, page, {}, issues);
    }
}

ShellModel::ShellModel(const std::function<void(CrawlStore&)>& seed, bool openLastCrawl, SpeedLoaderFactory speed,
                       std::shared_ptr<ModelClock> clock)
{
    sites.start();
    // Set before the model exists, so that its start-up requests are already redirected.
    LocalStandIn::setSite(LocalStandIn::Site{"shop.example", *URL::parse(sites.url("/"))});
    const auto environment = environmentIn(folder);
    const auto locations = DataLocations::resolve(environment);
    {
        // This scope closes the preferences and the store before the model opens the same files.
        Preferences preferences(locations.preferencesFile);
        preferences.set(PreferenceKeys::openLastCrawl, openLastCrawl);
        if (seed) {
            CrawlStore store(locations.databaseFile.toStdString());
            seed(store);
        }
    }
    ModelServices services;
    services.reduceMotion = true;
    services.speed = std::move(speed);
    services.desktop = desktop;
    services.clock = std::move(clock);
    // Keeps a second reference to the runner so that tests can script it; runner() may be used
    // only after the model has called this.
    services.makeRunner = [this](std::shared_ptr<CrawlStore> store) {
        runner_ = std::make_shared<ScriptedRunner>(std::move(store));
        return runner_;
    };
    model_ = std::make_unique<CrawlModel>(environment, std::move(services));
    settle();
}

ShellModel::~ShellModel()
{
    // The model goes first, while the folder, the server and the redirection it may still use are
    // there.
    model_.reset();
    LocalStandIn::setSite(std::nullopt);
}

void ShellModel::settle()
{
    // The start-up work is queued first; then every call it started has to come back.
    spin(std::chrono::milliseconds(20));
    // A timeout fails the test but does not stop it.
    EXPECT_TRUE(waitUntil([this] { return model_->pendingWork() == 0; }));
    spin(std::chrono::milliseconds(20));
}

} // namespace talvix::test

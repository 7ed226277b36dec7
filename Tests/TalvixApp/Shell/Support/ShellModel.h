#pragma once

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Support/ScriptedRunner.h"

#include "Support/FixtureServer.h"
#include "Support/TempDir.h"

#include <functional>
#include <memory>

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// The desktop as the screens' model sees it in tests: it keeps nobody awake, shows nothing and
// opens no file manager; it remembers what it was asked to reveal.
class ShellDesktop final : public DesktopServices {
public:
    std::unique_ptr<AwakeActivity> keepAwake(const QString&) override { return std::make_unique<AwakeActivity>(); }
    void notify(const QString&, const QString&) override {}
    bool applicationIsActive() const override { return false; }
    void reveal(const QString& path) override { revealed.push_back(path); }

    std::vector<QString> revealed;
};

// The application's model over a database and preferences in a temporary folder, with the
// scripted engine in place of the real one. `seed` writes the stored crawls before the model
// opens the database; the model is ready (crawls and projects loaded) when construction returns.
// While it exists every remote picture (favicons) is asked of a loopback server that has none.
class ShellModel {
public:
    // `clock` replaces the model's real clock when given (a hand-stepped one).
    explicit ShellModel(const std::function<void(CrawlStore&)>& seed = {}, bool openLastCrawl = false,
                        SpeedLoaderFactory speed = {}, std::shared_ptr<ModelClock> clock = nullptr);
    ~ShellModel();

    CrawlModel& model() { return *model_; }
    ScriptedRunner& runner() { return *runner_; }
    // Waits until the model's store and engine calls have come back.
    void settle();

    TempDir folder;
    FixtureServer sites;
    std::shared_ptr<ShellDesktop> desktop = std::make_shared<ShellDesktop>();

private:
    std::shared_ptr<ScriptedRunner> runner_;
    std::unique_ptr<CrawlModel> model_;
};

// A stored crawl of `seed` that started `started` seconds after the reference date.
CrawlSession storedCrawl(const std::string& id, const std::string& seed, double started,
                         CrawlState state = CrawlState::completed);

// Three saved crawls of two sites: "shop.example" twice (the newer with three pages and a few
// issues) and "blog.example" once.
void seedSmallCrawls(CrawlStore& store);
inline const std::string newestShopCrawl = "shop-2";

} // namespace talvix::test

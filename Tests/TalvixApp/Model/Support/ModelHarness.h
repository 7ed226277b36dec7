#pragma once

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/Support/ManualClock.h"
#include "TalvixApp/Model/Support/ScriptedRunner.h"

#include "Support/TempDir.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace talvix::test {

// The desktop as the model sees it, recording what it is asked.
class RecordingDesktop final : public DesktopServices {
public:
    std::unique_ptr<AwakeActivity> keepAwake(const QString& reason) override;
    void notify(const QString& title, const QString& body) override;
    bool applicationIsActive() const override { return frontmost; }
    void reveal(const QString& path) override { revealed.push_back(path); }

    bool frontmost = false;
    int awakeHeld = 0;
    int awakeTaken = 0;
    std::vector<std::pair<QString, QString>> notifications;
    std::vector<QString> revealed;
};

// A site map that remembers what it was fed besides drawing it; a test may `place` pages at
// node indices of its choosing for the issue highlight.
class RecordingScene final : public SiteMapScene {
public:
    void apply(const CrawlEvent& event, double now) override;
    void startAfresh(const std::string& seed) override;
    std::future<std::function<void()>> prepareStored(CrawlStore& store, const std::string& sessionID,
                                                     const std::string& seed, MapStyle style) override;
    std::optional<int> node(const std::string& url) const override;

    void place(const std::string& url, int node) { placed[url] = node; }

    // Runs on the model's worker as a stored crawl's tree is about to be read, so that a test can
    // hold the reading of a crawl at that point.
    std::function<void()> whilePreparing;

    std::vector<CrawlEvent> applied;
    std::vector<std::string> afresh;
    std::vector<std::string> stored; // session ids whose map was installed
    std::map<std::string, int> placed;
    // The addresses the model asked the tree for, in order: what a read of the highlight looked up.
    mutable std::vector<std::string> located;
};

// A model over a database and preference suites in a temporary folder, with a hand-stepped
// clock, a recording desktop and map, and the scripted engine.
class ModelHarness {
public:
    ModelHarness();
    ~ModelHarness();

    ModelEnvironment environment;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingDesktop> desktop = std::make_shared<RecordingDesktop>();
    std::shared_ptr<ScriptedRunner> runner;
    RecordingScene* scene = nullptr;
    bool reduceMotion = false;
    std::function<std::unique_ptr<CrawlNarrator>()> narrator;
    // The model drives the real crawl engine instead of the scripted one (`runner` stays empty).
    bool realEngine = false;
    // The page-speed lab's loads.
    SpeedLoaderFactory speed;

    // The preference suite the model will use (written before `build`).
    Preferences& preferences();
    // The database the model will open, for crafting stored crawls before `build`.
    CrawlStore& store();

    // Builds the model and runs its start-up to the end.
    CrawlModel& build();
    // Builds the model; its start-up runs once the event loop does.
    CrawlModel& construct();
    CrawlModel& model() { return *model_; }

    // Runs the event loop until no store or engine work is pending.
    void settle();
    // Moves the model's clock on, then settles.
    void advance(double seconds);
    // Lets a real crawl run, stepping the model's clock so its pump works, until `condition`
    // holds or `limit` seconds pass.
    bool runUntil(const std::function<bool()>& condition, double limit = 30);

    // Destroys the model, as quitting does.
    void quit() { model_.reset(); }

    const TempDir& folder() const { return dir_; }

private:
    TempDir dir_;
    std::unique_ptr<Preferences> preferences_;
    std::shared_ptr<CrawlStore> store_;
    std::unique_ptr<CrawlModel> model_;
};

// A stored crawl, as the engine would have saved it.
CrawlSession storedSession(CrawlStore& store, const std::string& seed, CrawlState state);
// Starts a crawl of `running` through the scripted engine, then opens the stored crawl `shown`
// while it runs; answers the running crawl's session.
CrawlSession runBehind(ModelHarness& harness, const std::string& running, const CrawlSession& shown);
// A fetched page of that crawl.
void storedPage(CrawlStore& store, const std::string& session, const std::string& url, const std::string& state,
                int status, const std::vector<SEOIssue>& issues = {}, std::optional<std::string> error = std::nullopt);

} // namespace talvix::test

/*
 * Assembles a CrawlModel from recording and scripted services over a temporary folder and drives
 * it step by step. A test sets the harness's public fields and fills preferences() or store(),
 * then calls build(), which constructs the model and settles it. From then on advance() moves the
 * manual clock, and settle() pumps events until the model reports no pending work. The free
 * functions at the end write crawls and pages straight into a store, or leave one crawl running
 * behind another.
 */
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/EventLoop.h"

#include "TalvixCore/Foundation/Support/UUID.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QCoreApplication>

namespace talvix::test {

namespace {

// Counts itself in `held` for as long as it lives. The counter belongs to the RecordingDesktop,
// which must outlive the activity.
class HeldActivity final : public AwakeActivity {
public:
    explicit HeldActivity(int& held) : held_(held) { ++held_; }
    ~HeldActivity() override { --held_; }

private:
    int& held_;
};

class UnusedRenderer final : public PageRenderer {
public:
    std::string render(const std::string&, const std::string&, double, std::stop_token) override
    {
        throw std::runtime_error("no renderer in model tests");
    }
};

} // namespace

std::unique_ptr<AwakeActivity> RecordingDesktop::keepAwake(const QString&)
{
    ++awakeTaken;
    return std::make_unique<HeldActivity>(awakeHeld);
}

void RecordingDesktop::notify(const QString& title, const QString& body)
{
    notifications.emplace_back(title, body);
}

void RecordingScene::apply(const CrawlEvent& event, double now)
{
    applied.push_back(event);
    SiteMapScene::apply(event, now);
}

void RecordingScene::startAfresh(const std::string& seed)
{
    afresh.push_back(seed);
    SiteMapScene::startAfresh(seed);
}

std::future<std::function<void()>> RecordingScene::prepareStored(CrawlStore& store, const std::string& sessionID,
                                                                 const std::string& seed, MapStyle style)
{
    if (whilePreparing) whilePreparing();
    // The base class's preparation starts at once, but this wrapper is deferred: it runs on
    // whichever thread calls get(), and a timed wait on it reports deferred, not ready. The id is
    // noted after the base install has run, so `stored` lists installed maps, not merely prepared
    // ones.
    return std::async(std::launch::deferred,
                      [this, sessionID, tree = SiteMapScene::prepareStored(store, sessionID, seed, style)]() mutable {
                          auto install = tree.get();
                          return std::function<void()>([this, sessionID, install] {
                              install();
                              stored.push_back(sessionID);
                          });
                      });
}

std::optional<int> RecordingScene::node(const std::string& url) const
{
    located.push_back(url);
    // Placing a single page switches the lookup over entirely: from then on an address that wasn't
    // placed has no node, even if the real map holds one.
    if (placed.empty()) return SiteMapScene::node(url);
    const auto found = placed.find(url);
    return found == placed.end() ? std::nullopt : std::optional<int>(found->second);
}

ModelHarness::ModelHarness()
{
    environment.appDataLocation = QString::fromStdString((dir_.path() / "share" / "Kelmar").string());
    environment.configLocation = QString::fromStdString((dir_.path() / "config").string());
}

ModelHarness::~ModelHarness()
{
    model_.reset();
}

Preferences& ModelHarness::preferences()
{
    // A live model's own preferences are handed out, so changes reach the object it reads. Without
    // a model, a separate one is opened on first use.
    if (model_) return model_->defaults();
    if (!preferences_) {
        preferences_ = std::make_unique<Preferences>(DataLocations::resolve(environment).preferencesFile);
    }
    return *preferences_;
}

CrawlStore& ModelHarness::store()
{
    if (model_ && model_->store()) return *model_->store();
    if (!store_) store_ = std::make_shared<CrawlStore>(DataLocations::resolve(environment).databaseFile.toStdString());
    return *store_;
}

CrawlModel& ModelHarness::build()
{
    construct();
    settle();
    return *model_;
}

CrawlModel& ModelHarness::construct()
{
    // The harness's own preferences and store are let go before the model opens the same files.
    // References obtained from preferences() or store() before this point are invalid afterwards.
    preferences_.reset();
    store_.reset();
    ModelServices services;
    services.clock = clock;
    services.desktop = desktop;
    if (!realEngine) {
        services.makeRunner = [this](std::shared_ptr<CrawlStore> store) {
            // `runner` stays empty until the model asks for a runner, and is replaced if it asks
            // again.
            runner = std::make_shared<ScriptedRunner>(std::move(store));
            return runner;
        };
    }
    services.makeRenderer = [] { return std::make_shared<UnusedRenderer>(); };
    auto recording = std::make_unique<RecordingScene>();
    // The pointer is taken before ownership passes to the services; it doesn't keep the scene
    // alive.
    scene = recording.get();
    services.scene = std::move(recording);
    services.reduceMotion = reduceMotion;
    services.makeNarrator = narrator;
    services.speed = speed;
    model_ = std::make_unique<CrawlModel>(environment, std::move(services));
    return *model_;
}

// Returns once the pending count is zero both before and after a further pump, because an event
// delivered in between may start new work. It stops after 50 rounds without reporting it, so
// returning doesn't prove that the model is idle.
void ModelHarness::settle()
{
    // Results come back as queued calls, and a result may start further work.
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!model_ || model_->pendingWork() == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!model_ || model_->pendingWork() == 0) return;
        }
        waitUntil([&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            return model_->pendingWork() == 0;
        });
    }
}

void ModelHarness::advance(double seconds)
{
    clock->advance(seconds);
    settle();
}

// Each round spends 20 ms of real time on events, then moves the model's clock by 0.25 s, so model
// time runs up to about 12 times faster. `limit` counts real seconds and is checked only between
// rounds, so a long settle() can overrun it.
bool ModelHarness::runUntil(const std::function<bool()>& condition, double limit)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(limit * 1000));
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        spin(std::chrono::milliseconds(20));
        advance(0.25);
    }
    return true;
}

CrawlSession storedSession(CrawlStore& store, const std::string& seed, CrawlState state)
{
    // Started 120 s ago and, unless running or paused, ended now: a finished crawl reads as two
    // minutes long, an unfinished one has no end.
    CrawlSession session(UUID::random().text(), seed, Date::now().addingSeconds(-120), state, CrawlSettings());
    if (state != CrawlState::running && state != CrawlState::paused) session.ended = Date::now();
    store.saveSession(session);
    store.discover(session.id, seed, 0, false);
    return session;
}

CrawlSession runBehind(ModelHarness& harness, const std::string& running, const CrawlSession& shown)
{
    auto& model = harness.model();
    model.setUrlInput(running);
    model.start();
    harness.settle();
    // Copied before `shown` is opened, because the model's current session changes then.
    const CrawlSession session = *model.session();
    model.open(shown);
    harness.settle();
    return session;
}

void storedPage(CrawlStore& store, const std::string& session, const std::string& url, const std::string& state,
                int status, const std::vector<SEOIssue>& issues, std::optional<std::string> error)
{
    PageRecord page;
    // The address and status each fill two fields, so the page reads as fetched without a
    // redirect.
    page.url = url;
    page.finalURL = url;
    page.state = state;
    page.status = status;
    page.finalStatus = status;
    page.contentType = "text/html; charset=utf-8";
    page.error = std::move(error);
    store.discover(session, url, 1, false);
    store.savePage(session, page, {}, issues);
}

} // namespace talvix::test

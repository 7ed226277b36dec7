// Crawl control: starting a site or a list, replacing a running crawl, pausing, resuming,
// stopping and live setting changes, and the reset of the live state.
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/SpeedCheck.h"

#include "TalvixApp/Model/CrawlHosts.h"
#include "TalvixApp/Model/GroupingLocale.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <algorithm>

namespace talvix {

namespace {

const std::string pasteSomething = "Paste at least one URL or sitemap, one per line, or a sitemap\xE2\x80\x99s XML.";

bool hasLimit(const std::optional<double>& rate)
{
    return rate && *rate > 0;
}

// A crawl that ended early, or is paused, continues from its queue: the pages it already
// fetched stay done. Only a completed crawl has nothing left to continue.
bool canContinue(const CrawlSession& session)
{
    switch (session.state) {
    case CrawlState::paused:
    case CrawlState::interrupted:
    case CrawlState::stopped:
    case CrawlState::failed:
        return true;
    case CrawlState::ready:
    case CrawlState::running:
    case CrawlState::completed:
        return false;
    }
    return false;
}

const std::string completeAlready =
    "This crawl is complete: there is nothing left to resume. Crawl the site again for fresh results.";
const std::string anotherIsRunning = "Stop the crawl in progress before resuming another.";

} // namespace

void CrawlModel::resetLive()
{
    ++liveGeneration_;
    // The screens of another crawl are no way back.
    trail_.clear();
    speed_->stop();
    setFinishing(std::nullopt);
    assign(latest_, std::optional<MetricSample>(), ModelField::latest);
    assign(samples_, std::vector<MetricSample>(), ModelField::samples);
    assignAlways(requests_, std::vector<RequestLine>(), ModelField::requests);
    pendingRequests_.clear();
    loggedThrough_ = 0;
    countedThrough_ = 0;
    pendingSamples_.clear();
    assign(remaining_, std::optional<double>(), ModelField::remaining);
    assign(notes_, std::vector<SpiderNote>(), ModelField::notes);
    voice_ = makeNarrator_();
    assign(codeCounts_, std::map<int, std::int64_t>(), ModelField::codeCounts);
    assign(filesFetched_, std::int64_t(0), ModelField::filesFetched);
    htmlStatusCounts_.clear();
    liveHTMLPages_ = 0;
    urlCounts_.reset();
    refreshOwed_ = false;
    assign(htmlFetched_, std::int64_t(0), ModelField::htmlFetched);
    assignAlways(summary_, CrawlSummary(), ModelField::summary);
    assignAlways(groups_, std::vector<IssueGroup>(), ModelField::groups);
    assignAlways(report_, std::optional<CrawlReport>(), ModelField::report);
}

void CrawlModel::start()
{
    if (launching_) return;
    setProblem(std::nullopt);
    if (!engine_) {
        setError(TalvixError::invalidURL().errorDescription());
        return;
    }
    const auto seed = URLNormalizer::seed(urlInput_);
    if (!seed) {
        // Refused where it was typed, as the screen tells of every start that went nowhere; nothing
        // is crawled or stored.
        setProblem(StartProblem{StartProblem::Kind::invalidAddress, std::string(text::trimWhitespace(urlInput_)),
                                URLNormalizer::seedRefusal(urlInput_).value_or("")});
        return;
    }
    const CrawlSettings capped = cappedForHost(settings_, hostOf(seed->string()));
    resetLive();
    assign(preparing_, std::optional<std::string>("Connecting"), ModelField::preparing);
    launch([seed = *seed, capped](CrawlRunner& engine) { return engine.start(seed, capped); });
}

void CrawlModel::start(const std::string& list)
{
    if (launching_) return;
    setProblem(std::nullopt);
    const ListInput input = parseList(list);
    if (!engine_ || (input.pages.empty() && input.sitemaps.empty())) {
        setError(pasteSomething);
        return;
    }
    resetLive();
    launch([input, settings = settings_](CrawlRunner& engine) {
        return engine.start(input.pages, input.sitemaps, settings);
    });
}

// Starts a crawl in the engine. Its first events are held back until the model knows the new
// session, so that they reach the new map rather than the one being replaced.
void CrawlModel::launch(std::function<CrawlSession(CrawlRunner&)> startCrawl)
{
    // Asked for before the start-up is done: it starts then (see `launchAfterStartup_`).
    if (startingUp_) {
        launchAfterStartup_ = [this, startCrawl = std::move(startCrawl)] { launch(startCrawl); };
        return;
    }
    struct Started {
        CrawlSession session;
        std::optional<std::vector<CrawlSession>> sessions;
    };
    holdIntake();
    launching_ = true;
    auto engine = engine_;
    auto store = store_;
    inBackground(
        [engine, store, startCrawl] {
            Started started{startCrawl(*engine), std::nullopt};
            try {
                started.sessions = store->sessions();
            } catch (const std::exception&) {
                // The old list stays.
            }
            return started;
        },
        [this](Outcome<Started> outcome) {
            launching_ = false;
            if (outcome.ok()) {
                applyStarted(outcome.value().session);
                if (auto& list = outcome.value().sessions) {
                    assignAlways(sessions_, std::move(*list), ModelField::sessions);
                }
            } else {
                setError(outcome.error());
            }
            releaseIntake();
        });
}

void CrawlModel::applyStarted(const CrawlSession& started)
{
    scene_->startAfresh(started.seed);
    scene_->style = mapStyle_;
    scene_->live = true;
    runningID_ = started.id;
    runningSeed_ = started.seed;
    assignAlways(session_, std::optional<CrawlSession>(started), ModelField::session);
    // A new crawl has no issues yet: a selection made on the last one would highlight nothing.
    if (selectedIssue_) selectIssue(std::nullopt);
    treeReplaced();
    setRoute(Route::Screen::live);
}

void CrawlModel::stopAndStart(std::optional<std::string> list)
{
    if (!engine_ || !active() || stopping_) {
        list ? start(*list) : start();
        return;
    }
    assign(stopping_, true, ModelField::stopping);
    auto engine = engine_;
    inBackground([engine] { engine->stop(); },
                 [this, list](Outcome<Done> outcome) {
                     if (outcome.ok()) {
                         startAfterStop(list);
                         return;
                     }
                     // Starting now would only meet the engine's refusal of a second crawl;
                     // saying why is more use to the user.
                     assign(stopping_, false, ModelField::stopping);
                     setError("The running crawl did not stop, so the new crawl was not started. " + outcome.error());
                 });
}

// The engine's stop returns once its run has ended and sent its last event, so that event is
// already waiting: taking it first settles the old crawl before the new one starts.
void CrawlModel::startAfterStop(std::optional<std::string> list)
{
    takeEvents();
    assign(stopping_, false, ModelField::stopping);
    list ? start(*list) : start();
}

void CrawlModel::crawlAgain()
{
    if (!session_) return;
    setUrlInput(session_->seed);
    start();
}

void CrawlModel::crawlCompetitor()
{
    // The field still holds the client's own address from its last crawl; a competitor is typed
    // afresh.
    setUrlInput("");
    setProblem(std::nullopt);
    setRoute(Route::Screen::newCrawl);
}

void CrawlModel::togglePause()
{
    if (finishing_ || !engine_ || !session_) return;
    const CrawlSession copy = *session_;
    if (copy.state == CrawlState::running) {
        auto engine = engine_;
        inBackground([engine] { engine->pause(); },
                     [this](Outcome<Done> outcome) {
                         if (!outcome.ok()) setError(outcome.error());
                     });
        return;
    }
    if (const auto refusal = resumeRefusal()) {
        setError(*refusal);
        return;
    }
    setProblem(std::nullopt);
    resumeWith(copy, false);
}

void CrawlModel::resume()
{
    if (!engine_ || !session_) return;
    if (const auto refusal = resumeRefusal()) {
        setError(*refusal);
        return;
    }
    CrawlSession copy = *session_;
    copy.settings = cappedForHost(copy.settings, hostOf(copy.seed));
    resumeWith(copy, true);
}

bool CrawlModel::resumable() const
{
    return session_ && canContinue(*session_);
}

std::optional<std::string> CrawlModel::resumeRefusal() const
{
    if (!session_ || session_->state == CrawlState::running) return std::nullopt;
    if (session_->state == CrawlState::completed) return completeAlready;
    if (!canContinue(*session_)) return "This crawl has not started, so there is nothing to resume.";
    // The engine runs one crawl at a time and would pass over a second one without a word.
    if (runningID_ && *runningID_ != session_->id) return anotherIsRunning;
    return std::nullopt;
}

void CrawlModel::resumeWith(const CrawlSession& session, bool marksRunning)
{
    holdIntake();
    auto engine = engine_;
    inBackground([engine, session] { engine->resume(session); },
                 [this, id = session.id, seed = session.seed, marksRunning](Outcome<Done> outcome) {
                     if (outcome.ok()) {
                         runningID_ = id;
                         runningSeed_ = seed;
                         if (marksRunning && session_) {
                             auto running = *session_;
                             running.state = CrawlState::running;
                             assignAlways(session_, std::optional<CrawlSession>(std::move(running)),
                                          ModelField::session);
                         }
                         setRoute(Route::Screen::live);
                         // The stored list says the crawl runs again, as it does after a start:
                         // the sidebar opens a project's crawl from it.
                         reloadSessions();
                     } else {
                         setError(outcome.error());
                     }
                     releaseIntake();
                 });
}

void CrawlModel::stop()
{
    if (!engine_) return;
    auto engine = engine_;
    inBackground([engine] { engine->stop(); }, [](Outcome<Done>) {});
}

void CrawlModel::adjust(const std::function<void(CrawlSettings&)>& change)
{
    if (finishing_ || !engine_ || !session_ || !active()) return;
    CrawlSession copy = *session_;
    const auto rateBefore = copy.settings.requestsPerSecond;
    const bool renderedBefore = copy.settings.renderJavaScript;
    change(copy.settings);
    const auto siteHost = hostOf(copy.seed);
    copy.settings = cappedForHost(copy.settings, siteHost);
    const CrawlSettings applied = copy.settings;
    assignAlways(session_, std::optional<CrawlSession>(std::move(copy)), ModelField::session);

    if (applied.requestsPerSecond != rateBefore) {
        const auto name = siteHost ? std::optional<std::string_view>(*siteHost) : std::nullopt;
        if (CrawlSettings::isLocal(name) && !hasLimit(applied.requestsPerSecond)) {
            addNote("No limit on this local site. I\xE2\x80\x99ll go as fast as it answers comfortably.");
        } else {
            const double rate = applied.rateLimit(name).value_or(*applied.requestsPerSecond);
            addNote("New limit: " + SpiderVoice::rate(rate, groupingLocale()) +
                    ". I\xE2\x80\x99ll find the best pace at or under it.");
        }
    }
    if (applied.renderJavaScript != renderedBefore) {
        addNote(applied.renderJavaScript
                    ? "Rendering JavaScript from the next page on. Expect a much slower crawl."
                    : "Rendering is off. I\xE2\x80\x99ll read each page\xE2\x80\x99s HTML as the server sends it.");
    }
    auto engine = engine_;
    inBackground([engine, applied] { return engine->update(applied); },
                 [this](Outcome<std::optional<CrawlSession>> outcome) {
                     if (!outcome.ok()) {
                         setError(outcome.error());
                         return;
                     }
                     // The engine records a switch of rendering with the pages taken by then; the
                     // open crawl shows it, and a resume from this copy keeps it.
                     const auto& saved = outcome.value();
                     if (!saved || !session_ || saved->id != session_->id ||
                         saved->renderingChanges == session_->renderingChanges)
                         return;
                     auto copy = *session_;
                     copy.renderingChanges = saved->renderingChanges;
                     assignAlways(session_, std::optional<CrawlSession>(std::move(copy)), ModelField::session);
                 });
}

void CrawlModel::addNote(std::string text)
{
    auto notes = notes_;
    notes.insert(notes.begin(), SpiderNote{UUID::random(), elapsed(), std::move(text), std::nullopt});
    assign(notes_, std::move(notes), ModelField::notes);
}

} // namespace talvix

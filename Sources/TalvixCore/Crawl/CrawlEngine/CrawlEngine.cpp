/*
 * Controls the life of a crawl: it creates or re-opens a session, hands it to a run thread and
 * lets callers pause, retune or stop it. The job in the shared engine state is the single slot for
 * a run: starting or re-opening reserves it, launch() marks it launched, and the run clears it
 * when it ends. Session changes are made in memory under the runtime lock, while store calls
 * happen outside that lock. A new or re-opened session must be in the store before launch()
 * installs it, because the run thread works on the stored crawl from then on.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlEngine.h"

#include <set>

#include "TalvixCore/Crawl/CrawlEngine/CrawlDriver.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlRates.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/UUID.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

namespace {

const char* const busyMessage = "Stop the active crawl before starting another.";

// The root of the host of a sitemap, for a crawl of sitemaps alone.
std::string sitemapRoot(const URL& sitemap)
{
    if (!sitemap.hasHost()) return sitemap.string();
    const std::string scheme = sitemap.scheme().empty() ? "https" : std::string(sitemap.scheme());
    std::string root = scheme + "://" + std::string(sitemap.host());
    if (const auto port = sitemap.port()) root += ":" + std::to_string(*port);
    root += "/";
    return URL::parse(root) ? root : sitemap.string();
}

std::shared_ptr<HTTPClient> clientFor(const CrawlSettings& settings)
{
    // update() changes neither the timeout nor the user agent, so a client made at launch fits the
    // whole run.
    return std::make_shared<HTTPClient>(settings.timeoutSeconds, settings.userAgent);
}

// Reads the session and the scope from the state, so both must be in place before the call, which
// belongs under the runtime lock. An empty result means that automatic speed is off or there is no
// session; without a scope the ceiling is worked out with no host.
std::optional<AdaptiveRate> controllerFor(const EngineState& state)
{
    if (!state.current || !state.current->settings.autoSpeed) return std::nullopt;
    std::optional<std::string_view> host;
    if (state.scope) host = hostOf(*state.scope);
    return AdaptiveRate(crawlCeiling(state.current->settings, host));
}

} // namespace

// The store is copied into store_ first and only then moved into the runtime; store_ is declared
// before runtime_, which fixes that order.
CrawlEngine::CrawlEngine(std::shared_ptr<CrawlStore> store, Clock::Duration sampleInterval,
                         std::shared_ptr<Clock> clock)
    : store_(store), runtime_(std::make_shared<CrawlRuntime>(std::move(store), std::move(clock), sampleInterval))
{
}

CrawlEngine::~CrawlEngine()
{
    // stop() returns once the job is marked ended, but the run thread may still be on its last
    // statements, so the join below has to follow.
    stop();
    std::lock_guard lock(threadMutex_);
    if (runThread_.joinable()) runThread_.join();
}

CrawlStore& CrawlEngine::store() const
{
    return *store_;
}

void CrawlEngine::setRenderer(std::shared_ptr<PageRenderer> renderer)
{
    // Neither launch() nor the end of a run touches the renderer, so one set here stays for later
    // crawls until it is replaced.
    runtime_->locked([&](EngineState& state) { state.renderer = std::move(renderer); });
}

EventStream<CrawlEvent> CrawlEngine::events()
{
    return runtime_->subscribe();
}

std::shared_ptr<CrawlJob> CrawlEngine::reserveJob()
{
    // Testing the slot and filling it happen under one lock, so of two callers at once only one
    // gets a job. The job is not launched yet, which makes pause() and resume() leave it alone
    // during setup.
    auto job = runtime_->locked([](EngineState& state) -> std::shared_ptr<CrawlJob> {
        if (state.job) return nullptr;
        state.job = std::make_shared<CrawlJob>();
        return state.job;
    });
    if (!job) throw TalvixError::crawl(busyMessage);
    return job;
}

// Undoes a reservation whose setup failed. Setting the ended flag matters as much as emptying the
// slot: a stop() that arrived during setup is waiting for it, and no run will ever set it.
void CrawlEngine::releaseJob(const std::shared_ptr<CrawlJob>& job)
{
    runtime_->locked([&](EngineState& state) {
        if (state.job == job) state.job.reset();
        job->ended = true;
    });
    runtime_->notifyChanged();
}

void CrawlEngine::launch(const std::shared_ptr<CrawlJob>& job, CrawlSession session, std::optional<URL> scope,
                         LiveMetrics::Tally tally, double activeSeconds, std::int64_t pagesClaimed,
                         const std::vector<CrawlEvent>& announcements)
{
    std::lock_guard threadLock(threadMutex_);
    // The previous run has ended (its job was cleared), so this join is immediate.
    if (runThread_.joinable()) runThread_.join();
    // The order inside this block counts: the client reads the settings before the session is
    // moved away, and controllerFor() needs the new session and scope installed. The announcements
    // go out before the thread exists, so they precede every event of the run.
    runtime_->locked([&](EngineState& state) {
        state.client = clientFor(session.settings);
        state.current = std::move(session);
        state.scope = std::move(scope);
        state.policies.clear();
        state.nextRequest.clear();
        state.pagesClaimed = pagesClaimed;
        state.metrics.reset(tally, activeSeconds, runtime_->clock().now());
        state.adaptive = controllerFor(state);
        for (const auto& event : announcements)
            runtime_->emit(state, event);
        job->launched = true;
    });
    // The thread holds its own shared pointers to the runtime and the job, so neither depends on
    // the engine's members while the run lasts.
    runThread_ = std::jthread([runtime = runtime_, job] { runCrawl(*runtime, job); });
}

CrawlSession CrawlEngine::start(const URL& seed, const CrawlSettings& settings)
{
    std::lock_guard operation(operations_);
    const auto job = reserveJob();
    CrawlSession session(UUID::random().text(), seed.string(), Date::now(), CrawlState::running, settings);
    try {
        // The session row and its seed page are stored before anything is installed as current. If
        // either step throws, the slot is freed and the engine still shows the previous session.
        store_->saveSession(session);
        store_->discover(session.id, seed.string(), 0, false, std::nullopt, DiscoverySource::seed);
    } catch (...) {
        releaseJob(job);
        throw;
    }
    launch(job, session, seed, {}, 0, 0,
           {CrawlEvent::stateChanged(CrawlState::running),
            CrawlEvent::discovered(seed.string(), std::nullopt, 0, DiscoverySource::seed)});
    return session;
}

CrawlSession CrawlEngine::start(const std::vector<URL>& urls, const std::vector<URL>& sitemaps,
                                const CrawlSettings& settings)
{
    std::lock_guard operation(operations_);
    if (urls.empty() && sitemaps.empty()) {
        // Refused before anything changes, also while another crawl runs.
        if (busy()) throw TalvixError::crawl(busyMessage);
        throw TalvixError::invalidURL();
    }
    const auto job = reserveJob();
    // The first page stands for the list as seed and scope. With sitemaps alone the seed becomes
    // the root of the first sitemap's host, while the scope stays the sitemap's own address.
    const URL& first = urls.empty() ? sitemaps.front() : urls.front();
    CrawlSession session(UUID::random().text(), urls.empty() ? sitemapRoot(first) : first.string(), Date::now(),
                         CrawlState::running, settings);
    session.listMode = true;
    for (const auto& sitemap : sitemaps)
        session.listSitemaps.push_back(sitemap.string());

    std::vector<CrawlEvent> announcements{CrawlEvent::stateChanged(CrawlState::running)};
    try {
        store_->saveSession(session);
        std::set<std::string> seeded;
        for (const auto& url : urls) {
            // A repeated address is stored and announced once: the list a, b, a yields two
            // discoveries, in the order a, b. Sitemaps are not queued here; they travel in the
            // session.
            if (!seeded.insert(url.string()).second) continue;
            store_->discover(session.id, url.string(), 0, false, std::nullopt, DiscoverySource::seed);
            announcements.push_back(CrawlEvent::discovered(url.string(), std::nullopt, 0, DiscoverySource::seed));
        }
    } catch (...) {
        releaseJob(job);
        throw;
    }
    launch(job, session, first, {}, 0, 0, announcements);
    return session;
}

void CrawlEngine::resume(const CrawlSession& session)
{
    std::lock_guard operation(operations_);
    enum class Path { none, continuePaused, reopen };
    std::optional<CrawlSession> toSave;
    std::shared_ptr<CrawlJob> job;
    // The choice of path and the change that goes with it are one locked step. A job that is still
    // being set up, is finishing, or belongs to another or an unpaused session makes the call a
    // silent no-op; with a free slot the job is reserved right here.
    const Path path = runtime_->locked([&](EngineState& state) {
        if (state.job) {
            if (!state.job->launched || state.finishing) return Path::none;
            if (!state.current || state.current->id != session.id || state.current->state != CrawlState::paused) {
                return Path::none;
            }
            state.current->state = CrawlState::running;
            toSave = state.current;
            return Path::continuePaused;
        }
        state.job = std::make_shared<CrawlJob>();
        job = state.job;
        return Path::reopen;
    });

    if (path == Path::none) return;
    if (path == Path::continuePaused) {
        store_->saveSession(*toSave);
        runtime_->locked(
            [&](EngineState& state) { runtime_->emit(state, CrawlEvent::stateChanged(CrawlState::running)); });
        runtime_->notifyChanged();
        return;
    }

    // Re-opening a session of an earlier run. The engine takes it over only once every store
    // step has succeeded: a failed resume must not leave a "running" crawl without a run, which
    // pause() would then report as paused.
    CrawlSession reopened = session;
    // Clears what the earlier ending left behind, so that the re-opened session does not carry an
    // old end time, failure or page limit into the new run.
    reopened.state = CrawlState::running;
    reopened.ended.reset();
    reopened.pageLimitReached.reset();
    reopened.failure.reset();
    reopened.nothingAnswered = false;
    LiveMetrics::Tally tally;
    double activeSeconds = 0;
    std::int64_t claimed = 0;
    bool savedRunning = false;
    try {
        // Must come before the counts: pages left in fetching return to the queue and are then
        // counted there. With 40 claimed and 10 queued pages the tally starts at 50 known and 40
        // claimed.
        store_->resetFetching(reopened.id);
        store_->saveSession(reopened);
        savedRunning = true;
        claimed = store_->claimedPageCount(reopened.id);
        const auto samples = store_->samples(reopened.id);
        // The live counts are of pages; nothing is in hand once the fetching rows are queued again.
        tally = {claimed + store_->queuedPageCount(reopened.id), claimed, store_->issueCount(reopened.id),
                 store_->htmlPageCount(reopened.id)};
        // Active time carries on from the last stored sample; a session without samples starts
        // again at zero.
        if (!samples.empty()) activeSeconds = samples.back().t;
    } catch (...) {
        // Only a row already overwritten as running needs putting back, and the caller's untouched
        // copy supplies its former state.
        if (savedRunning) {
            try {
                store_->saveSession(session);
            } catch (...) {
                // The store already failed once; the recovery at the next launch repairs the row.
            }
        }
        releaseJob(job);
        throw;
    }
    launch(job, reopened, URL::parse(reopened.seed), tally, activeSeconds, claimed,
           {CrawlEvent::stateChanged(CrawlState::running)});
}

void CrawlEngine::pause()
{
    std::lock_guard operation(operations_);
    const auto paused = runtime_->locked([](EngineState& state) -> std::optional<CrawlSession> {
        // Without a run nothing is crawling, whatever a stale session says.
        if (!state.job || !state.job->launched || state.finishing || !state.current ||
            state.current->state != CrawlState::running) {
            return std::nullopt;
        }
        state.current->state = CrawlState::paused;
        return state.current;
    });
    // The state is already paused in memory here; the event follows the save, so a store failure
    // leaves it unsent.
    if (!paused) return;
    runtime_->notifyChanged();
    store_->saveSession(*paused);
    runtime_->locked([&](EngineState& state) { runtime_->emit(state, CrawlEvent::stateChanged(CrawlState::paused)); });
}

std::optional<CrawlSession> CrawlEngine::update(const CrawlSettings& settings)
{
    std::lock_guard operation(operations_);
    // Only the five settings copied below change; others, such as the page limit, keep the values
    // the crawl began with.
    const auto updated = runtime_->locked([&](EngineState& state) -> std::optional<CrawlSession> {
        if (state.finishing || !state.current) return std::nullopt;
        CrawlSettings& live = state.current->settings;
        const bool wasAutomatic = live.autoSpeed;
        // The session keeps one setting; the switch says which pages ran under the other. Before
        // the first page is taken the old setting has applied to none, and nothing is recorded;
        // nor is a switch taken back before another page was: no page ran under it.
        if (settings.renderJavaScript != live.renderJavaScript && state.pagesClaimed > 0) {
            // Turning rendering on after 120 claimed pages records {true, 120}. Turning it off
            // while the count is still 120 removes that entry; turning it off at 150 adds {false,
            // 150}. The comparison needs the old value, so it precedes the copy below.
            auto& changes = state.current->renderingChanges;
            if (!changes.empty() && changes.back().afterPages == state.pagesClaimed)
                changes.pop_back();
            else
                changes.push_back({settings.renderJavaScript, state.pagesClaimed});
        }
        live.concurrency = settings.concurrency;
        live.delayMilliseconds = settings.delayMilliseconds;
        live.requestsPerSecond = settings.requestsPerSecond;
        live.autoSpeed = settings.autoSpeed;
        live.renderJavaScript = settings.renderJavaScript;
        if (!settings.autoSpeed) {
            state.adaptive.reset();
        } else if (!wasAutomatic || !state.adaptive) {
            // Made after the settings were copied, since the ceiling is computed from them. If
            // automatic speed was already on, the existing controller stays and keeps what it has
            // adapted to.
            state.adaptive = controllerFor(state);
        }
        return state.current;
    });
    if (!updated) return std::nullopt;
    runtime_->notifyChanged();
    store_->saveSession(*updated);
    return updated;
}

void CrawlEngine::stop()
{
    // The shared pointer taken here outlives the slot, which the run empties as it ends, so the
    // wait below follows this very job even if another crawl starts meanwhile.
    const auto job = runtime_->locked([](EngineState& state) -> std::shared_ptr<CrawlJob> {
        if (!state.job) return nullptr;
        const bool active = state.current &&
                            (state.current->state == CrawlState::running || state.current->state == CrawlState::paused);
        // Marking the session stopped at once keeps the run from later settling it as completed or
        // failed. A launched run whose outcome is already settled is left as it is and only waited
        // for.
        if (active && state.job->launched) state.current->state = CrawlState::stopped;
        // A run still being set up is stopped too: its thread sees the request at its first wait.
        if (active || !state.job->launched) state.job->stop.request_stop();
        return state.job;
    });
    if (!job) return;
    runtime_->notifyChanged();
    runtime_->waitUntil([&](const EngineState&) { return job->ended; });
}

std::optional<CrawlSession> CrawlEngine::current() const
{
    return runtime_->locked([](EngineState& state) { return state.current; });
}

bool CrawlEngine::busy() const
{
    // The slot is taken from the reservation on, so this is true during setup as well, before
    // current() shows the new session.
    return runtime_->locked([](EngineState& state) { return state.job != nullptr; });
}

} // namespace talvix

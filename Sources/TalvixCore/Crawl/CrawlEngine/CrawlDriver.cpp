#include "TalvixCore/Crawl/CrawlEngine/CrawlDriver.h"

#include <optional>
#include <string>

#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlSampler.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlWorkers.h"
#include "TalvixCore/Crawl/CrawlEngine/ExternalLinkCheck.h"
#include "TalvixCore/Crawl/CrawlEngine/SiteBootstrap.h"
#include "TalvixCore/Crawl/CrawlEngine/SiteChecksPhase.h"
#include "TalvixCore/Crawl/CrawlEngine/StartFailure.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {

namespace {

std::string describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

bool isCancellation(std::exception_ptr failure, const std::stop_token& stop)
{
    if (stop.stop_requested()) return true;
    try {
        std::rethrow_exception(failure);
    } catch (const Cancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void logQuietly(CrawlRuntime& runtime, const std::string& session, const std::string& line)
{
    try {
        runtime.store().log(session, line);
    } catch (...) {
        // The activity log is a courtesy; the session state tells the outcome.
    }
}

// The dashboard of a finished crawl opens on its report: worked out once here, after the last
// finding of the finishing pass, instead of on every open.
void keepReport(CrawlRuntime& runtime, const std::string& session)
{
    try {
        CrawlReports(runtime.store()).keepReport(session);
    } catch (const TalvixError&) {
        // Nothing is kept, and each open works the report out as before.
    }
}

bool currentIs(CrawlRuntime& runtime, CrawlState wanted)
{
    return runtime.locked([&](EngineState& state) { return state.current && state.current->state == wanted; });
}

// Marks the current session with `outcome` unless stop() already marked it stopped; a failed
// session keeps why (the first failure of the run), to be saved with it.
void settleState(CrawlRuntime& runtime, CrawlState outcome, const std::optional<std::string>& failure = std::nullopt)
{
    runtime.locked([&](EngineState& state) {
        if (!state.current || state.current->state == CrawlState::stopped) return;
        state.current->state = outcome;
        if (outcome == CrawlState::failed && failure) state.current->failure = failure;
    });
}

// A crawl that hit its page limit with pages still queued counts as stopped at the limit.
void settlePageLimit(CrawlRuntime& runtime, const CrawlSession& snapshot)
{
    const auto limit = runtime.locked([](EngineState& state) -> std::optional<std::int64_t> {
        if (!state.pageLimitHit || !state.current || state.current->state != CrawlState::completed) {
            return std::nullopt;
        }
        return state.current->settings.maxPages;
    });
    if (!limit) return;
    try {
        if (runtime.store().queuedPageCount(snapshot.id) < 1) return;
        runtime.locked([&](EngineState& state) {
            state.current->state = CrawlState::stopped;
            state.current->pageLimitReached = *limit;
        });
        runtime.store().log(snapshot.id, "Page limit reached: " + std::to_string(*limit) + " pages");
    } catch (...) {
        // Without the count the crawl keeps the state it has.
    }
}

// A crawl that ended without one answer that is not an error reached nothing of the site. One
// that ran to its end failed, and keeps why, rather than standing beside real crawls as complete
// with no page; one that failed already keeps its own reason. A crawl that failed after pages
// answered did reach the site, whatever its reason.
void settleReachedNothing(CrawlRuntime& runtime, const CrawlSession& snapshot)
{
    const bool completed = currentIs(runtime, CrawlState::completed);
    if (!completed && !currentIs(runtime, CrawlState::failed)) return;
    try {
        if (runtime.store().answeredPageCount(snapshot.id) > 0) return;
        if (!completed) {
            runtime.locked([](EngineState& state) {
                if (state.current && state.current->state == CrawlState::failed) state.current->nothingAnswered = true;
            });
            return;
        }
        const auto session = runtime.locked([](EngineState& state) { return *state.current; });
        const auto failure = startFailure(session, runtime.store().page(snapshot.id, snapshot.seed));
        runtime.locked([&](EngineState& state) {
            if (!state.current || state.current->state != CrawlState::completed) return;
            state.current->state = CrawlState::failed;
            state.current->failure = failure.detail;
            state.current->nothingAnswered = true;
        });
        logQuietly(runtime, snapshot.id, "No page fetched: " + failure.detail);
    } catch (...) {
        // Without the count the crawl keeps the state it has.
    }
}

void saveAndAnnounce(CrawlRuntime& runtime, const std::shared_ptr<CrawlJob>& job)
{
    const auto ended = runtime.locked([](EngineState& state) -> std::optional<CrawlSession> {
        if (!state.current) return std::nullopt;
        state.current->ended = Date::now();
        return state.current;
    });
    if (ended) {
        try {
            runtime.store().saveSession(*ended);
        } catch (...) {
            const std::string why = describe(std::current_exception());
            const auto failed = runtime.locked([&](EngineState& state) {
                state.current->state = CrawlState::failed;
                if (!state.current->failure) state.current->failure = why;
                return *state.current;
            });
            try {
                runtime.store().saveSession(failed);
            } catch (...) {
                // Nothing more can be done; the recovery at the next launch marks it interrupted.
            }
        }
    }
    // What only this run used (its connections, robots policies and pacing, its last timings)
    // goes with it; a later run makes its own. Released once out of the lock.
    std::shared_ptr<HTTPClient> finishedClient;
    std::unordered_map<std::string, std::shared_ptr<const RobotsPolicy>> finishedPolicies;
    auto fresh = std::make_shared<HTTPClient>(CrawlSettings().timeoutSeconds, CrawlSettings().userAgent);
    runtime.locked([&](EngineState& state) {
        state.finishing = false;
        state.job.reset();
        finishedClient = std::exchange(state.client, std::move(fresh));
        finishedPolicies = std::exchange(state.policies, {});
        state.nextRequest.clear();
        state.metrics.clearInFlight();
        // Why a crawl failed goes with its last event, whether or not the session could keep it.
        if (state.current) runtime.emit(state, CrawlEvent::stateChanged(state.current->state, state.current->failure));
        job->ended = true;
    });
    runtime.notifyChanged();
}

} // namespace

void runCrawl(CrawlRuntime& runtime, const std::shared_ptr<CrawlJob>& job)
{
    const std::stop_token stop = job->stop.get_token();
    const auto snapshot = runtime.locked([](EngineState& state) { return state.current; });
    if (!snapshot) {
        saveAndAnnounce(runtime, job);
        return;
    }

    CrawlState outcome = CrawlState::completed;
    std::optional<std::string> failure;
    bool normalEnd = false;
    {
        CrawlSampler sampler(runtime);
        try {
            bootstrapSite(runtime, stop);
            runWorkers(runtime, stop);
            throwIfStopped(stop);
            sampler.stop();
            runtime.locked([&](EngineState& state) {
                state.finishing = true;
                if (state.current && state.current->state == CrawlState::stopped) {
                    state.metrics.clearInFlight();
                } else {
                    runtime.emit(state, CrawlEvent::finishing(snapshot->id, CrawlFinishingPhase::checkingPages()));
                }
            });
            normalEnd = true;
        } catch (...) {
            const auto error = std::current_exception();
            const bool cancelled = isCancellation(error, stop);
            if (!cancelled) {
                failure = describe(error);
                logQuietly(runtime, snapshot->id, "Crawl error: " + *failure);
            }
            sampler.stop();
            runtime.locked([](EngineState& state) {
                state.finishing = true;
                state.metrics.clearInFlight();
            });
            outcome = cancelled ? CrawlState::stopped : CrawlState::failed;
        }
    }
    takeSample(runtime, true);

    bool settleLimit = true;
    try {
        // Pages abandoned mid-fetch go back to the queue so that a resume fetches them again.
        runtime.store().resetFetching(snapshot->id);
        runtime.store().finalize(snapshot->id, snapshot->seed);
        siteChecks(runtime, *snapshot);
        if (normalEnd && !currentIs(runtime, CrawlState::stopped)) {
            if (snapshot->settings.checkExternalLinks) checkExternal(runtime, *snapshot, stop);
            if (stop.stop_requested()) {
                outcome = CrawlState::stopped;
            } else {
                runtime.emit(CrawlEvent::finishing(snapshot->id, CrawlFinishingPhase::preparingReport()));
            }
        }
        keepReport(runtime, snapshot->id);
        settleState(runtime, outcome, failure);
    } catch (...) {
        const auto error = std::current_exception();
        if (isCancellation(error, stop)) {
            settleState(runtime, CrawlState::stopped);
        } else {
            const std::string why = describe(error);
            logQuietly(runtime, snapshot->id, "Crawl finalization error: " + why);
            settleState(runtime, CrawlState::failed, failure.value_or(why));
        }
        settleLimit = false;
    }
    if (settleLimit && outcome == CrawlState::completed) settlePageLimit(runtime, *snapshot);
    settleReachedNothing(runtime, *snapshot);
    saveAndAnnounce(runtime, job);
}

} // namespace talvix

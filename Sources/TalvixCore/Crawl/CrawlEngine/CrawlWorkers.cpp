/*
 * Crawls the frontier with a fixed pool of threads that coordinate through the engine state. On
 * each pass a worker asks decide, under the lock, whether to end, pause, idle or claim; claiming
 * from the store and processing the page happen outside the lock. A worker that finds neither
 * claimable nor pending work sets drained, and one that throws sets workerFailed, and either flag
 * lets the others end. runWorkers clears the flags before it starts the threads and joins them all
 * before it rethrows a failure.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlWorkers.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlSampler.h"
#include "TalvixCore/Crawl/CrawlEngine/PagePipeline.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"

namespace talvix {

namespace {

constexpr int smallestPool = 16;
constexpr int largestPool = 32;
constexpr auto pausedPoll = std::chrono::milliseconds(150);
constexpr auto pendingPoll = std::chrono::milliseconds(150);
constexpr auto idlePoll = std::chrono::milliseconds(200);

// Read from the live settings on each pass, so a change takes effect during the run: 0 gives 1
// worker, 50 gives 32.
int allowedWorkers(const EngineState& state)
{
    if (!state.current) return 1;
    return std::clamp(state.current->settings.concurrency, 1, largestPool);
}

// What one pass of a worker decided under the lock.
enum class Step { pause, idle, claim, finish };

struct Pass {
    // Finishing is the default, so a Pass that decide returns untouched ends the worker.
    Step step = Step::finish;
    bool pages = false;                // may claim pages, not only resources
    std::uint64_t frontierVersion = 0; // to notice new work that arrives during the claim
};

// Must run under the lock, since it reserves a page in the same step in which it checks the limit.
// Pause and stop are tested before the flags that end a worker, so a paused worker stays until the
// crawl resumes or stops.
Pass decide(EngineState& state, int index)
{
    Pass pass;
    if (!state.current) return pass;
    if (state.current->state == CrawlState::paused) return {Step::pause};
    // The exception releases the lock on its way out and reaches runWorkers as this worker's
    // failure.
    if (state.current->state == CrawlState::stopped) throw Cancelled();
    if (state.drained || state.workerFailed) return pass;
    if (index >= allowedWorkers(state)) return {Step::idle};
    pass.step = Step::claim;
    // Noted before the claim, so work that turns up between a failed claim and the wait ends that
    // wait at once.
    pass.frontierVersion = state.frontierVersion;
    const auto& maxPages = state.current->settings.maxPages;
    // With a limit of 100 and 99 claimed, one worker reserves the last page; the next sees 100 and
    // may claim only resources.
    if (maxPages && state.pagesClaimed >= *maxPages) {
        // Past the page limit only the resources of pages already crawled are fetched.
        state.pageLimitHit = true;
        pass.pages = false;
    } else {
        ++state.pagesClaimed; // reserved before the claim, so workers together never exceed the limit
        pass.pages = true;
    }
    return pass;
}

void worker(CrawlRuntime& runtime, PagePipeline& pipeline, int index, std::stop_token stop)
{
    // A copy taken once for the id and the pipeline; decide reads the live settings from the state
    // instead.
    const auto session = runtime.locked([](EngineState& state) { return state.current; });
    if (!session) return;
    for (;;) {
        throwIfStopped(stop);
        const Pass pass = runtime.locked([&](EngineState& state) { return decide(state, index); });
        switch (pass.step) {
        case Step::finish:
            return;
        case Step::pause:
            runtime.wait(pausedPoll, stop, [](const EngineState& state) {
                return !state.current || state.current->state != CrawlState::paused;
            });
            continue;
        case Step::idle:
            runtime.wait(idlePoll, stop, [index](const EngineState& state) {
                // Also wakes when the crawl ends, pauses or stops, so that the next decide can act
                // on it.
                return index < allowedWorkers(state) || state.drained || state.workerFailed ||
                       (state.current && state.current->state != CrawlState::running);
            });
            continue;
        case Step::claim:
            break;
        }

        auto claim = runtime.store().claimNext(session->id, pass.pages);
        if (!claim) {
            // Nothing was claimed, so the reserved page goes back; otherwise empty passes would
            // use up the page limit.
            if (pass.pages) runtime.locked([](EngineState& state) { --state.pagesClaimed; });
            // Pending work, such as a page another worker is still fetching, may yet yield new
            // addresses, so this worker waits instead of declaring the frontier drained.
            if (runtime.store().hasPendingWork(session->id, pass.pages)) {
                runtime.wait(pendingPoll, stop, [&](const EngineState& state) {
                    return state.frontierVersion != pass.frontierVersion || state.drained || state.workerFailed ||
                           (state.current && state.current->state != CrawlState::running);
                });
                continue;
            }
            runtime.locked([](EngineState& state) { state.drained = true; });
            runtime.notifyChanged();
            return;
        }
        // The reservation was for a page, but the store handed out a resource, which does not
        // count towards the limit.
        if (pass.pages && claim->resource) runtime.locked([](EngineState& state) { --state.pagesClaimed; });
        pipeline.process(std::move(*claim), *session, stop);
        sampleIfPauseSettled(runtime);
    }
}

} // namespace

void runWorkers(CrawlRuntime& runtime, std::stop_token stop)
{
    // Flags from an earlier run would end the new workers at once. pagesClaimed is not reset here,
    // so the count already in the state goes on.
    const int pool = runtime.locked([](EngineState& state) {
        state.drained = false;
        state.pageLimitHit = false;
        state.workerFailed = false;
        const int concurrency = state.current ? state.current->settings.concurrency : 1;
        // A concurrency of 4 gives 16 threads, 20 gives 20 and 50 gives 32. The spare threads
        // idle, ready for a higher setting during the run.
        return std::max(smallestPool, std::min(concurrency, largestPool));
    });

    PagePipeline pipeline(runtime);
    std::mutex failureMutex;
    std::exception_ptr firstFailure;
    {
        // The threads are joined when this vector goes out of scope, so the pipeline and the mutex
        // outlive them and firstFailure can be read below without its lock.
        std::vector<std::jthread> workers;
        workers.reserve(static_cast<std::size_t>(pool));
        for (int index = 0; index < pool; ++index) {
            workers.emplace_back([&, index] {
                // An exception that left the thread function would terminate the process, so
                // everything is caught here, Cancelled included.
                try {
                    worker(runtime, pipeline, index, stop);
                } catch (...) {
                    {
                        std::lock_guard lock(failureMutex);
                        // Later failures are dropped; one exception is enough to report how the
                        // run ended.
                        if (!firstFailure) firstFailure = std::current_exception();
                    }
                    // A failed worker may leave its page "fetching" for good; the others must
                    // not wait for it forever, so they finish their page in hand and end.
                    runtime.locked([](EngineState& state) { state.workerFailed = true; });
                    runtime.notifyChanged();
                }
            });
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

} // namespace talvix

/*
 * Probes off-site link targets with a few threads, saves their answers and finally has the broken
 * ones flagged. The targets come from the store in one batch. The workers share an index under a
 * mutex, probe outside it and save what they learn. The first failure stops the others and is
 * rethrown once they have joined. Flagging comes last and is reached only without a stop or
 * failure.
 */
#include "TalvixCore/Crawl/CrawlEngine/ExternalLinkCheck.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"

namespace talvix {

namespace {

constexpr std::int64_t targetLimit = 2000;
constexpr std::size_t parallelChecks = 4;
// HEAD costs the server least; one byte of GET is the fallback for servers that refuse HEAD.
constexpr std::size_t bodyLimit = 1;

bool refusesHead(int status)
{
    // A 405 to HEAD is asked again with GET and the GET status is what counts; a 404 is taken as
    // it is, without a second request.
    return status == 403 || status == 405 || status == 501;
}

// An answer has its status and an empty error; a failed request has status 0 and the failure's
// text.
struct Outcome {
    std::int64_t status = 0;
    std::string error;
};

// The answer of one target, or none when it is not to be checked (not a web address, or
// refused by its robots.txt).
std::optional<Outcome> probe(CrawlRuntime& runtime, const CrawlSession& session, const std::string& target,
                             std::stop_token stop)
{
    throwIfStopped(stop);
    const auto url = URL::parse(target);
    if (!url || (url->scheme() != "http" && url->scheme() != "https")) return std::nullopt;
    try {
        const auto policy = runtime.policy(*url, stop);
        if (session.settings.respectRobots && !policy->allows(*url)) return std::nullopt;
        runtime.throttle(*url, policy->delay, stop);
        HTTPResult result = runtime.client()->fetch(*url, bodyLimit, "HEAD", false, stop);
        if (refusesHead(result.status)) result = runtime.client()->fetch(*url, bodyLimit, "GET", false, stop);
        // Redirects are kept as answered: a 301 is not a broken link.
        return Outcome{result.status, ""};
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& failure) {
        // A stop can surface as another exception. Without this test an interrupted request would
        // be saved as a target that failed.
        if (stop.stop_requested()) throw Cancelled();
        return Outcome{0, failure.what()};
    }
}

} // namespace

void checkExternal(CrawlRuntime& runtime, const CrawlSession& session, std::stop_token stop)
{
    const auto targets = runtime.store().uncheckedExternal(session.id, targetLimit);
    throwIfStopped(stop);
    const auto total = static_cast<std::int64_t>(targets.size());
    if (total > 0) {
        runtime.emit(CrawlEvent::finishing(session.id, CrawlFinishingPhase::checkingExternalLinks(0, total)));
    }

    // The checks stop together: on the crawl's stop, or when one of them fails in the store.
    std::stop_source checks;
    // Runs at once if the stop was requested already.
    std::stop_callback forward(stop, [&] { checks.request_stop(); });
    std::mutex mutex;
    std::size_t next = 0;
    std::int64_t processed = 0;
    std::exception_ptr failure;
    {
        // The jthreads join at the end of this block, so `failure` can be read below without the
        // lock.
        std::vector<std::jthread> workers;
        for (std::size_t worker = 0; worker < std::min(parallelChecks, targets.size()); ++worker) {
            workers.emplace_back([&] {
                const std::stop_token token = checks.get_token();
                try {
                    for (;;) {
                        std::size_t index = 0;
                        {
                            std::lock_guard lock(mutex);
                            if (next >= targets.size() || token.stop_requested()) return;
                            index = next++;
                        }
                        const auto outcome = probe(runtime, session, targets[index], token);
                        // An outcome obtained while stopping is dropped, not saved.
                        throwIfStopped(token);
                        if (outcome)
                            runtime.store().saveExternal(session.id, targets[index], outcome->status, outcome->error);
                        // Counting and emitting under one lock keeps the reported numbers rising;
                        // targets that were not to be checked count too.
                        std::lock_guard lock(mutex);
                        ++processed;
                        runtime.emit(CrawlEvent::finishing(
                            session.id, CrawlFinishingPhase::checkingExternalLinks(processed, total)));
                    }
                } catch (...) {
                    std::lock_guard lock(mutex);
                    // Later failures are often just the Cancelled that this stop causes, so the
                    // first is kept.
                    if (!failure) failure = std::current_exception();
                    checks.request_stop();
                }
            });
        }
    }
    throwIfStopped(stop);
    if (failure) std::rethrow_exception(failure);
    runtime.store().flagBrokenExternal(session.id);
}

} // namespace talvix

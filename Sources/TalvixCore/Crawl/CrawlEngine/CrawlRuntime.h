#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

#include "TalvixCore/Crawl/CrawlEngine/EngineState.h"
#include "TalvixCore/Foundation/Support/Clock.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Web/HTTPClient/HTTPResult.h"

namespace talvix {

// The serialised heart of the crawl engine that every part of a run shares: the state under one
// lock, the event delivery, the waits, per-origin politeness, robots.txt policies and the page
// fetch with its retries. Every operation is safe from any thread; none holds the lock while it
// waits or talks to the network or the store. Waits throw Cancelled once `stop` is requested.
class CrawlRuntime {
public:
    CrawlRuntime(std::shared_ptr<CrawlStore> store, std::shared_ptr<Clock> clock, Clock::Duration sampleInterval);

    CrawlStore& store() const { return *store_; }
    Clock& clock() const { return *clock_; }
    Clock::Duration sampleInterval() const { return sampleInterval_; }

    // Runs `work(state)` under the lock.
    template <typename Work> decltype(auto) locked(Work&& work)
    {
        std::lock_guard lock(mutex_);
        return std::forward<Work>(work)(state_);
    }
    // Wakes the waiters after a change they may be waiting for (state, settings, frontier).
    void notifyChanged() { changed_.notify_all(); }

    // Waits at most `duration` (on the engine's clock) until `ready(state)` holds; throws
    // Cancelled when `stop` is requested first.
    void wait(Clock::Duration duration, std::stop_token stop, const std::function<bool(const EngineState&)>& ready);
    // Waits without a time limit until `ready(state)` holds (stop() waiting for a run's end).
    void waitUntil(const std::function<bool(const EngineState&)>& ready);

    // ---- Events ----
    EventStream<CrawlEvent> subscribe();
    // Books `event` in the live measurements and hands it to every subscriber, in emission order.
    void emit(CrawlEvent event);
    // The same for a caller that already holds the lock inside `locked`.
    void emit(EngineState& state, CrawlEvent event);

    // ---- Politeness ----
    // Takes the next turn of `url`'s origin and sleeps until it; `extra` is a minimum gap the
    // caller needs (the robots crawl-delay).
    void throttle(const URL& url, double extra, std::stop_token stop);
    // A server asked to be left alone for `delay` seconds (Retry-After).
    void holdOrigin(const URL& url, double delay);
    void addStrain();

    // ---- Robots.txt ----
    // The robots policy of `url`'s origin, fetched the first time the run asks for the origin:
    // redirects followed by hand (at most 5), unreadable files refusing the whole origin. For the
    // seed's origin the status and the robots.txt facts go into the session, which is saved.
    std::shared_ptr<const RobotsPolicy> policy(const URL& url, std::stop_token stop);

    // ---- Requests ----
    std::shared_ptr<HTTPClient> client();
    struct PageResponse {
        HTTPResult result;
        int attempts = 1;
    };
    // The GET of one page or resource, retrying server errors and transport failures `retries`
    // times, each retry after a growing back-off and a politeness turn. Throws the last transport
    // failure, or Cancelled.
    PageResponse fetch(const URL& url, int retries, double robotsDelay, std::stop_token stop);

private:
    void backoff(int attempt, const URL& url, double robotsDelay, std::stop_token stop);
    void honourRetryAfter(const HTTPResult& result, const URL& url);

    std::shared_ptr<CrawlStore> store_;
    std::shared_ptr<Clock> clock_;
    Clock::Duration sampleInterval_;

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    EngineState state_;
};

// The host of `url` as the rate rules read it: none when the address has none.
std::optional<std::string_view> hostOf(const URL& url);

} // namespace talvix

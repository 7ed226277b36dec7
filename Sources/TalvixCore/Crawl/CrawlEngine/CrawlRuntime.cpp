/*
 * Keeps the engine state behind one mutex and pairs it with one condition variable, so waiters
 * test their predicate against the state again whenever something notifies. Events enter through
 * emit, which books them in the metrics and pushes them to the subscribers while the lock is held,
 * and so fixes their order. A change made through locked wakes nobody by itself; the caller has to
 * follow it with notifyChanged.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

#include <algorithm>

#include "TalvixCore/Foundation/Support/Cancellation.h"

namespace talvix {

namespace {
// A subscriber may lag this far behind before its oldest events are dropped.
constexpr std::size_t subscriberBuffer = 100'000;
} // namespace

CrawlRuntime::CrawlRuntime(std::shared_ptr<CrawlStore> store, std::shared_ptr<Clock> clock,
                           Clock::Duration sampleInterval)
    : store_(std::move(store)), clock_(std::move(clock)), sampleInterval_(sampleInterval)
{
    // The client is built from default settings so that client() has one to return before a run
    // puts its own in place.
    CrawlSettings defaults;
    state_.client = std::make_shared<HTTPClient>(defaults.timeoutSeconds, defaults.userAgent);
    state_.metrics.reset({}, 0, clock_->now());
}

void CrawlRuntime::wait(Clock::Duration duration, std::stop_token stop,
                        const std::function<bool(const EngineState&)>& ready)
{
    std::unique_lock lock(mutex_);
    // `ready` runs with the mutex held, so it may only read the state it is given; calling locked
    // from it would take the same mutex twice.
    clock_->waitUntil(changed_, lock, clock_->now() + duration, stop, [&] { return ready(state_); });
    // Tested after the wait, so a stop wins even when `ready` holds as well. A timeout returns
    // normally, which means callers must look at the state again.
    if (stop.stop_requested()) throw Cancelled();
}

void CrawlRuntime::waitUntil(const std::function<bool(const EngineState&)>& ready)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ready(state_); });
}

EventStream<CrawlEvent> CrawlRuntime::subscribe()
{
    auto [sink, stream] = makeEventStream<CrawlEvent>(subscriberBuffer);
    std::lock_guard lock(mutex_);
    state_.subscribers.push_back(std::move(sink));
    return std::move(stream);
}

void CrawlRuntime::emit(CrawlEvent event)
{
    bool frontierMoved = false;
    {
        std::lock_guard lock(mutex_);
        frontierMoved = event.as<CrawlEvent::Discovered>() || event.as<CrawlEvent::FetchFinished>();
        emit(state_, std::move(event));
    }
    // Only these two events can bring new work. The overload that takes the state does not notify,
    // so its callers do that themselves if waiters matter.
    if (frontierMoved) changed_.notify_all();
}

void CrawlRuntime::emit(EngineState& state, CrawlEvent event)
{
    if (const auto* found = event.as<CrawlEvent::Discovered>()) {
        // The live counts are of pages: the files pages use are fetched but are no pages.
        if (found->source != DiscoverySource::resource) state.metrics.discovered();
        // Grows for resources too, although the page count above skips them, because workers can
        // claim resources as well.
        ++state.frontierVersion;
    } else if (const auto* started = event.as<CrawlEvent::FetchStarted>()) {
        state.metrics.fetchStarted(started->url, started->file);
    } else if (const auto* finished = event.as<CrawlEvent::FetchFinished>()) {
        const FetchedPage& page = finished->page;
        state.metrics.fetchFinished(page.url, page.responseTime, page.ttfb, page.bytes, page.issueCount, clock_->now(),
                                    page.file, CrawlFigures::isHTMLPage(page.status, page.contentType));
        ++state.frontierVersion;
    }
    // A subscriber that went away is forgotten here rather than through a callback of its own.
    std::erase_if(state.subscribers, [&](EventSink<CrawlEvent>& sink) { return !sink.push(event); });
}

std::shared_ptr<HTTPClient> CrawlRuntime::client()
{
    std::lock_guard lock(mutex_);
    return state_.client;
}

std::optional<std::string_view> hostOf(const URL& url)
{
    if (!url.hasHost()) return std::nullopt;
    return url.host();
}

} // namespace talvix

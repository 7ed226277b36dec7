/*
 * Runs real crawls for tests against a store in a temporary directory and records what the engine
 * reports. A log drains the engine's event stream on its own thread, so tests can wait for an
 * event or read the history afterwards. With a manual clock, a pump moves time on while something
 * sleeps on it. The harness ties store, engine and log together and can rebuild them over the same
 * database, as after a restart of the app.
 */
#include "CrawlHarness.h"

#include <gtest/gtest.h>

#include <map>

#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix::test {

EventLog::EventLog(EventStream<CrawlEvent> stream) : stream_(std::move(stream))
{
    // Ends when next() returns nothing. Events are added under the lock and waiters woken after
    // each one, so a wait sees an event as soon as it is stored.
    reader_ = std::jthread([this](std::stop_token stop) {
        while (auto event = stream_.next(stop)) {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(*event));
            arrived_.notify_all();
        }
    });
}

EventLog::~EventLog()
{
    // Only asks the reader to stop; the jthread joins when it is destroyed.
    reader_.request_stop();
}

std::vector<CrawlEvent> EventLog::events() const
{
    std::lock_guard lock(mutex_);
    // A copy, so the caller can go through it while the reader keeps adding events.
    return events_;
}

bool EventLog::waitFor(const std::function<bool(const CrawlEvent&)>& match, std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    // Looks through the whole history on each wake-up, so an event that came before the call
    // counts as well. match runs with the lock held and must not call back into the log. False
    // means the limit passed first.
    return arrived_.wait_for(lock, limit, [&] {
        for (const auto& event : events_) {
            if (match(event)) return true;
        }
        return false;
    });
}

bool EventLog::waitForCount(const std::function<bool(const CrawlEvent&)>& match, std::size_t count,
                            std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, limit, [&] {
        // Counts afresh from the start each time, so earlier events are included and are never
        // counted twice.
        return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), match)) >= count;
    });
}

bool EventLog::waitForEnd(std::chrono::milliseconds limit)
{
    return waitFor(
        [](const CrawlEvent& event) {
            // Stopped and failed end a crawl just as completed does; callers that care which one
            // must look at the stored session.
            const auto* changed = event.as<CrawlEvent::StateChanged>();
            return changed && (changed->state == CrawlState::completed || changed->state == CrawlState::stopped ||
                               changed->state == CrawlState::failed);
        },
        limit);
}

void EventLog::clear()
{
    // An end event left from an earlier crawl would satisfy waitForEnd() at once, so the log is
    // emptied before a new one starts.
    std::lock_guard lock(mutex_);
    events_.clear();
}

std::string EventLog::describe(const CrawlEvent& event)
{
    return std::visit(
        [](const auto& value) -> std::string {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, CrawlEvent::Discovered>) {
                return "discovered " + value.url + " " + std::to_string(value.depth) + " " + toString(value.source);
            } else if constexpr (std::is_same_v<Case, CrawlEvent::FetchStarted>) {
                return "fetchStarted " + value.url;
            } else if constexpr (std::is_same_v<Case, CrawlEvent::FetchFinished>) {
                return "fetchFinished " + value.page.url + " " + value.page.state + " " +
                       std::to_string(value.page.status);
            } else if constexpr (std::is_same_v<Case, CrawlEvent::Sample>) {
                return "sample";
            } else if constexpr (std::is_same_v<Case, CrawlEvent::Finishing>) {
                switch (value.phase.kind) {
                case CrawlFinishingPhase::Kind::checkingPages:
                    return "finishing checkingPages";
                case CrawlFinishingPhase::Kind::preparingReport:
                    return "finishing preparingReport";
                case CrawlFinishingPhase::Kind::checkingExternalLinks:
                    return "finishing checkingExternalLinks " + std::to_string(value.phase.processed) + "/" +
                           std::to_string(value.phase.total);
                }
                return "finishing";
            } else if constexpr (std::is_same_v<Case, CrawlEvent::StateChanged>) {
                return "stateChanged " + toString(value.state);
            } else {
                // The branch for whatever is left over, so a new event kind without a text field
                // won't compile until it gets its own branch.
                return "preparing " + value.text;
            }
        },
        event.value);
}

std::vector<std::string> EventLog::lines(bool withSamples) const
{
    std::vector<std::string> result;
    for (const auto& event : events()) {
        // Samples are left out unless asked for, as their number depends on timing and would upset
        // comparisons of whole logs.
        if (!withSamples && event.as<CrawlEvent::Sample>()) continue;
        result.push_back(describe(event));
    }
    return result;
}

// The clock is held by reference and must outlive the pump. The limit is in seconds of the clock's
// own time.
TimePump::TimePump(ManualClock& clock, Clock::Duration step, double limit)
{
    thread_ = std::jthread([&clock, step, limit](std::stop_token stop) {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Time moves only while something sleeps on the clock, and never past the limit: with
            // a step of 1 s and a limit of 10, the last advance is from 9 to 10.
            if (clock.sleepers() > 0 && clock.elapsed() + secondsBetween({}, Clock::TimePoint(step)) <= limit) {
                clock.advance(step);
            }
        }
    });
}

// Destroying the jthread requests the stop and waits for the loop, which notices within one 2 ms
// sleep.
TimePump::~TimePump() = default;

CrawlHarness::CrawlHarness(std::shared_ptr<Clock> clock, Clock::Duration sampleInterval)
    : databasePath_(directory_.file("crawls.sqlite")), clock_(std::move(clock)), sampleInterval_(sampleInterval)
{
    restart();
}

CrawlHarness::~CrawlHarness()
{
    // The log reads from the engine's event stream, so it goes first.
    log_.reset();
    engine_.reset();
}

void CrawlHarness::restart()
{
    // On the first call there is nothing to reset. Later the log goes before the engine and the
    // engine before the store it shares, so the old store is let go before the same database is
    // opened again. Events logged so far are lost.
    log_.reset();
    engine_.reset();
    store_.reset();
    store_ = std::make_shared<CrawlStore>(databasePath_.string());
    store_->recover();
    engine_ = std::make_unique<CrawlEngine>(store_, sampleInterval_, clock_);
    log_ = std::make_unique<EventLog>(engine_->events());
}

CrawlSettings CrawlHarness::quickSettings()
{
    CrawlSettings settings;
    // With neither rate nor delay, crawls of a local host run unthrottled. No retries and a short
    // timeout make a failing address fail quickly and just once.
    settings.autoSpeed = false;
    settings.delayMilliseconds = 0;
    settings.requestsPerSecond = std::nullopt;
    settings.timeoutSeconds = 2;
    settings.retries = 0;
    return settings;
}

CrawlSession CrawlHarness::crawl(const std::string& seed, const CrawlSettings& settings)
{
    const auto address = URLNormalizer::normalize(seed);
    EXPECT_TRUE(address) << seed;
    // Has to come before start(): clearing afterwards could drop events of the new crawl, even its
    // end.
    log_->clear();
    const CrawlSession session = engine_->start(*address, settings);
    EXPECT_TRUE(log_->waitForEnd()) << "the crawl did not end";
    return stored(session.id);
}

CrawlSession CrawlHarness::stored(const std::string& session)
{
    const auto found = store_->session(session);
    EXPECT_TRUE(found) << session;
    // A missing session fails the test but does not end it; the caller goes on with an empty one.
    return found.value_or(CrawlSession{});
}

std::optional<PageRecord> CrawlHarness::page(const std::string& session, const std::string& url)
{
    return store_->page(session, url);
}

std::vector<std::vector<std::string>> CrawlHarness::rows(const std::string& sql,
                                                         const std::vector<std::string>& arguments)
{
    return store_->rows(sql, arguments);
}

std::map<std::string, std::string> CrawlHarness::states(const std::string& session)
{
    std::map<std::string, std::string> result;
    for (const auto& row : rows("SELECT url,state FROM pages WHERE session=?", {session}))
        result[row[0]] = row[1];
    return result;
}

std::vector<std::string> CrawlHarness::issueTypes(const std::string& session, const std::string& url)
{
    std::vector<std::string> types;
    // Sorted by type, so the list does not depend on the order in which issues were stored. A type
    // found twice appears twice.
    for (const auto& row : rows("SELECT type FROM issues WHERE session=? AND url=? ORDER BY type", {session, url})) {
        types.push_back(row[0]);
    }
    return types;
}

} // namespace talvix::test

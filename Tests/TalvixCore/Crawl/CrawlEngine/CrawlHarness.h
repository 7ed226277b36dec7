#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Support/ManualClock.h"
#include "Support/TempDir.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlEngine.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

// Records every event of one subscription on a thread of its own.
class EventLog {
public:
    explicit EventLog(EventStream<CrawlEvent> stream);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<CrawlEvent> events() const;
    // Waits (in real time) until an event satisfies `match`; false after `limit`.
    bool waitFor(const std::function<bool(const CrawlEvent&)>& match,
                 std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits until `count` events satisfy `match`.
    bool waitForCount(const std::function<bool(const CrawlEvent&)>& match, std::size_t count,
                      std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits for the stateChanged event that ends a run (completed, stopped or failed).
    bool waitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(30));
    void clear();

    // One line per event, for comparing sequences: "discovered <url> <depth> <source>",
    // "fetchStarted <url>", "fetchFinished <url> <state> <status>", "sample", "finishing <phase>",
    // "stateChanged <state>", "preparing <text>".
    static std::string describe(const CrawlEvent& event);
    std::vector<std::string> lines(bool withSamples = false) const;

private:
    EventStream<CrawlEvent> stream_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<CrawlEvent> events_;
    std::jthread reader_;
};

// Moves a manual clock on while some thread sleeps on it, so that back-offs and Retry-After
// waits pass in a moment of real time; never past `limit` seconds of the clock.
class TimePump {
public:
    explicit TimePump(ManualClock& clock, Clock::Duration step = std::chrono::milliseconds(50),
                      double limit = std::numeric_limits<double>::infinity());
    ~TimePump();

private:
    std::jthread thread_;
};

// A store in a fresh folder, an engine over it and a log of its events.
class CrawlHarness {
public:
    explicit CrawlHarness(std::shared_ptr<Clock> clock = Clock::steady(),
                          Clock::Duration sampleInterval = std::chrono::seconds(1));
    ~CrawlHarness();

    // Settings that crawl a loopback site without pacing and give up quickly.
    static CrawlSettings quickSettings();

    CrawlEngine& engine() { return *engine_; }
    CrawlStore& store() { return *store_; }
    EventLog& log() { return *log_; }
    const std::filesystem::path& databasePath() const { return databasePath_; }

    // Starts a site crawl and waits for its end; fails the test when it does not end.
    CrawlSession crawl(const std::string& seed, const CrawlSettings& settings);
    // The session as stored.
    CrawlSession stored(const std::string& session);
    std::optional<PageRecord> page(const std::string& session, const std::string& url);
    // Column texts of a query.
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& arguments);
    // url -> state of every frontier row of the session.
    std::map<std::string, std::string> states(const std::string& session);
    // Issue types stored for `url`.
    std::vector<std::string> issueTypes(const std::string& session, const std::string& url);

    // Replaces the engine and store by new ones over the same database, as after a restart.
    void restart();

private:
    TempDir directory_;
    std::filesystem::path databasePath_;
    std::shared_ptr<Clock> clock_;
    Clock::Duration sampleInterval_;
    std::shared_ptr<CrawlStore> store_;
    std::unique_ptr<CrawlEngine> engine_;
    std::unique_ptr<EventLog> log_;
};

} // namespace talvix::test

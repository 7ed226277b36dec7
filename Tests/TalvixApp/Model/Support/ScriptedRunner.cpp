/*
 * Plays the crawl engine's part for tests. The control calls first log themselves through
 * record(), which throws a planned failure before any session changes. Calls that move the crawl
 * on then save the session to the store and send the new state to every open stream. One mutex
 * guards the log, the planned failures, the streams and the current session; it is released before
 * each store call and before send(), which locks it again.
 */
#include "TalvixApp/Model/Support/ScriptedRunner.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Foundation/Support/UUID.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

ScriptedRunner::ScriptedRunner(std::shared_ptr<CrawlStore> store) : store_(std::move(store)) {}

void ScriptedRunner::record(const std::string& call, const std::optional<CrawlSettings>& settings)
{
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        // The call is logged before it can fail, so calls() also lists the ones that threw.
        calls_.push_back(call);
        if (settings) lastSettings_ = settings;
        if (auto found = failures_.find(call); found != failures_.end()) {
            failure = found->second;
            // A planned failure is used up when found: after failNext("pause", "x") the first
            // pause() throws and the second goes through.
            failures_.erase(found);
        }
    }
    if (!failure.empty()) throw TalvixError::crawl(failure);
}

void ScriptedRunner::setRenderer(std::shared_ptr<PageRenderer> renderer)
{
    // record() locks the mutex itself and a std::mutex cannot be locked twice by one thread, so
    // this comes before the lock below.
    record("setRenderer");
    std::lock_guard lock(mutex_);
    renderer_ = std::move(renderer);
}

EventStream<CrawlEvent> ScriptedRunner::events()
{
    auto [sink, stream] = makeEventStream<CrawlEvent>(100'000);
    std::lock_guard lock(mutex_);
    // A stream gets only what is sent from here on; earlier events are not replayed.
    sinks_.push_back(std::move(sink));
    return std::move(stream);
}

void ScriptedRunner::send(const CrawlEvent& event)
{
    std::lock_guard lock(mutex_);
    // Pushing under the lock gives every subscriber the events in the same order.
    for (auto& sink : sinks_)
        sink.push(event);
}

CrawlSession ScriptedRunner::begin(const std::string& seed, const CrawlSettings& settings)
{
    {
        std::lock_guard lock(mutex_);
        // Only a running or paused crawl stands in the way; a session in another state is simply
        // replaced.
        if (current_ && (current_->state == CrawlState::running || current_->state == CrawlState::paused))
            throw TalvixError::crawl("Stop the active crawl before starting another.");
    }
    CrawlSession session(UUID::random().text(), seed, Date::now(), CrawlState::running, settings);
    // The session and its seed are stored before either event goes out, so a subscriber that reads
    // the store on hearing them finds both.
    store_->saveSession(session);
    store_->discover(session.id, seed, 0, false);
    {
        std::lock_guard lock(mutex_);
        current_ = session;
    }
    send(CrawlEvent::stateChanged(CrawlState::running));
    send(CrawlEvent::discovered(seed, std::nullopt, 0, DiscoverySource::seed));
    return session;
}

CrawlSession ScriptedRunner::start(const URL& seed, const CrawlSettings& settings)
{
    record("start", settings);
    return begin(seed.string(), settings);
}

CrawlSession ScriptedRunner::start(const std::vector<URL>& pages, const std::vector<URL>& sitemaps,
                                   const CrawlSettings& settings)
{
    // This overload has a name of its own in the log, so failNext("start", ...) does not touch it.
    record("startList", settings);
    // The first page, or without pages the first sitemap, becomes the seed; the other addresses
    // are dropped. At least one list must hold an address.
    const auto& first = pages.empty() ? sitemaps.front() : pages.front();
    return begin(first.string(), settings);
}

void ScriptedRunner::resume(const CrawlSession& session)
{
    record("resume", session.settings);
    // The given session is taken over whatever its state, and its end time is cleared so that it
    // is stored as still going.
    CrawlSession running = session;
    running.state = CrawlState::running;
    running.ended.reset();
    store_->saveSession(running);
    {
        std::lock_guard lock(mutex_);
        current_ = running;
    }
    send(CrawlEvent::stateChanged(CrawlState::running));
}

void ScriptedRunner::pause()
{
    record("pause");
    std::optional<CrawlSession> paused;
    {
        std::lock_guard lock(mutex_);
        // Pausing when nothing runs is still logged, but saves and sends nothing.
        if (!current_ || current_->state != CrawlState::running) return;
        current_->state = CrawlState::paused;
        paused = current_;
    }
    store_->saveSession(*paused);
    send(CrawlEvent::stateChanged(CrawlState::paused));
}

std::optional<CrawlSession> ScriptedRunner::update(const CrawlSettings& settings)
{
    record("update", settings);
    // No pages are taken here, so no switch of rendering is recorded; the real engine's are.
    std::lock_guard lock(mutex_);
    // The new settings show up only in lastSettings(); the session returned keeps those it had,
    // and is empty before the first start or resume.
    return current_;
}

void ScriptedRunner::stop()
{
    record("stop");
    std::optional<CrawlSession> stopped;
    {
        std::lock_guard lock(mutex_);
        // A paused crawl can be stopped too; a second stop() is logged and changes nothing.
        if (!current_ || (current_->state != CrawlState::running && current_->state != CrawlState::paused)) return;
        current_->state = CrawlState::stopped;
        current_->ended = Date::now();
        stopped = current_;
    }
    store_->saveSession(*stopped);
    send(CrawlEvent::stateChanged(CrawlState::stopped));
}

void ScriptedRunner::end(CrawlState state, const std::function<void(CrawlSession&)>& edit)
{
    CrawlSession ended;
    {
        std::lock_guard lock(mutex_);
        // A session must exist already, from a start or a resume.
        current_->state = state;
        current_->ended = Date::now();
        // The edit comes after the state and end time are set, so it can replace the time or add
        // the failure sent below. It runs under the mutex and must not call back into this runner.
        if (edit) edit(*current_);
        ended = *current_;
    }
    store_->saveSession(ended);
    send(CrawlEvent::stateChanged(state, ended.failure));
}

void ScriptedRunner::failNext(const std::string& call, const std::string& message)
{
    std::lock_guard lock(mutex_);
    // Planning a second failure for the same call before it happens replaces the first message.
    failures_[call] = message;
}

std::vector<std::string> ScriptedRunner::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

std::optional<CrawlSettings> ScriptedRunner::lastSettings() const
{
    std::lock_guard lock(mutex_);
    return lastSettings_;
}

std::optional<CrawlSession> ScriptedRunner::current() const
{
    std::lock_guard lock(mutex_);
    return current_;
}

bool ScriptedRunner::hasRenderer() const
{
    std::lock_guard lock(mutex_);
    return renderer_ != nullptr;
}

} // namespace talvix::test

#pragma once

#include "TalvixApp/Model/CrawlRunner.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace talvix {
class CrawlStore;
}

namespace talvix::test {

// A stand-in for the crawl engine that does what the model relies on and no crawling: it keeps
// sessions in the real store, emits the state changes a real engine emits, and records every
// call. Safe to call from the model's worker threads.
class ScriptedRunner final : public CrawlRunner {
public:
    explicit ScriptedRunner(std::shared_ptr<CrawlStore> store);

    void setRenderer(std::shared_ptr<PageRenderer> renderer) override;
    EventStream<CrawlEvent> events() override;
    CrawlSession start(const URL& seed, const CrawlSettings& settings) override;
    CrawlSession start(const std::vector<URL>& pages, const std::vector<URL>& sitemaps,
                       const CrawlSettings& settings) override;
    void resume(const CrawlSession& session) override;
    void pause() override;
    std::optional<CrawlSession> update(const CrawlSettings& settings) override;
    void stop() override;

    // Sends an event to every subscriber, as the engine's threads do.
    void send(const CrawlEvent& event);
    // Ends the running crawl as the engine's run would: saves it in `state` (after `edit`) and
    // sends the state change, with the session's failure.
    void end(CrawlState state, const std::function<void(CrawlSession&)>& edit = {});
    // Makes the next call of this name throw TalvixError::crawl(message).
    void failNext(const std::string& call, const std::string& message);

    std::vector<std::string> calls() const;
    std::optional<CrawlSettings> lastSettings() const;
    std::optional<CrawlSession> current() const;
    bool hasRenderer() const;

private:
    void record(const std::string& call, const std::optional<CrawlSettings>& settings = std::nullopt);
    CrawlSession begin(const std::string& seed, const CrawlSettings& settings);

    std::shared_ptr<CrawlStore> store_;
    mutable std::mutex mutex_;
    std::vector<EventSink<CrawlEvent>> sinks_;
    std::vector<std::string> calls_;
    std::optional<CrawlSettings> lastSettings_;
    std::optional<CrawlSession> current_;
    std::shared_ptr<PageRenderer> renderer_;
    std::map<std::string, std::string> failures_;
};

} // namespace talvix::test

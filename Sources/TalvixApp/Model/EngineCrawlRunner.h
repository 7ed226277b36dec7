/*
 * Adapts the crawl engine to the runner interface, owning the engine for as long as the runner
 * lives.
 */
#pragma once

#include "TalvixApp/Model/CrawlRunner.h"

#include <memory>

namespace talvix {

// Forward declarations suffice for the pointers below and spare includers the engine's header.
class CrawlEngine;
class CrawlStore;

// The model's engine: the crawl engine over the model's store, sampling once a second.
class EngineCrawlRunner final : public CrawlRunner {
public:
    // The store pointer is moved on into the engine; the runner keeps no copy.
    explicit EngineCrawlRunner(std::shared_ptr<CrawlStore> store);
    ~EngineCrawlRunner() override;

    void setRenderer(std::shared_ptr<PageRenderer> renderer) override;
    EventStream<CrawlEvent> events() override;
    CrawlSession start(const URL& seed, const CrawlSettings& settings) override;
    CrawlSession start(const std::vector<URL>& pages, const std::vector<URL>& sitemaps,
                       const CrawlSettings& settings) override;
    void resume(const CrawlSession& session) override;
    void pause() override;
    std::optional<CrawlSession> update(const CrawlSettings& settings) override;
    void stop() override;

private:
    // Set in the constructor and not replaced afterwards, so the methods dereference it without a
    // null check.
    std::unique_ptr<CrawlEngine> engine_;
};

} // namespace talvix

/*
 * Passes each runner call straight to the one engine built in the constructor, so results and
 * exceptions reach the caller unchanged. No state is kept here besides that engine.
 */
#include "TalvixApp/Model/EngineCrawlRunner.h"

#include "TalvixCore/Crawl/CrawlEngine/CrawlEngine.h"

namespace talvix {

EngineCrawlRunner::EngineCrawlRunner(std::shared_ptr<CrawlStore> store)
    : engine_(std::make_unique<CrawlEngine>(std::move(store), seconds(1)))
{
}

// Defaulted here rather than in the header because deleting the engine through unique_ptr needs
// the complete CrawlEngine type, which this file includes.
EngineCrawlRunner::~EngineCrawlRunner() = default;

void EngineCrawlRunner::setRenderer(std::shared_ptr<PageRenderer> renderer)
{
    engine_->setRenderer(std::move(renderer));
}

EventStream<CrawlEvent> EngineCrawlRunner::events()
{
    return engine_->events();
}

CrawlSession EngineCrawlRunner::start(const URL& seed, const CrawlSettings& settings)
{
    return engine_->start(seed, settings);
}

CrawlSession EngineCrawlRunner::start(const std::vector<URL>& pages, const std::vector<URL>& sitemaps,
                                      const CrawlSettings& settings)
{
    return engine_->start(pages, sitemaps, settings);
}

void EngineCrawlRunner::resume(const CrawlSession& session)
{
    engine_->resume(session);
}

void EngineCrawlRunner::pause()
{
    engine_->pause();
}

std::optional<CrawlSession> EngineCrawlRunner::update(const CrawlSettings& settings)
{
    return engine_->update(settings);
}

void EngineCrawlRunner::stop()
{
    engine_->stop();
}

} // namespace talvix

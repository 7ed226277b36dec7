#pragma once

#include "TalvixCore/Crawl/CrawlEngine/EventStream.h"
#include "TalvixCore/Crawl/CrawlEngine/PageRenderer.h"
#include "TalvixCore/Foundation/Records/CrawlEvent.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/URL/URL.h"

#include <memory>
#include <optional>
#include <vector>

namespace talvix {

// What the model asks of the crawl engine: the engine's own operations, so that the model can be
// driven by the real engine (`EngineCrawlRunner`) or, in tests, by a scripted one. Every call
// blocks (`stop` until the run has ended) and may throw TalvixError; the model makes them off the
// GUI thread only.
class CrawlRunner {
public:
    virtual ~CrawlRunner() = default;

    virtual void setRenderer(std::shared_ptr<PageRenderer> renderer) = 0;
    virtual EventStream<CrawlEvent> events() = 0;
    virtual CrawlSession start(const URL& seed, const CrawlSettings& settings) = 0;
    virtual CrawlSession start(const std::vector<URL>& pages, const std::vector<URL>& sitemaps,
                               const CrawlSettings& settings) = 0;
    virtual void resume(const CrawlSession& session) = 0;
    virtual void pause() = 0;
    // The session as the change left it; none when nothing was changed.
    virtual std::optional<CrawlSession> update(const CrawlSettings& settings) = 0;
    virtual void stop() = 0;
};

} // namespace talvix

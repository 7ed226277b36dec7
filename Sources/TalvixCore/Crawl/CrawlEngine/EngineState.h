#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "TalvixCore/Crawl/CrawlEngine/EventStream.h"
#include "TalvixCore/Crawl/CrawlEngine/LiveMetrics.h"
#include "TalvixCore/Crawl/CrawlEngine/OriginPacing.h"
#include "TalvixCore/Crawl/CrawlEngine/PageRenderer.h"
#include "TalvixCore/Foundation/Records/CrawlEvent.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"
#include "TalvixCore/Web/Pacing/AdaptiveRate.h"
#include "TalvixCore/Web/Robots/RobotsPolicy.h"

namespace talvix {

// One run of a crawl as the engine knows it. It exists from the moment a start or resume
// reserves it, before its first wait, so that no second run can begin and stop() always reaches
// this one.
struct CrawlJob {
    std::stop_source stop;
    // The run's thread exists (a reserved job whose start failed never gets one).
    bool launched = false;
    // The run saved its session and sent its last event.
    bool ended = false;
};

// Everything the crawl engine knows, guarded by the engine's one lock. Only short state changes
// happen under it: no network, parsing, rendering or store work.
struct EngineState {
    // The session being crawled, or the last one; its state and settings are the live truth.
    std::optional<CrawlSession> current;
    std::shared_ptr<CrawlJob> job;
    bool finishing = false;

    std::shared_ptr<HTTPClient> client;
    std::shared_ptr<PageRenderer> renderer;

    // Per origin: robots.txt policy and the time of the next request.
    std::unordered_map<std::string, std::shared_ptr<const RobotsPolicy>> policies;
    OriginPacing nextRequest;
    // The address that bounds the crawl: the seed, then where the seed landed.
    std::optional<URL> scope;

    std::vector<EventSink<CrawlEvent>> subscribers;

    LiveMetrics metrics;
    std::optional<AdaptiveRate> adaptive;

    // The frontier and page limit of the current run.
    bool drained = false;
    std::int64_t pagesClaimed = 0;
    bool pageLimitHit = false;
    // A worker ended with a failure; the others finish their page and end too.
    bool workerFailed = false;
    // Grows whenever the frontier may have new work (an address discovered, a page finished),
    // so that idle workers look again at once instead of at their next poll.
    std::uint64_t frontierVersion = 0;
};

} // namespace talvix

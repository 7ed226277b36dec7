#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "TalvixCore/Crawl/CrawlEngine/EventStream.h"
#include "TalvixCore/Crawl/CrawlEngine/LiveMetrics.h"
#include "TalvixCore/Crawl/CrawlEngine/PageRenderer.h"
#include "TalvixCore/Foundation/Records/CrawlEvent.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/Support/Clock.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

class CrawlRuntime;
class CrawlStore;

// The crawler: runs at most one crawl at a time over one store and reports everything that
// happens as a stream of events to any number of subscribers. A run bootstraps the site
// (robots.txt, sitemaps, llms.txt), crawls it with a pool of worker threads under per-origin
// politeness, then checks the stored crawl and ends completed, stopped or failed.
//
// Every operation may be called from any thread and blocks only for short store work, except
// stop(), which waits for the run to end (through a long finishing phase too): never call it on
// a GUI thread. Failures are TalvixError.
class CrawlEngine {
public:
    CrawlEngine(std::shared_ptr<CrawlStore> store, Clock::Duration sampleInterval,
                std::shared_ptr<Clock> clock = Clock::steady());
    // Stops a running crawl and waits for it.
    ~CrawlEngine();
    CrawlEngine(const CrawlEngine&) = delete;
    CrawlEngine& operator=(const CrawlEngine&) = delete;

    CrawlStore& store() const;

    // The JavaScript renderer used when a crawl renders pages; none removes it.
    void setRenderer(std::shared_ptr<PageRenderer> renderer);

    // A new subscription: every event from now on, in emission order, the newest 100,000 kept
    // when the reader lags. Dropping the stream ends the subscription. A notifier set on the
    // stream is called on the engine's threads with its lock held: it must only schedule work.
    EventStream<CrawlEvent> events();

    // Starts a site crawl from `seed` (already normalised). Throws when a crawl exists.
    CrawlSession start(const URL& seed, const CrawlSettings& settings);
    // Starts a crawl of a fixed list of pages and sitemaps (already normalised).
    CrawlSession start(const std::vector<URL>& urls, const std::vector<URL>& sitemaps, const CrawlSettings& settings);
    // Continues the paused crawl of this engine, or re-opens a session of an earlier run.
    void resume(const CrawlSession& session);
    void pause();
    // Applies the live settings (concurrency, delay, rate, automatic speed, rendering) to the
    // running crawl, recording a switch of rendering in its session, and returns the session as
    // saved; none when there is no crawl to change or it is finishing.
    std::optional<CrawlSession> update(const CrawlSettings& settings);
    // Ends the running crawl and returns once its run has saved the session and sent its last
    // event.
    void stop();

    // A copy of the session being crawled, or the last one crawled.
    std::optional<CrawlSession> current() const;
    // A crawl exists (running, paused or finishing).
    bool busy() const;

private:
    std::shared_ptr<struct CrawlJob> reserveJob();
    void releaseJob(const std::shared_ptr<CrawlJob>& job);
    // Installs `session` as the running crawl and starts its run thread.
    void launch(const std::shared_ptr<CrawlJob>& job, CrawlSession session, std::optional<URL> scope,
                LiveMetrics::Tally tally, double activeSeconds, std::int64_t pagesClaimed,
                const std::vector<CrawlEvent>& announcements);

    std::shared_ptr<CrawlStore> store_;
    std::shared_ptr<CrawlRuntime> runtime_;
    // Start, resume, pause and update run one at a time, so their saves and events never
    // interleave; stop() does not wait for them.
    std::mutex operations_;
    std::mutex threadMutex_;
    std::jthread runThread_;
};

} // namespace talvix

#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "TalvixCore/Foundation/Records/MetricSample.h"
#include "TalvixCore/Foundation/Support/Clock.h"

namespace talvix {

// The live measurements of one crawl run: counts of discovered and finished pages (the files
// pages use, images, scripts and style sheets, are fetched and timed but are no pages), the
// fetches in flight, the fetches finished in the last seconds, the crawl's active time (pauses
// left out), the strain signals for the rate controller and the render counts. It turns them
// into one metric sample per tick. Not synchronised: the engine keeps it under its lock.
class LiveMetrics {
public:
    struct Tally {
        std::int64_t discovered = 0;
        // Pages crawled (`CrawlFigures`): pages fetched, whatever they answered, files left out.
        std::int64_t finished = 0;
        // Critical and warning findings of the pages' processing.
        std::int64_t issues = 0;
        // HTML pages among the fetches (`CrawlFigures::isHTMLPage`).
        std::int64_t htmlPages = 0;
        bool operator==(const Tally&) const = default;
    };

    struct Finished {
        Clock::TimePoint at;
        double response = 0;
        std::optional<double> ttfb;
        std::int64_t bytes = 0;
    };

    struct RenderTally {
        std::int64_t rendered = 0;
        std::int64_t unchanged = 0;
    };

    // What the rate controller is fed with at a tick.
    struct ControllerInput {
        double t = 0;               // active seconds
        double achieved = 0;        // finished fetches per second over the rate window
        std::optional<double> wait; // median time to first byte over the rate window
    };

    // Finished fetches older than this leave the percentiles.
    static constexpr double recentWindow = 10;

    // A new run: the counts restored (zero for a new crawl), in-flight and recent emptied, the
    // rate window restarted at `now`.
    void reset(Tally tally, double activeSeconds, Clock::TimePoint now);

    // A page was found.
    void discovered() { ++tally_.discovered; }
    void fetchStarted(const std::string& url, bool file = false);
    // Counts a finished page (not a file); only a fetch that was announced as started enters the
    // timings.
    void fetchFinished(const std::string& url, double responseTime, std::optional<double> ttfb, std::int64_t bytes,
                       std::int64_t issueCount, Clock::TimePoint now, bool file = false, bool htmlPage = false);
    void clearInFlight()
    {
        inFlight_.clear();
        filesInFlight_ = 0;
    }
    void addStrain() { ++strain_; }
    // The strain signals since the last call.
    int takeStrain();
    void rendered(bool unchanged);
    const RenderTally& renderTally() const { return renderTally_; }

    // Starts the sample clock of a run's sample loop.
    void startTicking(Clock::TimePoint now) { lastTick_ = now; }
    // Counts the time since the previous tick as active when the crawl ran, then forgets
    // finished fetches older than the recent window.
    void tick(Clock::TimePoint now, bool running);
    // The controller's inputs at `now` (after `tick`).
    ControllerInput controllerInput(Clock::TimePoint now) const;
    // The sample at `now` (after `tick`), with the rate figures the engine decided.
    MetricSample sample(Clock::TimePoint now, std::optional<double> allowance, std::optional<std::string> pace,
                        bool withRenderCounts) const;

    const Tally& tally() const { return tally_; }
    double activeSeconds() const { return activeSeconds_; }
    // Fetches in hand, pages and files.
    std::size_t inFlightCount() const { return inFlight_.size(); }

    // The value at index min(n - 1, floor(q * n)) of ascending `values`; 0 for none.
    static double percentile(const std::vector<double>& values, double q);

private:
    // Seconds since the run started, kept within 0.25 and 5: short enough to follow changes,
    // never so short that one fetch reads as a flood.
    double rateWindow(Clock::TimePoint now) const;
    std::vector<const Finished*> windowEntries(Clock::TimePoint now, double window) const;

    Tally tally_;
    // Address to whether it is a file.
    std::unordered_map<std::string, bool> inFlight_;
    std::int64_t filesInFlight_ = 0;
    std::deque<Finished> recent_;
    double activeSeconds_ = 0;
    std::optional<Clock::TimePoint> lastTick_;
    Clock::TimePoint runStarted_{};
    int strain_ = 0;
    RenderTally renderTally_;
};

} // namespace talvix

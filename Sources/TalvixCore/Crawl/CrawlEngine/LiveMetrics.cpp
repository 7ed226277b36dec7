/*
 * Keeps running totals and a short history of finished fetches, and derives rates, waits and
 * percentiles from them on demand. Starts and finishes update the tally, the in-flight map and the
 * history as they happen. A tick then advances the active time and trims the history, so it has to
 * come before the controller input or the sample is read. Both of those compute their rates over
 * the same window.
 */
#include "TalvixCore/Crawl/CrawlEngine/LiveMetrics.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

#include <algorithm>
#include <cmath>

namespace talvix {

namespace {
constexpr double shortestRateWindow = 0.25;
constexpr double longestRateWindow = 5;
constexpr std::size_t fewestWaitReadings = 3;
} // namespace

void LiveMetrics::reset(Tally tally, double activeSeconds, Clock::TimePoint now)
{
    tally_ = tally;
    activeSeconds_ = activeSeconds;
    clearInFlight();
    recent_.clear();
    lastTick_.reset();
    runStarted_ = now;
    strain_ = 0;
    renderTally_ = {};
}

void LiveMetrics::fetchStarted(const std::string& url, bool file)
{
    // Only a new address raises the file count; a repeated start of one already in flight must not
    // count twice.
    if (inFlight_.insert_or_assign(url, file).second && file) ++filesInFlight_;
}

void LiveMetrics::fetchFinished(const std::string& url, double responseTime, std::optional<double> ttfb,
                                std::int64_t bytes, std::int64_t issueCount, Clock::TimePoint now, bool file,
                                bool htmlPage)
{
    // The totals come before the look-up, so a page that finishes after clearInFlight still counts
    // but leaves no timing.
    if (!file) ++tally_.finished;
    if (htmlPage) ++tally_.htmlPages;
    tally_.issues += issueCount;
    const auto found = inFlight_.find(url);
    if (found == inFlight_.end()) return;
    if (found->second) --filesInFlight_;
    inFlight_.erase(found);
    recent_.push_back({now, responseTime, ttfb, bytes});
}

int LiveMetrics::takeStrain()
{
    return std::exchange(strain_, 0);
}

void LiveMetrics::rendered(bool unchanged)
{
    ++renderTally_.rendered;
    if (unchanged) ++renderTally_.unchanged;
}

void LiveMetrics::tick(Clock::TimePoint now, bool running)
{
    // The last tick moves on during a pause too, so the paused time is not added on resuming.
    // After a reset, the first tick adds nothing unless startTicking has set a time.
    if (lastTick_ && running) activeSeconds_ += secondsBetween(*lastTick_, now);
    lastTick_ = now;
    while (!recent_.empty() && secondsBetween(recent_.front().at, now) > recentWindow)
        recent_.pop_front();
}

double LiveMetrics::rateWindow(Clock::TimePoint now) const
{
    // One fetch finished 0.1 seconds into a run reads as 1 / 0.25 = 4 per second, not 10. After a
    // minute the window is 5 seconds.
    return std::clamp(secondsBetween(runStarted_, now), shortestRateWindow, longestRateWindow);
}

// The pointers lead into `recent_` and hold only until tick or reset removes the entries.
std::vector<const LiveMetrics::Finished*> LiveMetrics::windowEntries(Clock::TimePoint now, double window) const
{
    std::vector<const Finished*> entries;
    for (const auto& entry : recent_) {
        if (secondsBetween(entry.at, now) <= window) entries.push_back(&entry);
    }
    return entries;
}

LiveMetrics::ControllerInput LiveMetrics::controllerInput(Clock::TimePoint now) const
{
    const double window = rateWindow(now);
    const auto entries = windowEntries(now, window);
    std::vector<double> waits;
    for (const auto* entry : entries) {
        if (entry->ttfb) waits.push_back(*entry->ttfb);
    }
    std::sort(waits.begin(), waits.end());
    ControllerInput input;
    input.t = activeSeconds_;
    input.achieved = static_cast<double>(entries.size()) / window;
    // The upper middle value: with four sorted waits it is the one at index 2. One or two readings
    // leave the wait empty.
    if (waits.size() >= fewestWaitReadings) input.wait = waits[waits.size() / 2];
    return input;
}

MetricSample LiveMetrics::sample(Clock::TimePoint now, std::optional<double> allowance, std::optional<std::string> pace,
                                 bool withRenderCounts) const
{
    const double window = rateWindow(now);
    const auto entries = windowEntries(now, window);
    double windowBytes = 0;
    for (const auto* entry : entries)
        windowBytes += static_cast<double>(entry->bytes);

    std::vector<double> responses;
    double ttfbSum = 0;
    std::size_t ttfbCount = 0;
    // The response percentiles and the average wait use the whole history, not just the rate
    // window.
    for (const auto& entry : recent_) {
        responses.push_back(entry.response);
        if (entry.ttfb) {
            ttfbSum += *entry.ttfb;
            ++ttfbCount;
        }
    }
    std::sort(responses.begin(), responses.end());

    const auto inFlight = static_cast<std::int64_t>(inFlight_.size());
    MetricSample sample;
    sample.t = std::round(activeSeconds_ * 10) / 10;
    sample.discovered = tally_.discovered;
    sample.crawled = tally_.finished;
    sample.htmlPages = tally_.htmlPages;
    // Files are not in the page totals, so they are taken out of the fetches in flight. With 100
    // discovered, 40 finished and 6 in flight, 2 of them files, 56 are queued.
    sample.queued = std::max<std::int64_t>(0, tally_.discovered - tally_.finished - (inFlight - filesInFlight_));
    sample.inFlight = inFlight;
    sample.urlsPerSecond = static_cast<double>(entries.size()) / window;
    sample.bytesPerSecond = windowBytes / window;
    sample.p50 = percentile(responses, 0.5);
    sample.p90 = percentile(responses, 0.9);
    sample.p99 = percentile(responses, 0.99);
    sample.ttfbAverage = ttfbCount > 0 ? ttfbSum / static_cast<double>(ttfbCount) : 0;
    sample.issues = tally_.issues;
    sample.allowance = allowance;
    sample.pace = std::move(pace);
    if (withRenderCounts) {
        sample.rendered = renderTally_.rendered;
        sample.renderUnchanged = renderTally_.unchanged;
    }
    return sample;
}

double LiveMetrics::percentile(const std::vector<double>& values, double q)
{
    return CrawlFigures::percentile(values, q);
}

} // namespace talvix

/*
 * Measures the crawl at each interval and steers its speed. The sampler's thread calls takeSample,
 * which under the lock ticks the metrics, updates or drops the adaptive controller and builds the
 * sample; saving and emitting follow once the lock is free. The rate left in the state is the one
 * throttle reads for later requests.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlSampler.h"

#include "TalvixCore/Crawl/CrawlEngine/CrawlRates.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"

namespace talvix {

CrawlSampler::CrawlSampler(CrawlRuntime& runtime) : runtime_(runtime)
{
    // The first interval counts from here.
    runtime_.locked([&](EngineState& state) { state.metrics.startTicking(runtime_.clock().now()); });
    // The loop sleeps before it measures, so the first sample comes one full interval after the
    // start, and a stop during the sleep ends it without another sample.
    thread_ = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            runtime_.clock().sleepFor(runtime_.sampleInterval(), stop);
            if (stop.stop_requested()) break;
            takeSample(runtime_, false);
        }
    });
}

void CrawlSampler::stop()
{
    // Lets the destructor run after an explicit stop, when the thread has already been joined.
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

void takeSample(CrawlRuntime& runtime, bool force)
{
    struct Taken {
        std::string session;
        MetricSample sample;
    };
    const auto taken = runtime.locked([&](EngineState& state) -> std::optional<Taken> {
        if (!state.current) return std::nullopt;
        const CrawlSettings& settings = state.current->settings;
        const bool running = state.current->state == CrawlState::running;
        const auto now = runtime.clock().now();
        // Comes before the early return so that the metrics also hear of intervals in which the
        // crawl was not running.
        state.metrics.tick(now, running);
        if (!running && !force) return std::nullopt;

        std::optional<std::string_view> host;
        if (state.scope) host = hostOf(*state.scope);
        const double ceiling = crawlCeiling(settings, host);
        if (!settings.autoSpeed) {
            // Dropping the controller means that automatic speed, when switched on again, starts
            // afresh from the ceiling.
            state.adaptive.reset();
            if (running) state.metrics.takeStrain();
        } else if (running) {
            // A forced sample of a paused crawl skips this branch and reports the rate as the last
            // running sample left it.
            const auto input = state.metrics.controllerInput(now);
            if (!state.adaptive) state.adaptive = AdaptiveRate(ceiling);
            state.adaptive->update(input.t, ceiling, input.achieved, input.wait, state.metrics.takeStrain());
        }

        std::optional<double> controllerRate;
        std::optional<std::string> pace;
        if (state.adaptive) {
            controllerRate = state.adaptive->rate;
            pace = toString(state.adaptive->pace);
        }
        // Once a page has been rendered the counts stay in the samples, even if rendering is
        // switched off later.
        const bool renderCounts = state.metrics.renderTally().rendered > 0 || settings.renderJavaScript;
        return Taken{state.current->id,
                     state.metrics.sample(now, crawlAllowance(settings, host, controllerRate), pace, renderCounts)};
    });
    if (!taken) return;
    try {
        runtime.store().saveSample(taken->session, taken->sample);
    } catch (...) {
        // The live screen must not stall on a storage error; the sample still goes out.
    }
    // emit takes the lock itself, so it must be called after locked has returned.
    runtime.emit(CrawlEvent::sample(taken->sample));
}

void sampleIfPauseSettled(CrawlRuntime& runtime)
{
    const bool settled = runtime.locked([](EngineState& state) {
        return state.current && state.current->state == CrawlState::paused && state.metrics.inFlightCount() == 0;
    });
    if (settled) takeSample(runtime, true);
}

} // namespace talvix

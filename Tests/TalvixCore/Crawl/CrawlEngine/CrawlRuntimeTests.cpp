/*
 * Tests the pacing, retries and sampling beneath the engine, on a clock moved by hand and a store
 * in memory. Calls that have to wait run on a thread of their own; the test waits until they sleep
 * on the clock, and only then moves it. Moving it earlier could let time pass before the wait had
 * begun. Short real sleeps give a thread the chance to do something it should not, before the test
 * checks that it did not.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "CrawlHarness.h"
#include "Support/CrawlFixtureSite.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"
#include "TalvixCore/Crawl/CrawlEngine/CrawlSampler.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::CrawlFixtureSite;
using test::ManualClock;

// A runtime over a store of its own with a hand-moved clock and a running session.
struct RuntimeFixture {
    explicit RuntimeFixture(const std::function<void(CrawlSettings&)>& adjust = {})
        : store(std::make_shared<CrawlStore>(":memory:")),
          runtime(store, std::shared_ptr<Clock>(&clock, [](Clock*) {}), std::chrono::seconds(1))
    {
        // Starts from a fixed gap of 200 ms with no rate limit and no automatic speed, so that the
        // turns are predictable. The adjustment runs last and can override any of it; an empty one
        // is skipped.
        CrawlSettings settings;
        settings.autoSpeed = false;
        settings.delayMilliseconds = 200;
        settings.requestsPerSecond = std::nullopt;
        if (adjust) adjust(settings);
        CrawlSession session("S", "http://127.0.0.1/", Date(), CrawlState::running, settings);
        store->saveSession(session);
        // The engine state is reached through locked, as the runtime shares it with other threads.
        // The metrics start from the clock's present time, so elapsed time begins at 0.
        runtime.locked([&](EngineState& state) {
            state.current = session;
            state.metrics.reset({}, 0, clock.now());
        });
    }

    int strain()
    {
        return runtime.locked([](EngineState& state) { return state.metrics.takeStrain(); });
    }

    // Members are built in this order: the runtime takes the clock's address and the store, so
    // both have to come before it and are destroyed after it.
    ManualClock clock;
    std::shared_ptr<CrawlStore> store;
    CrawlRuntime runtime;
};

// Used only to ask for turns; these tests send no request to it.
const URL origin = *URL::parse("http://127.0.0.1:9/page");

TEST(CrawlRuntimeTest, TurnsOfOneOriginComeOneIntervalApartInCallOrder)
{
    RuntimeFixture fixture;
    std::atomic<int> done = 0;
    std::vector<std::jthread> callers;
    // Takes the first turn, which is free at once. The two callers then get theirs at 0.2 s and
    // 0.4 s.
    fixture.runtime.throttle(origin, 0, {});
    for (int caller = 0; caller < 2; ++caller) {
        callers.emplace_back([&] {
            fixture.runtime.throttle(origin, 0, {});
            ++done;
        });
    }
    ASSERT_TRUE(fixture.clock.waitForSleepers(2));
    fixture.clock.advanceSeconds(0.2);
    while (done < 1)
        std::this_thread::yield();
    // Real time for the second caller to come through too early, if both turns were released
    // together.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(done, 1);
    fixture.clock.advanceSeconds(0.2);
    // Destroying the threads joins them, so the second caller has finished before the count is
    // read.
    callers.clear();
    EXPECT_EQ(done, 2);
    // Another origin does not wait for this one.
    fixture.runtime.throttle(*URL::parse("http://localhost:9/"), 0, {});
}

TEST(CrawlRuntimeTest, StopEndsEveryWaitingTurnAtOnce)
{
    // The second turn comes after 60 s on a clock that is not moved, so only the stop can end the
    // wait.
    RuntimeFixture fixture([](CrawlSettings& settings) { settings.delayMilliseconds = 60'000; });
    std::stop_source stop;
    fixture.runtime.throttle(origin, 0, stop.get_token());
    auto waiting = std::async(std::launch::async, [&] { fixture.runtime.throttle(origin, 0, stop.get_token()); });
    ASSERT_TRUE(fixture.clock.waitForSleepers(1));
    stop.request_stop();
    EXPECT_THROW(waiting.get(), Cancelled);
}

TEST(CrawlRuntimeTest, RetryAfterHoldsTheOriginAndStrainIsCounted)
{
    CrawlFixtureSite site;
    site.answer("/limited", {429, "slow down", "text/plain", {{"Retry-After", "10"}}, {}});
    site.start();
    RuntimeFixture fixture([](CrawlSettings& settings) { settings.delayMilliseconds = 0; });
    const URL limited = *URL::parse(site.url("/limited"));

    // Called on the test's own thread while the clock stands still, so it has to return without a
    // back-off. Two retries are allowed, yet a 429 answer comes back after one attempt and holds
    // the origin instead.
    const auto response = fixture.runtime.fetch(limited, 2, 0, {});
    EXPECT_EQ(response.result.status, 429);
    EXPECT_EQ(response.attempts, 1);
    EXPECT_EQ(fixture.strain(), 1);

    // The delay is 0, so the 10 s of Retry-After are all that this turn waits for: still held at
    // 9.9 s, free at 10 s.
    auto next = std::async(std::launch::async, [&] { fixture.runtime.throttle(limited, 0, {}); });
    ASSERT_TRUE(fixture.clock.waitForSleepers(1));
    fixture.clock.advanceSeconds(9.9);
    EXPECT_EQ(next.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    fixture.clock.advanceSeconds(0.1);
    next.get();
}

TEST(CrawlRuntimeTest, ServerErrorsAreRetriedAfterAGrowingBackOff)
{
    CrawlFixtureSite site;
    // A Retry-After given as this date leaves the back-offs at their usual 0.3 s and 0.6 s.
    site.answer("/busy", {503, "busy", "text/plain", {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}}, {}});
    site.start();
    RuntimeFixture fixture([](CrawlSettings& settings) { settings.delayMilliseconds = 0; });
    const URL busy = *URL::parse(site.url("/busy"));

    auto fetched = std::async(std::launch::async, [&] { return fixture.runtime.fetch(busy, 2, 0, {}); });
    // Each pair is a back-off and the number of requests once it is over. In the first round one
    // request has been made; 0.29 s later there is still one, and the last 0.01 s brings the
    // second.
    for (const auto& [pause, requests] : std::vector<std::pair<double, int>>{{0.3, 2}, {0.6, 3}}) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        EXPECT_EQ(site.count("/busy"), requests - 1);
        fixture.clock.advanceSeconds(pause - 0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(site.count("/busy"), requests - 1);
        fixture.clock.advanceSeconds(0.01);
        while (site.count("/busy") < requests)
            std::this_thread::yield();
    }
    const auto response = fetched.get();
    // When the retries run out, an HTTP error is returned as a response, unlike a transport
    // failure, which is thrown. Two retries make three attempts, and each adds to the strain.
    EXPECT_EQ(response.result.status, 503);
    EXPECT_EQ(response.attempts, 3);
    EXPECT_EQ(fixture.strain(), 3);
}

TEST(CrawlRuntimeTest, TransportFailuresAreRetriedThenThrownAndStopEndsABackOff)
{
    RuntimeFixture fixture([](CrawlSettings& settings) { settings.delayMilliseconds = 0; });
    const URL refused = *URL::parse("http://127.0.0.1:1/");
    auto failing = std::async(std::launch::async, [&] { return fixture.runtime.fetch(refused, 1, 0, {}); });
    ASSERT_TRUE(fixture.clock.waitForSleepers(1));
    // One retry is allowed: the first back-off of 0.3 s passes, the second attempt fails too and
    // its error is thrown. Both attempts count as strain.
    fixture.clock.advanceSeconds(0.3);
    EXPECT_THROW(failing.get(), TalvixError);
    EXPECT_EQ(fixture.strain(), 2);

    std::stop_source stop;
    auto stopped =
        std::async(std::launch::async, [&] { return fixture.runtime.fetch(refused, 2, 0, stop.get_token()); });
    // Sleeping here means the fetch is in its back-off, as the delay between turns is 0. The stop
    // must end it with Cancelled, not with the transport error.
    ASSERT_TRUE(fixture.clock.waitForSleepers(1));
    stop.request_stop();
    EXPECT_THROW(stopped.get(), Cancelled);
}

TEST(CrawlSamplerTest, SamplesEachIntervalOnlyWhileRunning)
{
    RuntimeFixture fixture([](CrawlSettings& settings) { settings.autoSpeed = true; });
    // Subscribed before the sampler starts, so that its first sample is not missed.
    test::EventLog log(fixture.runtime.subscribe());
    {
        // The block ends the sampler before the forced sample is taken, so that none of its own
        // can mix in.
        CrawlSampler sampler(fixture.runtime);
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advanceSeconds(1);
        ASSERT_TRUE(log.waitFor([](const CrawlEvent& event) { return event.as<CrawlEvent::Sample>(); }));

        // A fetch in hand finishes after the pause: the counts move, yet the periodic samples
        // store and send nothing while the crawl is paused.
        fixture.runtime.locked([&](EngineState& state) {
            state.current->state = CrawlState::paused;
            state.metrics.discovered();
            state.metrics.fetchStarted("http://127.0.0.1/a");
            state.metrics.fetchFinished("http://127.0.0.1/a", 0.1, 0.05, 100, 0, fixture.clock.now());
        });
        for (int second = 0; second < 3; ++second) {
            ASSERT_TRUE(fixture.clock.waitForSleepers(1));
            fixture.clock.advanceSeconds(1);
            // The sampler still counts as asleep until it has woken: give it the time to tick.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Asleep again after the third second, the sampler has dealt with the last tick before it
        // is destroyed.
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
    }
    // The forced sample is told apart by a second page found after the pause; the stream keeps
    // its order, so every sample sent before it has arrived once it has.
    fixture.runtime.locked([](EngineState& state) { state.metrics.discovered(); });
    takeSample(fixture.runtime, true);
    ASSERT_TRUE(log.waitFor([](const CrawlEvent& event) {
        const auto* sample = event.as<CrawlEvent::Sample>();
        return sample && sample->sample.discovered == 2;
    }));
    std::vector<MetricSample> samples;
    for (const auto& event : log.events()) {
        if (const auto* sample = event.as<CrawlEvent::Sample>()) samples.push_back(sample->sample);
    }
    // One sample from the running second and one forced; the three paused seconds add none.
    ASSERT_EQ(samples.size(), 2u) << "nothing sent while paused";
    EXPECT_EQ(samples[0].t, 1);
    // Nothing was fetched, so the controller holds its starting rate.
    EXPECT_EQ(samples[0].pace, "steady");
    EXPECT_EQ(samples[0].allowance, 2);
    // Paused time does not count, and the forced sample leaves the controller as it was.
    EXPECT_EQ(samples[1].t, 1);
    EXPECT_EQ(samples[1].crawled, 1);
    EXPECT_EQ(samples[1].pace, "steady");
    ASSERT_FALSE(fixture.store->samples("S").empty());
    // The forced sample has to reach the store as well, under the same running time of 1.
    EXPECT_EQ(fixture.store->samples("S").back().t, 1);
}

// A worker that ends a fetch asks for a sample; only a paused crawl with nothing left in hand
// gets one, so the live figures show where the pause left it.
TEST(CrawlSamplerTest, APausedCrawlIsSampledOnceItsFetchesInHandAreDone)
{
    RuntimeFixture fixture;
    test::EventLog log(fixture.runtime.subscribe());
    const auto samplesSent = [&] {
        int count = 0;
        for (const auto& event : log.events()) count += event.as<CrawlEvent::Sample>() != nullptr;
        return count;
    };
    // Two fetches begin and one ends, so one is still in hand for the first two calls below.
    fixture.runtime.locked([&](EngineState& state) {
        state.metrics.discovered();
        state.metrics.fetchStarted("http://127.0.0.1/a");
        state.metrics.fetchStarted("http://127.0.0.1/b");
        state.metrics.fetchFinished("http://127.0.0.1/a", 0.1, 0.05, 100, 0, fixture.clock.now());
    });
    sampleIfPauseSettled(fixture.runtime);
    fixture.runtime.locked([](EngineState& state) { state.current->state = CrawlState::paused; });
    sampleIfPauseSettled(fixture.runtime);
    fixture.runtime.locked([&](EngineState& state) {
        state.metrics.fetchFinished("http://127.0.0.1/b", 0.1, 0.05, 100, 0, fixture.clock.now());
    });
    // Paused and with nothing in hand: the only one of the three calls that meets both conditions.
    sampleIfPauseSettled(fixture.runtime);
    // Waiting for this sample before counting is enough, since one sent by an earlier call would
    // have arrived before it.
    ASSERT_TRUE(log.waitFor([](const CrawlEvent& event) { return event.as<CrawlEvent::Sample>() != nullptr; }));
    EXPECT_EQ(samplesSent(), 1) << "neither while running nor with a fetch still in hand";
    const auto stored = fixture.store->samples("S");
    ASSERT_EQ(stored.size(), 1u);
    // The figure includes the page that finished after the pause, which a sample taken at the
    // moment of pausing would have missed.
    EXPECT_EQ(stored.back().crawled, 2);
}

} // namespace
} // namespace talvix

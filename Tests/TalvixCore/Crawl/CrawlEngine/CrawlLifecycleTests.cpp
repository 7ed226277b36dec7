/*
 * Runs a real crawl engine against a local fixture site and checks how a crawl starts, stops,
 * pauses, resumes, survives a restart and takes new settings while it runs. A test sets up its
 * pages and starts the site before it gives the engine an address, because the addresses come from
 * the running site. It then calls the engine, waits on the harness log for the event that shows
 * the call took effect, and only then reads the store. Two tests put the engine on a manual clock,
 * so a crawl waiting for its turn stays there until a TimePump moves time.
 */
#include <gtest/gtest.h>

#include <future>

#include "CrawlHarness.h"
#include "Support/CrawlFixtureSite.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {
namespace {

using test::CrawlFixtureSite;
using test::CrawlHarness;

// The result of normalize is dereferenced unchecked, so the text has to be a valid address; the
// tests pass addresses of the fixture site.
URL address(const std::string& text)
{
    return *URLNormalizer::normalize(text);
}

// A site whose robots.txt first makes every request wait a minute for its turn, so that a crawl
// of it on a clock that nobody moves is always in the middle of a wait; later it asks for none.
void slowSite(CrawlFixtureSite& site)
{
    // The answers are given in order: the first crawl reads the 60 s delay, and the crawl resumed
    // after a restart reads the file again and finds no delay.
    site.answers("/robots.txt", {{200, "User-agent: *\nCrawl-delay: 60\n", "text/plain", {}, {}},
                                 {200, "User-agent: *\nAllow: /\n", "text/plain", {}, {}}});
    site.html("/", CrawlFixtureSite::page("Home", {"/a", "/b"}));
    site.html("/a", CrawlFixtureSite::page("A"));
    site.html("/b", CrawlFixtureSite::page("B"));
    site.start();
}

// Lends a clock that lives on the test's stack to code that wants shared ownership. The deleter
// does nothing, so the clock has to be declared before the harness in order to outlive the engine
// that uses it.
std::shared_ptr<Clock> shared(test::ManualClock& clock)
{
    return std::shared_ptr<Clock>(&clock, [](Clock*) {});
}

// Waits until the fetch of `url` has finished, as a live change comes part way through a crawl.
bool waitForFetchOf(CrawlHarness& harness, const std::string& url)
{
    return harness.log().waitFor([&](const CrawlEvent& event) {
        const auto* finished = event.as<CrawlEvent::FetchFinished>();
        return finished && finished->page.url == url;
    });
}

// The event cast gives null for an event of another kind, so the pointer is tested before the page
// is read.
bool seedFinished(const CrawlEvent& event, const std::string& seed)
{
    const auto* finished = event.as<CrawlEvent::FetchFinished>();
    return finished && finished->page.url == seed;
}

// One page at a time and rendered: the pages taken before a switch of rendering are known.
CrawlSettings renderedOneAtATime()
{
    auto settings = CrawlHarness::quickSettings();
    settings.concurrency = 1;
    settings.renderJavaScript = true;
    return settings;
}

// Matches a whole described line, not a part of it, so the text has to follow the format of
// EventLog::describe exactly.
bool hasLine(const test::EventLog& log, const std::string& line)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CrawlLifecycleTest, OnlyOneOfTwoStartsRunsAndStopEndsItInTheMiddleOfAWait)
{
    CrawlFixtureSite site;
    slowSite(site);
    test::ManualClock clock;
    CrawlHarness harness(shared(clock));

    // Each start runs on a thread of its own so that the two calls can overlap. Either may win,
    // which is why the checks below count successes and do not name the winner.
    auto first = std::async(std::launch::async, [&] { return harness.engine().start(address(site.url("/")), {}); });
    auto second = std::async(std::launch::async, [&] { return harness.engine().start(address(site.url("/")), {}); });
    int started = 0;
    for (auto* attempt : {&first, &second}) {
        try {
            // get() rethrows what start threw on its thread, so the refused attempt lands in the
            // catch and is not counted.
            attempt->get();
            ++started;
        } catch (const TalvixError& error) {
            EXPECT_STREQ(error.what(), "Stop the active crawl before starting another.");
        }
    }
    EXPECT_EQ(started, 1);
    {
        // The seed's turn comes at 60 s, the next page's at 120 s: time stops in between.
        test::TimePump pump(clock, std::chrono::seconds(1), 100);
        // The limit of 100 s lies between the two turns: the seed is fetched at 60 s, while the
        // next page, due at 120 s, is still waiting. The block ends the pump before stop is
        // called, so no passing of time can end that wait.
        ASSERT_TRUE(harness.log().waitFor([&](const CrawlEvent& event) { return seedFinished(event, site.url("/")); }));
    }

    // Measured in real time, since the manual clock stands still here. A stop that waited for the
    // next turn would not return at all.
    const auto began = std::chrono::steady_clock::now();
    harness.engine().stop();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    EXPECT_FALSE(harness.engine().busy());
    // The engine still knows its current session after the stop, which gives the id without
    // knowing which of the two starts won.
    const auto session = harness.stored(harness.engine().current()->id);
    EXPECT_EQ(session.state, CrawlState::stopped);
    EXPECT_TRUE(session.ended);
    // The refused start must not leave a session row behind.
    EXPECT_EQ(harness.rows("SELECT COUNT(*) FROM sessions", {})[0][0], "1");
    // The page that waited for its turn goes back to the queue for a later resume.
    const auto states = harness.states(session.id);
    EXPECT_EQ(states.at(site.url("/")), "done");
    EXPECT_EQ(states.at(site.url("/a")), "queued");
    ASSERT_TRUE(harness.log().waitForEnd());
    EXPECT_EQ(harness.log().lines().back(), "stateChanged stopped");
    // A stopped crawl must skip the closing phase, as it can still be resumed.
    EXPECT_FALSE(hasLine(harness.log(), "finishing checkingPages"));
}

TEST(CrawlLifecycleTest, ListStartSeedsEachPageOnceAndSitemapsAloneStartAtTheirHost)
{
    CrawlFixtureSite site;
    site.sitemap("/list.xml", {"/x", "/y"});
    site.html("/p", CrawlFixtureSite::page("P", {"/not-followed"}));
    site.html("/x", CrawlFixtureSite::page("X"));
    site.html("/y", CrawlFixtureSite::page("Y"));
    site.start();

    CrawlHarness harness;
    const auto page = address(site.url("/p"));
    // The same page three times must give one seed, hence one discovered line and one frontier
    // row.
    const auto listed = harness.engine().start({page, page, page}, {}, CrawlHarness::quickSettings());
    ASSERT_TRUE(harness.log().waitForEnd());
    EXPECT_TRUE(listed.listMode);
    EXPECT_EQ(listed.seed, site.url("/p"));
    const auto lines = harness.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "discovered " + site.url("/p") + " 0 seed"), 1);
    // A single row also shows that list mode leaves the link to /not-followed alone.
    EXPECT_EQ(harness.states(listed.id).size(), 1u);

    harness.log().clear();
    const auto maps = harness.engine().start({}, {address(site.url("/list.xml"))}, CrawlHarness::quickSettings());
    ASSERT_TRUE(harness.log().waitForEnd());
    // With no page listed, the seed is the root of the sitemap's host: /list.xml gives /. It only
    // names the crawl, since the states below hold /x and /y but no row for the root.
    EXPECT_EQ(maps.seed, site.url("/"));
    EXPECT_EQ(maps.listSitemaps, (std::vector<std::string>{site.url("/list.xml")}));
    // The log was cleared before this start, so index 1 is the second line of the sitemap crawl.
    EXPECT_EQ(harness.log().lines()[1], "preparing Reading robots.txt");
    const auto states = harness.states(maps.id);
    EXPECT_EQ(states, (std::map<std::string, std::string>{{site.url("/x"), "done"}, {site.url("/y"), "done"}}));
    // Pages from a listed sitemap count as starting points, so they have depth 0 like a seed.
    EXPECT_EQ(harness.rows("SELECT depth FROM pages WHERE session=? AND url=?", {maps.id, site.url("/x")})[0][0], "0");

    // Neither pages nor sitemaps leaves nothing to start from, which is an error and not an empty
    // crawl.
    EXPECT_THROW(harness.engine().start(std::vector<URL>{}, {}, {}), TalvixError);
}

TEST(CrawlLifecycleTest, PauseHoldsTheWorkersAndResumeCarriesOn)
{
    CrawlFixtureSite site;
    site.linkedPages(20, std::chrono::milliseconds(30));
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    settings.concurrency = 2;
    const auto session = harness.engine().start(address(site.url("/")), settings);
    ASSERT_TRUE(harness.log().waitFor([](const CrawlEvent& event) { return event.as<CrawlEvent::FetchFinished>(); }));
    harness.engine().pause();
    // The second pause must change nothing; the count of paused lines at the end of the test
    // checks that it sent no second event.
    harness.engine().pause();
    ASSERT_TRUE(harness.log().waitFor([](const CrawlEvent& event) {
        const auto* changed = event.as<CrawlEvent::StateChanged>();
        return changed && changed->state == CrawlState::paused;
    }));
    EXPECT_EQ(harness.stored(session.id).state, CrawlState::paused);

    // Pages in hand finish; no new one starts while paused.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The 200 ms before this count let the two workers finish pages that take 30 ms each. Counting
    // at once would take their last requests for new ones.
    const auto requestsWhilePaused = site.requests().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(site.requests().size(), requestsWhilePaused);

    // A resume that names another session must not wake the paused one, so only the id differs
    // here.
    CrawlSession other = session;
    other.id = "another";
    harness.engine().resume(other);
    EXPECT_EQ(harness.engine().current()->state, CrawlState::paused);

    harness.engine().resume(session);
    ASSERT_TRUE(harness.log().waitForEnd());
    const auto lines = harness.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "stateChanged paused"), 1);
    EXPECT_EQ(harness.stored(session.id).state, CrawlState::completed);
    // The home page and its 20 linked pages make 21 rows.
    EXPECT_EQ(harness.states(session.id).size(), 21u);
}

TEST(CrawlLifecycleTest, AnInterruptedCrawlResumesAfterARestart)
{
    CrawlFixtureSite site;
    slowSite(site);
    test::ManualClock clock;
    CrawlHarness harness(shared(clock));
    auto settings = CrawlHarness::quickSettings();
    auto session = harness.engine().start(address(site.url("/")), settings);
    {
        // The seed's turn comes at 60 s, the next page's at 120 s: time stops in between.
        test::TimePump pump(clock, std::chrono::seconds(1), 100);
        ASSERT_TRUE(harness.log().waitFor([&](const CrawlEvent& event) { return seedFinished(event, site.url("/")); }));
    }
    harness.engine().stop();

    // As if the application had quit in the middle: the session still running, a page in hand.
    session = harness.stored(session.id);
    session.state = CrawlState::running;
    session.ended.reset();
    harness.store().saveSession(session);
    harness.store().run("UPDATE pages SET state='fetching' WHERE session=? AND url=?", {session.id, site.url("/a")});
    // Opening the store again has to turn the session left running into an interrupted one, which
    // the next check reads.
    harness.restart();
    session = harness.stored(session.id);
    EXPECT_EQ(session.state, CrawlState::interrupted);

    // This pump has no limit, so any wait on the clock passes. Declared after the harness, it is
    // also destroyed before it.
    test::TimePump pump(clock);
    harness.engine().resume(session);
    ASSERT_TRUE(harness.log().waitForEnd());
    // The first line belongs to the resume, so the log holds nothing from before the restart.
    EXPECT_EQ(harness.log().lines().front(), "stateChanged running");
    EXPECT_EQ(harness.stored(session.id).state, CrawlState::completed);
    EXPECT_EQ(harness.states(session.id),
              (std::map<std::string, std::string>{
                  {site.url("/"), "done"}, {site.url("/a"), "done"}, {site.url("/b"), "done"}}));
    // The seed was done before the stop, so a single request in both runs together shows that the
    // resume did not fetch it again.
    EXPECT_EQ(site.count("/"), 1);

    // Counts carry on from the stored crawl.
    std::optional<MetricSample> last;
    // Keeps overwriting, so the last sample of the resumed run remains.
    for (const auto& event : harness.log().events()) {
        if (const auto* sample = event.as<CrawlEvent::Sample>()) last = sample->sample;
    }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->discovered, 3);
    // One page was crawled before the stop and two after it; counts that began again at the resume
    // would give 2.
    EXPECT_EQ(last->crawled, 3);
}

TEST(CrawlLifecycleTest, AFailedResumeLeavesNothingThatPauseCouldCallPaused)
{
    CrawlFixtureSite site;
    site.html("/", CrawlFixtureSite::page("Home"));
    site.start();
    CrawlHarness harness;
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());

    // Without this table the resume below throws, after the crawl itself has completed normally.
    harness.store().run("DROP TABLE metric_rows", {});
    harness.log().clear();
    EXPECT_THROW(harness.engine().resume(session), TalvixError);
    EXPECT_FALSE(harness.engine().busy());
    // The failed resume has to leave the session completed in the engine too; otherwise the pause
    // below would find a running crawl and store it as paused.
    EXPECT_EQ(harness.engine().current()->state, CrawlState::completed);
    harness.engine().pause();
    EXPECT_EQ(harness.stored(session.id).state, CrawlState::completed);
    EXPECT_TRUE(harness.log().lines().empty());
}

TEST(CrawlLifecycleTest, LiveConcurrencyChangesWakeIdleWorkersAndOtherSettingsStay)
{
    CrawlFixtureSite site;
    site.linkedPages(40, std::chrono::milliseconds(40));
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    settings.concurrency = 1;
    const auto session = harness.engine().start(address(site.url("/")), settings);
    ASSERT_TRUE(waitForFetchOf(harness, site.url("/p2")));
    auto faster = settings;
    faster.concurrency = 6;
    // Only the concurrency may change during a crawl here. The limit of 2 pages would show if it
    // were taken over, as that many pages are already done when the update comes.
    faster.userAgent = "Something else";
    faster.maxPages = 2;
    harness.engine().update(faster);
    ASSERT_TRUE(harness.log().waitForEnd());

    // Before the change one page at a time, after it several.
    int inFlight = 0;
    int mostBefore = 0;
    int mostAfter = 0;
    bool changed = false;
    for (const auto& event : harness.log().events()) {
        if (event.as<CrawlEvent::FetchStarted>()) ++inFlight;
        if (const auto* finished = event.as<CrawlEvent::FetchFinished>()) {
            --inFlight;
            // The update follows the end of /p2, so all that comes before this event ran with one
            // worker. The switch is made before the maximum is taken, which counts this event as
            // after.
            if (finished->page.url == site.url("/p2")) changed = true;
        }
        (changed ? mostAfter : mostBefore) = std::max(changed ? mostAfter : mostBefore, inFlight);
    }
    EXPECT_EQ(mostBefore, 1);
    EXPECT_GT(mostAfter, 1);
    const auto stored = harness.stored(session.id);
    EXPECT_EQ(stored.settings.concurrency, 6);
    EXPECT_EQ(stored.settings.userAgent, settings.userAgent);
    EXPECT_EQ(stored.settings.maxPages, std::nullopt);
    EXPECT_EQ(stored.state, CrawlState::completed);
}

// Rendering switched part way: the session keeps the last setting and, beside it, the switch with
// the pages taken by then, so that the crawl reads as partly rendered. Repeating the setting it
// already has records nothing.
TEST(CrawlLifecycleTest, ASwitchOfRenderingIsRecordedWithThePagesTakenBeforeIt)
{
    CrawlFixtureSite site;
    site.linkedPages(20, std::chrono::milliseconds(30));
    site.start();

    CrawlHarness harness;
    // With one worker the pages are taken one after another, so at least two are certain when /p2
    // has finished.
    const auto settings = renderedOneAtATime();
    const auto session = harness.engine().start(address(site.url("/")), settings);
    ASSERT_TRUE(waitForFetchOf(harness, site.url("/p2")));
    auto off = settings;
    off.renderJavaScript = false;
    const auto updated = harness.engine().update(off);
    // Repeats the setting; the stored list, compared with the result of the first update below,
    // must not have grown.
    harness.engine().update(off);
    ASSERT_TRUE(harness.log().waitForEnd());

    ASSERT_TRUE(updated);
    ASSERT_EQ(updated->renderingChanges.size(), 1u);
    EXPECT_FALSE(updated->renderingChanges[0].renderJavaScript);
    EXPECT_GE(updated->renderingChanges[0].afterPages, 2) << "the home page and /p2 at least were taken";
    const auto stored = harness.stored(session.id);
    EXPECT_EQ(stored.renderingChanges, updated->renderingChanges);
    EXPECT_FALSE(stored.settings.renderJavaScript);
    EXPECT_TRUE(stored.partlyRendered());
    EXPECT_EQ(stored.state, CrawlState::completed);
}

// Rendering switched off and on again before another page is taken ran no page without it: the
// crawl stays wholly rendered.
TEST(CrawlLifecycleTest, ASwitchTakenBackBeforeAnotherPageLeavesNoTrace)
{
    CrawlFixtureSite site;
    site.linkedPages(6, std::chrono::milliseconds(30));
    site.start();

    CrawlHarness harness;
    const auto settings = renderedOneAtATime();
    const auto session = harness.engine().start(address(site.url("/")), settings);
    ASSERT_TRUE(waitForFetchOf(harness, site.url("/p2")));
    // The pause keeps the worker from taking a page between the two updates. With a page in
    // between, the switch would have to stay on record.
    harness.engine().pause();
    ASSERT_TRUE(harness.log().waitFor([](const CrawlEvent& event) {
        const auto* changed = event.as<CrawlEvent::StateChanged>();
        return changed && changed->state == CrawlState::paused;
    }));
    auto off = settings;
    off.renderJavaScript = false;
    ASSERT_TRUE(harness.engine().update(off));
    const auto back = harness.engine().update(settings);
    ASSERT_TRUE(back);
    // Both updates see the same number of pages taken, so the second removes the entry of the
    // first instead of adding one of its own.
    EXPECT_TRUE(back->renderingChanges.empty());
    harness.engine().resume(session);
    ASSERT_TRUE(harness.log().waitForEnd());

    const auto stored = harness.stored(session.id);
    EXPECT_FALSE(stored.partlyRendered());
    EXPECT_TRUE(stored.settings.renderJavaScript);
}

} // namespace
} // namespace talvix

/*
 * Drives the crawl model through starting, pausing, resuming, changing and stopping a crawl, and
 * checks the engine calls and the state that follow. The model is built by a harness whose runner
 * records the calls made to it, keeps the last settings handed over and can be told to fail or to
 * end the crawl. Work set off by the model is let finish with settle() before its results are
 * read; some checks are made earlier to look at the state in between. Tests on the RunningCrawl
 * fixture begin with a crawl already under way.
 */
#include "TalvixApp/Model/Support/FieldSpy.h"
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace talvix {
namespace {

using test::ModelHarness;

const char* const pasteSomething = "Paste at least one URL or sitemap, one per line, or a sitemap\xE2\x80\x99s XML.";

// Matches the exact name anywhere in the record, so it tells neither how often nor in what order.
// The calls are held in a local because both iterators must come from the same vector.
bool called(const ModelHarness& harness, const std::string& call)
{
    const auto calls = harness.runner->calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(CrawlControl, AnAddressThatCannotBeCrawledIsRefusedWhereItWasTypedAndChangesNothing)
{
    // Another scheme, a scheme with one slash, no site after the scheme, a host that cannot exist,
    // one the trap rules would skip.
    struct Case {
        std::string typed;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {"ftp://files.example.com/", "ftp: is not http: or https:"},
        {"htp:/x", "htp: is not http: or https:"},
        {"http:/x", "http: needs two slashes, as in http://example.com"},
        {"http://", "No site name after http://"},
        {"  mailto:someone@example.com ", "mailto: is not http: or https:"},
        {std::string(5000, 'a') + ".com", "The site name is longer than any name can be"},
        {"example.com/a/a/a/a/a/a/a", "Repeated path segment; possible crawler trap."},
    };
    for (const auto& c : cases) {
        // Cut short because one case types over 5000 characters.
        SCOPED_TRACE(c.typed.substr(0, 40));
        // A new harness for each case, so a leftover problem or session cannot make the next one
        // pass.
        ModelHarness harness;
        auto& model = harness.build();
        model.setUrlInput(c.typed);
        model.start();
        harness.settle();
        EXPECT_EQ(model.error(), std::nullopt) << "no alert: the screen says it inline";
        ASSERT_TRUE(model.problem());
        EXPECT_EQ(model.problem()->kind, StartProblem::Kind::invalidAddress);
        // The spaces around the mailto case are gone here, though the rest is kept as typed.
        EXPECT_EQ(model.problem()->host, std::string(text::trimWhitespace(c.typed)));
        EXPECT_EQ(model.problem()->detail, c.detail);
        EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
        EXPECT_EQ(model.session(), std::nullopt);
        EXPECT_TRUE(model.sessions().empty()) << "nothing stored";
        EXPECT_EQ(model.liveGeneration(), 0);
        EXPECT_FALSE(called(harness, "start"));
    }
}

TEST(CrawlControl, ACompetitorIsTypedIntoAnEmptyField)
{
    ModelHarness harness;
    auto& model = harness.build();
    model.setUrlInput("htp:/x");
    model.start();
    // No settle() is needed: the refusal is known as soon as start() returns.
    ASSERT_TRUE(model.problem());
    model.setUrlInput("https://client.example/");
    // Leaving the start screen first makes the return to it visible below.
    model.setRoute(Route::Screen::strategy);
    model.crawlCompetitor();
    EXPECT_EQ(model.urlInput(), "");
    EXPECT_EQ(model.problem(), std::nullopt);
    EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
}

TEST(CrawlControl, APublicSiteIsCrawledWithCappedSettings)
{
    struct Case {
        const char* typed;
        std::string seed;
        int concurrency;
        std::optional<double> rate;
    };
    // Both cases ask for 20 connections and no rate limit. The public host gets 16 connections and
    // 10 requests a second; the loopback address keeps what was asked.
    const Case cases[] = {{"example.com", "https://example.com/", 16, 10},
                          {"http://127.0.0.1:9/", "http://127.0.0.1:9/", 20, std::nullopt}};
    for (const auto& c : cases) {
        ModelHarness harness;
        auto& model = harness.build();
        auto settings = model.settings();
        settings.concurrency = 20;
        settings.requestsPerSecond.reset();
        model.setSettings(settings);
        model.setUrlInput(c.typed);
        model.start();
        // Read before settle(), while the start is still under way.
        EXPECT_EQ(model.preparing(), "Connecting") << c.typed;
        harness.settle();
        ASSERT_TRUE(model.session().has_value()) << c.typed;
        EXPECT_EQ(model.session()->seed, c.seed) << c.typed;
        EXPECT_EQ(model.route(), Route(Route::Screen::live)) << c.typed;
        EXPECT_EQ(harness.runner->lastSettings()->concurrency, c.concurrency) << c.typed;
        EXPECT_EQ(harness.runner->lastSettings()->requestsPerSecond, c.rate) << c.typed;
        EXPECT_EQ(model.settings().concurrency, 20) << c.typed; // the model's own settings stay
        EXPECT_EQ(model.settings().requestsPerSecond, std::nullopt) << c.typed;
        // The whole vector is compared, so a second fresh start of the map would fail as well.
        EXPECT_EQ(harness.scene->afresh, std::vector<std::string>{c.seed}) << c.typed;
        EXPECT_TRUE(harness.scene->live) << c.typed;
        // The crawl's first events reached the new map, after it was started afresh.
        EXPECT_FALSE(harness.scene->applied.empty()) << c.typed;
        EXPECT_EQ(model.sessions().size(), 1u) << c.typed;
    }
}

TEST(CrawlControl, AListCrawlPassesItsSettingsAsTheyAre)
{
    ModelHarness harness;
    auto& model = harness.build();
    auto settings = model.settings();
    settings.requestsPerSecond.reset();
    model.setSettings(settings);
    // Neither a title nor a bare number reads as an address, so this start is refused with the
    // hint.
    model.start("Title only\n12345\n");
    EXPECT_EQ(model.error(), pasteSomething);
    model.setError(std::nullopt);
    model.start("https://example.com/a\nhttps://example.com/sitemap.xml");
    // A list start shows no connecting stage, unlike a start from the address field.
    EXPECT_EQ(model.preparing(), std::nullopt);
    harness.settle();
    EXPECT_TRUE(called(harness, "startList"));
    // No cap of 10 is applied at the start, though example.com is public; the first live change
    // brings it.
    EXPECT_EQ(harness.runner->lastSettings()->requestsPerSecond, std::nullopt);
    EXPECT_EQ(model.route(), Route(Route::Screen::live));
}

TEST(CrawlControl, EngineRefusalsBecomeTheErrorText)
{
    ModelHarness harness;
    auto& model = harness.build();
    // Must come before start(), since it applies to the next call of that name.
    harness.runner->failNext("start", "Stop the active crawl before starting another.");
    model.setUrlInput("example.com");
    model.start();
    harness.settle();
    EXPECT_EQ(model.error(), "Stop the active crawl before starting another.");
    EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
}

// Leaves a crawl of seed running before each test; the tests that build their own harness take
// just the seed from here.
class RunningCrawl : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = &harness.build();
        model->setUrlInput(seed);
        model->start();
        harness.settle();
    }
    std::string seed = "https://example.com/";
    ModelHarness harness;
    // Not owned: it points at what harness.build() returned, and is set in SetUp().
    CrawlModel* model = nullptr;
};

TEST_F(RunningCrawl, PauseAndResumeGoThroughTheEngine)
{
    model->togglePause();
    harness.settle();
    EXPECT_EQ(model->session()->state, CrawlState::paused);
    // Moved away first, so that being back on the live screen proves the resume did it.
    model->setRoute(Route::Screen::overview);
    model->togglePause();
    harness.settle();
    EXPECT_EQ(model->session()->state, CrawlState::running);
    EXPECT_EQ(model->route(), Route(Route::Screen::live));
}

TEST_F(RunningCrawl, NothingIsPausedDuringTheClosingStage)
{
    // The event is handed to the model directly, which puts it in the closing stage without the
    // runner having to end the crawl. Neither request after it may reach the engine.
    model->receive(CrawlEvent::finishing(model->session()->id, CrawlFinishingPhase::checkingPages()));
    model->togglePause();
    model->adjust([](CrawlSettings& s) { s.concurrency = 2; });
    harness.settle();
    EXPECT_FALSE(called(harness, "pause"));
    EXPECT_FALSE(called(harness, "update"));
}

TEST_F(RunningCrawl, ACrawlThatEndedEarlyResumesAndACompletedOneSaysWhy)
{
    struct Case {
        CrawlState ended;
        bool resumes;
    };
    for (const auto& [ended, resumes] :
         {Case{CrawlState::stopped, true}, Case{CrawlState::failed, true}, Case{CrawlState::completed, false}}) {
        // togglePause() and resume() are two ways in and must give the same outcome for each end
        // state.
        for (const bool fromMenu : {false, true}) {
            SCOPED_TRACE(toString(ended) + (fromMenu ? " from the menu" : " from the hand-off card"));
            ModelHarness other;
            auto& m = other.build();
            m.setUrlInput(seed);
            m.start();
            other.settle();
            const std::string id = m.session()->id;
            other.runner->end(ended);
            other.settle();
            EXPECT_EQ(m.resumable(), resumes);
            m.setRoute(Route::Screen::overview);
            fromMenu ? m.togglePause() : m.resume();
            other.settle();
            // A completed crawl is turned away before the engine is asked, so no call is recorded.
            EXPECT_EQ(called(other, "resume"), resumes);
            if (resumes) {
                EXPECT_EQ(m.session()->id, id); // the same session continues
                EXPECT_EQ(m.session()->state, CrawlState::running);
                EXPECT_EQ(m.route(), Route(Route::Screen::live));
                EXPECT_EQ(m.error(), std::nullopt);
            } else {
                EXPECT_EQ(m.session()->state, ended);
                EXPECT_EQ(m.error(), "This crawl is complete: there is nothing left to resume. Crawl the site again "
                                     "for fresh results.");
            }
        }
    }
}

TEST_F(RunningCrawl, ResumingAnotherCrawlWhileOneRunsSaysWhy)
{
    // Stored rather than run, so the fixture's crawl stays the one in progress while another is
    // open.
    auto stopped = test::storedSession(harness.store(), "https://example.org/", CrawlState::stopped);
    model->open(stopped);
    harness.settle();
    EXPECT_EQ(model->route(), Route(Route::Screen::overview)); // where its banner offers the resume
    EXPECT_TRUE(model->resumable());
    model->resume();
    harness.settle();
    EXPECT_FALSE(called(harness, "resume"));
    EXPECT_EQ(model->error(), "Stop the crawl in progress before resuming another.");
    EXPECT_EQ(model->session()->state, CrawlState::stopped);
}

TEST_F(RunningCrawl, LiveChangesAreCappedNarratedAndHandedOn)
{
    struct Case {
        const char* name;
        std::function<void(CrawlSettings&)> change;
        std::optional<double> handedRate;
        std::vector<std::string> notes;
    };
    // The crawl starts at 5 requests a second, which the first case leaves alone. Asking for 25 is
    // cut to 10, and the note names the 10 that applies, not the 25.
    const Case cases[] = {
        {"connections only", [](CrawlSettings& s) { s.concurrency = 3; }, 5, {}},
        {"a faster rate than allowed",
         [](CrawlSettings& s) { s.requestsPerSecond = 25; },
         10,
         {"New limit: 10 a second. I\xE2\x80\x99ll find the best pace at or under it."}},
        {"rendering on",
         [](CrawlSettings& s) { s.renderJavaScript = true; },
         5,
         {"Rendering JavaScript from the next page on. Expect a much slower crawl."}},
        {"rate and rendering",
         [](CrawlSettings& s) {
             // Both changes arrive in one call and give two notes, with the one on rendering
             // listed first.
             s.requestsPerSecond = 2;
             s.renderJavaScript = true;
         },
         2,
         {"Rendering JavaScript from the next page on. Expect a much slower crawl.",
          "New limit: 2 a second. I\xE2\x80\x99ll find the best pace at or under it."}},
    };
    for (const auto& c : cases) {
        ModelHarness other;
        auto& m = other.build();
        m.setUrlInput(seed);
        m.start();
        other.settle();
        m.adjust(c.change);
        other.settle();
        std::vector<std::string> notes;
        for (const auto& note : m.notes())
            notes.push_back(note.text);
        EXPECT_EQ(notes, c.notes) << c.name;
        EXPECT_EQ(other.runner->lastSettings()->requestsPerSecond, c.handedRate) << c.name;
        // The open session has to hold the capped rate as well, so that model and engine agree.
        EXPECT_EQ(m.session()->settings.requestsPerSecond, c.handedRate) << c.name;
    }
}

TEST_F(RunningCrawl, AtTheCapAFasterRateSaysNothing)
{
    model->adjust([](CrawlSettings& s) { s.requestsPerSecond = 25; });
    // 25 was already cut to 10, and 40 is cut to 10 too. The effective rate does not change, so no
    // second note is added.
    model->adjust([](CrawlSettings& s) { s.requestsPerSecond = 40; });
    harness.settle();
    EXPECT_EQ(model->notes().size(), 1u);
}

TEST(CrawlControl, LocalSitesMayRunWithoutALimit)
{
    ModelHarness harness;
    auto& model = harness.build();
    model.setUrlInput("http://localhost:8080/");
    model.start();
    harness.settle();
    model.adjust([](CrawlSettings& s) { s.requestsPerSecond.reset(); });
    model.adjust([](CrawlSettings& s) { s.renderJavaScript = true; });
    model.adjust([](CrawlSettings& s) { s.renderJavaScript = false; });
    // Notes are listed newest first: index 0 belongs to the last change and index 2 to the first.
    // The count is asserted before indexing.
    ASSERT_EQ(model.notes().size(), 3u);
    EXPECT_EQ(model.notes()[0].text,
              "Rendering is off. I\xE2\x80\x99ll read each page\xE2\x80\x99s HTML as the server sends it.");
    EXPECT_EQ(model.notes()[2].text,
              "No limit on this local site. I\xE2\x80\x99ll go as fast as it answers comfortably.");
}

TEST(CrawlControl, AListCrawlOfAPublicSiteGetsItsRateCappedOnTheFirstChange)
{
    ModelHarness harness;
    auto& model = harness.build();
    auto settings = model.settings();
    settings.requestsPerSecond.reset();
    model.setSettings(settings);
    model.start("https://example.com/a");
    harness.settle();
    // Changing connections alone gives no note on a crawl that has a limit, so the single note
    // here comes from the cap: the list crawl began without a limit and is brought to 10.
    model.adjust([](CrawlSettings& s) { s.concurrency = 4; });
    harness.settle();
    ASSERT_EQ(model.notes().size(), 1u);
    EXPECT_EQ(model.notes()[0].text, "New limit: 10 a second. I\xE2\x80\x99ll find the best pace at or under it.");
}

TEST(CrawlControl, ResumingAnInterruptedCrawlCapsItAndShowsItLive)
{
    ModelHarness harness;
    auto& model = harness.build();
    auto interrupted = test::storedSession(harness.store(), "https://example.com/", CrawlState::interrupted);
    interrupted.settings.concurrency = 30;
    // Saved again so that the store and the copy passed to open() hold the same 30 connections,
    // which the resume then cuts to 16.
    harness.store().saveSession(interrupted);
    model.open(interrupted);
    harness.settle();
    model.setProblem(StartProblem{});
    const auto generation = model.liveGeneration();
    model.resume();
    harness.settle();
    EXPECT_EQ(harness.runner->lastSettings()->concurrency, 16);
    EXPECT_EQ(model.session()->state, CrawlState::running);
    EXPECT_EQ(model.route(), Route(Route::Screen::live));
    EXPECT_TRUE(model.problem().has_value());      // resuming keeps it
    EXPECT_EQ(model.liveGeneration(), generation); // and the live state
}

TEST_F(RunningCrawl, StopAndStartBeginsTheNewCrawlOnceTheOldOneHasEnded)
{
    const std::string old = model->session()->id;
    // Watches from here on, after the fixture's own start, so the count of two below is one change
    // to stopping and one back.
    test::FieldSpy spy(*model);
    model->setUrlInput("https://example.org/");
    model->stopAndStart(std::nullopt);
    // Still true because the old crawl's end has not been processed yet.
    EXPECT_TRUE(model->stopping());
    harness.settle();
    EXPECT_FALSE(model->stopping());
    EXPECT_EQ(spy.count(ModelField::stopping), 2);
    const auto calls = harness.runner->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "stop");
    EXPECT_EQ(calls.back(), "start");
    ASSERT_TRUE(model->session().has_value());
    EXPECT_NE(model->session()->id, old);
    // The old crawl's end did not land on the new one.
    EXPECT_EQ(model->session()->state, CrawlState::running);
    EXPECT_TRUE(harness.scene->live);
    // The old session is read from the store, since the model now holds the new one.
    EXPECT_EQ(harness.store().session(old)->state, CrawlState::stopped);
}

TEST_F(RunningCrawl, StopAndStartSaysSoWhenTheOldCrawlDoesNotStop)
{
    const std::string old = model->session()->id;
    // With the stop refused, the new start must not follow, so "stop" has to remain the last call
    // on record.
    harness.runner->failNext("stop", "The crawl could not be stopped.");
    model->setUrlInput("https://example.org/");
    model->stopAndStart(std::nullopt);
    harness.settle();
    EXPECT_FALSE(model->stopping());
    EXPECT_EQ(harness.runner->calls().back(), "stop");
    // The model's own sentence comes first and the engine's reason is appended to it.
    EXPECT_EQ(model->error(), std::optional<std::string>("The running crawl did not stop, so the new crawl was not "
                                                         "started. The crawl could not be stopped."));
    EXPECT_EQ(model->session()->id, old);
}

TEST_F(RunningCrawl, CrawlAgainCrawlsTheOpenSite)
{
    harness.runner->end(CrawlState::completed);
    harness.settle();
    // An empty field shows that the address comes from the open session and not from what was
    // typed.
    model->setUrlInput("");
    model->crawlAgain();
    harness.settle();
    EXPECT_EQ(model->urlInput(), seed);
    EXPECT_EQ(model->session()->state, CrawlState::running);
    // The repeat is a new session beside the completed one.
    EXPECT_EQ(model->sessions().size(), 2u);
}

} // namespace
} // namespace talvix

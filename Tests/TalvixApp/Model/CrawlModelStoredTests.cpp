/*
 * Drives a crawl model built by a test harness and checks what it publishes (session, route,
 * summary, selected rows) next to what the harness's store, runner, scene and desktop recorded.
 * Tests put rows in the store, call the model, then let harness.settle() finish the pending work
 * before reading results. Expectations placed before settle() check what the model changes within
 * the call itself. A StoreGate scope makes requests overlap, to show which of them wins. Rows
 * stored before build() are there for the start-up to reopen, while rows stored after it reach the
 * model through open().
 */
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/Support/FieldSpy.h"
#include "TalvixApp/Model/Support/ModelHarness.h"
#include "TalvixApp/Model/Support/StoreGate.h"

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace talvix {
namespace {

using test::ModelHarness;

// Category, explanation and fix are fixed, since the tests tell issues apart by type, severity and
// address. The type is also the string that selectIssue() takes.
SEOIssue issue(const std::string& type, Severity severity, const std::string& url)
{
    return SEOIssue(type, severity, "Content", url, "explanation", "", "fix");
}

// Sets nothing but the time, which is how the tests recognise a sample; the other fields keep
// their defaults.
void sample(CrawlStore& store, const std::string& session, double t)
{
    MetricSample s;
    s.t = t;
    store.saveSample(session, s);
}

// Runs the same stored crawl through five states. Paused is the one that opens without a report,
// as it can still go on; none of them, paused included, puts the scene in live mode.
TEST(OpeningCrawls, EachStateOpensOnItsScreen)
{
    struct Case {
        CrawlState state;
        Route route;
        bool report;
        bool live;
    };
    const Case cases[] = {{CrawlState::completed, Route::Screen::overview, true, false},
                          {CrawlState::interrupted, Route::Screen::live, true, false},
                          {CrawlState::paused, Route::Screen::live, false, false},
                          // Ended early: where the hand-off card offers to resume.
                          {CrawlState::stopped, Route::Screen::overview, true, false},
                          {CrawlState::failed, Route::Screen::live, true, false}};
    for (const auto& c : cases) {
        ModelHarness harness;
        // Has to be set before build(), which runs the start-up that reads it. The crawl is stored
        // after build(), so open() below is what brings it in.
        harness.preferences().set(PreferenceKeys::openLastCrawl, false);
        auto& model = harness.build();
        const auto stored = test::storedSession(harness.store(), "https://example.com/", c.state);
        test::storedPage(harness.store(), stored.id, "https://example.com/", "done", 200,
                         {issue("Missing title", Severity::warning, "https://example.com/")});
        // Two samples with different times show that the whole series is loaded and that latest()
        // is its end: size 2, t equal to 2.
        sample(harness.store(), stored.id, 1);
        sample(harness.store(), stored.id, 2);
        // Plants a problem so that the check for none further down proves that opening clears it.
        model.setProblem(StartProblem{});
        model.open(stored);
        // The address being opened is published at once, before any store work has finished, and
        // is gone again after settle().
        EXPECT_EQ(model.opening(), "https://example.com/");
        harness.settle();
        const auto name = toString(c.state);
        EXPECT_EQ(model.route(), c.route) << name;
        EXPECT_EQ(model.report().has_value(), c.report) << name;
        EXPECT_EQ(model.samples().size(), 2u) << name;
        EXPECT_EQ(model.latest()->t, 2) << name;
        EXPECT_EQ(model.summary().crawled, 1) << name;
        EXPECT_EQ(model.groups().size(), 1u) << name;
        // One entry means that the stored map was loaded exactly once for this opening.
        EXPECT_EQ(harness.scene->stored, std::vector<std::string>{stored.id}) << name;
        EXPECT_EQ(harness.scene->live, c.live) << name;
        EXPECT_EQ(model.problem(), std::nullopt) << name;
        EXPECT_EQ(model.opening(), std::nullopt) << name;
    }
}

// Opening the crawl that is already running changes the route and nothing else. An unchanged live
// generation and an empty list of stored maps show that its live state was not replaced by a load
// from the store.
TEST(OpeningCrawls, TheRunningCrawlIsOnlyShown)
{
    ModelHarness harness;
    auto& model = harness.build();
    model.setUrlInput("https://example.com/");
    model.start();
    harness.settle();
    // Leaves the live screen first; otherwise the route check below would pass even if open() did
    // nothing.
    model.setRoute(Route::Screen::pages);
    const auto generation = model.liveGeneration();
    // Passes a copy of the model's own session, so the model has to recognise the running crawl
    // from what is in it.
    model.open(*model.session());
    harness.settle();
    EXPECT_EQ(model.route(), Route(Route::Screen::live));
    EXPECT_EQ(model.liveGeneration(), generation);
    EXPECT_TRUE(harness.scene->stored.empty());
}

TEST(OpeningCrawls, TheNewerOfTwoOpeningsWins)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto first = test::storedSession(harness.store(), "https://first.example/", CrawlState::completed);
    const auto second = test::storedSession(harness.store(), "https://second.example/", CrawlState::completed);
    // The first crawl gets a page and the second none, so a summary of 0 crawled pages can't have
    // come from the first.
    test::storedPage(harness.store(), first.id, "https://first.example/", "done", 200);
    {
        // Both openings are asked for inside the gate's scope, so the second comes while the first
        // still waits for its data.
        test::StoreGate gate(harness.store());
        model.open(first);
        model.open(second);
    }
    harness.settle();
    EXPECT_EQ(model.session()->id, second.id);
    EXPECT_EQ(model.summary().crawled, 0); // not the first crawl's page
    // The overtaken opening must not reach the scene even briefly: a late first map would add a
    // second id here.
    EXPECT_EQ(harness.scene->stored, std::vector<std::string>{second.id});
    EXPECT_EQ(model.opening(), std::nullopt);
}

// A crawl runs while the user looks at a stored one: its events carry no crawl id, and must not
// reach the open crawl's map or figures.
TEST(OpeningCrawls, TheRunningCrawlStaysOutOfAnotherOpenCrawl)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto stored = test::storedSession(harness.store(), "https://stored.example/", CrawlState::completed);
    // From here the stored crawl is the open one while the other keeps running, which is the state
    // the rest of the test depends on.
    test::runBehind(harness, "https://running.example/", stored);
    // Forgets what the scene was sent so far, so that anything found in it later comes from the
    // two events below.
    harness.scene->applied.clear();
    const auto summary = model.summary();

    // One event of each kind that could leak: a fetched page would show in the map, the requests
    // and the code counts, a sample in the samples.
    FetchedPage page;
    page.url = "https://running.example/a";
    page.status = 200;
    harness.runner->send(CrawlEvent::fetchFinished(page));
    MetricSample tick;
    tick.t = 9;
    harness.runner->send(CrawlEvent::sample(tick));
    // Moves the clock on before checking that nothing arrived, so an update the model holds back
    // for a moment would have come through by then.
    harness.advance(0.25);
    harness.advance(1.5);
    EXPECT_TRUE(harness.scene->applied.empty());
    EXPECT_TRUE(model.requests().empty());
    EXPECT_TRUE(model.codeCounts().empty());
    EXPECT_TRUE(model.samples().empty());
    EXPECT_EQ(model.summary(), summary);
    EXPECT_EQ(harness.desktop->awakeHeld, 1); // the machine stays awake for the running crawl

    // The running crawl is ended through the runner, not the model. Its end still has to reach the
    // session list and release the hold on the machine, while the open crawl keeps its own id and
    // state.
    harness.runner->stop();
    harness.settle();
    EXPECT_EQ(model.session()->id, stored.id);
    EXPECT_EQ(model.session()->state, CrawlState::completed);
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
    const auto listed = std::find_if(model.sessions().begin(), model.sessions().end(),
                                     [](const CrawlSession& s) { return s.seed == "https://running.example/"; });
    // Fatal on purpose, as the next line dereferences the iterator.
    ASSERT_NE(listed, model.sessions().end());
    EXPECT_EQ(listed->state, CrawlState::stopped);
}

// Deletes a crawl that is not open, then the open one. The first leaves the session alone and
// shortens the list from 2 to 1; the second also clears session, report and route.
TEST(DeletingCrawls, DeletingTheOpenCrawlReturnsToANewCrawl)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto kept = test::storedSession(harness.store(), "https://kept.example/", CrawlState::completed);
    const auto doomed = test::storedSession(harness.store(), "https://doomed.example/", CrawlState::completed);
    model.open(kept);
    harness.settle();
    model.deleteSession(doomed);
    harness.settle();
    EXPECT_EQ(model.session()->id, kept.id); // another crawl: the open one stays
    EXPECT_EQ(model.sessions().size(), 1u);

    model.deleteSession(kept);
    harness.settle();
    EXPECT_EQ(model.session(), std::nullopt);
    EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
    EXPECT_EQ(harness.scene->afresh.back(), "");
    EXPECT_EQ(model.report(), std::nullopt);
    EXPECT_TRUE(model.sessions().empty());
    EXPECT_NE(model.databaseSize(), "—");
}

// A single deletion may take the running crawl, unlike the list and delete-all calls in the next
// test. The crawl is stopped, its row leaves the store, and no error is left behind by the crawl
// ending while it is deleted.
TEST(DeletingCrawls, DeletingTheRunningCrawlStopsItFirst)
{
    ModelHarness harness;
    auto& model = harness.build();
    model.setUrlInput("https://example.com/");
    model.start();
    harness.settle();
    // A copy, because model.session() is empty once the deletion is done and the id is still
    // needed to query the store.
    const auto running = *model.session();
    model.deleteSession(running);
    harness.settle();
    const auto calls = harness.runner->calls();
    EXPECT_EQ(calls.back(), "stop");
    EXPECT_EQ(harness.store().session(running.id), std::nullopt);
    EXPECT_EQ(model.session(), std::nullopt);
    EXPECT_EQ(model.error(), std::nullopt);
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
}

// Deleting several crawls skips the one in progress, even when it is named in the list, and a
// paused crawl counts as in progress.
TEST(DeletingCrawls, ListsAndAllKeepTheCrawlInProgress)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto a = test::storedSession(harness.store(), "https://a.example/", CrawlState::completed);
    const auto b = test::storedSession(harness.store(), "https://b.example/", CrawlState::completed);
    model.setUrlInput("https://running.example/");
    model.start();
    harness.settle();
    model.togglePause();
    harness.settle();
    ASSERT_EQ(model.session()->state, CrawlState::paused);
    const auto paused = *model.session();

    model.deleteSessions({a, paused});
    harness.settle();
    // Three crawls were listed; the request named two of them, but just the completed one went,
    // which leaves 2.
    EXPECT_EQ(model.sessions().size(), 2u);
    EXPECT_EQ(harness.store().session(a.id), std::nullopt);

    model.deleteAll();
    harness.settle();
    ASSERT_EQ(model.sessions().size(), 1u);
    EXPECT_EQ(model.sessions().front().id, paused.id);
    EXPECT_EQ(model.session()->id, paused.id);
    EXPECT_EQ(harness.store().session(b.id), std::nullopt);
}

TEST(DeletingCrawls, DeletingAProjectLeavesItsOpenCrawlFirst)
{
    ModelHarness harness;
    auto& model = harness.build();
    const auto open = test::storedSession(harness.store(), "https://www.example.com/", CrawlState::completed);
    const auto older = test::storedSession(harness.store(), "https://example.com/blog", CrawlState::completed);
    const auto other = test::storedSession(harness.store(), "https://other.example/", CrawlState::completed);
    model.saveProject(ProjectInfo("example.com"));
    harness.settle();
    model.open(open);
    harness.settle();
    model.deleteProject("example.com");
    // No settle() comes before this check: the open crawl is left within the call, so the screen
    // never shows a crawl whose rows are being removed.
    EXPECT_EQ(model.session(), std::nullopt); // before any store work
    EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
    harness.settle();
    EXPECT_EQ(model.projects().count("example.com"), 0u);
    ASSERT_EQ(model.sessions().size(), 1u);
    EXPECT_EQ(model.sessions().front().id, other.id);
}

// Opens a crawl of two pages for the selection tests. "Missing title" is on both pages and "Thin
// content" on the first alone, so the number of rows and the lit nodes tell which selection was
// applied.
class SelectedIssue : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = &harness.build();
        crawl = test::storedSession(harness.store(), "https://example.com/", CrawlState::completed);
        test::storedPage(harness.store(), crawl.id, "https://example.com/", "done", 200,
                         {issue("Missing title", Severity::critical, "https://example.com/"),
                          issue("Thin content", Severity::info, "https://example.com/")});
        test::storedPage(harness.store(), crawl.id, "https://example.com/b", "done", 200,
                         {issue("Missing title", Severity::critical, "https://example.com/b")});
        // Nodes 0 and 3 are not neighbours, so a highlight of {0, 3} proves that addresses were
        // looked up on the map and not numbered by row.
        harness.scene->place("https://example.com/", 0);
        harness.scene->place("https://example.com/b", 3);
        model->open(crawl);
        harness.settle();
    }
    ModelHarness harness;
    // Not owned: it points at the model inside harness and is set anew in SetUp() for each test.
    CrawlModel* model = nullptr;
    CrawlSession crawl;
};

// The rows of the first selection are still being read when the second is made. Had the first won,
// there would be 2 rows and nodes {0, 3} instead of 1 row and {0}.
TEST_F(SelectedIssue, TheLaterSelectionWins)
{
    {
        test::StoreGate gate(harness.store());
        model->selectIssue("Missing title");
        EXPECT_TRUE(model->issuePagesLoading());
        model->selectIssue("Thin content");
    }
    harness.settle();
    ASSERT_EQ(model->selectedIssuePages().size(), 1u);
    EXPECT_EQ(model->selectedIssuePages()[0].type, "Thin content");
    EXPECT_FALSE(model->issuePagesLoading());
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{0}));
    EXPECT_EQ(harness.scene->highlightColor, MapTone::of(Severity::info));
}

TEST_F(SelectedIssue, SelectingNothingClearsTheHighlight)
{
    model->selectIssue("Missing title");
    harness.settle();
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{0, 3}));
    EXPECT_EQ(harness.scene->highlightColor, MapTone::of(Severity::critical));
    // Read after the first selection has settled, so the difference of 1 counts the clearing
    // alone.
    const auto revision = model->mapRevision();
    // Clearing needs nothing from the store, so the checks follow without settle().
    model->selectIssue(std::nullopt);
    EXPECT_TRUE(model->selectedIssuePages().empty());
    EXPECT_EQ(harness.scene->highlight, std::nullopt);
    EXPECT_EQ(harness.scene->highlightColor, std::nullopt);
    EXPECT_EQ(model->mapRevision(), revision + 1);
}

// Nothing selected, nothing loads: a read still under way for the selection before is dropped
// when it comes back, and nothing waits for it.
TEST_F(SelectedIssue, SelectingNothingWhileARowsReadIsUnderWayEndsTheLoading)
{
    {
        test::StoreGate gate(harness.store());
        model->selectIssue("Missing title");
        EXPECT_TRUE(model->issuePagesLoading());
        model->selectIssue(std::nullopt);
        // Checked while the read is still held back: the loading flag ends with the selection, not
        // with the read's return.
        EXPECT_FALSE(model->issuePagesLoading());
    }
    harness.settle();
    EXPECT_FALSE(model->issuePagesLoading());
    EXPECT_TRUE(model->selectedIssuePages().empty());
    EXPECT_EQ(harness.scene->highlight, std::nullopt);
}

// The list shows at most 500 rows; the map lights every page with the issue.
TEST_F(SelectedIssue, AtMostFiveHundredRowsAreShownAndEveryPageIsLit)
{
    std::vector<SEOIssue> many;
    // Addresses run from p0 to p599. Compared as text, p99 sorts after p599, so it falls outside
    // the first 500 rows and shows whether the map is limited along with the list.
    for (int i = 0; i < 600; ++i)
        many.push_back(issue("Slow page", Severity::warning, "https://example.com/p" + std::to_string(i)));
    for (const auto& row : many)
        harness.store().insertIssue(crawl.id, row);
    harness.scene->place("https://example.com/p0", 10);
    harness.scene->place("https://example.com/p99", 11);  // the last of them in address order
    harness.scene->place("https://example.com/p999", 12); // on the map, without the issue
    model->selectIssue("Slow page");
    harness.settle();
    EXPECT_EQ(model->selectedIssuePages().size(), 500u);
    EXPECT_EQ(harness.scene->highlight, (std::vector<int>{10, 11}));
    EXPECT_EQ(harness.scene->highlightColor, MapTone::of(Severity::warning));
}

// The crawls are stored before build(), the newest last, and the results are read straight after
// it with no settle(), so build() has to return with the start-up finished.
TEST(StartUp, TheLastCrawlIsReopenedUnlessSwitchedOff)
{
    for (const bool switchedOff : {false, true}) {
        ModelHarness harness;
        test::storedSession(harness.store(), "https://older.example/", CrawlState::completed);
        const auto newest = test::storedSession(harness.store(), "https://newest.example/", CrawlState::completed);
        if (switchedOff) harness.preferences().set(PreferenceKeys::openLastCrawl, false);
        auto& model = harness.build();
        if (switchedOff) {
            EXPECT_EQ(model.session(), std::nullopt);
            EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
        } else {
            EXPECT_EQ(model.session()->id, newest.id);
            EXPECT_EQ(model.route(), Route(Route::Screen::overview));
        }
    }
}

TEST(StartUp, NothingStoredOpensNothing)
{
    ModelHarness harness;
    auto& model = harness.build();
    EXPECT_EQ(model.session(), std::nullopt);
    EXPECT_EQ(model.route(), Route(Route::Screen::newCrawl));
    // The intake still runs.
    harness.runner->send(CrawlEvent::stateChanged(CrawlState::running));
    harness.settle();
    EXPECT_EQ(harness.desktop->awakeHeld, 1);
}

// A start() made before the start-up has run must wait for it, and the crawl asked for takes the
// place of the older one that would otherwise be reopened.
TEST(StartUp, ACrawlAskedForMeanwhileStartsOnceItIsDone)
{
    ModelHarness harness;
    test::storedSession(harness.store(), "https://older.example/", CrawlState::completed);
    // Uses construct() where the other tests use build(), so the start-up is still to come when
    // start() is called.
    auto& model = harness.construct();
    model.setUrlInput("https://new.example/");
    model.start();
    // Long enough for an engine call sent off at once to be made before the start-up even begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    harness.settle();

    // Fatal on purpose, since the checks below dereference the session.
    ASSERT_TRUE(model.session().has_value());
    EXPECT_EQ(model.session()->seed, "https://new.example/");
    EXPECT_EQ(model.route(), Route(Route::Screen::live));
    // The store's repair left it running, the map heard its first page, and no stored map came
    // in over it.
    EXPECT_EQ(harness.store().session(model.session()->id)->state, CrawlState::running);
    EXPECT_EQ(harness.scene->graph().node("https://new.example/"), std::optional<int>(0));
    EXPECT_EQ(harness.scene->stored, std::vector<std::string>{});
}

} // namespace
} // namespace talvix

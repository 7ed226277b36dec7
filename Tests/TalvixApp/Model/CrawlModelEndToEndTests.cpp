// The model over the real store and the real engine, crawling the loopback fixture site.
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "Support/CrawlFixtureSite.h"
#include "Support/LoopbackCrawlSettings.h"

#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Screens/History/ScanChoice.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace talvix {
namespace {

using namespace std::chrono_literals;
using test::CrawlFixtureSite;
using test::ModelHarness;

// A small site: a home page, three pages, one of them without a title.
void smallSite(CrawlFixtureSite& site)
{
    site.robots("User-agent: *\nAllow: /\n");
    site.html("/", CrawlFixtureSite::page("Home", {"/a", "/b", "/c"}));
    site.html("/a", CrawlFixtureSite::page("Page A", {"/"}));
    site.html("/b", CrawlFixtureSite::page("Page B", {"/a"}));
    site.html("/c", "<html><head></head><body><p>No title here.</p></body></html>");
}

// A site slow enough to be caught running: forty pages, each answering after a pause.
void slowSite(CrawlFixtureSite& site)
{
    site.robots("User-agent: *\nAllow: /\n");
    std::vector<std::string> links;
    for (int i = 0; i < 40; ++i)
        links.push_back("/p" + std::to_string(i));
    site.html("/", CrawlFixtureSite::page("Home", links));
    for (const auto& link : links) {
        CrawlFixtureSite::Answer answer;
        answer.body = CrawlFixtureSite::page("Slow " + link);
        answer.delay = 400ms;
        site.answer(link, answer);
    }
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.realEngine = true;
        const auto settings = test::loopbackCrawlSettings();
        SavedSettings::save(harness.preferences(), settings);
    }
    void TearDown() override
    {
        if (harness.model().engine()) harness.model().stop();
        harness.settle();
    }

    void crawl(const std::string& address)
    {
        model().setUrlInput(address);
        model().start();
        harness.settle();
    }
    CrawlModel& model() { return harness.model(); }
    bool stateIs(CrawlState state) { return model().session() && model().session()->state == state; }

    // Serves `site` with `pages` linked pages answering after `delay`, and crawls the small site on
    // `other` to its end first: a stored crawl to leave a running one for. Answers that crawl.
    CrawlSession crawlAnotherSiteFirst(int pages, std::chrono::milliseconds delay)
    {
        smallSite(other);
        site.robots("User-agent: *\nAllow: /\n");
        site.linkedPages(pages, delay);
        other.start();
        site.start();
        harness.build();
        crawl(other.url("/"));
        if (!harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }))
            ADD_FAILURE() << "the other site's crawl did not end";
        harness.settle();
        return model().session().value_or(CrawlSession());
    }

    // The model's counts of the running crawl `id` are of one read of the store, and its request
    // log's lines of that read too: in the store's log read now, they are the newest fetches once
    // those saved since that read are passed over, each listed once. Two connections may save a
    // fetch a place or two from where it ended.
    void expectListedAsCounted(const std::string& id, const std::string& when)
    {
        SCOPED_TRACE(when);
        constexpr std::size_t slack = 4;
        std::int64_t counted = 0;
        for (const auto& [status, count] : model().codeCounts())
            counted += count;
        const FetchLog now = harness.store().fetchLog(id, 100000);
        std::int64_t answered = 0;
        for (const auto& [status, count] : now.statusCounts)
            answered += count;
        ASSERT_GE(answered, counted);
        const auto since = static_cast<std::size_t>(answered - counted);
        std::map<std::string, std::size_t> places;
        for (std::size_t place = 0; place < now.newest.size(); ++place)
            places.emplace(now.newest[place].page.url, place);
        std::set<std::string> once;
        for (const auto& line : model().requests()) {
            const std::string& url = line.page.url;
            EXPECT_TRUE(once.insert(url).second) << url << " listed twice";
            const auto found = places.find(url);
            ASSERT_NE(found, places.end()) << url;
            EXPECT_LE(found->second, since + logLength + slack) << url << " is not among the newest fetches counted";
            EXPECT_GE(found->second + slack, since) << url << " was saved after the counts beside it";
        }
        EXPECT_EQ(model().requests().size(), std::min(logLength, static_cast<std::size_t>(counted)));
    }

    // Runs the crawl until a read of the store brings the model counts other than those it holds.
    bool awaitNewerCounts()
    {
        const auto held = model().codeCounts();
        return harness.runUntil([&] { return model().codeCounts() != held; });
    }

    // The lines the request log keeps.
    static constexpr std::size_t logLength = 80;

    // The sites go after the model, whose engine holds connections to them open.
    CrawlFixtureSite site;
    CrawlFixtureSite other;
    ModelHarness harness;
};

TEST_F(EndToEnd, ACrawlRunsLiveAndEndsWithItsFigures)
{
    smallSite(site);
    site.start();
    harness.build();
    crawl(site.url("/"));
    ASSERT_TRUE(model().session().has_value());
    EXPECT_EQ(model().route(), Route(Route::Screen::live));
    EXPECT_EQ(harness.desktop->awakeHeld, 1);

    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }));
    EXPECT_EQ(model().summary().crawled, 4);
    EXPECT_EQ(model().codeCounts().at(200), 4);
    // The request log takes its lines on the pump's next beat, which may come after the end.
    EXPECT_TRUE(harness.runUntil([&] { return model().requests().size() >= 4u; }));
    ASSERT_TRUE(model().report().has_value());
    EXPECT_EQ(model().report()->htmlPages, 4);
    EXPECT_FALSE(model().groups().empty());
    ASSERT_FALSE(model().notes().empty());
    EXPECT_EQ(model().notes().front().text.rfind("Done: 4 URLs checked in ", 0), 0u);
    EXPECT_EQ(model().problem(), std::nullopt);
    EXPECT_EQ(model().route(), Route(Route::Screen::live));
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
    ASSERT_EQ(harness.desktop->notifications.size(), 1u);
    EXPECT_EQ(harness.desktop->notifications[0].first, "Crawl complete");
    EXPECT_EQ(model().sessions().size(), 1u);
    EXPECT_EQ(model().sessions().front().state, CrawlState::completed);
    // The map heard the crawl from its first event.
    EXPECT_EQ(harness.scene->afresh, std::vector<std::string>{site.url("/")});
    EXPECT_TRUE(harness.scene->applied.front().as<CrawlEvent::StateChanged>());
    EXPECT_FALSE(harness.scene->live);

    // Opened again later: its overview, and the pages of one issue type.
    model().setRoute(Route::Screen::newCrawl);
    model().open(model().sessions().front());
    harness.settle();
    EXPECT_EQ(model().route(), Route(Route::Screen::overview));
    const std::string type = model().groups().front().type;
    model().selectIssue(type);
    harness.settle();
    ASSERT_FALSE(model().selectedIssuePages().empty());
    EXPECT_EQ(model().selectedIssuePages().front().type, type);
}

TEST_F(EndToEnd, TheLogIsFoldedIntoTheDatabaseOnceACrawlHasEnded)
{
    smallSite(site);
    site.start();
    harness.build();
    ASSERT_TRUE(model().databaseURL().has_value());
    const std::filesystem::path log = *model().databaseURL() + "-wal";
    for (int crawlNumber = 0; crawlNumber < 2; ++crawlNumber) {
        crawl(site.url("/"));
        ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }));
        harness.settle();
        EXPECT_EQ(std::filesystem::file_size(log), 0u) << crawlNumber;
    }
    EXPECT_EQ(model().sessions().size(), 2u);
}

TEST_F(EndToEnd, PauseResumeStopAndCrawlAgain)
{
    slowSite(site);
    site.start();
    harness.build();
    crawl(site.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return !model().requests().empty(); }));

    model().togglePause();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::paused); }));
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
    model().togglePause();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::running); }));
    EXPECT_EQ(harness.desktop->awakeHeld, 1);

    model().stop();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::stopped); }));
    harness.settle();
    EXPECT_TRUE(model().report().has_value());
    EXPECT_EQ(harness.desktop->awakeHeld, 0);
    EXPECT_TRUE(harness.desktop->notifications.empty());
    const std::string first = model().session()->id;

    model().crawlAgain();
    harness.settle();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::running); }));
    EXPECT_NE(model().session()->id, first);
    EXPECT_EQ(model().sessions().size(), 2u);
}

TEST_F(EndToEnd, AStoppedCrawlResumesWhereItStopped)
{
    site.robots("User-agent: *\nAllow: /\n");
    site.linkedPages(12, 150ms);
    site.start();
    harness.build();
    crawl(site.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return !model().requests().empty(); }));
    model().stop();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::stopped); }));
    harness.settle();
    const std::string id = model().session()->id;
    const auto done = harness.store().rows("SELECT url FROM pages WHERE session=? AND state='done'", {id});
    ASSERT_FALSE(done.empty());
    ASSERT_LT(done.size(), 13u);

    model().resume();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }, 60));
    EXPECT_EQ(model().session()->id, id);
    EXPECT_EQ(model().error(), std::nullopt);
    EXPECT_EQ(harness.store().summary(id).crawled, 13);
    // No page already done was fetched again (one cut off by the stop is fetched once more).
    for (const auto& row : done) {
        const std::string path = row[0].substr(site.url("/").size() - 1);
        EXPECT_EQ(site.count(path), 1) << path;
    }
}

// The sidebar opens a project's newest crawl as the list of stored crawls holds it: after a stop
// and a resume, that row still says stopped while the engine runs the crawl.
TEST_F(EndToEnd, AResumedCrawlLeftAndOpenedAgainShowsLiveWithFiguresThatAgree)
{
    const std::string otherID = crawlAnotherSiteFirst(40, 150ms).id;

    crawl(site.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return model().requests().size() >= 3u; }));
    model().stop();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::stopped); }));
    harness.settle();
    model().resume();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::running); }));
    harness.settle();
    const std::string id = model().session()->id;
    const auto row = [&](const std::string& wanted) {
        const auto& list = model().sessions();
        const auto found =
            std::find_if(list.begin(), list.end(), [&](const CrawlSession& s) { return s.id == wanted; });
        EXPECT_NE(found, list.end());
        return found == list.end() ? CrawlSession() : *found;
    };
    EXPECT_EQ(row(id).state, CrawlState::running) << "the list of stored crawls follows the resume";

    model().open(row(otherID));
    harness.settle();
    ASSERT_EQ(model().route(), Route(Route::Screen::overview));
    // A few pages more while the other crawl is shown.
    const std::int64_t crawledBefore = harness.store().claimedPageCount(id);
    ASSERT_TRUE(harness.runUntil([&] { return harness.store().claimedPageCount(id) >= crawledBefore + 2; }));

    model().open(row(id));
    harness.settle();
    EXPECT_EQ(model().route(), Route(Route::Screen::live));
    ASSERT_TRUE(model().session());
    EXPECT_EQ(model().session()->id, id);
    EXPECT_EQ(model().session()->state, CrawlState::running);
    EXPECT_TRUE(model().active());
    EXPECT_FALSE(model().report()) << "a running crawl has no report to contradict its live figures";
    // The request log and its status counts are the crawl's, not only those fetched since.
    ASSERT_TRUE(harness.runUntil([&] { return model().latest() && !model().requests().empty(); }));
    std::int64_t answered = 0;
    for (const auto& [code, count] : model().codeCounts())
        answered += count;
    EXPECT_GE(answered, crawledBefore);
    EXPECT_GE(static_cast<std::int64_t>(model().requests().size()), std::min<std::int64_t>(crawledBefore, 80));
    // The counts agree with the store while the crawl runs, as the return read them and at the next
    // read: its end reads them again from there.
    ASSERT_TRUE(stateIs(CrawlState::running));
    expectListedAsCounted(id, "after the return");
    ASSERT_TRUE(awaitNewerCounts());
    ASSERT_TRUE(stateIs(CrawlState::running));
    expectListedAsCounted(id, "at the next read");
    EXPECT_EQ(model().codeCounts().size(), 1u);

    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }, 60));
}

// Returning to a running crawl reads its request log back while the crawl goes on saving pages;
// the engine's events for those pages wait meanwhile. Each fetch is counted and listed once: the
// lines shown are the newest the store holds at the moment of the counts beside them. Compared
// while the crawl runs on, since its end reads every count again from the store.
TEST_F(EndToEnd, ReturningToARunningCrawlCountsEachFetchOnce)
{
    const CrawlSession shown = crawlAnotherSiteFirst(600, 3ms);

    crawl(site.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return model().requests().size() >= 3u; }));
    const CrawlSession running = *model().session();
    model().open(shown);
    harness.settle();

    // Far more pages are saved while the crawl is read back than its request log holds.
    CrawlStore& store = harness.store();
    const auto saved = [&] { return store.summary(running.id).crawled; };
    std::int64_t savedMeanwhile = 0;
    harness.scene->whilePreparing = [&] {
        const auto from = saved();
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (saved() < from + 150 && store.queuedPageCount(running.id) > 0 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        savedMeanwhile = saved() - from;
    };
    model().open(running);
    harness.settle();
    harness.scene->whilePreparing = nullptr;
    ASSERT_GT(savedMeanwhile, static_cast<std::int64_t>(logLength));

    ASSERT_TRUE(stateIs(CrawlState::running));
    expectListedAsCounted(running.id, "at the return");
    // And at the next reads of the store, for as long as the crawl runs.
    for (int refresh = 1; refresh <= 3; ++refresh) {
        if (!awaitNewerCounts() || !stateIs(CrawlState::running) || model().finishing()) break;
        expectListedAsCounted(running.id, "refresh " + std::to_string(refresh));
    }

    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }, 60));
    EXPECT_EQ(store.fetchLog(running.id, 0).html, 601);
}

// Three pages, each with a style sheet, a script and two images of its own.
void pagesWithFiles(CrawlFixtureSite& site)
{
    site.robots("User-agent: *\nAllow: /\n");
    for (const std::string page : {"/one", "/two", "/three"}) {
        site.html(page, CrawlFixtureSite::page("Page " + page, {},
                                               "<link rel=\"stylesheet\" href=\"" + page + ".css\"><script src=\"" +
                                                   page + ".js\"></script><img src=\"" + page + "-a.png\"><img src=\"" +
                                                   page + "-b.png\">"));
        site.text(page + ".css", "body{}", "text/css");
        site.text(page + ".js", "var x;", "text/javascript");
        site.text(page + "-a.png", "png", "image/png");
        site.text(page + "-b.png", "png", "image/png");
    }
}

TEST_F(EndToEnd, FilesAreNoPagesAndEveryScreenCountsTheSame)
{
    pagesWithFiles(site);
    site.start();
    harness.build();
    model().start(site.url("/one") + "\n" + site.url("/two") + "\n" + site.url("/three"));
    harness.settle();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }));
    EXPECT_TRUE(harness.runUntil([&] { return model().filesFetched() == 12; }));
    ASSERT_TRUE(model().latest().has_value());
    EXPECT_EQ(model().latest()->crawled, 3);
    EXPECT_EQ(model().latest()->discovered, 3);
    EXPECT_EQ(model().pagesCrawled(), 3);
    EXPECT_EQ(model().issueCount(), model().summary().critical + model().summary().warnings);
    // The closing note (a note on the last samples may come after it).
    const auto& notes = model().notes();
    const auto done = std::find_if(notes.begin(), notes.end(),
                                   [](const SpiderNote& note) { return note.text.rfind("Done: ", 0) == 0; });
    ASSERT_NE(done, notes.end());
    EXPECT_EQ(done->text.rfind("Done: 3 URLs checked in ", 0), 0u) << done->text;
}

TEST_F(EndToEnd, APausedCrawlsFiguresFollowThePagesItHadInHand)
{
    slowSite(site);
    site.start();
    harness.build();
    crawl(site.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return model().latest() && model().latest()->crawled >= 2; }));
    model().togglePause();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::paused); }));
    const std::string id = model().session()->id;
    // The fetches in hand at the pause finish; the figures the screens show catch up with them.
    EXPECT_TRUE(harness.runUntil([&] {
        return model().latest() && model().latest()->inFlight == 0 &&
               model().pagesCrawled() == harness.store().claimedPageCount(id);
    }));
    EXPECT_EQ(model().pagesCrawled(), harness.store().summary(id).crawled);
}

// Rendering turned on from the live screen part way: the open crawl says at once that it is partly
// rendered, and so does the crawl as stored, once it has ended and when it is opened again.
TEST_F(EndToEnd, RenderingSwitchedPartWayLeavesAPartlyRenderedCrawl)
{
    slowSite(site);
    site.start();
    harness.build();
    crawl(site.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return model().latest() && model().latest()->crawled >= 2; }));
    EXPECT_FALSE(model().session()->partlyRendered());
    model().adjust([](CrawlSettings& settings) { settings.renderJavaScript = true; });
    ASSERT_TRUE(harness.runUntil([&] { return model().session()->partlyRendered(); }));
    ASSERT_EQ(model().session()->renderingChanges.size(), 1u);
    EXPECT_TRUE(model().session()->renderingChanges[0].renderJavaScript);
    EXPECT_GE(model().session()->renderingChanges[0].afterPages, 2);
    const auto changes = model().session()->renderingChanges;

    model().stop();
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::stopped); }));
    harness.settle();
    EXPECT_EQ(model().session()->renderingChanges, changes);
    EXPECT_EQ(harness.store().session(model().session()->id)->renderingChanges, changes);
    model().open(model().sessions().front());
    harness.settle();
    EXPECT_EQ(model().session()->renderingChanges, changes);
    EXPECT_TRUE(model().session()->settings.renderJavaScript);
}

TEST_F(EndToEnd, StopAndStartReplacesTheRunningCrawl)
{
    auto& slow = site;
    auto& small = other;
    slowSite(slow);
    smallSite(small);
    slow.start();
    small.start();
    harness.build();
    crawl(slow.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return !model().requests().empty(); }));
    const std::string old = model().session()->id;

    model().setUrlInput(small.url("/"));
    model().stopAndStart(std::nullopt);
    ASSERT_TRUE(harness.runUntil([&] { return model().session() && model().session()->id != old; }));
    EXPECT_EQ(model().error(), std::nullopt);
    EXPECT_FALSE(model().stopping());
    ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }));
    EXPECT_EQ(model().summary().crawled, 4);
    EXPECT_EQ(harness.store().session(old)->state, CrawlState::stopped);
}

TEST_F(EndToEnd, DeletingTheRunningCrawlStopsItAndProjectsGoWithTheirCrawls)
{
    slowSite(site);
    site.start();
    harness.build();
    crawl(site.url("/"));
    ASSERT_TRUE(harness.runUntil([&] { return !model().requests().empty(); }));
    model().deleteSession(*model().session());
    ASSERT_TRUE(harness.runUntil([&] { return model().sessions().empty(); }));
    EXPECT_EQ(model().session(), std::nullopt);
    EXPECT_EQ(model().route(), Route(Route::Screen::newCrawl));
    EXPECT_EQ(model().error(), std::nullopt);
    EXPECT_EQ(harness.desktop->awakeHeld, 0);

    crawl(site.url("/"));
    const std::string key = ProjectInfo::key(model().session()->seed);
    ProjectInfo info(key);
    info.clientName = "Loopback Ltd";
    model().saveProject(info);
    harness.settle();
    EXPECT_EQ(model().projects().at(key).clientName, "Loopback Ltd");
    model().deleteProject(key);
    ASSERT_TRUE(harness.runUntil([&] { return model().sessions().empty(); }));
    EXPECT_EQ(model().projects().count(key), 0u);
    EXPECT_EQ(model().session(), std::nullopt);
}

TEST_F(EndToEnd, ACrawlThatReachesNothingFailsAndSaysWhy)
{
    test::FixtureServer closed;
    closed.start();
    const std::string unreachable = closed.url("/");
    closed.stop();

    auto& forbidden = site;
    forbidden.robots("User-agent: *\nDisallow: /\n");
    forbidden.html("/", CrawlFixtureSite::page("Home"));
    forbidden.start();

    auto& failing = other;
    failing.robots("User-agent: *\nAllow: /\n");
    failing.html("/", CrawlFixtureSite::page("Down for maintenance"), 503);
    failing.start();

    harness.build();
    struct Case {
        std::string address;
        StartProblem::Kind kind;
        // The start of the reason the crawl keeps.
        std::string failure;
    };
    for (const auto& c : {Case{unreachable, StartProblem::Kind::unreachable, ""},
                          Case{failing.url("/"), StartProblem::Kind::errorsOnly, "HTTP 503"},
                          Case{forbidden.url("/"), StartProblem::Kind::robotsBlocked, "robots.txt: "}}) {
        SCOPED_TRACE(c.address);
        crawl(c.address);
        ASSERT_TRUE(harness.runUntil([&] { return model().problem().has_value(); }));
        EXPECT_EQ(model().problem()->kind, c.kind);
        // The port is part of the site's name: 127.0.0.1 answers on several.
        EXPECT_EQ(model().problem()->host, siteNameOrText(c.address));
        EXPECT_NE(model().problem()->host.find(':'), std::string::npos);
        EXPECT_EQ(model().route(), Route(Route::Screen::newCrawl));
        EXPECT_EQ(model().urlInput(), c.address);
        harness.settle();
        if (c.kind == StartProblem::Kind::unreachable) {
            // Nothing answered: no crawl is kept, so no project stands with an empty scan.
            EXPECT_FALSE(model().session());
            EXPECT_NE(model().problem()->detail.find("refused the connection"), std::string::npos)
                << model().problem()->detail;
            EXPECT_TRUE(std::none_of(model().sessions().begin(), model().sessions().end(),
                                     [&](const CrawlSession& s) { return s.seed == c.address; }));
            continue;
        }
        // Stored as failed with the reason the screen gave, not as a complete crawl of nothing.
        const auto stored = harness.store().session(model().session()->id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->state, CrawlState::failed);
        ASSERT_TRUE(stored->failure);
        EXPECT_EQ(*stored->failure, model().problem()->detail);
        EXPECT_FALSE(stored->failure->empty());
        EXPECT_EQ(stored->failure->rfind(c.failure, 0), 0u) << *stored->failure;
        EXPECT_TRUE(stored->reachedNothing());
        EXPECT_EQ(model().session()->state, CrawlState::failed);
        EXPECT_EQ(model().sessions().front().state, CrawlState::failed);
    }
    EXPECT_TRUE(harness.desktop->notifications.empty()) << "no crawl completed";
}

TEST_F(EndToEnd, TwoSitesOnTwoPortsOfOneHostAreTwoProjectsWithAHistoryEach)
{
    smallSite(site);
    smallSite(other);
    site.start();
    other.start();
    harness.build();
    const auto crawlToTheEnd = [&](const std::string& address) {
        crawl(address);
        ASSERT_TRUE(harness.runUntil([&] { return stateIs(CrawlState::completed) && !model().finishing(); }));
        harness.settle();
    };
    crawlToTheEnd(site.url("/"));
    crawlToTheEnd(other.url("/"));
    crawlToTheEnd(site.url("/"));

    const std::string first = ProjectInfo::key(site.url("/"));
    const std::string second = ProjectInfo::key(other.url("/"));
    EXPECT_EQ(first, "127.0.0.1:" + std::to_string(site.server().port()));
    EXPECT_EQ(second, "127.0.0.1:" + std::to_string(other.server().port()));
    std::map<std::string, int> projects;
    for (const auto& session : model().sessions())
        ++projects[ProjectInfo::key(session.seed)];
    EXPECT_EQ(projects, (std::map<std::string, int>{{first, 2}, {second, 1}}));
    // Each site's history holds its own crawls only.
    EXPECT_EQ(ScanChoice::scans(model().session(), model().sessions()).size(), 2u);
    const auto otherCrawl = std::find_if(model().sessions().begin(), model().sessions().end(),
                                         [&](const CrawlSession& s) { return ProjectInfo::key(s.seed) == second; });
    ASSERT_NE(otherCrawl, model().sessions().end());
    EXPECT_EQ(ScanChoice::scans(*otherCrawl, model().sessions()).size(), 1u);
    EXPECT_TRUE(ScanChoice::candidates(*otherCrawl, model().sessions()).empty()) << "nothing to compare it with";
    // Deleting one project leaves the other's crawls.
    model().deleteProject(second);
    ASSERT_TRUE(harness.runUntil([&] { return model().sessions().size() == 2u; }));
    for (const auto& session : model().sessions())
        EXPECT_EQ(ProjectInfo::key(session.seed), first);
}

} // namespace
} // namespace talvix

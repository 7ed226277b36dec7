/*
 * Deletes and compares crawls that are written straight to the model's store, and checks that the
 * model's list follows what is really stored. A trigger in the database makes one chosen delete
 * fail, which shows how far a batch got and what stays open. Further tests cover when freed space
 * is given back and how comparing the two latest scans opens the newer one and leaves the older
 * one's id to be taken once. Work started on the model is settled before its results are compared.
 */
#include "TalvixApp/Model/Support/ModelHarness.h"

#include "TalvixCore/Screens/History/ScanChoice.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace talvix {
namespace {

using test::ModelHarness;

// Sorted, so that two lists compare equal when they hold the same crawls in whatever order.
std::vector<std::string> ids(const std::vector<CrawlSession>& sessions)
{
    std::vector<std::string> out;
    for (const auto& session : sessions)
        out.push_back(session.id);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> storedIDs(CrawlStore& store)
{
    return ids(store.sessions());
}

// Makes the store refuse to delete the crawl `id`, as a failing disk would.
void refuseToDelete(CrawlStore& store, const std::string& id)
{
    // RAISE(ABORT) undoes the delete and makes its text the error message, which the tests expect
    // in error(). The WHEN clause spares the other crawls.
    store.run("CREATE TRIGGER refuse_delete BEFORE DELETE ON sessions WHEN old.id='" + id +
              "' BEGIN SELECT RAISE(ABORT,'disk I/O error'); END");
}

// Stores a completed crawl with one page and moves its start back: 3 days are 3 * 86,400 = 259,200
// seconds. A smaller number therefore makes a newer crawl.
CrawlSession crawlOf(CrawlStore& store, const std::string& seed, double startedDaysAgo)
{
    auto session = test::storedSession(store, seed, CrawlState::completed);
    session.started = Date::now().addingSeconds(-startedDaysAgo * 86'400);
    store.saveSession(session);
    test::storedPage(store, session.id, seed, "done", 200);
    return session;
}

TEST(DeletingCrawlBatches, AFailureMidwayLeavesExactlyTheStoredCrawlsListed)
{
    ModelHarness harness;
    auto& model = harness.build();
    auto& store = *model.store();
    const auto a = crawlOf(store, "https://a.example/", 3);
    const auto b = crawlOf(store, "https://b.example/", 2);
    const auto c = crawlOf(store, "https://c.example/", 1);
    const auto open = crawlOf(store, "https://open.example/", 0);
    model.open(a);
    harness.settle();
    // Leaves `b` open, the very crawl whose delete is going to fail.
    model.open(b);
    harness.settle();
    refuseToDelete(store, b.id);
    // The dash stands until the size is read, so its absence after the batch shows that the size
    // was read despite the failure.
    ASSERT_EQ(model.databaseSize(), "—");

    model.deleteSessions({a, b, c});
    harness.settle();
    // The batch ends at the failure: `a` went, `b` failed, `c` was not tried.
    EXPECT_EQ(storedIDs(store), ids({b, c, open}));
    EXPECT_EQ(ids(model.sessions()), storedIDs(store));
    EXPECT_EQ(model.error(), "disk I/O error");
    EXPECT_NE(model.databaseSize(), "—");
    // The open crawl is closed only when its own delete went through.
    ASSERT_TRUE(model.session());
    EXPECT_EQ(model.session()->id, b.id);
}

TEST(DeletingCrawlBatches, AProjectsCrawlsGoneBeforeAFailureLeaveTheList)
{
    ModelHarness harness;
    auto& model = harness.build();
    auto& store = *model.store();
    const auto first = crawlOf(store, "https://example.com/", 2);
    const auto second = crawlOf(store, "https://www.example.com/", 1);
    const auto other = crawlOf(store, "https://other.example/", 0);
    harness.settle();
    // Crawls are deleted newest saved first; the older one refuses.
    refuseToDelete(store, first.id);
    model.deleteProject("example.com");
    harness.settle();
    // `second` was saved last and went first; `first` then refused, and the other project was not
    // touched.
    EXPECT_EQ(storedIDs(store), ids({first, other}));
    EXPECT_EQ(ids(model.sessions()), storedIDs(store));
    EXPECT_EQ(model.error(), "disk I/O error");
    EXPECT_NE(model.databaseSize(), "—");
    (void)second;
}

TEST(DeletingCrawlBatches, CompactingWaitsForTheCrawlInProgress)
{
    ModelHarness harness;
    auto& model = harness.build();
    auto& store = *model.store();
    const auto big = test::storedSession(store, "https://big.example/", CrawlState::completed);
    // 300 addresses of over 200 characters come to more than 60,000 characters, enough for the
    // delete to free whole database pages.
    for (int i = 0; i < 300; ++i)
        test::storedPage(store, big.id, "https://big.example/" + std::to_string(i) + std::string(200, 'x'), "done",
                         200);
    model.setUrlInput("https://running.example/");
    model.start();
    harness.settle();
    // The test means nothing unless a crawl is running while the big one is deleted.
    ASSERT_TRUE(model.active());

    model.deleteSessions({big});
    harness.settle();
    EXPECT_EQ(store.session(big.id), std::nullopt);
    // SQLite puts the pages emptied by a delete on its freelist and keeps the file's size until
    // the database is compacted.
    EXPECT_GT(store.number("PRAGMA freelist_count"), 0); // the space is not given back yet

    // The end of the running crawl is what sets off the postponed compacting.
    harness.runner->end(CrawlState::completed);
    harness.settle();
    EXPECT_EQ(store.number("PRAGMA freelist_count"), 0);
    EXPECT_EQ(model.error(), std::nullopt);
}

class ComparingTheLatestTwo : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = &harness.build();
        store = model->store();
    }
    ModelHarness harness;
    CrawlModel* model = nullptr;
    CrawlStore* store = nullptr;
};

TEST_F(ComparingTheLatestTwo, WithAnOlderScanOpenTheNewerOneOpensFirst)
{
    const auto oldest = crawlOf(*store, "https://example.com/", 4);
    const auto older = crawlOf(*store, "https://example.com/", 3);
    crawlOf(*store, "https://www.example.com/", 2); // the project's, but another host
    const auto newest = crawlOf(*store, "https://example.com/blog", 1);
    model->open(oldest);
    harness.settle();
    const auto pair = ScanChoice::latestPair(ScanChoice::scans(model->session(), store->sessions()));
    ASSERT_TRUE(pair);
    // Of the scans 4, 3, 2 and 1 days old, the one of 2 days is on the other host, so the pair is
    // 1 and 3.
    ASSERT_EQ(pair->newer.id, newest.id);
    ASSERT_EQ(pair->older.id, older.id);

    model->compareLatest(pair->newer, pair->older);
    harness.settle();
    ASSERT_TRUE(model->session());
    EXPECT_EQ(model->session()->id, newest.id);
    EXPECT_EQ(model->route(), Route(Route::Screen::compare));
    // The hint tells the compare screen which older scan to choose, and taking it clears it.
    EXPECT_EQ(model->takeCompareEarlier(), older.id);
    EXPECT_EQ(model->takeCompareEarlier(), std::nullopt); // once
}

TEST_F(ComparingTheLatestTwo, TheNewestOpenOnlyRoutes)
{
    const auto older = crawlOf(*store, "https://example.com/", 2);
    const auto newest = crawlOf(*store, "https://example.com/", 1);
    model->open(newest);
    harness.settle();
    // Unchanged afterwards if the open crawl was kept; no settle() comes between, so the route
    // must change at once.
    const auto generation = model->liveGeneration();
    model->compareLatest(newest, older);
    EXPECT_EQ(model->route(), Route(Route::Screen::compare));
    EXPECT_EQ(model->liveGeneration(), generation); // nothing was reloaded
    EXPECT_EQ(model->takeCompareEarlier(), older.id);
}

TEST_F(ComparingTheLatestTwo, TheHintBelongsToTheCrawlItWasMadeFor)
{
    const auto older = crawlOf(*store, "https://example.com/", 2);
    const auto newest = crawlOf(*store, "https://example.com/", 1);
    const auto other = crawlOf(*store, "https://other.example/", 0);
    model->open(newest);
    harness.settle();
    model->compareLatest(newest, older);
    // Opening a crawl that the hint was not made for drops it, or the older scan would be offered
    // against the wrong site.
    model->open(other);
    harness.settle();
    EXPECT_EQ(model->takeCompareEarlier(), std::nullopt);
}

TEST_F(ComparingTheLatestTwo, ARunningOpenCrawlStaysRunning)
{
    const auto older = crawlOf(*store, "https://example.com/", 2);
    const auto newest = crawlOf(*store, "https://example.com/", 1);
    model->setUrlInput("https://example.com/");
    model->start();
    harness.settle();
    ASSERT_TRUE(model->active());

    // Opens the newest stored scan in place of the running crawl, which has to go on in the
    // background.
    model->compareLatest(newest, older);
    harness.settle();
    EXPECT_EQ(model->session()->id, newest.id);
    EXPECT_EQ(model->route(), Route(Route::Screen::compare));
    EXPECT_EQ(model->takeCompareEarlier(), older.id);
    const auto calls = harness.runner->calls();
    // The runner records the calls made to it, so a stop caused by the switch would show up here.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stop"), 0);
}

} // namespace
} // namespace talvix

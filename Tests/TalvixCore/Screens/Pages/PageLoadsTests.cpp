#include <gtest/gtest.h>

#include "TalvixCore/Screens/Pages/PageLoads.h"

namespace talvix {
namespace {

using Kind = PageLoads::Ask::Kind;

std::vector<PageRow> rows(const std::string& prefix, int count, int from = 0)
{
    std::vector<PageRow> made;
    for (int index = from; index < from + count; ++index) {
        PageRow row;
        row.url = prefix + std::to_string(index);
        made.push_back(row);
    }
    return made;
}

// A reload answered in full: first window, the four chip counts, the end.
void answer(PageLoads& loads, const PageLoads::Ask& ask, std::vector<PageRow> window, std::int64_t total)
{
    loads.firstPage(ask.generation, std::move(window), total);
    for (const int statusClass : {2, 3, 4, 5})
        loads.chipCount(ask.generation, statusClass, statusClass * 10);
    EXPECT_FALSE(loads.reloadEnded(ask.generation, std::nullopt));
}

TEST(PageLoadsTest, NothingIsAskedWithoutAStoreOrAnOpenCrawl)
{
    PageLoads loads;
    EXPECT_FALSE(loads.reload(false));
    EXPECT_FALSE(loads.loadMore(false));
    EXPECT_FALSE(loads.loading());
    EXPECT_EQ(loads.total(), 0);
    EXPECT_EQ(loads.generation(), 0u);
}

TEST(PageLoadsTest, AReloadFillsRowsCountsAndTheFirstSelection)
{
    PageLoads loads;
    const auto ask = loads.reload(true);
    ASSERT_TRUE(ask);
    EXPECT_EQ(*ask, (PageLoads::Ask{Kind::reload, 1, 0}));
    EXPECT_TRUE(loads.loading());
    EXPECT_TRUE(loads.reloading());
    answer(loads, *ask, rows("a", 200), 201);
    EXPECT_FALSE(loads.loading());
    EXPECT_FALSE(loads.reloading());
    EXPECT_EQ(loads.rows().size(), 200u);
    EXPECT_EQ(loads.total(), 201);
    EXPECT_EQ(loads.count(4), 40);
    EXPECT_EQ(loads.selection(), "a0");
}

TEST(PageLoadsTest, FurtherPagesFollowTheLastRowAndStopAtTheTotal)
{
    PageLoads loads;
    answer(loads, *loads.reload(true), rows("a", 200), 201);
    const auto more = loads.loadMore(true);
    ASSERT_TRUE(more);
    EXPECT_EQ(*more, (PageLoads::Ask{Kind::more, 1, 200}));
    EXPECT_FALSE(loads.loadMore(true)) << "a second press while the first loads asks for nothing";
    EXPECT_TRUE(loads.moreRows(more->generation, rows("a", 1, 200)));
    EXPECT_EQ(loads.rows().size(), 201u);
    EXPECT_FALSE(loads.loading());
    EXPECT_FALSE(loads.loadMore(true)) << "every row is loaded";
}

TEST(PageLoadsTest, AFailedFurtherPageChangesNothingAndCanBeAskedAgain)
{
    PageLoads loads;
    answer(loads, *loads.reload(true), rows("a", 200), 300);
    const auto more = loads.loadMore(true);
    EXPECT_TRUE(loads.moreRows(more->generation, std::nullopt));
    EXPECT_EQ(loads.rows().size(), 200u);
    EXPECT_FALSE(loads.loading());
    EXPECT_TRUE(loads.loadMore(true));
}

// A running crawl grows the view past the rows counted: the next window comes after the rows
// shown, which stay, and a row that moved into the window while the crawl saved pages is not
// listed twice.
TEST(PageLoadsTest, NewerRowsFollowTheRowsShownAndRepeatNone)
{
    PageLoads loads;
    answer(loads, *loads.reload(true), rows("a", 200), 200);
    EXPECT_FALSE(loads.loadMore(true)) << "every row counted is loaded";
    const auto newer = loads.loadNewer(true);
    ASSERT_TRUE(newer);
    EXPECT_EQ(*newer, (PageLoads::Ask{Kind::more, 1, 200}));
    EXPECT_FALSE(loads.loadNewer(true)) << "one read at a time";
    auto window = rows("a", 3, 199); // a199 moved into the window
    EXPECT_TRUE(loads.newerRows(newer->generation, std::pair(std::move(window), std::int64_t{260})));
    ASSERT_EQ(loads.rows().size(), 202u);
    EXPECT_EQ(loads.rows().front().url, "a0");
    EXPECT_EQ(loads.rows()[199].url, "a199");
    EXPECT_EQ(loads.rows().back().url, "a201");
    EXPECT_EQ(loads.total(), 260);
    EXPECT_FALSE(loads.loading());

    const auto failed = loads.loadNewer(true);
    EXPECT_TRUE(loads.newerRows(failed->generation, std::nullopt));
    EXPECT_EQ(loads.rows().size(), 202u) << "a failed read changes nothing";

    const auto stale = loads.loadNewer(true);
    answer(loads, *loads.reload(true), rows("b", 2), 2);
    EXPECT_FALSE(loads.newerRows(stale->generation, std::pair(rows("a", 5, 300), std::int64_t{400})));
    EXPECT_EQ(loads.rows().size(), 2u) << "an answer for the view before a reload is dropped";
}

// The interleavings of two loads: each case lists which answers arrive in which order.
TEST(PageLoadsTest, AFurtherPageInFlightWhenAReloadStartsNeverLandsInTheNewView)
{
    for (const bool moreFirst : {true, false}) {
        PageLoads loads;
        answer(loads, *loads.reload(true), rows("old", 200), 400);
        const auto more = loads.loadMore(true);
        ASSERT_TRUE(more);
        const auto reload = loads.reload(true); // the user typed while the page was in flight
        ASSERT_TRUE(reload);
        EXPECT_TRUE(loads.loading());
        if (moreFirst) {
            EXPECT_FALSE(loads.moreRows(more->generation, rows("old", 200, 200)));
            EXPECT_TRUE(loads.loading()) << "the reload's loading state stays";
            answer(loads, *reload, rows("new", 3), 3);
        } else {
            answer(loads, *reload, rows("new", 3), 3);
            EXPECT_FALSE(loads.moreRows(more->generation, rows("old", 200, 200)));
            EXPECT_FALSE(loads.loading());
        }
        ASSERT_EQ(loads.rows().size(), 3u) << moreFirst;
        EXPECT_EQ(loads.rows().back().url, "new2");
        EXPECT_EQ(loads.total(), 3);
    }
}

TEST(PageLoadsTest, ASupersededReloadWritesNothingAndRaisesNoError)
{
    PageLoads loads;
    answer(loads, *loads.reload(true), rows("kept", 2), 2);
    const auto first = loads.reload(true);
    const auto second = loads.reload(true);
    // The first reload's answers arrive after the second began, step by step and with a failure.
    EXPECT_FALSE(loads.firstPage(first->generation, rows("stale", 5), 5));
    EXPECT_FALSE(loads.chipCount(first->generation, 2, 999));
    EXPECT_FALSE(loads.reloadEnded(first->generation, std::string("disk I/O error")));
    EXPECT_EQ(loads.rows().front().url, "kept0");
    EXPECT_EQ(loads.count(2), 20);
    EXPECT_TRUE(loads.loading()) << "only the newest reload ends the loading state";
    EXPECT_TRUE(loads.reloading());
    answer(loads, *second, rows("fresh", 1), 1);
    EXPECT_EQ(loads.rows().front().url, "fresh0");
    // The newer reload's chip counts interleaved with an older one's stay the newer's.
    const auto third = loads.reload(true);
    const auto fourth = loads.reload(true);
    loads.firstPage(fourth->generation, rows("four", 1), 1);
    loads.chipCount(fourth->generation, 3, 33);
    EXPECT_FALSE(loads.chipCount(third->generation, 3, 3));
    EXPECT_FALSE(loads.reloadEnded(fourth->generation, std::nullopt));
    EXPECT_EQ(loads.count(3), 33);
}

TEST(PageLoadsTest, FailuresOfTheNewestReload)
{
    // The first window failed: the rows and total stay, the message is raised.
    PageLoads loads;
    answer(loads, *loads.reload(true), rows("a", 2), 2);
    loads.select("a1");
    auto ask = loads.reload(true);
    EXPECT_EQ(loads.reloadEnded(ask->generation, std::string("no such table")), "no such table");
    EXPECT_FALSE(loads.loading());
    EXPECT_EQ(loads.rows().size(), 2u);
    EXPECT_EQ(loads.total(), 2);
    // A chip count failed: rows and total are new, the counts read before it stay, the others keep
    // their old values, and the selection is not adjusted.
    ask = loads.reload(true);
    loads.firstPage(ask->generation, rows("b", 1), 1);
    loads.chipCount(ask->generation, 2, 7);
    EXPECT_EQ(loads.reloadEnded(ask->generation, std::string("busy")), "busy");
    EXPECT_EQ(loads.rows().front().url, "b0");
    EXPECT_EQ(loads.count(2), 7);
    EXPECT_EQ(loads.count(3), 30);
    EXPECT_EQ(loads.selection(), "a1");
}

TEST(PageLoadsTest, TheSelectionStaysWhenItsRowIsStillLoaded)
{
    PageLoads loads;
    answer(loads, *loads.reload(true), rows("a", 5), 5);
    loads.select("a3");
    answer(loads, *loads.reload(true), rows("a", 5), 5);
    EXPECT_EQ(loads.selection(), "a3");
    ASSERT_NE(loads.selectedRow(), nullptr);
    EXPECT_EQ(loads.selectedRow()->url, "a3");
    answer(loads, *loads.reload(true), rows("b", 2), 2);
    EXPECT_EQ(loads.selection(), "b0");
    answer(loads, *loads.reload(true), {}, 0);
    EXPECT_FALSE(loads.selection());
    EXPECT_EQ(loads.selectedRow(), nullptr);
}

} // namespace
} // namespace talvix

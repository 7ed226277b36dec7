#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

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

// The list read again as a whole asks for as many rows as were loaded, and never less than a window.
TEST(PageLoadsTest, AReloadKeepingTheLoadedRowsAsksForThemAll)
{
    for (const auto& [loaded, asked] : std::vector<std::pair<int, std::int64_t>>{{0, 200}, {36, 200}, {200, 200}, {410, 410}}) {
        SCOPED_TRACE(loaded);
        PageLoads loads;
        answer(loads, *loads.reload(true), rows("a", loaded), 900);
        const auto ask = loads.reloadKeeping(true);
        ASSERT_TRUE(ask);
        EXPECT_EQ(*ask, (PageLoads::Ask{Kind::reload, 2, 0, asked}));
        EXPECT_TRUE(loads.reloading());
        EXPECT_FALSE(loads.reloadKeeping(false)) << "nothing to read";
    }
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

// A running crawl's view read again: the rows become the view's leading rows of that read, the
// total its count, and the selection stays on its page.
TEST(PageLoadsTest, RowsReadAgainReplaceTheRowsLoaded)
{
    PageLoads loads;
    answer(loads, *loads.reload(true), rows("a", 200), 200);
    loads.select("a150");
    EXPECT_FALSE(loads.loadAgain(true, 200)) << "every row shown is loaded";
    const auto again = loads.loadAgain(true, 260);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, (PageLoads::Ask{Kind::again, 1, 0, 400}));
    EXPECT_FALSE(loads.loadAgain(true, 260)) << "one read at a time";
    EXPECT_FALSE(loads.loadMore(true));
    auto read = rows("b", 3);
    read.push_back(read.front()); // a page named twice is listed once
    const auto later = rows("a", 257);
    read.insert(read.end(), later.begin(), later.end());
    EXPECT_TRUE(loads.rowsAgain(again->generation, std::pair(std::move(read), std::int64_t{260})));
    ASSERT_EQ(loads.rows().size(), 260u);
    EXPECT_EQ(loads.rows().front().url, "b0");
    EXPECT_EQ(loads.rows()[3].url, "a0");
    EXPECT_EQ(loads.total(), 260);
    EXPECT_EQ(loads.selection(), "a150");
    EXPECT_EQ(loads.position("a150"), 153u);
    EXPECT_FALSE(loads.loading());

    const auto failed = loads.loadAgain(true, 300);
    EXPECT_TRUE(loads.rowsAgain(failed->generation, std::nullopt));
    EXPECT_EQ(loads.rows().size(), 260u) << "a failed read changes nothing";
    EXPECT_FALSE(loads.loading());

    const auto stale = loads.loadAgain(true, 300);
    answer(loads, *loads.reload(true), rows("c", 2), 2);
    EXPECT_FALSE(loads.rowsAgain(stale->generation, std::pair(rows("a", 300), std::int64_t{300})));
    EXPECT_EQ(loads.rows().size(), 2u) << "an answer for the view before a reload is dropped";
}

// A crawl writes between the loads of a view: pages inserted before, among, at the end of and
// after the rows loaded, a loaded page that moves and one that leaves the view. After each load
// the rows are the view's leading rows of that moment, each page once.
TEST(PageLoadsTest, EveryRowOfAViewThatACrawlWritesIsLoadedOnce)
{
    using Table = std::vector<std::string>;
    struct Step {
        std::string name;
        std::function<void(Table& view, std::size_t loaded)> write;
    };
    int made = 0;
    const auto fresh = [&] { return "new" + std::to_string(made++); };
    const auto insert = [&](Table& view, std::size_t at, int count) {
        for (int index = 0; index < count; ++index)
            view.insert(view.begin() + static_cast<std::ptrdiff_t>(std::min(at, view.size())), fresh());
    };
    const std::vector<Step> steps = {
        {"before the first row", [&](Table& view, std::size_t) { insert(view, 0, 7); }},
        {"among the rows loaded", [&](Table& view, std::size_t loaded) { insert(view, loaded / 2, 30); }},
        {"at the end of the rows loaded", [&](Table& view, std::size_t loaded) { insert(view, loaded, 5); }},
        {"just before the end", [&](Table& view, std::size_t loaded) { insert(view, loaded - 1, 3); }},
        {"after the rows loaded", [&](Table& view, std::size_t loaded) { insert(view, loaded + 40, 12); }},
        {"at the end of the view", [&](Table& view, std::size_t) { insert(view, view.size(), 4); }},
        {"a loaded row moves past the end",
         [&](Table& view, std::size_t loaded) {
             const std::string moved = view[3];
             view.erase(view.begin() + 3);
             view.insert(view.begin() + static_cast<std::ptrdiff_t>(loaded + 10), moved);
         }},
        {"a row moves into the rows loaded",
         [&](Table& view, std::size_t loaded) {
             const std::string moved = view[loaded + 20];
             view.erase(view.begin() + static_cast<std::ptrdiff_t>(loaded + 20));
             view.insert(view.begin() + 1, moved);
         }},
        {"a loaded row leaves the view", [&](Table& view, std::size_t) { view.erase(view.begin() + 10); }},
        {"nothing", [](Table&, std::size_t) {}},
    };
    Table view;
    // Long enough that every step reads on past the rows loaded.
    for (int index = 0; index < 2500; ++index)
        view.push_back("page" + std::to_string(index));
    // What the store answers: the view's rows from the ask's first through its count.
    const auto window = [&](const PageLoads::Ask& ask) {
        std::vector<PageRow> shown;
        for (auto index = static_cast<std::size_t>(ask.offset);
             index < view.size() && std::cmp_less(index, ask.offset + ask.rows); ++index) {
            PageRow row;
            row.url = view[index];
            shown.push_back(row);
        }
        return shown;
    };
    PageLoads loads;
    const auto reload = loads.reload(true);
    answer(loads, *reload, window(*reload), static_cast<std::int64_t>(view.size()));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const std::size_t loaded = loads.rows().size();
        step.write(view, loaded);
        const auto ask = loads.loadAgain(true, static_cast<std::int64_t>(view.size()));
        ASSERT_TRUE(ask);
        // Written while the read was on its way: the read is of the moment before.
        auto read = window(*ask);
        const Table expected(view.begin(),
                             view.begin() + static_cast<std::ptrdiff_t>(std::min(loaded + 200, view.size())));
        insert(view, 0, 1);
        ASSERT_TRUE(
            loads.rowsAgain(ask->generation, std::pair(std::move(read), static_cast<std::int64_t>(view.size()))));
        Table shown;
        for (const auto& row : loads.rows())
            shown.push_back(row.url);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "a row listed twice";
    }
    // Read through the end, the rows are the whole view.
    while (const auto ask = loads.loadAgain(true, static_cast<std::int64_t>(view.size())))
        loads.rowsAgain(ask->generation, std::pair(window(*ask), static_cast<std::int64_t>(view.size())));
    Table shown;
    for (const auto& row : loads.rows())
        shown.push_back(row.url);
    EXPECT_EQ(shown, view);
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

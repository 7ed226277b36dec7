/*
 * Checks how tips are shuffled, remembered and moved on over time. A shuffled order feeds advance,
 * which takes the current Showing and returns the next one with its tip, the seen keys and the
 * start time. Each result is passed back in as the next state, so the calls in the rotation test
 * depend on their order. Random engines have fixed seeds to make the runs repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "TalvixCore/Screens/NewCrawl/SpiderTips.h"
#include "TalvixCore/Screens/NewCrawl/TipRotation.h"

namespace talvix {
namespace {

std::vector<SpiderTip> smallTable()
{
    std::vector<SpiderTip> table;
    for (const char* id : {"a", "b", "c"})
        table.push_back({id, "Topic", "Text", "Source", "https://example.com/", std::nullopt, std::nullopt});
    return table;
}

std::vector<std::string> ids(const std::vector<SpiderTip>& tips)
{
    std::vector<std::string> out;
    for (const SpiderTip& tip : tips)
        out.push_back(tip.id);
    return out;
}

TEST(TipRotationTest, ShuffleKeepsEveryTipAndPutsTheTourTipFirst)
{
    std::mt19937_64 random(7);
    const auto& table = SpiderTips::all();
    const auto order = TipRotation::shuffled(table, random, "soft-404");
    // The size is settled first because front() on an empty order would be undefined.
    ASSERT_EQ(order.size(), table.size());
    EXPECT_EQ(order.front().id, "soft-404");
    auto sorted = ids(order);
    auto expected = ids(table);
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(ids(TipRotation::shuffled(table, random, std::nullopt)), ids(table));
    // A key that is in no tip is ignored: the three tips remain and nothing is added for it.
    const auto unknown = TipRotation::shuffled(smallTable(), random, "retired");
    EXPECT_EQ(unknown.size(), 3u);
}

// Every position is equally likely for every tip.
TEST(TipRotationTest, ShuffleIsUniform)
{
    std::mt19937_64 random(11);
    std::map<std::string, int> first;
    for (int round = 0; round < 3000; ++round)
        ++first[TipRotation::shuffled(smallTable(), random, std::nullopt).front().id];
    // With three tips, 3000 rounds give about 1000 first places each. The counts always add up to
    // 3000, so a tip that never came first would push another beyond 1120 and still fail.
    for (const auto& [id, count] : first)
        EXPECT_NEAR(count, 1000, 120) << id;
}

TEST(TipRotationTest, SeenSetReadsItsStoredFormAndWritesItSorted)
{
    EXPECT_EQ(TipRotation::seenFrom(",b,,a,"), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(TipRotation::seenFrom("").empty());
    EXPECT_EQ(TipRotation::seenText({"https", "404-fine", "favicon"}), "404-fine,favicon,https");
}

TEST(TipRotationTest, ProgressAndDue)
{
    // The span is 90: 45 past the start is half of it, and 1090 is the first moment due.
    EXPECT_EQ(TipRotation::progress(1045, 1000), 0.5);
    EXPECT_EQ(TipRotation::progress(2000, 1000), 1);
    EXPECT_EQ(TipRotation::progress(900, 1000), 0); // the clock was set back
    EXPECT_FALSE(TipRotation::due(1089.9, 1000));
    EXPECT_TRUE(TipRotation::due(1090, 1000));
    EXPECT_FALSE(TipRotation::due(900, 1000));
}

TEST(TipRotationTest, AdvanceSkipsSeenTipsAndTheOneShowing)
{
    const auto table = smallTable();
    const auto first = TipRotation::advance(table, table, {}, 100);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (TipRotation::Showing{"a", {"a"}, 100}));
    const auto second = TipRotation::advance(table, table, *first, 190);
    EXPECT_EQ(*second, (TipRotation::Showing{"b", {"a", "b"}, 190}));
    const auto third = TipRotation::advance(table, table, *second, 280);
    EXPECT_EQ(third->tip, "c");
    // Every tip seen: the cycle starts afresh, but not with the tip just shown.
    const auto next = TipRotation::advance(table, {table[2], table[0], table[1]}, *third, 370);
    EXPECT_EQ(*next, (TipRotation::Showing{"a", {"a"}, 370}));
    // Stale keys in the seen set do not keep a cycle from ending.
    const auto stale = TipRotation::advance(table, table, {"c", {"a", "b", "c", "retired"}, 0}, 1);
    EXPECT_EQ(*stale, (TipRotation::Showing{"a", {"a"}, 1}));
    EXPECT_FALSE(TipRotation::advance(table, {}, {}, 1));
}

TEST(TipRotationTest, AdvanceFallsBackToTheFirstTip)
{
    const std::vector<SpiderTip> one{smallTable().front()};
    // The only tip is unseen but already showing, so it is shown again. The cycle hasn't ended, so
    // "x" stays in the seen set.
    const auto again = TipRotation::advance(one, one, {"a", {"x"}, 0}, 5);
    EXPECT_EQ(*again, (TipRotation::Showing{"a", {"a", "x"}, 5}));
}

} // namespace
} // namespace talvix

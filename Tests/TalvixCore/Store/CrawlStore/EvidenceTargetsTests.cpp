/*
 * Checks how the failing link targets behind one finding become the text of a single cell. One
 * function tells whether stored evidence was cut short, another joins target texts within a link
 * limit and a cell size, and FailingTargets picks out and orders a source's failing targets with
 * their link counts. The results are passed by value, so no store is needed.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Store/CrawlStore/EvidenceTargets.h"

namespace talvix::evidencetargets {
namespace {

TEST(EvidenceTargets, ShortenedEvidenceCountsTheRestInDigits)
{
    // Evidence counts as shortened only when it ends in " and ", digits and "more", with a target
    // before it. "5 more" has no target, "5a" is no number, and "pages" after the count breaks the
    // ending.
    const std::vector<std::pair<std::string, bool>> cases = {{"https://a.test/x and 5 more", true},
                                                             {"https://a.test/x and 12 more", true},
                                                             {"https://a.test/x", false},
                                                             {"https://a.test/x and more", false},
                                                             {"https://a.test/x and 5a more", false},
                                                             {"5 more", false},
                                                             {"https://a.test/x and 5 more pages", false}};
    for (const auto& [evidence, shortened] : cases)
        EXPECT_EQ(countsMoreTargets(evidence), shortened) << evidence;
}

TEST(EvidenceTargets, ListsTheTargetsOfTheFirstLinksRead)
{
    struct Case {
        std::string name;
        std::vector<Target> targets;
        std::optional<std::string> cell;
    };
    // The number is how many links lead to the target. Links are used up in list order: after
    // 31,999 for a, b begins as link 32,000 and is listed, while c falls outside and is dropped
    // uncounted. Fewer than two distinct texts give no cell at all.
    const std::vector<Case> cases = {
        {"one target", {{"a", 3}}, std::nullopt},
        {"two", {{"a", 1}, {"b", 2}}, "a; b"},
        {"the same text twice in a row", {{"a", 1}, {"a", 1}}, std::nullopt},
        {"a target past the first 32,000 links", {{"a", 32000}, {"b", 1}}, std::nullopt},
        {"a target begun within them", {{"a", 31999}, {"b", 5}, {"c", 1}}, "a; b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spelledOut(c.targets), c.cell) << c.name;
}

TEST(EvidenceTargets, StopsWhereASpreadsheetCellIsFull)
{
    // 128 texts of 250 characters: 126 fit in 32,000 with "; " between them.
    std::vector<Target> targets;
    for (int i = 0; i < 128; ++i)
        targets.push_back({std::string(247, 'x') + std::to_string(100 + i), 1});
    // Each text takes 252 characters with its separator, less 2 at the end: 126 make 31,750, while
    // 127 would make 32,002. The last one listed has i = 125, hence x225.
    const auto cell = spelledOut(targets);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->size(), 126 * 252 - 2 + std::string("; and 2 more").size());
    EXPECT_TRUE(cell->ends_with("x225; and 2 more")) << cell->substr(cell->size() - 40);
}

TEST(EvidenceTargets, KeepsTheFailingTargetsAmongASourcesLinksInAddressOrder)
{
    const std::unordered_map<std::int64_t, FailingTargets::Named> named = {
        {7, {"https://a.test/b", "https://a.test/b"}},
        {3, {"https://a.test/a", "https://a.test/a \u00B7 HTTP 503"}},
        {9, {"https://a.test/c", "https://a.test/c"}}};
    // Keys are target ids, and each value holds the address to sort by and the text to show. Id 4
    // is not among them, so its links are left out, and the order follows the addresses, not the
    // ids.
    const FailingTargets failing(named, std::nullopt);
    EXPECT_EQ(failing.among({{9, 1}, {4, 2}, {3, 6}, {7, 2}}),
              (std::vector<Target>{
                  {"https://a.test/a \u00B7 HTTP 503", 6}, {"https://a.test/b", 2}, {"https://a.test/c", 1}}));
    EXPECT_TRUE(failing.among({{4, 1}}).empty());
    // Without every source's links read, each source's are read for it.
    EXPECT_FALSE(failing.linksOf(1));
}

TEST(EvidenceTargets, ASourceWithoutLinksToFailingTargetsHasNoneOnceEverySourceIsRead)
{
    // Once every source is read, a source missing from the map yields an empty list rather than no
    // value, which would mean its links still have to be read.
    const FailingTargets failing({{3, {"https://a.test/a", "https://a.test/a"}}}, LinksBySource{{1, {{3, 2}}}});
    ASSERT_TRUE(failing.linksOf(1));
    EXPECT_EQ(failing.linksOf(1)->size(), 1u);
    ASSERT_TRUE(failing.linksOf(2));
    EXPECT_TRUE(failing.linksOf(2)->empty());
}

} // namespace
} // namespace talvix::evidencetargets

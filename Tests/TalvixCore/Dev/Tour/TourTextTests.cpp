/*
 * Compares the output of small text helpers and demo filters with expected values written out in
 * full. The origin, redirect and changelog helpers map input straight to text, while
 * TourSwitchWatch carries state from one observation to the next. The filter tests compare the
 * rules a filter holds with those its active() returns, since a rule may be present without taking
 * effect.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Dev/Tour/TourDemoFilter.h"
#include "TalvixCore/Dev/Tour/TourText.h"

namespace talvix {
namespace {

TEST(TourTextTest, OriginGetsTheSchemesDefaultPort)
{
    // Path and query are dropped and a port already given is kept; otherwise http gets 80 and
    // https 443. Text that is no address comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://127.0.0.1:8080/start", "http://127.0.0.1:8080"},
        {"http://shop.example/", "http://shop.example:80"},
        {"https://shop.example/a?b", "https://shop.example:443"},
        {"https://shop.example:8443", "https://shop.example:8443"},
        {"https://shop.example:443/", "https://shop.example:443"},
        {"not an address", "not an address"},
    };
    for (const auto& [address, origin] : cases) EXPECT_EQ(tourOriginWithPort(address), origin) << address;
}

TEST(TourTextTest, RedirectMapIsOneLinePerPairWithoutATrailingBreak)
{
    // The base goes in front of both sides of a pair. Breaks stand only between pairs, so no pairs
    // give empty text.
    EXPECT_EQ(tourRedirectMap({{"/redirect", "/a"}, {"/a", "/b"}}, "http://127.0.0.1:9000"),
              "http://127.0.0.1:9000/redirect, http://127.0.0.1:9000/a\nhttp://127.0.0.1:9000/a, http://127.0.0.1:9000/b");
    EXPECT_EQ(tourRedirectMap({}, "http://x"), "");
}

TEST(TourTextTest, UnreleasedNotesRunToTheNextHeading)
{
    // The notes start right after the heading's words, so they open with that line's own break.
    // They stop before the break that leads into the next "## " heading, or run to the end of the
    // text. A "### " line is a subheading and stays inside the notes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"# Changes\n\n## Unreleased\n- Faster maps\n- Fix\n\n## 1.1.0\n- Old\n", "\n- Faster maps\n- Fix\n"},
        {"## Unreleased\n- Only\n", "\n- Only\n"},
        {"## Unreleased\n- A\n### Detail\n- B\n## 1.0\n", "\n- A\n### Detail\n- B"},
        {"## 1.1.0\n- Old\n", ""},
        {"", ""},
    };
    for (const auto& [changelog, notes] : cases) EXPECT_EQ(tourUnreleasedNotes(changelog), notes) << changelog;
}

TEST(TourTextTest, SwitchWatchHoldsOnlyForAnotherCompletedCrawlAndKeepsTheStaleFlag)
{
    using Observed = TourSwitchWatch::Observed;
    // The same watch takes all the observations below, so their order matters: once raised, its
    // flag shows in the later checks.
    TourSwitchWatch watch("old");
    // These are the values of the last observation below except for the id: with "new" it holds,
    // with "old" it does not.
    EXPECT_FALSE(watch.holds(Observed{true, "old", false, true, true})) << "the remembered crawl never counts";
    EXPECT_FALSE(watch.staleReportShown());
    EXPECT_FALSE(watch.holds(Observed{true, "new", true, false, true}));
    EXPECT_TRUE(watch.staleReportShown()) << "old report on screen while the new crawl ran";
    EXPECT_FALSE(watch.holds(Observed{true, "new", true, false, false}));
    EXPECT_TRUE(watch.staleReportShown()) << "the flag is never cleared";
    EXPECT_TRUE(watch.holds(Observed{true, "new", false, true, true}));

    TourSwitchWatch none("");
    EXPECT_FALSE(none.holds(Observed{false, "", false, false, true}));
    EXPECT_TRUE(none.holds(Observed{true, "first", false, true, true}));
    EXPECT_FALSE(none.staleReportShown());
}

TEST(TourTextTest, DemoFilterDropsTheIssueRuleWithoutIssues)
{
    EXPECT_EQ(tourDemoFilter("missing_title").active().size(), 3u);
    const PageFilter empty = tourDemoFilter("");
    EXPECT_EQ(empty.rules.size(), 3u);
    // The rule for the issue stays in the list, but active() skips it while it has no issue: three
    // rules, two active.
    EXPECT_EQ(empty.active().size(), 2u);
    EXPECT_TRUE(empty.matchAll);
}

TEST(TourTextTest, PagesFilterEndsWithARuleStillWithoutItsValue)
{
    const PageFilter filter = pagesDemoFilter();
    // An assertion, because the loop below indexes three rules and must not run on a shorter list.
    ASSERT_EQ(filter.rules.size(), 3u);
    const std::vector<std::tuple<PageFilter::Field, PageFilter::Op, std::string>> expected{
        {PageFilter::Field::response, PageFilter::Op::gt, "300"},
        {PageFilter::Field::indexable, PageFilter::Op::yes, ""},
        {PageFilter::Field::words, PageFilter::Op::lt, ""},
    };
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(filter.rules[index].field, std::get<0>(expected[index])) << index;
        EXPECT_EQ(filter.rules[index].op, std::get<1>(expected[index])) << index;
        EXPECT_EQ(filter.rules[index].value, std::get<2>(expected[index])) << index;
        EXPECT_TRUE(filter.rules[index].value2.empty()) << index;
    }
    EXPECT_TRUE(filter.matchAll);
    // The yes rule needs no value and counts as active, while lt without a number does not, which
    // leaves two of three.
    EXPECT_EQ(filter.active().size(), 2u);
    EXPECT_NE(filter.rules[0].id, filter.rules[1].id);
}

} // namespace
} // namespace talvix

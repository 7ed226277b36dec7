/*
 * Checks, word for word, the English sentences of the strategy overview, for one site and for two.
 * Small builders make a ContentStrategy or ContentGaps holding little more than the counts a
 * sentence needs, and the tests pass these to the line functions and compare the whole text. A
 * null second site asks for the single-site wording. The edge cases are a rate of zero, a site
 * without dates and a site without pages, which must not read alike.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/Strategy/OverviewSentences.h"

namespace talvix {
namespace {

using namespace overviewsentences;
using Stage = ContentStrategy::Stage;


// `pages` pages of which the first `withinYear` were published this year and the next
// `olderDated` long ago; the stages of the first pages as given.
ContentStrategy site(const std::string& name, int pages, int withinYear, int olderDated = 0,
                     std::vector<Stage> stagesOf = {})
{
    ContentStrategy strategy(name, test::strategyNow);
    for (int i = 0; i < pages; ++i) {
        // Pages past the end of stagesOf fall back to Stage::other, so a test lists stages only
        // for the pages it cares about.
        const Stage stage = i < static_cast<int>(stagesOf.size()) ? stagesOf[i] : Stage::other;
        // An age left unset makes an undated page, which differs from an old one: site(name, 10,
        // 3, 2) gives three pages of 10 days, two of 800 days and five without a date.
        std::optional<double> age;
        if (i < withinYear) age = 10;
        else if (i < withinYear + olderDated) age = 800;
        strategy.pages.push_back(test::stagedPage("https://" + name + "/" + std::to_string(i), stage, age));
    }
    // Set by hand to match the ages handed out above. The two agree only while withinYear +
    // olderDated is at most pages.
    strategy.datedPages = withinYear + olderDated;
    return strategy;
}

// Side a is the reader's own site and side b the other one. The entries are default-constructed,
// so this suits only sentences that use how many topics there are, not which.
ContentGaps gapsWith(std::size_t theirOnly, std::size_t ourOnly, std::int64_t shared = 0)
{
    ContentGaps gaps;
    gaps.a.only.resize(ourOnly);
    gaps.b.only.resize(theirOnly);
    gaps.shared = shared;
    return gaps;
}

TEST(OverviewSentences, RatioWording)
{
    // The wording changes at 1.15: 1.149 is still "about", while 1.15 gets a figure. That figure
    // is 1.1 because the double nearest 1.15 lies slightly below it. A zero divisor gives "far
    // more", unless both values are zero. 9.96 rounds to 10 and shows no decimal, 14.4 drops its
    // decimal, and 1500 has no thousands separator.
    const std::vector<std::tuple<double, double, std::string>> cases = {
        {1, 0, "far more"},  {0, 0, "about"},     {1.149, 1, "about"}, {1.15, 1, "1.1\u00D7"}, {2, 1, "2\u00D7"},
        {2.5, 1, "2.5\u00D7"}, {9.96, 1, "10\u00D7"}, {10, 1, "10\u00D7"}, {14.4, 1, "14\u00D7"},
        {1500, 1, "1500\u00D7"},
    };
    for (const auto& [larger, smaller, text] : cases)
        EXPECT_EQ(ratio(larger, smaller, test::englishNumbers()), text) << larger << "/" << smaller;
}

TEST(OverviewSentences, FindingLineForOneSiteAndForTwo)
{
    ContentStrategy own = site("own.example", 1204, 96);
    // Only the number of topics reaches the sentence, so 37 empty ones are enough.
    own.topics.resize(37);
    EXPECT_EQ(overviewLine(own, nullptr, nullptr, test::englishNumbers()),
              "own.example has 1,204 pages on 37 topics, and published 96 of them in the last 12 months.");
    // The one page is dated but 800 days old, so zero is a known count here and may be stated,
    // unlike for the undated site below. Page and topic both take the singular.
    ContentStrategy one = site("one.example", 1, 0, 1);
    one.topics.resize(1);
    EXPECT_EQ(overviewLine(one, nullptr, nullptr, test::englishNumbers()),
              "one.example has 1 page on 1 topic, and published 0 of them in the last 12 months.");
    // Without a single date nothing says how many were published, least of all 0.
    ContentStrategy undated = site("undated.example", 3, 0);
    undated.topics.resize(2);
    EXPECT_EQ(overviewLine(undated, nullptr, nullptr, test::englishNumbers()),
              "undated.example has 3 pages on 2 topics, and no page gives a publishing date.");

    // Both sites have 40 pages, so the pace follows from pages published within the year: 30 / 12
    // = 2.5. The three topics only the reader covers don't appear in this line.
    const ContentStrategy slow = site("own.example", 40, 12);
    const ContentStrategy fast = site("them.example", 40, 30);
    const ContentGaps twelve = gapsWith(12, 3);
    EXPECT_EQ(overviewLine(slow, &fast, &twelve, test::englishNumbers()),
              "them.example covers 12 topics you don\u2019t, and publishes 2.5\u00D7 as often as you.");
    // No pace clause when the competitor publishes no more, or one side has no rate.
    EXPECT_EQ(overviewLine(fast, &slow, &twelve, test::englishNumbers()), "own.example covers 12 topics you don\u2019t.");
    // With no topic on the other side alone, the sentence turns to full coverage and names the
    // second site passed in. That is why comparing slow with itself names own.example.
    const ContentGaps none = gapsWith(0, 3);
    EXPECT_EQ(overviewLine(slow, &slow, &none, test::englishNumbers()), "You cover every topic own.example has.");
    // This site has dates but nothing within the year, so its own rate is zero. The expected line
    // has no pace clause although the other site published 30 pages.
    const ContentStrategy idle = site("idle.example", 40, 0, 5);
    EXPECT_EQ(overviewLine(idle, &fast, &none, test::englishNumbers()), "You cover every topic them.example has.");
}

TEST(OverviewSentences, CardDetails)
{
    // Three pages within the year and two older ones: five of the ten are dated. The pace cases
    // below build on the three.
    ContentStrategy own = site("own.example", 10, 3, 2);
    own.topics.resize(1);
    own.sections.resize(1);
    // The card lists the largest topics, not sections: its line counts what it lists.
    EXPECT_EQ(coverageLine(own, nullptr, nullptr, test::englishNumbers()), "1 topic");
    ContentStrategy many = own;
    many.topics.resize(4);
    EXPECT_EQ(coverageLine(many, nullptr, nullptr, test::englishNumbers()), "4 topics");
    // Beyond four topics the line says that the card shows only the largest four. Exactly four
    // still reads as a plain count.
    many.topics.resize(1090);
    EXPECT_EQ(coverageLine(many, nullptr, nullptr, test::englishNumbers()), "The 4 largest of 1,090 topics");
    const ContentStrategy them = site("them.example", 10, 6, 0);
    const ContentGaps gaps = gapsWith(4, 1);
    EXPECT_EQ(coverageLine(own, &them, &gaps, test::englishNumbers()), "They cover 4 topics you don\u2019t; you cover 1 they don\u2019t");
    const ContentGaps none = gapsWith(0, 1);
    EXPECT_EQ(coverageLine(own, &them, &none, test::englishNumbers()), "You cover every topic them.example has");

    const ContentStrategy undated = site("undated.example", 10, 0);
    const ContentStrategy oldOnly = site("old.example", 10, 0, 4);
    const ContentStrategy level = site("level.example", 10, 3);
    const ContentStrategy idleToo = site("idle2.example", 10, 0, 2);
    // The rates come from pages within the year: own has 3, or 0.25 a month, and them has 6, so
    // the ratio is 2 whichever side leads. When neither site has dates, the other site is the one
    // named. A dated site with nothing recent still counts as comparable and gives "far more" or
    // "about".
    const std::vector<std::tuple<const ContentStrategy*, const ContentStrategy*, std::string>> pacing = {
        {&undated, nullptr, "No page gives a publishing date"},
        {&oldOnly, nullptr, "0 new pages a month over the last year"},
        // "%.1f" rounds an exact half to even.
        {&own, nullptr, "0.2 new pages a month over the last year"},
        {&own, &undated, "undated.example gives no publishing dates to compare"},
        {&undated, &undated, "undated.example gives no publishing dates to compare"},
        {&undated, &them, "Your site gives no publishing dates to compare"},
        {&own, &them, "They publish 2\u00D7 as often as you"},
        {&them, &own, "You publish 2\u00D7 as often as they do"},
        {&own, &level, "They publish about as often as you"},
        {&oldOnly, &own, "They publish far more often than you"},
        {&own, &oldOnly, "You publish far more often than they do"},
        // Both sites dated, neither within the year: "about".
        {&oldOnly, &idleToo, "They publish about as often as you"},
    };
    for (const auto& [a, b, text] : pacing)
        EXPECT_EQ(pacingLine(*a, b, test::englishNumbers()), text);

    ContentStrategy fresh = site("fresh.example", 8, 0);
    EXPECT_EQ(freshLine(fresh, nullptr), "Pages give no dates, so updates can\u2019t be read");
    // The pages have no publishing dates, but a modified date is enough to leave the "no dates"
    // wording. One of eight pages changed within the year: 12.5%, shown as 13%.
    fresh.modifiedOnly = 2;
    fresh.pages[0].modified = test::daysBefore(5);
    EXPECT_EQ(freshLine(fresh, nullptr), "13% of pages were updated in the last 12 months");
    // A site with no pages has no share to work out, so its side reads as a dash and not as 0%.
    const ContentStrategy empty("empty.example", test::strategyNow);
    EXPECT_EQ(freshLine(fresh, &empty), "Updated this year: 13% of your pages, \u2014 of theirs");
}

TEST(OverviewSentences, FunnelLine)
{
    const auto funnel = [](int learning, int comparing, int buying) {
        std::vector<Stage> stages;
        stages.insert(stages.end(), learning, Stage::learning);
        stages.insert(stages.end(), comparing, Stage::comparing);
        stages.insert(stages.end(), buying, Stage::buying);
        // Two extra pages stay at Stage::other, so a share taken over all pages would show. For 5,
        // 5 and 5 the funnel has 15 pages and each stage is 33%; over all 17 it would be 29%.
        return site("f.example", learning + comparing + buying + 2, 0, 0, stages);
    };
    const ContentStrategy none = funnel(0, 0, 0);
    const ContentStrategy thinBuying = funnel(60, 36, 4);
    const ContentStrategy tenth = funnel(45, 45, 10);
    const ContentStrategy tie = funnel(5, 5, 5);
    const ContentStrategy rival = funnel(20, 31, 49);
    // Four buying pages of 100 count as thin, exactly ten of 100 do not. Against a site with no
    // funnel pages the single-site line is used. Otherwise the stage with the widest difference is
    // named: 60 to 20 is 40 points, 36 to 31 is 5, and 4 to 49 is 45, so buying wins.
    const std::vector<std::tuple<const ContentStrategy*, const ContentStrategy*, std::string>> cases = {
        {&none, nullptr, "No page matched a funnel rule"},
        {&none, &rival, "No page matched a funnel rule"},
        {&thinBuying, nullptr, "Thin at buying: 4% of funnel pages"},
        {&tenth, nullptr, "Pages spread across all three stages"},
        {&thinBuying, &none, "Thin at buying: 4% of funnel pages"},
        {&thinBuying, &rival, "Buying pages: 4% of your funnel, 49% of theirs"},
        // Equal differences keep the earlier stage.
        {&tie, &tie, "Learning pages: 33% of your funnel, 33% of theirs"},
    };
    for (const auto& [a, b, text] : cases)
        EXPECT_EQ(funnelLine(*a, b), text);
}

} // namespace
} // namespace talvix

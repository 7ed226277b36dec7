/*
 * Pins the geometry and the wording of a funnel with three bands. Shares become fills relative to
 * the largest stage, fills decide the bar spans and where a label may stand, and the same Side
 * feeds the figures, help texts and onward notes. Side::of works out counts, shares and onward
 * rates from a strategy. Other checks fill a Side by hand, where nothing keeps counts and shares
 * in step, so a test has to set whichever of them its function reads.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/Strategy/FunnelFigures.h"

namespace talvix {
namespace {

using namespace funnelfigures;
using Stage = ContentStrategy::Stage;


// The tolerance absorbs floating-point rounding. The sizes are asserted first because the loop
// indexes expected by the length of actual. A failed ASSERT_EQ returns from this helper only, so
// the calling test carries on.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST(FunnelFigures, FillsScaleTheLargestStageToTheFullBand)
{
    expectNear(fills(std::vector<double>{0.5, 0.3, 0.2}), {1.0, 0.6, 0.4});
    // 0.05 / 0.9 is about 0.056, yet 0.06 is expected: a very small share is lifted to a minimum
    // so that it stays visible, while a share of exactly 0 stays 0.
    expectNear(fills(std::vector<double>{0.9, 0.05, 0}), {1.0, 0.06, 0});
    // With nothing in any stage the largest share is 0, and the fills must come out as 0 rather
    // than as the result of 0 / 0.
    expectNear(fills(std::vector<double>{0, 0, 0}), {0, 0, 0});
    EXPECT_TRUE(fills(std::vector<double>{}).empty());
}

TEST(FunnelFigures, SilhouetteKnotsOfA300PointBox)
{
    const std::vector<double> widths(templateWidths.begin(), templateWidths.end());
    // The knots lie at the top edge, the three band centres (50, 150 and 250) and the bottom edge.
    // The outer two follow from the nearest band: 135 x 1.06 = 143.1 and 66 x 0.8 = 52.8. At
    // progress 0 all bands start at 75, and the same factors give 79.5 and 60.
    const std::vector<Knot> grown = {{0, 143.1}, {50, 135}, {150, 99}, {250, 66}, {300, 52.8}};
    const std::vector<Knot> seed = {{0, 79.5}, {50, 75}, {150, 75}, {250, 75}, {300, 60}};
    for (const auto& [progress, expected] : {std::pair{1.0, grown}, std::pair{0.0, seed}}) {
        const auto made = knots(widths, progress, 0, 300, 300);
        ASSERT_EQ(made.size(), expected.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(made[i].y, expected[i].y, 1e-9) << progress << " " << i;
            EXPECT_NEAR(made[i].halfWidth, expected[i].halfWidth, 1e-9) << progress << " " << i;
        }
    }
    EXPECT_TRUE(knots({}, 1, 0, 300, 300).empty());
    // Three bands share the height left by two gaps of 8: (330 - 16) / 3 = 104.67.
    EXPECT_DOUBLE_EQ(bandHeight(330, 8), 104.66666666666667);
    EXPECT_DOUBLE_EQ(bandTop(2, 300, 0), 200);
    // 136 is 34% of 400, but 34% of 600 would be 204, so the column does not keep growing in
    // proportion to the width. The flag removes it altogether.
    EXPECT_DOUBLE_EQ(noteColumn(600, false), 190);
    EXPECT_DOUBLE_EQ(noteColumn(400, false), 136);
    EXPECT_DOUBLE_EQ(noteColumn(400, true), 0);
}

TEST(FunnelFigures, SideLabelsHelpAndNotes)
{
    ContentStrategy strategy("s.example", test::strategyNow);
    for (int i = 0; i < 3; ++i)
        strategy.pages.push_back(test::stagedPage("l" + std::to_string(i), Stage::learning));
    strategy.pages[0].leadsOn = true;
    strategy.pages.push_back(test::stagedPage("b", Stage::buying));
    // Four pages give shares of 3/4, 0 and 1/4. One of the three learning pages leads on, hence
    // 1/3. Comparing has no pages, so its rate is absent instead of 0.
    const Side you = Side::of(strategy);
    EXPECT_EQ(you.counts, (std::array<std::int64_t, 3>{3, 0, 1}));
    EXPECT_DOUBLE_EQ(you.shares[0], 0.75);
    ASSERT_TRUE(you.onward[0]);
    EXPECT_NEAR(*you.onward[0], 1.0 / 3, 1e-12);
    EXPECT_FALSE(you.onward[1]);

    Side rival;
    rival.shares = {0.25, 0.5, 0.25};
    rival.counts = {310, 620, 310};
    rival.onward = {std::nullopt, 0.5};
    // A rival puts its share in place of the page count, and the flag cuts the text down to the
    // bare percentage. With both there is no text at all, which is why the result is optional.
    EXPECT_EQ(bandFigures(0, you, nullptr, false, test::englishNumbers()), "75% \u00B7 3 pages");
    EXPECT_EQ(bandFigures(2, you, nullptr, false, test::englishNumbers()), "25% \u00B7 1 page");
    EXPECT_EQ(bandFigures(1, you, nullptr, false, test::englishNumbers()), "0% \u00B7 0 pages");
    EXPECT_EQ(bandFigures(0, you, &rival, false, test::englishNumbers()), "75% \u00B7 them 25%");
    EXPECT_EQ(bandFigures(0, you, nullptr, true, test::englishNumbers()), "75%");
    EXPECT_FALSE(bandFigures(0, you, &rival, true, test::englishNumbers()));
    EXPECT_EQ(help(0, you, &rival, test::englishNumbers()),
              "Learning (ToFu): 3 pages, 75% of the funnel; the other site 310 pages, 25%");
    EXPECT_EQ(help(2, you, nullptr, test::englishNumbers()), "Buying (BoFu): 1 page, 25% of the funnel");

    // An absent onward rate reads as no pages on either side. Without a rival the them part is
    // missing altogether.
    const OnwardNote first = onwardNote(0, you, &rival);
    EXPECT_EQ(first.lead, "33% lead on");
    EXPECT_EQ(first.them, "them: no pages");
    EXPECT_EQ(first.explanation, "of learning pages link to a comparing or buying page");
    const OnwardNote second = onwardNote(1, you, &rival);
    EXPECT_EQ(second.lead, "no pages");
    EXPECT_EQ(second.them, "them 50%");
    EXPECT_FALSE(onwardNote(1, you, nullptr).them);
    EXPECT_EQ(accessibleLabel(you), "Learning 75 percent, Comparing 0 percent, Buying 25 percent");

    // The three stages are read together: their shares add up to 100, and a stage with pages
    // never reads as none of the funnel.
    Side thirds;
    thirds.counts = {1, 1, 1};
    thirds.shares = {1.0 / 3, 1.0 / 3, 1.0 / 3};
    // Rounded one by one, three thirds would give 33 + 33 + 33 = 99, so the missing point goes to
    // one stage, here the first.
    EXPECT_EQ(bandFigures(0, thirds, nullptr, true, test::englishNumbers()), "34%");
    EXPECT_EQ(bandFigures(1, thirds, nullptr, true, test::englishNumbers()), "33%");
    EXPECT_EQ(accessibleLabel(thirds), "Learning 34 percent, Comparing 33 percent, Buying 33 percent");
    Side sliver;
    // 1 of 300 would round to 0%, hence the <1% wording, while 299 of 300 rounds to 100%. No
    // shares are set, so both figures have to come from the counts.
    sliver.counts = {1, 0, 299};
    EXPECT_EQ(help(0, sliver, nullptr, test::englishNumbers()), "Learning (ToFu): 1 page, <1% of the funnel");
    EXPECT_EQ(bandFigures(2, sliver, nullptr, true, test::englishNumbers()), "100%");
}

TEST(FunnelFigures, LabelsStandOnWideLaterBandsOnly)
{
    Side side;
    // Fills 1.0, 0.3 and 0.31 of the largest.
    side.shares = {1.0, 0.3, 0.31};
    // The first band is refused even at a full fill. On the later bands a fill of 0.3 is still too
    // narrow, and 0.31 is enough.
    EXPECT_FALSE(labelOnBand(0, side));
    EXPECT_FALSE(labelOnBand(1, side));
    EXPECT_TRUE(labelOnBand(2, side));
}

// A dark bar never runs under its own label: a label stands on its bar only where the bar holds it
// with room to spare, and otherwise beside it, clear of it; the pale first band keeps its label
// centred.
TEST(FunnelFigures, ALabelStandsOnItsBarOrClearOfIt)
{
    const double left = 64;
    const double width = 380;
    // Fills are relative to the largest share, which is 0.5 until comparing reaches 1.0. So 0.15
    // lands on a fill of about 0.3, right at the limit for a label, and 0 gives a bar without
    // width.
    for (const double comparing : {0.0, 0.01, 0.05, 0.07, 0.15, 0.3, 0.31, 0.5, 1.0}) {
        for (const double buying : {0.02, 0.2, 0.45}) {
            Side side;
            side.shares = {0.5, comparing, buying};
            for (const double labelWidth : {60.0, 95.0, 140.0}) {
                for (const int band : {1, 2}) {
                    const auto fill = fills(side.shares)[static_cast<std::size_t>(band)];
                    const auto bar = barSpan(band, fill, left, width);
                    const auto place = labelPlace(band, side, left, width, labelWidth);
                    const auto trace = "band " + std::to_string(band) + " fill " + std::to_string(fill) + " label " +
                                       std::to_string(labelWidth);
                    // Wherever it goes, the label keeps its full width and stays between 64 and
                    // 444, the edges of the drawing area.
                    EXPECT_EQ(place.span.width, labelWidth) << trace;
                    EXPECT_GE(place.span.left, left) << trace;
                    EXPECT_LE(place.span.left + place.span.width, left + width) << trace;
                    if (place.onBar) {
                        // This holds in one direction only: a bar that passes the fill limit may
                        // still be too short for a wide label, which then has to stand beside it.
                        EXPECT_TRUE(labelOnBand(band, side)) << trace;
                        EXPECT_GE(place.span.left, bar.left) << trace;
                        EXPECT_LE(place.span.left + place.span.width, bar.left + bar.width) << trace;
                    } else if (bar.width > 0) {
                        // Touching edges count as clear. Bars without width are left out because
                        // there is nothing to overlap.
                        const bool clear = place.span.left + place.span.width <= bar.left ||
                                           place.span.left >= bar.left + bar.width;
                        EXPECT_TRUE(clear) << trace;
                    }
                }
            }
        }
    }
    Side side;
    side.shares = {0.5, 0.07, 0.43};
    EXPECT_EQ(labelPlace(0, side, left, width, 95).side, LabelPlace::Side::centre);
    // 0.07 / 0.5 is a fill of 0.14, too narrow for a label. The last band's 0.43 / 0.5 = 0.86
    // holds one, centred from 64 + 285 / 2 = 206.5.
    EXPECT_EQ(labelPlace(1, side, left, width, 95).side, LabelPlace::Side::rightOfBar);
    EXPECT_EQ(labelPlace(2, side, left, width, 95), (LabelPlace{{64 + (380 - 95) / 2.0, 95}, LabelPlace::Side::centre, true}));
}

} // namespace
} // namespace talvix

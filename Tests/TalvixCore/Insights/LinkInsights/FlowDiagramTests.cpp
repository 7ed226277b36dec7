#include <gtest/gtest.h>

#include "TalvixCore/Insights/LinkInsights/FlowDiagram.h"

namespace talvix {
namespace {

using namespace flowdiagram;

AuthorityFlow sections(std::vector<std::string> names)
{
    AuthorityFlow flow;
    for (auto& name : names) {
        AuthorityFlow::Section section;
        section.name = std::move(name);
        flow.sections.push_back(std::move(section));
    }
    return flow;
}

TEST(FlowDiagram, SpansSkipThinSectionsWithoutTheirGap)
{
    const auto made = spans({"a", "b", "c", "d"}, {{"a", 0.5}, {"b", 0.0015}, {"c", 0.5}}, 100, 6);
    EXPECT_EQ(made, (std::map<std::string, Span>{{"a", {0, 50}}, {"c", {56, 50}}}));
    // 0.15 points exactly is too thin.
    EXPECT_TRUE(spans({"a"}, {{"a", 0.0015}}, 100, 6).empty());
}

// Thin bars open up until their centres are a label's gap apart; bars with room keep the plain gap.
TEST(FlowDiagram, SpansMakeRoomForTheirLabels)
{
    const std::vector<std::string> names{"a", "b", "c", "d"};
    const std::map<std::string, double> shares{{"a", 0.5}, {"b", 0.02}, {"c", 0.02}, {"d", 0.46}};
    EXPECT_EQ(spans(names, shares, 100, 6, 30),
              (std::map<std::string, Span>{{"a", {0, 50}}, {"b", {56, 2}}, {"c", {86, 2}}, {"d", {94, 46}}}));
    EXPECT_EQ(spans(names, shares, 100, 6, 0),
              (std::map<std::string, Span>{{"a", {0, 50}}, {"b", {56, 2}}, {"c", {64, 2}}, {"d", {72, 46}}}));
}

// Forty equal sections cannot each have a label's height in 420 points: the bars keep their
// tight stack and the labels are spread, with leaders to the bars they left.
TEST(FlowDiagram, TooManySectionsKeepTheTightStack)
{
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("/s" + std::to_string(i) + "/");
    auto flow = sections(names);
    for (const auto& name : names)
        flow.flows.push_back({name, name, 1.0 / 40, 1});
    const auto layout = Layout::of(flow, 1000, screenHeight, screenLabelGap);
    EXPECT_DOUBLE_EQ(layout.usable, screenHeight - 6 * 39);
    EXPECT_NEAR(layout.left.at("/s39/").top + layout.left.at("/s39/").height, screenHeight, 1e-9);
    EXPECT_FALSE(layout.leftLeaders.empty());
}

TEST(FlowDiagram, LabelsKeepTheirGapFromTheTop)
{
    const std::map<std::string, Span> bars{{"a", {0, 10}}, {"b", {10, 0}}, {"c", {15, 0}}, {"d", {200, 20}}};
    EXPECT_EQ(labelPositions({"a", "b", "c", "d"}, bars, 30),
              (std::map<std::string, double>{{"a", 5}, {"b", 35}, {"c", 65}, {"d", 210}}));
    EXPECT_EQ(labelPositions({"a", "b", "c"}, bars, 20), (std::map<std::string, double>{{"a", 5}, {"b", 25}, {"c", 45}}));
}

// A large section, then six thin ones and a large "Other sections": the thin ones' labels spread
// around their bars instead of each being pushed further down, until the last stood beside the
// grey bar. A label kept off its bar gets a leader to it.
TEST(FlowDiagram, CrowdedLabelsSpreadAroundTheirBars)
{
    std::map<std::string, Span> bars{{"big", {0, 200}}};
    std::vector<std::string> names{"big"};
    for (int i = 0; i < 6; ++i) {
        names.push_back("/s" + std::to_string(i) + "/");
        bars[names.back()] = {206 + 16.0 * i, 10};
    }
    names.push_back("Other sections");
    bars["Other sections"] = {302, 100};
    const auto labels = labelPositions(names, bars, 30, 405);
    const auto centre = [&](const std::string& name) { return bars.at(name).top + bars.at(name).height / 2; };
    double before = -1000;
    double furthest = 0;
    for (const auto& name : names) {
        EXPECT_GE(labels.at(name) - before, 30 - 1e-9) << name;
        before = labels.at(name);
        furthest = std::max(furthest, std::abs(labels.at(name) - centre(name)));
    }
    EXPECT_DOUBLE_EQ(labels.at("big"), 100) << "a label with room stays at its bar";
    // Pushed down only, the last thin section's label stood 70 points below its bar, beside the
    // grey one; spread, no label is more than 40 from its own bar.
    EXPECT_LT(furthest, 40);
    EXPECT_LT(labels.at("/s0/"), centre("/s0/")) << "the crowd spreads up as well";
    EXPECT_GT(labels.at("/s5/"), centre("/s5/"));
    EXPECT_EQ(leaderEnd(bars.at("/s5/"), labels.at("/s5/")), bars.at("/s5/").top + 10);
    EXPECT_EQ(leaderEnd(bars.at("/s0/"), labels.at("/s0/")), bars.at("/s0/").top);
    EXPECT_EQ(leaderEnd(bars.at("big"), labels.at("big")), std::nullopt);
    EXPECT_EQ(leaderEnd({50, 0}, 51), std::nullopt) << "a bar is drawn 2 points high";
}

// Thin sections at the foot of the drawing push their labels down past its edge: the last ones
// move back up, the gap kept, and labels clear of the edge stay where they are.
TEST(FlowDiagram, LabelsStayAboveTheDrawingsFoot)
{
    const std::map<std::string, Span> bars{{"a", {0, 10}}, {"b", {180, 2}}, {"c", {185, 2}}, {"d", {190, 2}}};
    EXPECT_EQ(labelPositions({"a", "b", "c", "d"}, bars, 20, 190),
              (std::map<std::string, double>{{"a", 5}, {"b", 150}, {"c", 170}, {"d", 190}}));
    EXPECT_EQ(labelPositions({"a", "b", "c", "d"}, bars, 20, 300), labelPositions({"a", "b", "c", "d"}, bars, 20));
    // Lifted far enough, even the first label moves up.
    const std::map<std::string, Span> crowded{{"a", {0, 80}}, {"b", {86, 4}}, {"c", {96, 2}}, {"d", {104, 1}}};
    EXPECT_EQ(labelPositions({"a", "b", "c", "d"}, crowded, 30, 105),
              (std::map<std::string, double>{{"a", 15}, {"b", 45}, {"c", 75}, {"d", 105}}));
}

TEST(FlowDiagram, ColourSlots)
{
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i)
        names.push_back("/s" + std::to_string(i) + "/");
    names.insert(names.begin() + 2, "Other sections");
    for (int i = 5; i < 11; ++i)
        names.push_back("/s" + std::to_string(i) + "/");
    const auto flow = sections(names);
    EXPECT_EQ(colourSlot("/s0/", flow), 0);
    EXPECT_EQ(colourSlot("/s2/", flow), 2); // "Other sections" before it takes no slot
    EXPECT_EQ(colourSlot("Other sections", flow), 9);
    EXPECT_EQ(colourSlot("/s8/", flow), 8);
    EXPECT_EQ(colourSlot("/s10/", flow), 8);
    EXPECT_EQ(colourSlot("/missing/", flow), 0);
    EXPECT_EQ(palette[9], 0x8e95a3u);
}

TEST(FlowDiagram, BandsLeaveInTargetOrderAndSkipWhatCannotBeDrawn)
{
    auto flow = sections({"a", "b", "c"});
    flow.flows = {{"b", "a", 0.2, 1}, {"a", "b", 0.3, 1}, {"a", "a", 0.4, 1}, {"a", "c", 0.001, 1}, {"c", "x", 0.099, 1}};
    // In print the labels fit beside these bars, so the bars keep their tight stack.
    const auto layout = Layout::of(flow, 1000, 112, printLabelGap);
    // Usable height 112 − 2 × 6 = 100.
    EXPECT_DOUBLE_EQ(layout.column, 150);
    EXPECT_DOUBLE_EQ(layout.x0, 160);
    EXPECT_DOUBLE_EQ(layout.x1, 840);
    ASSERT_EQ(layout.bands.size(), 3u);
    // Left spans: a 70.1 high, b from 76.1; right spans: a 60 high, b from 66. The a → c band is
    // thinner than 0.15 points; "c" passes 9.9 points on but "x" has no right bar.
    const auto expect = [](const Band& band, const Band& wanted) {
        EXPECT_EQ(band.from + band.to, wanted.from + wanted.to);
        EXPECT_NEAR(band.y0, wanted.y0, 1e-9);
        EXPECT_NEAR(band.y1, wanted.y1, 1e-9);
        EXPECT_NEAR(band.thickness, wanted.thickness, 1e-9);
    };
    expect(layout.bands[0], {"a", "a", 0, 0, 40});
    expect(layout.bands[1], {"a", "b", 40, 66, 30});
    expect(layout.bands[2], {"b", "a", 76.1, 40, 20});
    EXPECT_TRUE(active(layout.bands[1], std::nullopt));
    EXPECT_TRUE(active(layout.bands[1], "b"));
    EXPECT_FALSE(active(layout.bands[0], "b"));
}

TEST(FlowDiagram, NarrowCardsUseAQuarterForLabels)
{
    const auto layout = Layout::of(sections({"a"}), 400, 420, true);
    EXPECT_DOUBLE_EQ(layout.column, 104);
    EXPECT_TRUE(layout.bands.empty());
    EXPECT_TRUE(layout.left.empty());
}

} // namespace
} // namespace talvix

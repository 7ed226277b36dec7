/*
 * Checks the rules that decide what the live crawl screen shows for a given crawl state, finishing
 * phase and level of detail. The layout tests need no widgets: a small value object is filled in
 * and asked for its cards, controls and measures. The pill and capsule tests then check the
 * labels, colours and clock that present the same states in the header.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TalvixApp/Screens/Common/StatePill.h"
#include "TalvixApp/Screens/Common/UrlCapsule.h"
#include "TalvixApp/Screens/LiveCrawl/LiveLayout.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {
namespace {

using Card = LiveLayout::Card;

// One row of the table below: a layout as input, then the answers expected from it. The name
// becomes part of the test's name, so it must be unique and made of letters and digits only.
struct LayoutCase {
    std::string name;
    LiveLayout layout;
    // Compared as a vector, so the order of the cards counts as well as their presence.
    std::vector<Card> rail;
    bool notes;
    bool pauseResume;
    bool stop;
};

// The crawl state stays running during these phases; it is the phase that changes the cards and
// controls.
const auto pages = CrawlFinishingPhase::checkingPages();
const auto links = CrawlFinishingPhase::checkingExternalLinks(3, 10);
const auto report = CrawlFinishingPhase::preparingReport();

class LiveLayoutTest : public ::testing::TestWithParam<LayoutCase> {};
// Runs once per row. The checks don't stop at the first mismatch, so one run shows every answer
// that is wrong for that state.
TEST_P(LiveLayoutTest, CardsAndControlsFollowStateAndDetail)
{
    const LayoutCase& expected = GetParam();
    EXPECT_EQ(expected.layout.rail(), expected.rail);
    EXPECT_EQ(expected.layout.showsNotes(), expected.notes);
    EXPECT_EQ(expected.layout.showsPauseResume(), expected.pauseResume);
    EXPECT_EQ(expected.layout.showsStop(), expected.stop);
}

// Short names keep the rows of the table readable.
constexpr auto basic = Detail::basic;
constexpr auto advanced = Detail::advanced;

// Each row gives state, phase, detail and a flag for notes. Notes show while running or paused
// even without the flag, never in a finishing phase, and otherwise as the flag says. Pause needs a
// running or paused crawl with no phase. Stop outlasts it: it stays while pages or links are
// checked and goes once the report is prepared. A phase replaces the progress and speed cards with
// the finishing card and, at the advanced level, drops the queue; an ended crawl puts the handoff
// card first and has the queue back.
INSTANTIATE_TEST_SUITE_P(
    States, LiveLayoutTest,
    ::testing::Values(LayoutCase{"NoCrawlBasic",
                                 {std::nullopt, std::nullopt, basic, false},
                                 {Card::progress, Card::speed, Card::basicNumbers, Card::foundSoFar},
                                 false,
                                 false,
                                 false},
                      LayoutCase{"ReadyAdvancedWithNotes",
                                 {CrawlState::ready, std::nullopt, advanced, true},
                                 {Card::progress, Card::speed, Card::timing, Card::queue, Card::setup},
                                 true,
                                 false,
                                 false},
                      LayoutCase{"RunningBasic",
                                 {CrawlState::running, std::nullopt, basic, false},
                                 {Card::progress, Card::speed, Card::basicNumbers, Card::foundSoFar},
                                 true,
                                 true,
                                 true},
                      LayoutCase{"PausedAdvanced",
                                 {CrawlState::paused, std::nullopt, advanced, false},
                                 {Card::progress, Card::speed, Card::timing, Card::queue, Card::setup},
                                 true,
                                 true,
                                 true},
                      LayoutCase{"CheckingPagesBasic",
                                 {CrawlState::running, pages, basic, true},
                                 {Card::finishing, Card::basicNumbers, Card::foundSoFar},
                                 false,
                                 false,
                                 true},
                      LayoutCase{"CheckingLinksAdvanced",
                                 {CrawlState::running, links, advanced, true},
                                 {Card::finishing, Card::timing, Card::setup},
                                 false,
                                 false,
                                 true},
                      LayoutCase{"PreparingReport",
                                 {CrawlState::running, report, advanced, true},
                                 {Card::finishing, Card::timing, Card::setup},
                                 false,
                                 false,
                                 false},
                      LayoutCase{"CompletedBasicWithNotes",
                                 {CrawlState::completed, std::nullopt, basic, true},
                                 {Card::handoff, Card::basicNumbers, Card::foundSoFar},
                                 true,
                                 false,
                                 false},
                      LayoutCase{"StoppedAdvancedWithoutNotes",
                                 {CrawlState::stopped, std::nullopt, advanced, false},
                                 {Card::handoff, Card::timing, Card::queue, Card::setup},
                                 false,
                                 false,
                                 false},
                      LayoutCase{"FailedBasic",
                                 {CrawlState::failed, std::nullopt, basic, false},
                                 {Card::handoff, Card::basicNumbers, Card::foundSoFar},
                                 false,
                                 false,
                                 false},
                      LayoutCase{"InterruptedAdvanced",
                                 {CrawlState::interrupted, std::nullopt, advanced, true},
                                 {Card::handoff, Card::timing, Card::queue, Card::setup},
                                 true,
                                 false,
                                 false}),
    [](const auto& info) { return info.param.name; });

TEST(LiveLayoutMeasuresTest, DetailWidensTheRailAndTightensTheSpacing)
{
    // The same object is changed step by step below, so the measures must be worked out from its
    // current fields on each call.
    LiveLayout layout{CrawlState::running, std::nullopt, Detail::basic, false};
    EXPECT_EQ(layout.railWidth(), 300);
    EXPECT_EQ(layout.bodySpacing(), 14);
    EXPECT_EQ(layout.railSpacing(), 14);
    EXPECT_FALSE(layout.showsRequestLog());
    // Only the detail changes here, so each difference from the values above comes from it: the
    // rail gains 16 pixels, while the spacing shrinks.
    layout.detail = Detail::advanced;
    EXPECT_EQ(layout.railWidth(), 316);
    EXPECT_EQ(layout.bodySpacing(), 12);
    EXPECT_EQ(layout.railSpacing(), 10);
    EXPECT_TRUE(layout.showsRequestLog());
    EXPECT_TRUE(layout.mapLive());
    // Setting a phase is enough to end the live map, although the state is still running.
    layout.finishing = CrawlFinishingPhase::checkingPages();
    EXPECT_FALSE(layout.mapLive());
}

// Input and expected look of one pill. The label is kept as UTF-8 bytes, since one of them holds a
// middle dot.
struct PillCase {
    CrawlState state;
    bool finishing;
    const char* label;
    DynamicColor color;
};

TEST(StatePillTest, LabelAndColourPerState)
{
    using namespace Studio;
    // Running appears twice because the finishing flag changes its label but not its colour. Every
    // other state is checked with the flag off.
    const std::vector<PillCase> cases{
        {CrawlState::running, true, "Finishing crawl", red.accent},
        {CrawlState::running, false, "Crawling", red.accent},
        {CrawlState::paused, false, "Paused", ink2},
        {CrawlState::stopped, false, "Stopped · data kept", ink2},
        {CrawlState::completed, false, "Completed", ok},
        {CrawlState::interrupted, false, "Interrupted", warning},
        {CrawlState::failed, false, "Failed", critical},
        {CrawlState::ready, false, "Ready", ink2},
    };
    for (const PillCase& pill : cases) {
        const auto look = StatePill::lookOf(pill.state, pill.finishing);
        // Converted explicitly from UTF-8, so that the dot in the stopped label compares
        // correctly.
        EXPECT_EQ(look.label, QString::fromUtf8(pill.label));
        EXPECT_EQ(look.color, pill.color) << pill.label;
    }
}

class UrlCapsuleTest : public test::ScreensTest {};

// A capsule that was given no data must still be presentable: it falls back to https, an empty
// host, a zero clock and the look of a crawl that is ready.
TEST_F(UrlCapsuleTest, WithoutACrawl)
{
    UrlCapsule capsule;
    EXPECT_EQ(capsule.scheme(), "https://");
    EXPECT_EQ(capsule.host(), "");
    EXPECT_EQ(capsule.clock(), "0:00");
    EXPECT_EQ(capsule.pill().look().label, "Ready");
    EXPECT_EQ(capsule.dotColor(), Studio::ink3);
}

TEST_F(UrlCapsuleTest, SchemeClockAndDot)
{
    UrlCapsule capsule;
    // 3723 seconds is 1 x 3600 + 2 x 60 + 3, so the clock reads 1:02:03, with minutes padded once
    // there are hours.
    capsule.setData({CrawlState::running, "http://example.com/", "example.com", false, 3723});
    EXPECT_EQ(capsule.scheme(), "http://");
    EXPECT_EQ(capsule.host(), "example.com");
    EXPECT_EQ(capsule.clock(), "1:02:03");
    EXPECT_EQ(capsule.dotColor(), Studio::red.accent);
    // The same capsule is given new data, so nothing of the first crawl may linger. The clock cuts
    // fractions off: 59.9 seconds reads 0:59 and is not rounded up to 1:00.
    capsule.setData({CrawlState::completed, "https://example.com/", "example.com", false, 59.9});
    EXPECT_EQ(capsule.scheme(), "https://");
    EXPECT_EQ(capsule.clock(), "0:59");
    EXPECT_EQ(capsule.dotColor(), Studio::ok);
    capsule.setData({CrawlState::failed, "https://example.com/", "example.com", false, 1});
    // The dot and the pill differ for a failed crawl: the dot goes back to the neutral colour it
    // has without a crawl, while the pill's look uses the critical one.
    EXPECT_EQ(capsule.dotColor(), Studio::ink3);
    EXPECT_EQ(capsule.pill().look().label, "Failed");
}

} // namespace
} // namespace talvix

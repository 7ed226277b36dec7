/*
 * Plays metric samples to a SpiderVoice and checks which notes it speaks, and when it keeps
 * silent. Three kinds of note are covered: comments on the crawl's pace, a one-time hint to turn
 * rendering off, and milestones of checked URLs. The narrator remembers what it has said, so
 * samples must be fed in time order to the same object, each together with the sample before it.
 * Most expectations are about silence: a note is due on news, not on every sample.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/LiveCrawl/SpiderVoice.h"

namespace talvix {
namespace {

const std::string host = "example.com";

// One heard sample: what the step changes, and the notes expected back.
struct Step {
    // Seconds into the crawl. A steady pace first seen at 12 is commented on, but one that began
    // at 8 stays silent, at 12 as well, since by then the pace is no longer new.
    double t = 0;
    std::optional<std::string> pace;
    // May be missing; the ceiling note then reads "0 a second" instead of being left out.
    std::optional<double> allowance;
    // Together with the queue this picks the note for a steady pace: 7 in flight with 50 queued
    // means busy connections, 3 in flight with 2 queued means a nearly empty queue, and 3 in
    // flight with 9 queued gives no note.
    std::int64_t inFlight = 0;
    std::int64_t queued = 50;
    // Empty means the narrator must say nothing at this step.
    std::vector<std::string> expected;
};

struct PaceCase {
    std::string name;
    bool autoSpeed = true;
    bool render = false;
    // Run in order on one narrator, so a later step depends on what the earlier ones made it say.
    std::vector<Step> steps;
};

MetricSample sampleOf(const Step& step)
{
    MetricSample sample;
    sample.t = step.t;
    sample.pace = step.pace;
    sample.allowance = step.allowance;
    sample.inFlight = step.inFlight;
    sample.queued = step.queued;
    // Fixed at 0.12 seconds, which is where "120 ms" in the expected notes comes from.
    sample.ttfbAverage = 0.12;
    return sample;
}

std::vector<std::string> texts(const std::vector<VoiceNote>& notes)
{
    std::vector<std::string> out;
    for (const VoiceNote& note : notes)
        out.push_back(note.text);
    return out;
}

class PaceNotesTest : public ::testing::TestWithParam<PaceCase> {};
TEST_P(PaceNotesTest, SpeaksOnlyWhenThePaceHasNews)
{
    const PaceCase& scenario = GetParam();
    CrawlSettings settings;
    settings.autoSpeed = scenario.autoSpeed;
    settings.renderJavaScript = scenario.render;
    // Created once per scenario and not per step; a new one each time would forget its earlier
    // notes and repeat them.
    SpiderVoice voice(test::englishLocale());
    std::optional<MetricSample> previous;
    for (std::size_t index = 0; index < scenario.steps.size(); ++index) {
        const Step& step = scenario.steps[index];
        const MetricSample sample = sampleOf(step);
        const auto notes = voice.hear(sample, previous, settings, host, std::nullopt);
        EXPECT_EQ(texts(notes), step.expected) << "step " << index;
        // A note is stamped with the time of the sample that caused it.
        for (const VoiceNote& note : notes)
            EXPECT_EQ(note.at, step.t);
        previous = sample;
    }
}

const std::string startingAt2 = "Starting gently at 2 a second while I learn how quickly example.com answers.";
const std::string startingAt8 = "Starting gently at 8 a second while I learn how quickly example.com answers.";
const std::string backingOffTo4 =
    "example.com sent busy responses or timed out. Dropping to 4 a second and waiting before I speed up again.";
const std::string backingOffTo2 =
    "example.com sent busy responses or timed out. Dropping to 2 a second and waiting before I speed up again.";

// In the speeding-up case 5.2 is spoken at second 9, nine seconds after the opening note, while
// 7.2 at second 14 is silent, only five seconds after the last one. Backing off is measured
// against the rate at which it began: 4 is announced once and its repeat is silent, but 2 lies
// below it and is spoken at both steps. A ceiling is mentioned when it begins and not again while
// it lasts. The last two cases show that switching automatic speed off, or a sample without a
// pace, silences these notes altogether.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaceNotesTest,
    ::testing::Values(
        PaceCase{"StartsGently", true, false, {{0, "rising", 2, 0, 50, {startingAt2}}}},
        PaceCase{"SpeedsUpOnlyOnBigRisesEightSecondsApart",
                 true,
                 false,
                 {{0, "rising", 2, 0, 50, {startingAt2}},
                  {2, "rising", 3.2, 0, 50, {}},
                  {9, "rising", 5.2, 0, 50, {"example.com answers in 120 ms, so I’m speeding up to 5.2 a second."}},
                  {14, "rising", 7.2, 0, 50, {}}}},
        PaceCase{
            "CeilingOnceWhenItBegins",
            true,
            false,
            {{1,
              "ceiling",
              10,
              0,
              50,
              {"At 10 a second, the limit for this crawl. example.com is answering in 120 ms, so I’ll hold here."}},
             {2, "ceiling", 10, 0, 50, {}}}},
        PaceCase{
            "CeilingWithoutAllowanceSaysZero",
            true,
            false,
            {{1,
              "ceiling",
              std::nullopt,
              0,
              50,
              {"At 0 a second, the limit for this crawl. example.com is answering in 120 ms, so I’ll hold here."}}}},
        PaceCase{"BackingOffAgainBelowWhereItBegan",
                 true,
                 false,
                 {{0, "rising", 8, 0, 50, {startingAt8}},
                  {1, "backingOff", 4, 0, 50, {backingOffTo4}},
                  {2, "backingOff", 4, 0, 50, {}},
                  {3, "backingOff", 2, 0, 50, {backingOffTo2}},
                  {4, "backingOff", 2, 0, 50, {backingOffTo2}}}},
        PaceCase{"ProbingAndSlowing",
                 true,
                 false,
                 {{0,
                   "probing",
                   3,
                   0,
                   50,
                   {"Responses are back to 120 ms. Trying a little faster again, carefully; example.com slowed down "
                    "near this pace before."}},
                  {1,
                   "slowing",
                   2.4,
                   0,
                   50,
                   {"Responses slowed to 120 ms when I sped up. Dropping back to 2.4 a second; I’ll try again once "
                    "example.com recovers."}},
                  {2, "holding", 2.4, 0, 50, {}}}},
        PaceCase{"SteadyTooEarlyIsNeverNews", true, false, {{8, "steady", 5, 7, 50, {}}, {12, "steady", 5, 7, 50, {}}}},
        PaceCase{"SteadyWithEveryConnectionBusy",
                 true,
                 false,
                 {{12,
                   "steady",
                   5,
                   7,
                   50,
                   {"All 7 connections are busy, so the site’s response time sets the pace, not my limit."}}}},
        PaceCase{"SteadyWhileRendering",
                 true,
                 true,
                 {{12, "steady", 5, 1, 50, {"Rendering JavaScript sets the pace now: two pages render at a time."}}}},
        PaceCase{"SteadyWithAnEmptyQueue",
                 true,
                 false,
                 {{12, "steady", 5, 3, 2, {"The queue is nearly empty, so I’m waiting on the next links."}}}},
        PaceCase{"SteadyWithWorkWaitingSaysNothing", true, false, {{12, "steady", 5, 3, 9, {}}}},
        PaceCase{"AutomaticSpeedOffIsSilent", false, false, {{0, "rising", 2, 0, 50, {}}}},
        PaceCase{"SamplesWithoutPaceAreSilent", true, false, {{0, std::nullopt, 2, 0, 50, {}}}}),
    [](const auto& info) { return info.param.name; });

// Sets no pace, so pace notes stay out of the way, and the default of 10 crawled URLs stays below
// the first milestone of 100.
MetricSample rendering(double t, std::int64_t rendered, std::int64_t unchanged, std::int64_t crawled = 10)
{
    MetricSample sample;
    sample.t = t;
    sample.rendered = rendered;
    sample.renderUnchanged = unchanged;
    sample.crawled = crawled;
    return sample;
}

TEST(RenderingHintTest, ComesOnceWhenNineInTenRenderedPagesDidNotChange)
{
    CrawlSettings settings;
    settings.renderJavaScript = true;
    SpiderVoice voice(test::englishLocale());
    // Two near misses come first: 19 of 19 is a perfect share but one page too few, and 17 of 20
    // is enough pages but only 85 percent. 18 of 20 is exactly nine in ten and brings the hint.
    EXPECT_TRUE(voice.hear(rendering(1, 19, 19), std::nullopt, settings, host, std::nullopt).empty());
    EXPECT_TRUE(voice.hear(rendering(2, 20, 17), std::nullopt, settings, host, std::nullopt).empty());
    const auto notes = voice.hear(rendering(3, 20, 18), std::nullopt, settings, host, std::nullopt);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, "18 of the 20 pages I rendered look the same before and after JavaScript runs. Turning "
                             "rendering off would make this crawl much faster.");
    EXPECT_EQ(notes[0].action, VoiceNote::Action::stopRendering);
    // The hint counts as a note, so it also moves the time of the last one.
    EXPECT_EQ(voice.lastNoteAt, 3);
    // 40 of 40 would qualify by itself; it is silent because the hint has been given.
    EXPECT_TRUE(voice.hear(rendering(4, 40, 40), std::nullopt, settings, host, std::nullopt).empty());
}

TEST(RenderingHintTest, NeverWithRenderingOff)
{
    SpiderVoice voice(test::englishLocale());
    EXPECT_TRUE(voice.hear(rendering(1, 30, 30), std::nullopt, CrawlSettings{}, host, std::nullopt).empty());
    // The hint is not marked as given when rendering is off.
    EXPECT_FALSE(voice.renderHinted);
}

// The offer comes with the hint alone: a note in the same sample, or any later note, carries
// none, so the newest note hides the button once it is no longer the hint.
TEST(RenderingHintTest, OnlyTheHintCarriesTheOffer)
{
    CrawlSettings settings;
    settings.renderJavaScript = true;
    SpiderVoice voice(test::englishLocale());
    // One URL short of the milestone and with too few rendered pages for the hint, so the next
    // sample sets off both at once.
    const MetricSample before = rendering(1, 5, 5, 99);
    voice.hear(before, std::nullopt, settings, host, std::nullopt);
    // The order matters: the hint comes first and the milestone last, which makes the milestone
    // the newest note.
    const auto both = voice.hear(rendering(2, 20, 20, 100), before, settings, host, std::nullopt);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].action, VoiceNote::Action::stopRendering);
    EXPECT_EQ(both[1].text, "100 URLs checked.");
    EXPECT_FALSE(both[1].action);

    CrawlSession session;
    session.settings = settings;
    session.settings.useSitemaps = false;
    // Three answers with status 500 are enough here for notice to return a finding, a note that
    // does not come from hear.
    std::map<int, std::int64_t> codes{{500, 3}};
    const auto finding = voice.notice(20, {}, codes, {}, std::nullopt, session);
    ASSERT_TRUE(finding);
    EXPECT_FALSE(finding->action);

    // Going from 100 to 1,000 crawled passes a milestone, while the 20 of 20 rendered pages bring
    // no second hint.
    const auto later = voice.hear(rendering(3, 20, 20, 1000), rendering(2, 20, 20, 100), settings, host, std::nullopt);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_FALSE(later[0].action);
}

// One expected text belongs to each crawled count, so the two lists must be equally long.
struct MilestoneCase {
    std::string name;
    std::vector<std::int64_t> crawled;
    // The note expected after each sample ("" for none).
    std::vector<std::string> expected;
    // A sample the crawl had before this narrator began listening.
    std::optional<std::int64_t> before = {};
};

class MilestonesTest : public ::testing::TestWithParam<MilestoneCase> {};
TEST_P(MilestonesTest, AnnouncesTheHighestTargetPassed)
{
    const MilestoneCase& scenario = GetParam();
    SpiderVoice voice(test::englishLocale());
    std::optional<MetricSample> previous;
    // Without an earlier count the first sample has no predecessor and serves as the starting
    // point. With one, even the first sample can pass a target.
    if (scenario.before) {
        previous = MetricSample{};
        previous->crawled = *scenario.before;
    }
    for (std::size_t index = 0; index < scenario.crawled.size(); ++index) {
        MetricSample sample;
        sample.t = static_cast<double>(index);
        sample.crawled = scenario.crawled[index];
        const auto notes = voice.hear(sample, previous, CrawlSettings{}, host, std::nullopt);
        // These samples carry no pace and rendering stays off, so a note found here is a
        // milestone.
        const std::string said = notes.empty() ? "" : notes.back().text;
        EXPECT_EQ(said, scenario.expected[index]) << "sample " << index;
        previous = sample;
    }
}
// A target is passed when it lies above the previous count and not above the current one, and one
// note names the highest. From 50 to 6,000 that is 5,000, with 100 and 1,000 left unsaid. Beyond
// 10,000 the targets are its multiples, so a jump from 50 to 41,000 says 40,000. Going from 3,000
// to 3,010 passes none.
INSTANTIATE_TEST_SUITE_P(
    Cases, MilestonesTest,
    ::testing::Values(
        MilestoneCase{"FirstTarget", {99, 100, 101}, {"", "100 URLs checked.", ""}},
        // The first sample has none before it: the targets it is already past go by unsaid.
        MilestoneCase{"FirstSampleAlreadyPastOne", {150, 1000}, {"", "1,000 URLs checked."}},
        MilestoneCase{"FirstSampleFarPastTheList", {25000, 30000}, {"", "30,000 URLs checked."}},
        MilestoneCase{
            "OneSamplePassingSeveral", {50, 6000, 10000}, {"", "5,000 URLs checked.", "10,000 URLs checked."}},
        MilestoneCase{"EveryTenThousandAfterTheFourth",
                      {9999, 10000, 19999, 20000, 30000},
                      {"", "10,000 URLs checked.", "", "20,000 URLs checked.", "30,000 URLs checked."},
                      9990},
        MilestoneCase{"JumpFarPastTheList", {50, 41000, 50000}, {"", "40,000 URLs checked.", "50,000 URLs checked."}},
        MilestoneCase{"TargetsPassedBeforeListeningStaySilent", {3010, 5000}, {"", "5,000 URLs checked."}, 3000}),
    [](const auto& info) { return info.param.name; });

TEST(MilestonesTest, WithAnEstimateSaysHowLongIsLeft)
{
    SpiderVoice voice(test::englishLocale());
    MetricSample before;
    before.crawled = 990;
    MetricSample now;
    now.t = 61;
    now.crawled = 1000;
    now.discovered = 4210;
    // The last argument is the estimated time left in seconds: 180 gives "About 3 min". The count
    // found so far comes from the sample's discovered value.
    const auto notes = voice.hear(now, before, CrawlSettings{}, host, 180.0);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, "1,000 URLs checked. About 3 min to go for the 4,210 found so far.");
    EXPECT_FALSE(notes[0].action);
    EXPECT_EQ(voice.lastNoteAt, 61);

    // A short wait takes no "about".
    SpiderVoice soon(test::englishLocale());
    // A second narrator hears the same two samples, so the shorter estimate of 40 seconds is the
    // only difference.
    const auto shortly = soon.hear(now, before, CrawlSettings{}, host, 40.0);
    ASSERT_EQ(shortly.size(), 1u);
    EXPECT_EQ(shortly[0].text, "1,000 URLs checked. Under a minute to go for the 4,210 found so far.");
}

} // namespace
} // namespace talvix

/*
 * Checks how the live crawl's notes are shown and made. The card is given the latest note, the
 * host and whether the crawl renders, and from these decides its sentence, its time and whether a
 * button to stop rendering belongs there. The bubble inside it redraws with a transition when the
 * note's identity changes. The last test covers the narrator, which compares two samples and turns
 * the difference into notes with identities of their own.
 */
#include <gtest/gtest.h>

#include "TalvixApp/Screens/Common/KelmarSays.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderNotes.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderVoiceNarrator.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/StudioButton.h"

namespace talvix {
namespace {

class SpiderNotesTest : public test::ScreensTest {};

// An offer is a note that carries the action to stop rendering; without it the note is text only.
SpiderNote note(double at, std::string text, bool offer)
{
    SpiderNote made;
    made.at = at;
    made.text = std::move(text);
    if (offer) made.action = SpiderNote::Action::stopRendering;
    return made;
}

TEST_F(SpiderNotesTest, InvitationBeforeTheFirstNote)
{
    SpiderNotes card({});
    card.setData({std::nullopt, "", false});
    EXPECT_EQ(card.saidText(), "I’ll share what I notice about  as I go.");
    EXPECT_EQ(card.timeText(), "");
    EXPECT_EQ(card.bubble().eyebrow(), "KELMAR");
    EXPECT_TRUE(card.bubble().compact());
}

TEST_F(SpiderNotesTest, NewestNoteWithItsTime)
{
    SpiderNotes card({});
    card.setData({note(75, "1,000 URLs checked.", false), "shop.example", true});
    EXPECT_EQ(card.saidText(), "1,000 URLs checked.");
    EXPECT_EQ(card.timeText(), "1:15");
    // Rendering is on here, but the note carries no action, and the button needs both.
    EXPECT_EQ(card.stopButton(), nullptr);
    // Hours appear only once they are needed, and the minutes are then padded: 3725 = 3600 + 2 ×
    // 60 + 5 gives "1:02:05", while 75 above gave "1:15".
    card.setData({note(3725, "Later.", false), "shop.example", true});
    EXPECT_EQ(card.timeText(), "1:02:05");
}

// The button goes with the hint while the open crawl renders, also once the crawl has ended; a
// newer note, or rendering turned off elsewhere, takes it away.
TEST_F(SpiderNotesTest, TheHintOffersToStopRenderingUntilANewerNote)
{
    int stops = 0;
    SpiderNotes card([&] { ++stops; });
    const SpiderNote hint = note(30, "18 of the 20 pages I rendered look the same.", true);
    card.setData({hint, "shop.example", true});
    ASSERT_NE(card.stopButton(), nullptr);
    EXPECT_EQ(card.stopButton()->face().title, "Turn off rendering");
    card.stopButton()->click();
    EXPECT_EQ(stops, 1);
    card.setData({hint, "shop.example", false});
    EXPECT_EQ(card.stopButton(), nullptr);
    card.setData({hint, "shop.example", true});
    EXPECT_NE(card.stopButton(), nullptr);
    card.setData({note(31, "100 URLs checked.", false), "shop.example", true});
    EXPECT_EQ(card.stopButton(), nullptr);
    EXPECT_EQ(card.saidText(), "100 URLs checked.");
}

// A new note arrives with the bubble's transition; the same note again changes nothing.
TEST_F(SpiderNotesTest, ANewNoteSwapsTheContent)
{
    // The transition checked below needs motion to be allowed.
    Theme::instance().setReduceMotion(false);
    SpiderNotes card({});
    const SpiderNote first = note(1, "First.", false);
    card.setData({first, "shop.example", false});
    const QString firstID = card.bubble().contentID();
    EXPECT_TRUE(card.bubble().transitioning());
    // Passes the very same note again, so its identity is unchanged and the bubble must keep its
    // content.
    card.setData({first, "shop.example", false});
    EXPECT_EQ(card.bubble().contentID(), firstID);
    card.setData({note(2, "Second.", false), "shop.example", false});
    EXPECT_NE(card.bubble().contentID(), firstID);
}

TEST_F(SpiderNotesTest, BubbleUpperCasesItsEyebrow)
{
    KelmarSays bubble(false);
    bubble.setEyebrow("Tip · robots.txt");
    EXPECT_EQ(bubble.eyebrow(), "TIP · ROBOTS.TXT");
    EXPECT_EQ(bubble.textSize(), 14.5);
    bubble.setContent({}, nullptr);
    EXPECT_EQ(bubble.content(), nullptr);
}

TEST(SpiderVoiceNarratorTest, GivesEveryNoteItsOwnIdentity)
{
    SpiderVoiceNarrator narrator;
    MetricSample before;
    // Going from 99 to 100 crosses the first milestone, and the rising pace with an allowance
    // gives a note in the same call. Two notes from one sample must still differ in identity, and
    // the milestone's comes second.
    before.crawled = 99;
    MetricSample now;
    now.crawled = 100;
    now.pace = "rising";
    now.allowance = 2;
    const auto notes = narrator.hear(now, before, CrawlSettings{}, "shop.example", std::nullopt);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].id, notes[1].id);
    EXPECT_EQ(notes[1].text, "100 URLs checked.");
    EXPECT_EQ(narrator.voice().milestone, 1);
}

} // namespace
} // namespace talvix

/*
 * Feeds hand-made crawl data to the cards of the live-crawl screen, and to a few widgets from
 * other screens, then reads back the texts, states and sizes they would show. The usual path runs
 * from a MetricSample and a CrawlSummary through a card's static function, such as figures, stats
 * or summarise, whose result is compared directly or passed to setData and read from the widget.
 * Checks on layout and fades show the widget offscreen first, because they need real geometry.
 * Theme and the default QLocale are shared by the whole process, so tests that depend on them set
 * them before building or changing a card. Two tests also save PNG pictures in a light and a dark
 * look.
 */
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TalvixApp/Screens/Common/BarRow.h"
#include "TalvixApp/Screens/Common/ProgressBar.h"
#include "TalvixApp/Screens/Common/SetupCard.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/UrlCapsule.h"
#include "TalvixApp/Screens/LiveCrawl/BasicNumbers.h"
#include "TalvixApp/Screens/LiveCrawl/FinishingCard.h"
#include "TalvixApp/Screens/LiveCrawl/FoundSoFar.h"
#include "TalvixApp/Screens/LiveCrawl/Handoff.h"
#include "TalvixApp/Screens/LiveCrawl/ProgressCard.h"
#include "TalvixApp/Screens/LiveCrawl/QueueCard.h"
#include "TalvixApp/Screens/LiveCrawl/SpeedCard.h"
#include "TalvixApp/Screens/LiveCrawl/TimingCard.h"
#include "TalvixApp/Screens/NewCrawl/ListField.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/FadeOver.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Stat.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class RailCardsTest : public test::ScreensTest {};

// Builds a sample whose crawled and discovered counts vary while the rest is fixed. Several
// expectations rest on the fixed values: the 3 in flight appear as "3/0" and the 1500 queued as
// "1,500". The timings are left unset, so a test that needs one fills it in. Changing a constant
// here changes expected texts further down.
MetricSample sample(std::int64_t crawled, std::int64_t discovered)
{
    MetricSample made;
    made.crawled = crawled;
    made.discovered = discovered;
    made.queued = 1500;
    made.inFlight = 3;
    made.issues = 42;
    return made;
}

TEST_F(RailCardsTest, ProgressBeforeTheFirstSample)
{
    CrawlSummary summary;
    summary.discovered = 1;
    CrawlSession session;
    session.settings.concurrency = 7;
    ProgressCard card(true);
    // With no sample to read, the found count falls back to the summary's discovered, here 1, and
    // the crawled count to 0. The session supplies the 7 in "0/7"; an active crawl with no
    // remaining time reads as still estimating.
    card.setData(ProgressCard::figures(std::nullopt, summary, std::nullopt, true, 0, session, std::nullopt));
    EXPECT_EQ(card.crawledText(), "0");
    EXPECT_EQ(card.foundText(), "of 1 found so far");
    EXPECT_EQ(card.data().fraction(), 0);
    EXPECT_EQ(card.timeLeftText(), "Estimating time left…");
    EXPECT_EQ(card.figureTexts(), (QStringList{"0", "0/7", "0"}));
    EXPECT_EQ(card.elapsedText(), "0:00 elapsed");
}

TEST_F(RailCardsTest, ProgressWithAnEstimate)
{
    ProgressCard card(false);
    // The sample's 4210 discovered is used although the summary is empty. The 90 seconds left are
    // 1.5 minutes and read as 2. A card built with false has no figures and no elapsed text, even
    // though 3600 elapsed seconds are passed in.
    card.setData(ProgressCard::figures(sample(1204, 4210), {}, 90.0, true, 3600, std::nullopt, std::nullopt));
    EXPECT_EQ(card.crawledText(), "1,204");
    EXPECT_EQ(card.foundText(), "of 4,210 found so far");
    EXPECT_EQ(card.timeLeftText(), "About 2 min left for the URLs found so far");
    EXPECT_TRUE(card.figureTexts().isEmpty());
    EXPECT_EQ(card.elapsedText(), "");
}

TEST_F(RailCardsTest, ProgressTimeLeftRow)
{
    // One combination of remaining time and activity, with whether the time-left row should
    // appear.
    struct Case {
        std::optional<double> remaining;
        bool active;
        bool shown;
    };
    // An unknown remaining time still shows the row, since that is where the estimating text goes.
    // A remaining time of exactly 0 hides it, and so does an inactive crawl, even with 59 seconds
    // on record.
    for (const Case& expected :
         {Case{0.0, true, false}, Case{std::nullopt, true, true}, Case{59.0, true, true}, Case{59.0, false, false}}) {
        ProgressCard::Data data;
        data.remaining = expected.remaining;
        data.active = expected.active;
        EXPECT_EQ(data.showsTimeLeft(), expected.shown);
    }
    // More crawled than found gives 12 / 10 = 1.2 here, because the data does not cap its
    // fraction. BarRow::fraction does cap it, so the same pair yields 1 there.
    ProgressCard::Data over;
    over.crawled = 12;
    over.found = 10;
    EXPECT_GT(over.fraction(), 1); // the bar holds it to full
    EXPECT_EQ(BarRow::fraction(12, 10), 1);
}

// The texts that were cut at the sizes the screens give them: the list help beside its buttons,
// the time left in the rail, and the parts of the address capsule around a long host.
TEST_F(RailCardsTest, TextsShowWholeWhereTheScreensPutThem)
{
    ListField list;
    list.setFixedWidth(640); // the new-crawl screen's column
    test::showOffscreen(list);
    // Whether a label is shortened depends on the width it was given. The size is adjusted and
    // pending events are run first, so that the labels have their final geometry when they are
    // asked.
    list.adjustSize();
    QApplication::processEvents();
    EXPECT_TRUE(list.summaryText().startsWith("Only these pages are audited"));
    EXPECT_FALSE(list.summaryLabel()->shortened());

    // Covers three magnitudes of time left: under a minute, 12 minutes, and 5400 seconds, which is
    // an hour and a half. Each has to fit whole in a card 300 pixels wide.
    for (const double left : {30.0, 12 * 60.0, 5400.0}) {
        ProgressCard card(false);
        card.setData(ProgressCard::figures(sample(1204, 4210), {}, left, true, 100, std::nullopt, std::nullopt));
        card.setFixedWidth(300);
        test::showOffscreen(card);
        card.adjustSize();
        QApplication::processEvents();
        EXPECT_FALSE(card.timeLeftLabel().shortened()) << left;
    }
    ProgressCard soon(false);
    soon.setData(ProgressCard::figures(sample(1204, 4210), {}, 30.0, true, 100, std::nullopt, std::nullopt));
    EXPECT_EQ(soon.timeLeftText(), "Under a minute left for the URLs found so far");

    UrlCapsule capsule;
    // The last value is the elapsed time in seconds: 3723 = 3600 + 2 * 60 + 3, which the clock
    // shows as 1:02:03.
    capsule.setData({CrawlState::running, "https://www.a-rather-long-shop-name-for-a-small-screen.example/",
                     "www.a-rather-long-shop-name-for-a-small-screen.example", false, 3723});
    // At the minimum width something has to give way, and it must be the host. The scheme and the
    // clock stay whole, and the clock's right edge keeps about 12 pixels clear of the capsule's
    // end.
    capsule.resize(UrlCapsule::minimumWidth, 34);
    test::showOffscreen(capsule);
    QApplication::processEvents();
    EXPECT_FALSE(capsule.schemeLabel().shortened());
    EXPECT_FALSE(capsule.clockLabel().shortened());
    EXPECT_EQ(capsule.clockLabel().text(), "1:02:03");
    EXPECT_TRUE(capsule.hostLabel().shortened());
    EXPECT_LE(capsule.clockLabel().geometry().right(), capsule.width() - 12);
}

TEST_F(RailCardsTest, ProgressFetchingWithoutACrawl)
{
    ProgressCard card(true);
    // The sample brings 3 requests in flight but there is no session to give a connection limit,
    // hence "3/0". 3599 seconds is one short of an hour, so the elapsed text still has only
    // minutes and seconds. The crawl is not active, which leaves the time-left text empty.
    card.setData(ProgressCard::figures(sample(1, 2), {}, std::nullopt, false, 3599, std::nullopt, std::nullopt));
    EXPECT_EQ(card.figureTexts()[1], "3/0");
    EXPECT_EQ(card.elapsedText(), "59:59 elapsed");
    EXPECT_EQ(card.timeLeftText(), "");
}

TEST_F(RailCardsTest, BasicNumbersRoundTheMedianAndLeaveNoticesOut)
{
    MetricSample latest = sample(10, 20);
    // The median is held in seconds: 0.2344 becomes 234.4 ms. The tile's text rounds that to 234,
    // while the roll value keeps the fraction.
    latest.p50 = 0.2344;
    CrawlSummary summary;
    summary.critical = 3;
    summary.warnings = 5;
    const auto tiles = BasicNumbers::stats(latest, summary, 1234, std::nullopt, true);
    EXPECT_EQ(tiles[0].value, "1,500");
    EXPECT_EQ(tiles[1].value, "234");
    EXPECT_EQ(tiles[1].unit, "ms");
    EXPECT_DOUBLE_EQ(*tiles[1].roll, 234.4);
    // The issues tile adds the summary's critical and warning counts, 3 + 5 = 8. The sample's own
    // issues count of 42 plays no part.
    EXPECT_EQ(tiles[2].value, "8");
    EXPECT_EQ(tiles[3].value, "1,234");
    EXPECT_EQ(tiles[3].note, "counted, not mapped");
    // With neither a sample nor a filled summary the tiles read "0" rather than being left blank.
    const auto empty = BasicNumbers::stats(std::nullopt, {}, 0, std::nullopt, true);
    EXPECT_EQ(empty[0].value, "0");
    EXPECT_EQ(empty[1].value, "0");
}

// What waits is counted with the URLs checked or saved beside it, from the store's one read: the
// newest sample is of another moment (a run that has found more since), the URLs a connection is
// fetching are "Fetching", not queued too, and the summary's queued rows hold the files pages
// load. The Waiting tile and the progress card's "Queued URLs" read one number. A stopped crawl's
// figures add up to its URLs found.
TEST_F(RailCardsTest, WhatWaitsAndWhatIsCheckedAddUpToTheURLsFound)
{
    MetricSample latest = sample(20, 524);
    latest.queued = 500;
    latest.inFlight = 4;
    CrawlSummary summary;
    summary.queued = 373;
    const CrawlFigures::URLCounts live{22, 521};
    // When URL counts are passed they override both queued figures: 521 found - 22 checked - 4 in
    // flight = 495, not the sample's 500 or the summary's 373. The same subtraction makes the sum
    // below come out at 22 + 4 + 495 = 521.
    EXPECT_EQ(BasicNumbers::stats(latest, summary, 0, live, true)[0].value, "495");
    const auto progress = ProgressCard::figures(latest, summary, std::nullopt, true, 0, std::nullopt, live);
    EXPECT_EQ(progress.queued, 495);
    EXPECT_EQ(progress.crawled + latest.inFlight + progress.queued, progress.found);
    // The last argument says whether the crawl is running. Once it is not, the sample's 4 in
    // flight are no longer taken off, so 521 - 22 = 499 are waiting.
    EXPECT_EQ(BasicNumbers::stats(latest, summary, 0, live, false)[0].value, "499") << "nothing in flight once ended";
    // Both ended states give 532 - 161 = 371, although the sample still reports 4 in flight.
    const CrawlFigures::URLCounts saved{161, 532};
    struct Case {
        CrawlState state;
        const char* message;
    };
    const Case cases[] = {
        {CrawlState::stopped, "**161** URLs are saved. **371** were still queued; resume to continue where it stopped."},
        {CrawlState::interrupted,
         "Everything collected was saved. Requests that were in flight are back in the queue, so **371** URLs are "
         "waiting."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Handoff::message(Handoff::figures(c.state, latest, summary, 150, 5, true, std::nullopt, saved)),
                  QString::fromUtf8(c.message));
}

TEST_F(RailCardsTest, TimingValuesAndWindow)
{
    TimingCard card;
    // A card that has been given no data shows a dash for each of its four values.
    EXPECT_EQ(card.values(), (QStringList{"—", "—", "—", "—"}));
    EXPECT_EQ(TimingCard::detail(std::nullopt), "0.0 URLs/s · 0 bytes/s down");
    std::vector<MetricSample> samples;
    // Makes 100 samples whose median equals their index, so the kept window can be recognised by
    // its first value. The card keeps the newest 90, dropping indexes 0 to 9, which is why the
    // series starts at 10.
    for (int index = 0; index < 100; ++index) {
        MetricSample made;
        made.p50 = index;
        samples.push_back(made);
    }
    MetricSample latest;
    latest.p50 = 0.2;
    // 0.0004 seconds is 0.4 ms, which would round to nothing; it reads "<1 ms" so that it stays
    // distinct from the dash of a missing value.
    latest.p99 = 0.0004;
    latest.urlsPerSecond = 3.45;
    // Less than one byte a second is cut to 0, not rounded up to 1.
    latest.bytesPerSecond = 0.7;
    card.setData(latest, samples);
    EXPECT_EQ(card.values(), (QStringList{"200 ms", "—", "<1 ms", "—"}));
    EXPECT_EQ(card.series(0).size(), 90u);
    EXPECT_EQ(card.series(0).front(), 10);
    EXPECT_EQ(TimingCard::detail(latest), "3.5 URLs/s · 0 bytes/s down");
    latest.bytesPerSecond = 12345;
    EXPECT_EQ(TimingCard::detail(latest), "3.5 URLs/s · 12 KB/s down");
    // A moment's rate over the allowance reads as the allowance, as the speed card beside it does.
    latest.urlsPerSecond = 5.2;
    latest.allowance = 5.0;
    EXPECT_EQ(TimingCard::detail(latest), "5.0 URLs/s · 12 KB/s down");
    EXPECT_TRUE(SpeedCard::detail(latest, false).startsWith("5.0 of 5.0/s"));
}

// Builds a group with a fixed third field, since the tests vary the type, severity and count
// alone.
IssueGroup group(std::string type, std::string severity, std::int64_t count)
{
    return {std::move(type), std::move(severity), "Crawl", count};
}

TEST_F(RailCardsTest, FoundSoFarListsFourNonNotices)
{
    FoundSoFar card;
    test::showOffscreen(card);
    EXPECT_TRUE(card.showsEmptyNote());
    // Notices do not count as findings here: 40 of them still leave the empty note showing.
    card.setData({group("Notice", "info", 40)});
    EXPECT_TRUE(card.showsEmptyNote());
    // The notice has the highest count, 99, and is still left out. Of the five groups that remain
    // the first four are shown in the order given, so E is dropped.
    card.setData({group("A", "critical", 9), group("B", "critical", 1), group("C", "warning", 30),
                  group("D", "warning", 20), group("E", "warning", 10), group("N", "info", 99)});
    std::vector<std::string> types;
    for (const IssueGroup& shown : card.shown())
        types.push_back(shown.type);
    EXPECT_EQ(types, (std::vector<std::string>{"A", "B", "C", "D"}));
    // Each row says how many pages have it: one page is a page.
    QStringList rows;
    // Rows are picked out by their accessible name, which joins type and page count with a comma.
    // That lets the test read the singular and plural wording a screen reader gets.
    for (const QWidget* row : card.findChildren<QWidget*>())
        if (row->accessibleName().contains(QStringLiteral(", "))) rows << row->accessibleName();
    EXPECT_TRUE(rows.contains(QStringLiteral("B, 1 page"))) << rows.join(" | ").toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("A, 9 pages"))) << rows.join(" | ").toStdString();
    EXPECT_FALSE(card.showsEmptyNote());
    // A severity outside the known ones still gets a row, so an unexpected value is shown and not
    // silently lost.
    EXPECT_EQ(FoundSoFar::rows({group("X", "odd", 1)}).size(), 1u);
}

TEST_F(RailCardsTest, FinishingChecklistFollowsThePhase)
{
    using State = StepMark::State;
    // A phase with the checklist it should produce: one state and one count text for each shown
    // row, and whether the progress bar appears.
    struct Case {
        CrawlFinishingPhase phase;
        bool externalLinks;
        std::vector<State> states;
        QStringList counts;
        bool bar;
    };
    // Without external links the list has two steps instead of three. The bar follows the phase's
    // counts and not the rows: 0 of 0 hides it because there is nothing to measure, while 1 of 2
    // shows it even when the external-links step is absent.
    const std::vector<Case> cases{
        {CrawlFinishingPhase::checkingPages(),
         true,
         {State::current, State::waiting, State::waiting},
         {"", "", ""},
         false},
        {CrawlFinishingPhase::checkingExternalLinks(0, 4),
         true,
         {State::done, State::current, State::waiting},
         {"", "0 of 4", ""},
         true},
        {CrawlFinishingPhase::checkingExternalLinks(1999, 2000),
         true,
         {State::done, State::current, State::waiting},
         {"", "1,999 of 2,000", ""},
         true},
        {CrawlFinishingPhase::checkingExternalLinks(0, 0),
         true,
         {State::done, State::current, State::waiting},
         {"", "0 of 0", ""},
         false},
        {CrawlFinishingPhase::checkingExternalLinks(1, 2), false, {State::done, State::waiting}, {"", ""}, true},
        {CrawlFinishingPhase::preparingReport(), true, {State::done, State::done, State::current}, {"", "", ""}, false},
        {CrawlFinishingPhase::preparingReport(), false, {State::done, State::current}, {"", ""}, false},
    };
    // One card goes through all the cases in turn, so each setPhase must fully replace the rows
    // left by the one before, including when their number changes.
    FinishingCard card;
    test::showOffscreen(card);
    for (const Case& expected : cases) {
        card.setPhase(expected.phase, expected.externalLinks);
        std::vector<State> states;
        for (const auto& row : card.shownRows())
            states.push_back(row.state);
        EXPECT_EQ(states, expected.states);
        EXPECT_EQ(card.countTexts(), expected.counts);
        EXPECT_EQ(card.showsBar(), expected.bar);
    }
    EXPECT_EQ(FinishingCard::accessibleState(State::current), "In progress");
    // The mark's turn begins at -90 degrees and is half a turn further, at 90, by 0.55.
    EXPECT_DOUBLE_EQ(StepMark::rotation(0), -90);
    EXPECT_DOUBLE_EQ(StepMark::rotation(0.55), 90);
}

// A change of step eases the checklist's new look in along the 0.28 s spring; a count moving
// within a step, and any change under reduced motion, shows at once.
TEST_F(RailCardsTest, FinishingStepsEaseInAlongTheSpring)
{
    // Returns how far the running fade is at the given time, or nothing when no fade is under way.
    // It drives the animation's clock by hand, so the result does not depend on how fast the test
    // runs.
    const auto fadedAt = [](FinishingCard& card, double seconds) -> std::optional<double> {
        auto* picture = card.list().findChild<FadingPicture*>(QString(), Qt::FindDirectChildrenOnly);
        if (!picture) return std::nullopt;
        auto* progress = picture->findChild<SpringAnimation*>();
        progress->setCurrentTime(static_cast<int>(seconds * 1000));
        const double faded = picture->faded();
        // Runs the fade far past its end, then delivers the deferred deletion. Without both steps
        // the old picture would still be a child of the list, and the next call would mistake it
        // for a new fade. The value is read before this because the picture may be gone
        // afterwards.
        progress->setCurrentTime(5000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return faded;
    };
    Theme::instance().setReduceMotion(false);
    FinishingCard card;
    test::showOffscreen(card);
    EXPECT_FALSE(fadedAt(card, 0.1)) << "the first phase shows as it is";
    card.setPhase(CrawlFinishingPhase::checkingExternalLinks(0, 40), true);
    const auto faded = fadedAt(card, 0.1);
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(faded);
    // The expected value comes from the spring itself at 0.1 seconds. The tolerance of 0.02 leaves
    // room for small differences in how the fade is stepped.
    EXPECT_NEAR(*faded, Motion::standard.at(0, 1, 0, 0.1).position, 0.02);
    // Going from 0 to 12 of 40 stays within the same step, so no fade starts, but the count text
    // must still change.
    card.setPhase(CrawlFinishingPhase::checkingExternalLinks(12, 40), true);
    EXPECT_FALSE(fadedAt(card, 0.1)) << "a count within the step";
    EXPECT_EQ(card.countTexts()[1], "12 of 40");

    Theme::instance().setReduceMotion(true);
    // This is a real change of step, which would fade if motion were not reduced; the new state
    // has to be there at once.
    card.setPhase(CrawlFinishingPhase::preparingReport(), true);
    EXPECT_FALSE(fadedAt(card, 0.1));
    EXPECT_EQ(card.shownRows()[2].state, StepMark::State::current);
}

TEST_F(RailCardsTest, QueueSummaryByDepthAndSection)
{
    std::vector<QueueCard::Node> nodes{{0, -1, false, false}};
    // Adds one node at each depth from 1 to 8. Their sections are the depth modulo 5: 1, 2, 3, 4,
    // 0, 1, 2, 3. Only the one at depth 8 has the sitemap flag set.
    for (int depth = 1; depth <= 8; ++depth)
        nodes.push_back({depth, depth % 5, depth == 8, true});
    nodes.push_back({1, 1, true, true});
    nodes.push_back({1, 1, false, true});
    const auto label = [](int section) { return QStringLiteral("/s%1/").arg(section); };
    const QueueCard::Summary summary = QueueCard::summarise(nodes, label);
    // Of eleven nodes two carry the sitemap flag, the one at depth 8 and one of the extras at
    // depth 1. The other nine count as links, including the first node at depth 0, which gets no
    // depth row.
    EXPECT_EQ(summary.viaLinks, 9);
    EXPECT_EQ(summary.viaSitemap, 2);
    // The list stops at six depths, so 7 and 8 get no row. Depth 1 holds three nodes: the one from
    // the loop and the two extras.
    ASSERT_EQ(summary.depths.size(), 6u);
    EXPECT_EQ(summary.depths.front().label, "depth 1");
    EXPECT_EQ(summary.depths.front().value, 3);
    EXPECT_EQ(summary.depths.back().label, "depth 6");
    // Only the three largest sections are kept. Section 1 has four nodes, from depths 1 and 6 and
    // the two extras; sections 2 and 3 have two each; sections 4 and 0, with one each, fall out.
    ASSERT_EQ(summary.sections.size(), 3u);
    EXPECT_EQ(summary.sections.front().label, "/s1/");
    EXPECT_EQ(summary.sections.front().value, 4);
    EXPECT_EQ(summary.sections[1].label, "/s2/"); // equal counts keep section order
    // Both lists share one peak so their bars compare on the same scale. The largest depth has 3
    // and the largest section 4, so the depth rows are measured against 4 too.
    EXPECT_EQ(summary.depths.front().peak, 4);
    EXPECT_EQ(summary.sections.back().peak, 4);

    // A section of -1 means the node belongs to none: it counts towards its depth but produces no
    // section row.
    const QueueCard::Summary single = QueueCard::summarise({{2, -1, false, true}}, label);
    EXPECT_EQ(single.depths.front().peak, 1);
    EXPECT_TRUE(single.sections.empty());
}

TEST_F(RailCardsTest, QueueCardEmptyAndGraph)
{
    QueueCard card;
    test::showOffscreen(card);
    EXPECT_TRUE(card.showsEmptyNote());
    EXPECT_EQ(card.originText(), "0 via links · 0 via sitemap");
    EXPECT_FALSE(card.showsGraph());
    std::vector<double> history(120, 5);
    history.back() = 7;
    // The history has 120 points and the graph keeps 90 of them.
    card.setData(QueueCard::summarise({{1, 0, false, true}}, [](int) { return QStringLiteral("/"); }), 7, history);
    EXPECT_FALSE(card.showsEmptyNote());
    EXPECT_TRUE(card.showsGraph());
    EXPECT_EQ(card.graphValues().size(), 90u);
    // The summary and history are the same as before; the missing current count alone is enough to
    // hide the graph.
    card.setData(card.summary(), std::nullopt, history);
    EXPECT_FALSE(card.showsGraph());
}

// What the card should show for one end state. The message is the text as displayed, without the
// ** marks that Handoff::message puts around numbers, and first and second are the button titles.
struct HandoffCase {
    CrawlState state;
    const char* title;
    const char* message;
    const char* first;
    const char* second;
};

TEST_F(RailCardsTest, HandoffSaysOneOfAnythingInTheSingular)
{
    struct Case {
        CrawlState state;
        std::int64_t crawled;
        std::int64_t queued;
        std::int64_t issues;
        const char* message;
    };
    // Exactly 1 takes the singular and 0 the plural, as in "0 issues". The URL, page and issue
    // counts each choose their wording separately.
    const Case cases[] = {
        {CrawlState::completed, 1, 0, 1, "**1** page in 0:05. Kelmar noted **1** issue."},
        {CrawlState::completed, 2, 0, 0, "**2** pages in 0:05. Kelmar noted **0** issues."},
        {CrawlState::stopped, 1, 1, 0,
         "**1** URL is saved. **1** was still queued; resume to continue where it stopped."},
        {CrawlState::interrupted, 5, 2, 0,
         "Everything collected was saved. Requests that were in flight are back in the queue, so **2** URLs are "
         "waiting."},
    };
    for (const auto& c : cases) {
        MetricSample latest = sample(c.crawled, c.crawled);
        // The queue goes into both the sample and the summary. For the interrupted case the
        // sample's copy is then cleared, so the expected 2 can come only from the summary.
        latest.queued = c.queued;
        CrawlSummary summary;
        summary.warnings = c.issues;
        summary.queued = c.queued;
        // The last sample before a crash still counts the two requests in flight as such; the
        // stored queue, which the queue card shows, has them back.
        if (c.state == CrawlState::interrupted) latest.queued = 0;
        EXPECT_EQ(Handoff::message(
                      Handoff::figures(c.state, latest, summary, c.crawled, 5, true, std::nullopt, std::nullopt)),
                  QString::fromUtf8(c.message));
    }
}

TEST_F(RailCardsTest, HandoffAfterAStopIsPictured)
{
    const QDir output(test::outputFolder());
    MetricSample latest = sample(230, 912);
    latest.queued = 676;
    CrawlSummary summary;
    summary.critical = 12;
    summary.warnings = 83;
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        // Set before the widgets are built, so that they take on this look from the start.
        Theme::instance().setForcedAppearance(appearance);
        Surface surface;
        surface.resize(340, 220);
        auto* column = new QVBoxLayout(&surface);
        column->setContentsMargins(20, 20, 20, 20);
        // The surface is the card's parent and deletes it at the end of each round. Four empty
        // callbacks are enough, since nothing is clicked.
        auto* card = new Handoff({[] {}, [] {}, [] {}, [] {}}, &surface);
        column->addWidget(card);
        column->addStretch(1);
        card->setData(
            Handoff::figures(CrawlState::stopped, latest, summary, 228, 75, true, std::nullopt, std::nullopt));
        test::showOffscreen(surface);
        EXPECT_EQ(card->firstButton()->face().title, "Resume crawl");
        // The picture is not compared with a reference; the test fails here only if it cannot be
        // written.
        EXPECT_TRUE(test::grabbed(surface).save(
            output.filePath(
                QStringLiteral("handoff-after-stop-%1.png").arg(appearance == Appearance::dark ? "dark" : "light")),
            "PNG"));
    }
}

// A failed crawl says why under its message; the other endings have no such line.
TEST_F(RailCardsTest, HandoffOfAFailedCrawlSaysWhy)
{
    const std::string why = "The disk is full (database or disk is full)";
    CrawlSummary summary;
    summary.crawled = 111;
    for (const auto state : {CrawlState::failed, CrawlState::stopped, CrawlState::completed}) {
        Handoff card({});
        // The reason is passed for all three states, so the empty text for a stopped or completed
        // crawl shows that the card filters by state and not by whether a reason exists.
        card.setData(Handoff::figures(state, std::nullopt, summary, 111, 75, true, why, std::nullopt));
        EXPECT_EQ(card.failureText(), state == CrawlState::failed ? QString::fromStdString(why) : QString())
            << toString(state);
    }
    const QDir output(test::outputFolder());
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        Surface surface;
        surface.resize(340, 240);
        auto* column = new QVBoxLayout(&surface);
        column->setContentsMargins(20, 20, 20, 20);
        auto* card = new Handoff({[] {}, [] {}, [] {}, [] {}}, &surface);
        column->addWidget(card);
        column->addStretch(1);
        card->setData(Handoff::figures(CrawlState::failed, std::nullopt, summary, 111, 75, true, why, std::nullopt));
        test::showOffscreen(surface);
        EXPECT_TRUE(test::grabbed(surface).save(
            output.filePath(
                QStringLiteral("handoff-failed-%1.png").arg(appearance == Appearance::dark ? "dark" : "light")),
            "PNG"));
    }
}

TEST_F(RailCardsTest, HandoffPerEndState)
{
    const std::vector<HandoffCase> cases{
        {CrawlState::completed, "Crawl complete", "1,180 pages in 12:05. Kelmar noted 8 issues.", "View summary →",
         "Crawl again"},
        {CrawlState::stopped, "Crawl stopped",
         "1,204 URLs are saved. 0 were still queued; resume to continue where it stopped.", "Resume crawl",
         "View results so far"},
        {CrawlState::interrupted, "Kelmar quit during a crawl",
         "Everything collected was saved. Requests that were in flight are back in the queue, so 0 URLs are waiting.",
         "Resume crawl", "View results so far"},
        {CrawlState::failed, "Crawl failed", "The crawl ended with an error. Everything collected so far was saved.",
         "Resume crawl", "View results so far"},
    };
    int summaries = 0, again = 0, resumes = 0, results = 0;
    // The callbacks are, in order, view summary, crawl again, resume and view results. A completed
    // crawl wires its buttons to the first two, the other end states to the last two.
    Handoff card({[&] { ++summaries; }, [&] { ++again; }, [&] { ++resumes; }, [&] { ++results; }});
    CrawlSummary summary;
    summary.crawled = 1204;
    summary.critical = 3;
    summary.warnings = 5;
    // A finished crawl names its HTML pages, as the dashboard counts them; a stopped one the URLs saved.
    const std::int64_t htmlPages = 1180;
    // No sample is given, so the numbers come from the summary: 1204 saved and 0 queued. The
    // completed state uses the page count of 1180 instead. 725 seconds is 12 * 60 + 5, shown as
    // 12:05, and the 8 issues are 3 critical plus 5 warnings.
    for (const HandoffCase& expected : cases) {
        card.setData(
            Handoff::figures(expected.state, std::nullopt, summary, htmlPages, 725, false, std::nullopt, std::nullopt));
        EXPECT_EQ(card.titleText(), QString::fromUtf8(expected.title));
        EXPECT_EQ(card.messageText(), QString::fromUtf8(expected.message));
        EXPECT_EQ(card.firstButton()->face().title, QString::fromUtf8(expected.first));
        EXPECT_EQ(card.secondButton()->face().title, QString::fromUtf8(expected.second));
    }
    EXPECT_EQ(Handoff::message(Handoff::figures(CrawlState::completed, std::nullopt, summary, htmlPages, 3723, true,
                                                std::nullopt, std::nullopt)),
              "**1,180** pages in 1:02:03. Kelmar noted **8** issues.");

    // The false flag disables the summary button while leaving "Crawl again" usable; passing true
    // below enables it.
    card.setData(Handoff::figures(CrawlState::completed, std::nullopt, summary, htmlPages, 725, false, std::nullopt,
                                  std::nullopt));
    EXPECT_FALSE(card.firstButton()->isEnabled());
    EXPECT_TRUE(card.secondButton()->isEnabled());
    card.setData(Handoff::figures(CrawlState::completed, std::nullopt, summary, htmlPages, 725, true, std::nullopt,
                                  std::nullopt));
    EXPECT_TRUE(card.firstButton()->isEnabled());
    card.firstButton()->click();
    card.secondButton()->click();
    // The flag is false again, yet "Resume crawl" must still run its callback: for a stopped crawl
    // the flag does not hold back the first button.
    card.setData(Handoff::figures(CrawlState::stopped, std::nullopt, summary, htmlPages, 725, false, std::nullopt,
                                  std::nullopt));
    card.firstButton()->click();
    card.secondButton()->click();
    // Each callback must have run exactly once, which catches a click that reached none or ran one
    // twice.
    EXPECT_EQ((std::vector<int>{summaries, again, resumes, results}), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(RailCardsTest, SetupRows)
{
    CrawlSettings settings;
    using Rows = std::vector<SetupCard::Row>;
    // The connection, speed, timeout and retry texts come from the defaults of CrawlSettings, so
    // changing a default there changes these rows.
    EXPECT_EQ(SetupCard::rows({settings, "ok (200)", 2}), (Rows{{"Connections", "7 concurrent"},
                                                                {"Speed", "Auto, up to 5/s"},
                                                                {"Timeout", "20 s · 2 retries"},
                                                                {"robots.txt", "respected · ok (200)"},
                                                                {"Sitemaps", "2 read"},
                                                                {"JavaScript", "not rendered"}}));
    settings.requestsPerSecond = 2.5;
    // Fractions are cut, not rounded: 7.9 seconds reads as 7, and 2.5 requests a second as 2.
    settings.timeoutSeconds = 7.9;
    settings.useSitemaps = false;
    settings.renderJavaScript = true;
    const Rows changed = SetupCard::rows({settings, "", 2});
    EXPECT_EQ(changed[1].second, "Auto, up to 2/s");
    EXPECT_EQ(changed[2].second, "7 s · 2 retries");
    EXPECT_EQ(changed[3].second, "respected");
    EXPECT_EQ(changed[4].second, "off");
    EXPECT_EQ(changed[5].second, "rendered in Chromium");
    // Once robots.txt is ignored its status text is dropped from the row. With no rate set, the
    // speed row falls back to a limit of 10 a second.
    settings.respectRobots = false;
    settings.requestsPerSecond = std::nullopt;
    EXPECT_EQ(SetupCard::rows({settings, "x", 0})[3].second, "ignored");
    EXPECT_EQ(SetupCard::rows({settings, "x", 0})[1].second, "Auto, up to 10/s");
    SetupCard card;
    card.setData({settings, "x", 3});
    EXPECT_EQ(card.shownRows(), SetupCard::rows({settings, "x", 3}));
}

// Rendering switched on the live screen as the crawl ran: the row says the crawl was partly
// rendered, and when, whatever the last setting was.
TEST_F(RailCardsTest, SetupRowSaysWhenRenderingWasSwitched)
{
    // The final setting, the switches made during the crawl, and the expected row. Each switch
    // holds the new setting and the number of pages before it, so a stored 120 is shown as page
    // 121. With more than one switch the row gives their number instead of a page.
    struct Case {
        bool last;
        std::vector<RenderingChange> changes;
        QString shown;
    };
    const std::vector<Case> cases{
        {false, {}, "not rendered"},
        {true, {}, "rendered in Chromium"},
        {false, {{false, 120}}, "partly · off at page 121"},
        {true, {{true, 1}}, "partly · on at page 2"},
        {true, {{false, 40}, {true, 90}}, "partly · switched 2 times"},
    };
    // Puts the switches through a whole session, as the screen does, and returns the text of row
    // 5, the JavaScript one.
    const auto shown = [](bool last, std::vector<RenderingChange> changes) {
        CrawlSession session("id", "http://127.0.0.1:8630/3.11/", Date(), CrawlState::completed, CrawlSettings());
        session.settings.renderJavaScript = last;
        session.renderingChanges = std::move(changes);
        return SetupCard::rows(SetupCard::of(session))[5].second;
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(c.last, c.changes), c.shown) << c.shown.toStdString();
    // The page it was switched at is grouped like every other count in a French window.
    const QLocale before;
    // The default locale applies to the whole process, so the previous one is kept and put back
    // below; otherwise later tests would see French grouping. Page 2201 + 1 is written with a
    // narrow no-break space, U+202F, between the thousands.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(shown(false, {{false, 2201}}), QStringLiteral("partly · off at page 2\u202F202"));
    QLocale::setDefault(before);
}

TEST_F(RailCardsTest, BarRowFractionsAndClicks)
{
    // A peak of 0 must not lead to a division: 0 of 0 is an empty bar and 1 of 0 a full one.
    // Values above the peak, such as 3 of 1, are held at 1.
    EXPECT_EQ(BarRow::fraction(0, 0), 0);
    EXPECT_EQ(BarRow::fraction(1, 0), 1);
    EXPECT_EQ(BarRow::fraction(3, 1), 1);
    EXPECT_DOUBLE_EQ(BarRow::fraction(5, 10), 0.5);
    int clicks = 0;
    BarRow row({"depth 1", 1234, 2000, Studio::red.accent, 92}, [&] { ++clicks; });
    // A row is clickable exactly when it was given a callback; the one built without it below is
    // not.
    EXPECT_TRUE(row.clickable());
    EXPECT_EQ(row.meter()->meter().minimum, 2);
    EXPECT_FALSE(BarRow({"x", 0, 1, Studio::red.accent, 92}).clickable());
}

} // namespace
} // namespace talvix

/*
 * Tests the widgets of the overview one by one, without the screen around them. Each test builds a
 * widget with made-up figures, puts it on the fixture's surface at a chosen width and then reads
 * back what it shows: text lines, sizes, labels and whether its parts can be clicked. Clicks are
 * made by calling activate on a part or click on a button, and callbacks write to local variables
 * that the test compares. Where layout or animation needs time, the test runs the event loop
 * before it looks.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Screens/Common/Columns.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/StatusMix.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Overview/AnswersCard.h"
#include "TalvixApp/Screens/Overview/HealthGauge.h"
#include "TalvixApp/Screens/Overview/PageTable.h"
#include "TalvixApp/Screens/Overview/RatiosCard.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// Provides the surface and the shown helper, which the tests call before they measure, because a
// widget's texts are laid out for the width it really has.
class OverviewPartsTest : public test::ScreensTest {
protected:
    // Shows `widget` on a surface of its own, as a card shows it.
    template <typename Widget> Widget& shown(Widget* widget, int width = 420)
    {
        // Hands ownership to the surface, so tests can pass a plain new and keep a reference.
        // Tests that try several widths delete the widget themselves before they build the next.
        widget->setParent(&surface);
        surface.resize(width, 300);
        // A height of at least 40 keeps a widget with a small or unset size hint from being laid
        // out with no room.
        widget->setGeometry(0, 0, width, std::max(widget->sizeHint().height(), 40));
        test::showOffscreen(surface);
        return *widget;
    }
    // Parent of the widgets under test; whatever a test has not deleted goes when the fixture
    // does.
    Surface surface;
};

// A legend label too wide for its row takes a second line between words, and is cut on one line
// where a word alone is wider than the room: it never breaks inside a word.
TEST_F(OverviewPartsTest, ALegendLabelBreaksOnlyBetweenWords)
{
    std::vector<Donut::Slice> slices;
    for (const char* label : {"Potentially indexable", "Stylesheets", "Redirects and errors", "HTML"})
        slices.push_back({QString::fromUtf8(label), 10, Studio::info, {}});
    // From a width with ample room down to one where labels must wrap or be cut, so that both
    // outcomes meet the same check.
    for (const int width : {420, 240, 200, 180}) {
        Donut& donut = shown(new Donut(slices, "responses", false, 92, true), width);
        QApplication::processEvents();
        for (const auto* row : donut.legendRows()) {
            const auto words = row->label().split(QLatin1Char(' '));
            for (const auto& line : row->shownLines()) {
                for (auto word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    // Takes off the ellipsis of a cut word before comparing it. For the label
                    // Stylesheets, "Styles…" passes as the start of a word, while "sheets" on a
                    // second line fails as neither a word nor a cut one.
                    const bool cut = word.endsWith(QChar(0x2026));
                    if (cut) word.chop(1);
                    const bool whole = words.contains(word);
                    const bool start = cut && std::any_of(words.begin(), words.end(),
                                                          [&](const QString& each) { return each.startsWith(word); });
                    EXPECT_TRUE(whole || start) << row->label().toStdString() << " at " << width << ": "
                                                << line.toStdString();
                }
            }
        }
        delete &donut;
    }
}

// A crawler's name is what its row is read by: in a card as narrow as the smallest window's every
// name shows whole, and what the crawler does takes a second line rather than being cut.
TEST_F(OverviewPartsTest, TheAnswersCardNamesEveryCrawlerWhole)
{
    SiteChecks site;
    site.ai = {{"GPTBot", "OpenAI", "Model training", "allowed"},
               {"Applebot-Extended", "Apple", "Apple Intelligence training", "allowed"},
               {"CCBot", "Common Crawl", "Open web dataset used by many models", "allowed"},
               {"Meta-ExternalAgent", "Meta", "Model training", "allowed"}};
    const int width = 380;
    AnswersCard& card = shown(new AnswersCard, width);
    card.setData(CrawlReport{}, site);
    // Wrapped lines make the card taller than shown first gave it, so the height is worked out
    // again for this width once the data is in. The larger of the two heights leaves room for both
    // the wrapping and the plain size hint.
    card.resize(width, std::max(card.heightForWidth(width), card.sizeHint().height()));
    test::spin(50ms);
    int names = 0;
    for (const StyledText* text : card.findChildren<StyledText*>()) {
        // Texts that the card keeps hidden have no layout to judge.
        if (!text->isVisibleTo(&card)) continue;
        // Names are told apart by their fixed-width font. Counting them shows that the four
        // crawlers are really there, since the loop would also pass on a card without texts.
        if (text->mono()) ++names;
        EXPECT_FALSE(text->shortened()) << text->text().toStdString() << " in " << text->width();
    }
    EXPECT_EQ(names, 4);
}

// A legend's labels are the slices' names: where its words do not fit beside the ring, as in the
// cards of the smallest window, the legend goes under the ring and every name shows whole.
TEST_F(OverviewPartsTest, ANarrowDonutPutsItsLegendUnderTheRing)
{
    std::vector<Donut::Slice> slices;
    for (const char* label : {"Potentially indexable", "Canonicalised elsewhere", "noindex", "Fetch error"})
        slices.push_back({QString::fromUtf8(label), 527, Studio::info, {}});
    for (const int width : {420, 240}) {
        SCOPED_TRACE(width);
        Donut& donut = shown(new Donut(slices, "HTML pages", false, 92, false), width);
        // Shown and sized anew on each pass: Qt keeps a child hidden when it joins a parent that
        // is already on screen, and the height has to suit the legend's place at this width.
        donut.show();
        donut.resize(width, donut.sizeHint().height());
        QApplication::processEvents();
        // At 420 the legend is expected beside the ring, at 240 under it.
        EXPECT_EQ(donut.legendBeside(), width == 420);
        for (const auto* row : donut.legendRows()) {
            // Joining the lines gives back the label only if no word was cut or dropped, wherever
            // the line breaks fall.
            EXPECT_EQ(row->shownLines().join(QLatin1Char(' ')), row->label()) << row->width();
            EXPECT_LE(row->geometry().right(), donut.width());
        }
        delete &donut;
    }
}

// Nine slices tell the list and the ring apart: the legend takes the first seven in the given
// order, kind 0 to kind 6, an empty one included, while the ring draws the eight that have pages.
// Counts run from 0 to 800 in hundreds, which makes the total of 3,600 in the accessible name.
TEST_F(OverviewPartsTest, DonutListsSevenSlicesAndOnlyThoseWithActionsReact)
{
    int clicked = -1;
    std::vector<Donut::Slice> slices;
    for (int index = 0; index < 9; ++index) {
        std::function<void()> action;
        // Slice 1 alone gets no action. The index is copied into the lambda, because the loop
        // variable is gone by the time a row is activated.
        if (index != 1) action = [&clicked, index] { clicked = index; };
        slices.push_back({QString("kind %1").arg(index), index == 0 ? 0 : 100 * index, Studio::info, action});
    }
    Donut& donut = shown(new Donut(slices, "responses", false, 92, true));
    ASSERT_EQ(donut.legendRows().size(), 7u);
    EXPECT_EQ(donut.legendRows()[0]->count(), "0");
    EXPECT_EQ(donut.legendRows()[0]->share(), "0%");
    EXPECT_EQ(donut.legendRows()[6]->label(), "kind 6");
    EXPECT_EQ(donut.figures().arcs.size(), 8u); // every slice with pages, listed or not
    EXPECT_FALSE(donut.legendRows()[1]->clickable());
    // Activating a row without an action must do nothing, so the variable keeps its starting value
    // of -1.
    donut.legendRows()[1]->activate();
    EXPECT_EQ(clicked, -1);
    donut.legendRows()[3]->activate();
    EXPECT_EQ(clicked, 3);
    // Reduce Motion: the arcs stand at full extent as soon as the chart appears.
    EXPECT_DOUBLE_EQ(donut.progress(), 1);
    EXPECT_TRUE(donut.accessibleName().startsWith("3,600 responses: kind 0 0, 0%"));
}

TEST_F(OverviewPartsTest, DonutGrowsWhenMotionIsAllowed)
{
    Theme::instance().setReduceMotion(false);
    Donut& donut = shown(new Donut({{"200", 3, Studio::ok, {}}}, "responses", true, 92, true));
    // Read at once after showing, while the growth has just begun; work added before this line
    // would let the arcs pass the halfway mark.
    EXPECT_LT(donut.progress(), 0.5);
    EXPECT_TRUE(test::waitFor([&] { return donut.progress() >= 1; }));
    // Later slices redraw without growing again.
    donut.setSlices({{"200", 5, Studio::ok, {}}});
    EXPECT_DOUBLE_EQ(donut.progress(), 1);
    // With false as the last argument the chart does not grow, even though motion is still allowed
    // here.
    Donut& still = shown(new Donut({{"200", 3, Studio::ok, {}}}, "", true, 60, false));
    EXPECT_DOUBLE_EQ(still.progress(), 1);
}

TEST_F(OverviewPartsTest, StatusMixNamesSixCodesAndHandsOnTheirNumbers)
{
    std::vector<std::int64_t> handed;
    // The order given decides which codes are named, not their counts: 302 comes seventh and gets
    // no entry, though it has more pages than 500 and 503. It keeps its place in the bar, hence
    // seven segment widths for six entries.
    const std::vector<Distribution> codes{{"200", 300}, {"Other", 2}, {"301", 40}, {"404", 10},
                                          {"500", 1},   {"503", 0},   {"302", 5}};
    StatusMix& mix = shown(new StatusMix(codes, [&handed](std::int64_t code) { handed.push_back(code); }), 380);
    ASSERT_EQ(mix.entries().size(), 6u);
    for (StatusMixEntry* entry : mix.entries())
        entry->activate();
    // Other is no number and hands on 200, which is why 200 appears twice. The code 503 has no
    // pages yet still hands on its number.
    EXPECT_EQ(handed, (std::vector<std::int64_t>{200, 200, 301, 404, 500, 503}));
    const auto widths = mix.segmentWidths();
    ASSERT_EQ(widths.size(), 7u);
    EXPECT_DOUBLE_EQ(widths[5], 2); // a code without pages keeps a sliver
    // Without a callback the entries are still shown but cannot be clicked.
    StatusMix& plain = shown(new StatusMix(codes));
    EXPECT_FALSE(plain.entries()[0]->clickable());
}

TEST_F(OverviewPartsTest, ColumnsMarkSlowBucketsAndSkipEmptyOnes)
{
    std::vector<std::string> clicked;
    const std::vector<Distribution> buckets{{"<200", 10}, {"200–400", 0}, {"400–800", 4}, {"0.8–1.6 s", 2},
                                            {">1.6 s", 1}};
    // The 3 is the index of the first slow bucket, so the last two of the five are marked.
    Columns& chart = shown(new Columns(buckets, 3, [&clicked](const std::string& label) { clicked.push_back(label); }));
    ASSERT_EQ(chart.bars().size(), 5u);
    const std::vector<bool> slow{false, false, false, true, true};
    for (std::size_t index = 0; index < 5; ++index)
        EXPECT_EQ(chart.bars()[index]->slow(), slow[index]) << index;
    EXPECT_FALSE(chart.bars()[1]->clickable());
    for (ColumnsBar* bar : chart.bars())
        bar->activate();
    // Each bar is activated, yet the empty bucket 200–400 is absent. A column without pages does
    // not react, unlike a status code without pages in the mix above.
    EXPECT_EQ(clicked, (std::vector<std::string>{"<200", "400–800", "0.8–1.6 s", ">1.6 s"}));
    // Heights follow the largest bucket: 10 pages reach the full 46, and a bucket with none keeps
    // a height of 2 so that its place stays visible.
    EXPECT_DOUBLE_EQ(chart.bars()[0]->barHeight(), 46);
    EXPECT_DOUBLE_EQ(chart.bars()[1]->barHeight(), 2);
}

// Three clean pages and one with warnings score 90 and not 75, so a page with warnings still
// counts for part of its weight.
TEST_F(OverviewPartsTest, TheGaugeExplainsItsScoreInAPopupUnderTheButton)
{
    CrawlReport report;
    report.cleanPages = 3;
    report.warningPages = 1;
    HealthGauge& gauge = shown(new HealthGauge(128, true));
    gauge.setFigures(HealthGaugeFigures::of(report, false, groupingLocale()));
    EXPECT_DOUBLE_EQ(gauge.shownValue(), 90);
    EXPECT_EQ(gauge.accessibleName(), "Site health 90 of 100, Excellent");
    ASSERT_NE(gauge.infoButton(), nullptr);
    EXPECT_EQ(gauge.infoButton()->toolTip(), "How the score is worked out");
    gauge.infoButton()->click();
    HealthExplanation* popup = gauge.explanation();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(popup->width(), 300);
    // The button's lower edge is turned into screen coordinates, because a popup is a window of
    // its own and its position is not relative to the gauge.
    EXPECT_GE(popup->y(), gauge.infoButton()->mapToGlobal(QPoint(0, gauge.infoButton()->height())).y());
    popup->close();
    EXPECT_EQ(gauge.explanation(), nullptr);
    // A second click while the popup is open closes it and does not open another.
    gauge.infoButton()->click();
    gauge.infoButton()->click();
    EXPECT_EQ(gauge.explanation(), nullptr);

    HealthGauge& still = shown(new HealthGauge(112, false));
    EXPECT_EQ(still.infoButton(), nullptr);
    EXPECT_GE(still.width(), 132);
}

// Critical pages add nothing to the score: one of one gives 0, and a clean page beside it gives
// 50. Both values are read right after setFigures with no wait, so the gauge has to stand at its
// new score at once.
TEST_F(OverviewPartsTest, ARaisedScoreMovesTheArcOfTheShownGauge)
{
    CrawlReport report;
    report.criticalPages = 1;
    HealthGauge& gauge = shown(new HealthGauge(128, true));
    gauge.setFigures(HealthGaugeFigures::of(report, true, groupingLocale()));
    EXPECT_DOUBLE_EQ(gauge.shownValue(), 0);
    report.cleanPages = 1;
    gauge.setFigures(HealthGaugeFigures::of(report, true, groupingLocale()));
    EXPECT_DOUBLE_EQ(gauge.shownValue(), 50);
}

TEST_F(OverviewPartsTest, PageTableShowsShortAddressesAndTheCallersFigures)
{
    PageTable& table = shown(new PageTable("Slowest pages", "total server response", {"TTFB", "Total"},
                                           [](const CrawlReport::PageLine& line) {
                                               // Returns the depth under the TTFB heading and a
                                               // fixed letter under Total, so the test can tell
                                               // that the table prints what the callback gives and
                                               // works out no figure itself.
                                               return std::array<std::string, 2>{std::to_string(line.depth), "x"};
                                           }));
    table.setRows({{"https://shop.example/a/very/long/path/of/many/parts?page=2", 503, std::nullopt, 2, 0, 3},
                   {"https://shop.example", 200, 0.1, 0.2, 0, 0}});
    // The cells are the status, the address without scheme and host but with its query, and the
    // two figures. The 3 is the last field of the row, its depth.
    EXPECT_EQ(table.cells(0), (std::array<QString, 4>{"503", "/a/very/long/path/of/many/parts?page=2", "3", "x"}));
    // An address with no path is shown as a slash, so the cell is not left blank.
    EXPECT_EQ(table.cells(1)[1], "/");
}

// Indexable share does have a drill, so its row is inert because the card was given no model and
// not because the name is unknown. The percentages are rounded to whole numbers: 2 of 3 gives 67%,
// and 1 of 8, or 12.5%, gives 13%.
TEST_F(OverviewPartsTest, RatiosWithoutAModelAreShownButInert)
{
    RatiosCard& card = shown(new RatiosCard(nullptr));
    card.setRatios({{"Indexable share", 2, 3, "Pages <b>bold</b> & plain"}, {"Made up", 1, 8, "Other"}});
    ASSERT_EQ(card.rows().size(), 2u);
    EXPECT_FALSE(card.rows()[0]->clickable());
    EXPECT_EQ(card.rows()[0]->row().percent, "67%");
    EXPECT_EQ(card.rows()[1]->row().percent, "13%");
    // Hover help reads as the text itself, never as markup.
    EXPECT_EQ(card.rows()[0]->toolTip(), "<qt>Pages &lt;b&gt;bold&lt;/b&gt; &amp; plain</qt>");
    // Text without tags comes back unchanged, its ampersand not escaped; the text with tags above
    // is escaped and wrapped so that the tags are read as characters.
    EXPECT_EQ(plainToolTip("Plain & simple"), "Plain & simple");
}

// Counts of six digits each are wider than the room a ratio's counts usually take: they are never
// cut, and their left end stays clear of the row's start.
TEST_F(OverviewPartsTest, ARatiosCountsAreNeverCut)
{
    RatiosCard& card = shown(new RatiosCard(nullptr), 360);
    card.setRatios({{"Link concentration", 79'629, 90'128, "Share of links"}, {"Made up", 1, 8, "Other"}});
    // Must be the font the rows use for their counts, since the width measured with it is what the
    // area is held against.
    const QFontMetricsF mono(Studio::monoFont(10.5, QFont::Normal, &card));
    for (const RatioRowView* row : card.rows()) {
        const QString counts = QString::fromStdString(row->row().counts);
        EXPECT_GE(row->countsArea().width(), mono.horizontalAdvance(counts)) << counts.toStdString();
        // Together with the next check this keeps the whole area inside the row, so that room for
        // long counts is not gained by running over either edge.
        EXPECT_LE(row->countsArea().right(), row->width());
        EXPECT_GT(row->countsArea().left(), 0);
    }
    EXPECT_EQ(card.rows()[0]->row().counts, "79,629 / 90,128");
}

// In a card as narrow as the smallest window's, a ratio's name takes a second line and its meaning
// as many as it needs, and the row grows for them: neither is cut.
TEST_F(OverviewPartsTest, ARatiosNameAndMeaningAreNeverCut)
{
    RatiosCard& card = shown(new RatiosCard(nullptr), 380);
    card.setRatios({{"Structured data coverage", 0, 527, "Working HTML pages with JSON-LD or microdata"}});
    const RatioRowView& row = *card.rows()[0];
    const QString name = QString::fromStdString(row.row().name);
    const QString meaning = QString::fromStdString(row.row().meaning);
    for (const double width : {380.0, 340.0}) {
        SCOPED_TRACE(width);
        // The lines are asked for by width, without resizing the card. Joined with spaces they
        // match the full text only if nothing was cut.
        EXPECT_EQ(row.nameLines(width).join(QLatin1Char(' ')), name);
        EXPECT_EQ(row.meaningLines(width).join(QLatin1Char(' ')), meaning);
    }
    // Shows that the narrow case really wraps; if the name fitted on one line at 340, the checks
    // above would prove little. The row must then also be taller than at 1000, or the added lines
    // would have no room.
    EXPECT_GT(row.nameLines(340).size(), 1);
    EXPECT_GT(row.heightForWidth(340), row.heightForWidth(1000));
}

} // namespace
} // namespace talvix

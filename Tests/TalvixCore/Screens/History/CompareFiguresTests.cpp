/*
 * Checks how two crawls are compared on screen: the change and tone of a figure, the headline
 * cells, the note on rendering, the finding cards, the issue rows and the page tabs. Several tests
 * fill a CrawlComparison by hand and read back finished strings, so number grouping, signs and
 * units are part of what they fix. Tone is separate from sign: whether a rise is good depends on
 * the figure, and some figures stay neutral.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Support/EnglishLocale.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/History/CompareFigures.h"

namespace talvix {
namespace {

using CompareFigures::Delta;


TEST(CompareFigures, SummaryCellChanges)
{
    // An empty higherIsBetter means that neither direction is good, so a change stays neutral.
    // With a direction, the same fall from 80 to 75 is worsening or improvement depending on it,
    // and equal values are neutral even so.
    struct Case {
        std::int64_t before, after;
        std::optional<bool> higherIsBetter;
        std::string change;
        ChangeTone tone;
    };
    for (const Case& c : {
             Case{80, 75, true, "-5", ChangeTone::worsening},
             Case{80, 75, false, "-5", ChangeTone::improvement},
             Case{120, 140, std::nullopt, "+20", ChangeTone::neutral},
             Case{3, 3, true, "no change", ChangeTone::neutral},
             Case{0, 1500, false, "+1,500", ChangeTone::worsening},
         }) {
        const Delta cell = CompareFigures::delta("T", c.before, c.after, c.higherIsBetter, "", test::englishNumbers());
        EXPECT_EQ(cell.change, c.change) << c.before << " → " << c.after;
        EXPECT_EQ(cell.tone, c.tone) << c.before << " → " << c.after;
    }
    // The locale's own minus sign.
    EXPECT_EQ(CompareFigures::delta("T", 1200, 0, false, "", NumberStyle{test::englishLocale(), "\u2212"}).change,
              "\u22121,200");
}

TEST(CompareFigures, TheFiveHeadlineFigures)
{
    CrawlComparison comparison;
    comparison.before.cleanPages = 1; // health 80
    comparison.before.warningPages = 1;
    comparison.after.criticalPages = 1; // health 0
    comparison.before.htmlPages = 120;
    comparison.after.htmlPages = 1140;
    // Seconds here, whole milliseconds in the cell: 0.2309 becomes 231 and 0.1999 becomes 200, a
    // change of -31. A lower response time counts as better.
    comparison.before.p50 = 0.2309;
    comparison.after.p50 = 0.1999;
    const auto cells = CompareFigures::summary(comparison, test::englishNumbers());
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], (Delta{"Site health", "80", "0", "", "-80", ChangeTone::worsening}));
    EXPECT_EQ(cells[1], (Delta{"HTML pages", "120", "1,140", "", "+1,020", ChangeTone::neutral}));
    // The third cell rests on fields left at their defaults in both crawls.
    EXPECT_EQ(cells[2].change, "no change");
    EXPECT_EQ(cells[4], (Delta{"Median response", "231", "200", "ms", "-31", ChangeTone::improvement}));
}

// Crawls rendered differently, or one switched part way, differ in what their pages read as.
TEST(CompareFigures, ARenderingNoteWhenTheCrawlsRenderedDifferently)
{
    const auto crawl = [](bool rendered, std::vector<RenderingChange> changes) {
        CrawlSession session("c", "http://127.0.0.1:8630/3.11/", Date(), CrawlState::completed, CrawlSettings());
        session.settings.renderJavaScript = rendered;
        session.renderingChanges = std::move(changes);
        return session;
    };
    const std::string tail = ". Figures read from the pages, such as duplicates and word counts, can differ for that alone.";
    struct Case {
        CrawlSession before, after;
        std::optional<std::string> note;
    };
    // A rendering change makes a crawl partly rendered, whatever its setting. The note is left out
    // if neither crawl changed and both settings agree; two partly rendered crawls do get one,
    // since they may have switched at different points.
    const std::vector<Case> cases{
        {crawl(false, {}), crawl(false, {}), std::nullopt},
        {crawl(true, {}), crawl(true, {}), std::nullopt},
        {crawl(false, {}), crawl(false, {{false, 120}}),
         "JavaScript: the earlier crawl was not rendered, this one partly rendered" + tail},
        {crawl(true, {{true, 3}}), crawl(true, {}), "JavaScript: the earlier crawl was partly rendered, this one rendered" + tail},
        {crawl(true, {}), crawl(false, {}), "JavaScript: the earlier crawl was rendered, this one not rendered" + tail},
        {crawl(false, {{false, 9}}), crawl(false, {{false, 40}}),
         "JavaScript: the earlier crawl was partly rendered, this one partly rendered" + tail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareFigures::renderingNote(c.before, c.after), c.note) << c.note.value_or("none");
}

TEST(CompareFigures, FindingsCountInColourOnlyWhenThereAreSome)
{
    CrawlComparison comparison;
    // newFindings is still zero, and a zero count stays neutral. The same card turns to worsening
    // below once there is one.
    comparison.fixedFindings = 1234;
    const auto cards = CompareFigures::findings(comparison, test::englishNumbers());
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].title, "New findings");
    EXPECT_EQ(cards[0].count, "0");
    EXPECT_EQ(cards[0].tone, ChangeTone::neutral);
    EXPECT_EQ(cards[1].count, "1,234");
    EXPECT_EQ(cards[1].tone, ChangeTone::improvement);
    comparison.newFindings = 1;
    EXPECT_EQ(CompareFigures::findings(comparison, test::englishNumbers())[0].tone, ChangeTone::worsening);
}

TEST(CompareFigures, IssueRowsAndTheirColours)
{
    CrawlComparison comparison;
    // Seven issues go in and six rows come out, in the same order: the one with no findings in
    // either crawl is dropped, so the later indexes move up by one. An issue that is equal but not
    // zero stays, with a dash as its change.
    comparison.issues = {{"Warning came", "warning", 0, 3},
                         {"Critical went", "critical", 5, 2},
                         {"Unchanged", "warning", 7, 7},
                         {"Never there", "warning", 0, 0},
                         {"Notice came", "info", 0, 3},
                         {"Notice went", "info", 3, 1},
                         {"Odd", "advice", 0, 2}};
    const auto rows = CompareFigures::issueRows(comparison, test::englishNumbers());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0],
              (CompareFigures::IssueRow{"Warning came", SeverityMark::warning, "0", "3", "+3", ChangeTone::worsening}));
    EXPECT_EQ(rows[1].tone, ChangeTone::improvement);
    EXPECT_EQ(rows[1].change, "-3");
    EXPECT_EQ(rows[2].change, "\u2014");
    EXPECT_EQ(rows[2].tone, ChangeTone::neutral);
    // Notices are findings like the rest: more of them is worse, fewer better.
    EXPECT_EQ(rows[3].tone, ChangeTone::worsening);
    EXPECT_EQ(rows[4].tone, ChangeTone::improvement);
    // A severity the code does not know gets the mark other, yet its rise still counts as
    // worsening.
    EXPECT_EQ(rows[5].mark, SeverityMark::other);
    EXPECT_EQ(rows[5].tone, ChangeTone::worsening);
}

TEST(CompareFigures, PageTabs)
{
    CrawlComparison comparison;
    for (int i = 0; i < 350; ++i)
        comparison.added.push_back("https://example.com/new/" + std::to_string(i));
    // The count is a field of its own and need not match the list: the status tab below has two
    // rows and a count of 1,234. Titles and notes use the count, while the rows are cut at 200.
    comparison.addedCount = 350;
    comparison.statusChanged = {{"https://example.com/a", 404, 200}, {"https://example.com/b", 1234, 2000}};
    comparison.statusChangedCount = 1234;
    for (int i = 0; i < 200; ++i)
        comparison.removed.push_back("https://example.com/old/" + std::to_string(i));
    comparison.removedCount = 200;
    const auto tabs = CompareFigures::pageTabs(comparison, test::englishNumbers());
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].value, "status");
    EXPECT_EQ(tabs[0].title, "Status changed \u00B7 1,234");
    EXPECT_EQ(tabs[0].rows[0], (CompareFigures::PageRow{"https://example.com/a", "404 \u2192 200"}));
    EXPECT_EQ(tabs[0].rows[1].detail, "1234 \u2192 2000"); // status codes are never grouped
    // The note compares the full count with 200, not the list's length.
    EXPECT_EQ(tabs[0].note, "Showing 200 of 1,234.");
    EXPECT_EQ(tabs[1].title, "New \u00B7 350");
    EXPECT_EQ(tabs[1].rows.size(), 200u);
    EXPECT_EQ(tabs[1].note, "Showing 200 of 350.");
    EXPECT_TRUE(tabs[1].opensPages);
    EXPECT_EQ(tabs[2].title, "Gone \u00B7 200");
    EXPECT_EQ(tabs[2].rows.size(), 200u);
    // Exactly 200 is still complete, so there is no note.
    EXPECT_EQ(tabs[2].note, std::nullopt);
    EXPECT_FALSE(tabs[2].opensPages);
    // An empty comparison still gives the tabs, so index 1 is valid.
    EXPECT_TRUE(CompareFigures::pageTabs(CrawlComparison{}, test::englishNumbers())[1].rows.empty());
}

} // namespace
} // namespace talvix

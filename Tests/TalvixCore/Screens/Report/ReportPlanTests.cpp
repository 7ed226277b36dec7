/*
 * Checks how report content is laid out on pages: which pages exist, where each row, note and link
 * lands, and how the contents list and the outline point at them. A plan is built from content and
 * a measure, run to its end and then finished into pages; its contents, page numbers and body are
 * read after that. The fixed measure below replaces real fonts, so the expected positions can be
 * worked out by hand. Pages point at rows that live in the plan's content, so a plan has to
 * outlive the pages taken from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Report/ReportPlan.h"

namespace talvix {
namespace {

using Row = ReportList::Row;

// Every character 10 wide, so a row's line count is plain arithmetic; heads are given.
struct FixedMeasure final : ReportMeasure {
    // Set by a test before it builds a plan, to push the first row down or leave it no room.
    double head = 300;
    double rowHeight(const std::string& text, ReportFont, double width, bool) const override
    {
        return monospacedRowHeight(text.size(), width, 10);
    }
    double lineWidth(const std::string& text, ReportFont) const override { return 10.0 * static_cast<double>(text.size()); }
    double wrappedHeight(const std::string& text, ReportFont, double width) const override
    {
        // Empty text takes no height here, whereas an empty row still takes one line of 18.
        return text.empty() ? 0 : monospacedRowHeight(text.size(), width, 10);
    }
    double headHeight(const ReportPage&) const override { return head; }
};

ReportContent base()
{
    ReportContent content;
    content.seed = "https://site.test/";
    content.host = "site.test";
    content.numbers = test::englishLocale();
    return content;
}

// A bare address without a note, so a list made of these stays plain and may use two columns.
Row address(int k) { return Row{Row::Kind::item, "/" + std::to_string(k), "https://site.test/" + std::to_string(k), "", std::nullopt, true}; }

// The list is filed under the same name as the group, which is how the two are matched. The
// severity decides whether the problem gets pages of its own or a place among the notices.
ReportContent withList(ReportList list, const std::string& severity = "critical")
{
    auto content = base();
    content.groups = {{"Problem", severity, "c", static_cast<std::int64_t>(list.rows.size())}};
    content.lists["Problem"] = std::move(list);
    return content;
}

// All steps have to run before finish hands over the pages.
std::vector<ReportPage> run(ReportPlan& plan)
{
    plan.runAll();
    return plan.finish();
}

// The body pages of the one problem list (the method page follows them).
std::vector<ReportPage> listPages(const std::vector<ReportPage>& pages)
{
    // Skips the cover, the summary and the fix-first page. This holds for content from base() with
    // a single problem; further sections would shift the offset.
    return std::vector<ReportPage>(pages.begin() + 3, pages.end() - 1);
}

TEST(ReportPlanTest, PlainListsUseOneColumnUpToTwelveRows)
{
    const struct {
        int rows;
        double width;
        std::vector<double> xs;
    } cases[] = {{12, 666, {64}}, {13, 313, {64, 417}}};
    for (const auto& c : cases) {
        ReportList list;
        for (int k = 0; k < c.rows; ++k) list.rows.push_back(address(k));
        FixedMeasure measure;
        ReportPlan plan(withList(list), measure);
        const auto pages = listPages(run(plan));
        ASSERT_EQ(pages.size(), 1u);
        std::set<double> xs;
        for (const auto& placed : pages[0].rows) {
            EXPECT_EQ(placed.frame.width, c.width);
            EXPECT_EQ(placed.frame.height, 30);
            xs.insert(placed.frame.x);
        }
        EXPECT_EQ(std::vector<double>(xs.begin(), xs.end()), c.xs) << c.rows;
        // The list starts 10 points below the 300-point head.
        EXPECT_EQ(pages[0].rows.front().frame.y, 310);
        // Thirteen rows balance six and seven: the row whose middle crosses half opens column two.
        if (c.rows == 13) {
            EXPECT_EQ(pages[0].rows[5].frame, (ReportRect{64, 460, 313, 30}));
            // Thirteen rows are 390 high, half of that is 195, and the seventh row spans 180 to
            // 210 with its middle exactly there.
            EXPECT_EQ(pages[0].rows[6].frame, (ReportRect{417, 310, 313, 30}));
        }
    }
}

TEST(ReportPlanTest, TwoColumnsKeepTheirWidthOnContinuationsAndBalanceTheLastPage)
{
    ReportList list;
    for (int k = 0; k < 70; ++k) list.rows.push_back(address(k));
    FixedMeasure measure;
    ReportPlan plan(withList(list), measure);
    const auto pages = listPages(run(plan));
    ASSERT_EQ(pages.size(), 2u);
    // First page: 742 pt of room holds 24 rows of 30 per column.
    EXPECT_EQ(pages[0].rows.size(), 48u);
    // A continuation page carries a title and rows but no view, and its rows start at 88.
    EXPECT_EQ(pages[1].continued, "Problem, continued");
    EXPECT_FALSE(pages[1].view != ReportView::none);
    // The 22 rows left balance 11 and 11.
    ASSERT_EQ(pages[1].rows.size(), 22u);
    for (std::size_t k = 0; k < 22; ++k) {
        EXPECT_EQ(pages[1].rows[k].frame.x, k < 11 ? 64 : 417) << k;
        EXPECT_EQ(pages[1].rows[k].frame.y, 88 + 30 * static_cast<double>(k % 11)) << k;
        // Compares pointers, not text: rows are neither copied nor reordered on their way to the
        // second page.
        EXPECT_EQ(pages[1].rows[k].row, &plan.content().lists.at("Problem").rows[48 + k]);
    }
}

TEST(ReportPlanTest, ATallHeadIsAloneOnItsPage)
{
    ReportList list;
    list.rows = {address(1)};
    FixedMeasure measure;
    // Leaves less than a hundred points below the head: the single row would fit there, yet it
    // moves on to the next page.
    measure.head = 960;
    ReportPlan plan(withList(list), measure);
    const auto pages = listPages(run(plan));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].rows.empty());
    EXPECT_EQ(pages[0].viewHeight, 960);
    EXPECT_EQ(pages[0].anchor, "issue-Problem");
    EXPECT_EQ(pages[1].continued, "Problem, continued");
    EXPECT_EQ(pages[1].rows[0].frame.y, 88);
    // Only the page with the head carries the anchor, so a link to the problem lands on its start.
    EXPECT_FALSE(pages[1].anchor);

    // Without rows the head stays alone whatever its height; the "more" line follows it.
    ReportList empty;
    empty.more = "3 more pages are in the Issues CSV.";
    ReportPlan bare(withList(empty), measure);
    const auto only = listPages(run(bare));
    ASSERT_EQ(only.size(), 1u);
    ASSERT_EQ(only[0].rows.size(), 1u);
    // The line stands 18 points below the head: the usual 10 before the list and 8 of its own.
    EXPECT_EQ(only[0].rows[0].frame, (ReportRect{64, 978, 666, 30}));
}

TEST(ReportPlanTest, GroupedRowsStripeKeepHeadingsAndRepeatThemAsContinued)
{
    ReportList list;
    for (int g = 0; g < 2; ++g) {
        list.rows.push_back(Row{Row::Kind::heading, "/gone" + std::to_string(g), std::nullopt, "30 pages link here", 404, true});
        for (int k = 0; k < 30; ++k) {
            auto row = address(k);
            // A note keeps the list from being plain, so it stays in one column whatever its
            // length.
            row.note = "“anchor”";
            list.rows.push_back(row);
        }
    }
    FixedMeasure measure;
    ReportPlan plan(withList(list), measure);
    const auto pages = listPages(run(plan));
    ASSERT_GE(pages.size(), 2u);
    const auto& first = pages[0].rows;
    EXPECT_EQ(first[0].frame.y, 310);
    EXPECT_FALSE(first[0].striped);
    // Stripes count the items under a heading from one and fall on the odd ones; the heading
    // itself has none.
    EXPECT_TRUE(first[1].striped);
    EXPECT_FALSE(first[2].striped);
    EXPECT_TRUE(first[3].striped);
    // Notes average 8 characters: a 190-pt note column, and the link area ends where it begins.
    EXPECT_EQ(first[1].noteX, 64 + 666 - 190 - 12);
    EXPECT_EQ(first[1].inset, 16);
    // A heading's note is set from the right by its own width: 18 characters of 10 make 180, with
    // 4 to spare and 16 to the edge.
    EXPECT_EQ(first[0].noteX, 64 + 666 - 16 - (180 + 4));
    // The second page opens with a copy of the heading marked "continued", then the next item,
    // whose stripe goes on counting.
    const auto& second = pages[1].rows;
    EXPECT_EQ(second[0].row->kind, Row::Kind::heading);
    EXPECT_EQ(second[0].row->note, "continued");
    EXPECT_EQ(second[0].row->text, "/gone0");
    EXPECT_EQ(second[0].frame.y, 88);
    const auto index = first.size() - 1; // items placed on page one
    // If page one held 23 items, the next is number 24, even and so unstriped. The repeated
    // heading doesn't restart the count.
    EXPECT_EQ(second[1].striped, (index + 1) % 2 == 1);
    // Every later heading on a page gets a 16-pt gap.
    for (const auto& page : pages) {
        for (std::size_t k = 1; k < page.rows.size(); ++k) {
            // A repeated heading opens its page at the top, so the gap applies only to headings
            // that start a group.
            if (page.rows[k].row->kind == Row::Kind::heading && page.rows[k].row->note != "continued") {
                EXPECT_EQ(page.rows[k].frame.y, page.rows[k - 1].frame.maxY() + 16);
            }
        }
    }
}

TEST(ReportPlanTest, AHeadingMovesWithTheRowThatFollowsIt)
{
    ReportList list;
    // 742 pt of room: 24 items of 30 fill 720, so a heading (38) fits but not with its next row.
    list.rows.push_back(Row{Row::Kind::heading, "h", std::nullopt, "n", std::nullopt, false});
    for (int k = 0; k < 23; ++k) list.rows.push_back(Row{Row::Kind::item, "x", std::nullopt, "n", std::nullopt, true});
    list.rows.push_back(Row{Row::Kind::heading, "h2", std::nullopt, "n", std::nullopt, false});
    list.rows.push_back(Row{Row::Kind::item, "y", std::nullopt, "n", std::nullopt, true});
    FixedMeasure measure;
    ReportPlan plan(withList(list), measure);
    const auto pages = listPages(run(plan));
    ASSERT_EQ(pages.size(), 2u);
    // This is the heading itself and not a "continued" copy, as its group had nothing on the page
    // before. The two rows on this page show that it moved together with its item.
    EXPECT_EQ(pages[1].rows[0].row->text, "h2");
    EXPECT_EQ(pages[1].rows[0].frame.y, 88);
    EXPECT_EQ(pages[1].rows.size(), 2u);
}

TEST(ReportPlanTest, NoteColumnWidths)
{
    const struct {
        std::vector<std::size_t> lengths;
        double width;
    } cases[] = {{{}, 0}, {{28}, 190}, {{29}, 260}, {{60}, 260}, {{61}, 330}, {{300, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 190}, {{30, 27}, 190}};
    for (const auto& c : cases) EXPECT_EQ(reportNoteColumn(c.lengths), c.width);
}

TEST(ReportPlanTest, TheMoreLineMovesWhenLessThanFortyPointsRemain)
{
    const struct {
        int rows;
        std::size_t pages;
    } cases[] = {{4, 1}, {24, 2}};
    for (const auto& c : cases) {
        ReportList list;
        for (int k = 0; k < c.rows; ++k) list.rows.push_back(Row{Row::Kind::item, "x", std::nullopt, "n", std::nullopt, true});
        list.more = "more";
        FixedMeasure measure;
        ReportPlan plan(withList(list), measure);
        const auto pages = listPages(run(plan));
        ASSERT_EQ(pages.size(), c.pages) << c.rows;
        const auto& last = pages.back().rows.back();
        EXPECT_EQ(last.row->text, "more");
        EXPECT_EQ(last.frame.height, 30);
        EXPECT_EQ(last.frame.y, c.pages == 2 ? 96 : 310 + 30 * 4 + 8);
    }
}

TEST(ReportPlanTest, PagesFollowTheContent)
{
    auto content = base();
    content.groups = {{"Notice", "info", "c", 2}};
    FixedMeasure measure;
    ReportPlan plan(content, measure);
    const auto pages = run(plan);
    std::vector<std::string> anchors;
    // The cover has no anchor, so a dash marks its place.
    for (const auto& page : pages) anchors.push_back(page.anchor.value_or("-"));
    EXPECT_EQ(anchors, (std::vector<std::string>{"-", "summary", "fix", "notices", "method"}));
    EXPECT_TRUE(pages[0].dark);
    EXPECT_EQ(pages[0].outline, (ReportPage::Outline{"Cover", 0}));
    EXPECT_EQ(pages[3].rows[0].row->figure, "2 pages");
    // Page numbers count from one and include the cover.
    EXPECT_EQ(plan.numbers().at("notices"), 4);

    content.report.htmlPages = 5;
    // Times are given in seconds and printed in milliseconds: 1.25 becomes 1,250 and 0.0625
    // becomes 62.5, rounded to 63.
    content.report.slowest = {{"https://site.test/slow", 200, 0.0625, 1.25, 0, 0}};
    content.home = PageRecord{};
    // A graph without pages adds no map page; the graph of two pages further down does.
    content.graph = std::make_shared<const SiteGraph>("https://site.test/");
    ReportPlan full(content, measure);
    anchors.clear();
    for (const auto& page : run(full)) anchors.push_back(page.anchor.value_or("-"));
    EXPECT_EQ(anchors, (std::vector<std::string>{"-", "summary", "fix", "look", "share", "responses", "coverage",
                                                 "weight", "speed", "ai", "schema", "notices", "method"}));
    // The body starts after the three opening pages, so index 5 is the ninth page, the one
    // anchored "speed".
    const auto& speed = full.body()[5];
    EXPECT_EQ(speed.rows[1].row->note, "1,250 ms · first byte 63 ms");
    EXPECT_EQ(speed.rows[0].row->text, "Slowest server responses");

    // The authority page follows the map once the flow has a section; an empty flow has none.
    SiteGraph twoPages("https://site.test/");
    twoPages.add("https://site.test/", std::nullopt, false);
    twoPages.add("https://site.test/a", std::string_view("https://site.test/"), false);
    content.graph = std::make_shared<const SiteGraph>(std::move(twoPages));
    content.authority = AuthorityFlow{};
    for (const bool sections : {false, true}) {
        if (sections) content.authority->sections.push_back({"/a", 1, 1, 1, 0, 0, 0, "https://site.test/a"});
        ReportPlan flowing(content, measure);
        const auto flowed = run(flowing);
        anchors.clear();
        for (const auto& page : flowed) anchors.push_back(page.anchor.value_or("-"));
        // Guards the slice below, which reads the fourth to the seventh anchor.
        ASSERT_GT(anchors.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(anchors.begin() + 3, anchors.begin() + 7),
                  sections ? (std::vector<std::string>{"look", "share", "map", "authority"})
                           : (std::vector<std::string>{"look", "share", "map", "responses"}));
        if (sections) {
            EXPECT_EQ(flowed[6].view, ReportView::authority);
            EXPECT_EQ(flowed[6].color, ReportInk::teal);
            EXPECT_EQ(flowed[6].outline, (ReportPage::Outline{"Where internal links lead", 0}));
        }
    }
}

TEST(ReportPlanTest, ContentsNumberAndLinkEveryTopLevelPage)
{
    auto content = base();
    // The first problem is critical and the ten after it are warnings; eleven is one more than the
    // fix-first page links.
    for (int k = 0; k < 11; ++k) content.groups.push_back({"P" + std::to_string(k), k ? "warning" : "critical", "c", 1});
    content.outbound = OutboundReport{};
    content.outbound->totalLinks = 3;
    content.outbound->domains.resize(1);
    content.outbound->domains[0].host = "far.test";
    content.outbound->domains[0].links = 3;
    content.outbound->domains[0].pages = 2;
    content.outbound->domains[0].broken = 1;
    FixedMeasure measure;
    ReportPlan plan(content, measure);
    const auto pages = run(plan);
    const auto& contents = plan.contents();
    // Eleven problems share one entry, which points at the first of them. The problems fill pages
    // 5 to 15, so the last one is on page 15.
    ASSERT_EQ(contents.size(), 4u);
    EXPECT_EQ(contents[0], (ReportPlan::ContentsEntry{"fix", "Fix these first", ReportInk::indigo, 3}));
    EXPECT_EQ(contents[1], (ReportPlan::ContentsEntry{"outbound", "Links to other websites", ReportInk::teal, 4}));
    EXPECT_EQ(contents[2], (ReportPlan::ContentsEntry{"issue-P0", "Every problem, with its pages", ReportInk::criticalBand, 5}));
    EXPECT_EQ(contents[3].anchor, "method");
    EXPECT_EQ(pages[3].rows[0].row->note, "3 links on 2 pages · 1 broken");
    // The address is built from the host alone.
    EXPECT_EQ(pages[3].rows[0].row->url, "https://far.test");
    // The fix-first page links the first ten problems; the eleventh has its page but no link.
    ASSERT_EQ(pages[2].jumps.size(), 10u);
    EXPECT_EQ(pages[2].jumps[9], (ReportPage::Jump{{64, 952, 666, 80}, "issue-P9"}));
    EXPECT_EQ(plan.numbers().at("issue-P10"), 15);
    EXPECT_EQ(pages[1].jumps.size(), 4u);
    // The fourth of four entries is the second in the right column, so its link covers the bottom
    // line there.
    EXPECT_EQ(pages[1].jumps[3], (ReportPage::Jump{{419, 1019, 311, 31}, "method"}));
    EXPECT_EQ(pages[4].outline, (ReportPage::Outline{"P0", 1}));
    // The first problem opens the top-level entry the problems stand under; the others open none.
    EXPECT_EQ(pages[4].outlineGroup, (ReportPage::Outline{"Every problem, with its pages", 0}));
    EXPECT_FALSE(pages[3].outlineGroup);
    for (std::size_t i = 5; i < pages.size(); ++i)
        EXPECT_FALSE(pages[i].outlineGroup) << i;

    auto one = base();
    one.groups = {{"Only", "warning", "c", 1}};
    ReportPlan single(one, measure);
    run(single);
    // With one problem the shared heading changes to the singular, in the contents and in the
    // outline alike.
    EXPECT_EQ(single.contents()[1].title, "The problem, in detail");
    EXPECT_EQ(single.body()[0].outlineGroup, (ReportPage::Outline{"The problem, in detail", 0}));
    // The band follows the problem's severity: a warning here, critical in the plan above.
    EXPECT_EQ(single.body()[0].color, ReportInk::warningBand);
}

TEST(ReportPlanTest, ContentsFrames)
{
    const struct {
        std::size_t index, count;
        ReportRect frame;
    } cases[] = {{0, 20, {64, 740, 311, 31}}, {9, 20, {64, 1019, 311, 31}}, {10, 20, {419, 740, 311, 31}},
                 {2, 3, {419, 988, 311, 31}}, {0, 1, {64, 1019, 311, 31}}};
    for (const auto& c : cases) EXPECT_EQ(ReportPlan::contentsFrame(c.index, c.count), c.frame) << c.index << "/" << c.count;
}

TEST(ReportPlanTest, MonospacedRowHeights)
{
    const struct {
        std::size_t characters;
        double width, column, height;
    } cases[] = {{0, 500, 10, 18}, {100, 500, 10, 36}, {101, 500, 10, 54}, {50, 505, 10, 18}, {3, 0, 10, 54}};
    for (const auto& c : cases) EXPECT_EQ(monospacedRowHeight(c.characters, c.width, c.column), c.height) << c.characters;
    EXPECT_TRUE(isPrintableASCII("https://a.test/~x"));
    EXPECT_FALSE(isPrintableASCII("https://a.test/é"));
    // A tab is ASCII but not printable, so it is refused just as é is.
    EXPECT_FALSE(isPrintableASCII("a\tb"));
}

} // namespace
} // namespace talvix

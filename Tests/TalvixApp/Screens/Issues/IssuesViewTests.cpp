/*
 * Runs the issues screen against seeded crawl stores and checks the path from choosing a check to
 * what its detail shows and where its actions lead. A choice goes from the list or the view into
 * the shared model, which loads the affected pages or links asynchronously, so tests wait for a
 * row count or content kind before reading the detail. Tests that measure or scroll also process
 * pending events first, since layout follows the data. Other tests cover categories, the export
 * sheet, an empty crawl and paging through a long link list.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Screens/Support/BrowserTesting.h"
#include "TalvixApp/Screens/Issues/CheckDetail.h"
#include "TalvixApp/Screens/Issues/CheckList.h"
#include "TalvixApp/Screens/Issues/IssueTables.h"
#include "TalvixApp/Screens/Issues/IssuesView.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

// Adds a standard window size and a way to read table rows as text to the browser fixture, which
// supplies the model and the crawl. A test opens its crawl before it shows the screen.
class IssuesViewTest : public test::BrowserTest {
protected:
    // Events still queued after settling are processed here, so callers get a view that has caught
    // up with the model. Call it after openCrawl.
    IssuesView& issues()
    {
        auto& view = show<IssuesView>(1440, 860);
        settle();
        QApplication::processEvents();
        return view;
    }
    // Reads the display text of every column, so a row is compared as the user sees it and not by
    // its stored values.
    static std::vector<QString> cells(QAbstractItemModel& model, int row)
    {
        std::vector<QString> shown;
        for (int column = 0; column < model.columnCount(); ++column)
            shown.push_back(model.data(model.index(row, column)).toString());
        return shown;
    }
};

TEST_F(IssuesViewTest, SectionsCategoriesAndTheFirstSelection)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    // Nothing is selected until the screen is shown; this makes the check after issues() prove
    // that the view made the selection.
    ASSERT_FALSE(model().selectedIssue());
    auto& view = issues();
    ASSERT_FALSE(model().groups().empty());
    EXPECT_EQ(model().selectedIssue(), model().groups().front().type) << "showing the screen selects the top check";
    const auto headers = view.list()->sectionHeaders();
    EXPECT_EQ(headers.front(), QStringLiteral("CRITICAL"));
    EXPECT_EQ(headers.back(), QStringLiteral("NOTICE"));
    // With the All chip active, the list has one row for each group in the model.
    EXPECT_EQ(view.list()->rowTypes().size(), model().groups().size());
    const auto chips = view.list()->chips();
    ASSERT_GE(chips.size(), 2u);
    EXPECT_EQ(chips[0], (std::pair<QString, bool>{"All", true}));
    auto* row = view.list()->row("Missing title");
    ASSERT_NE(row, nullptr);
    // Clicks 12 pixels from the right edge, well away from the start of the row.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 12, row->height() / 2));
    EXPECT_EQ(model().selectedIssue(), "Missing title") << "the whole row takes the click";
    // From here the list may hold only checks of the image category.
    view.list()->chooseCategory(std::string("Images"));
    for (const auto& type : view.list()->rowTypes())
        EXPECT_TRUE(type == "Image without dimensions" || type == "Broken image reference" ||
                    type == "Missing image alt attribute")
            << type;
    // No check belongs to this category, so the list empties and its message is built from the
    // category's name.
    view.list()->chooseCategory(std::string("Gone"));
    EXPECT_TRUE(view.list()->rowTypes().empty());
    EXPECT_EQ(view.list()->emptyMessage(), QStringLiteral("No Gone checks found anything."));
    EXPECT_TRUE(view.subtitle().endsWith(QStringLiteral(" notices")));
}

// A highlight is shown only while its row is selected: a category that hides the check shown
// selects its own first check, and the map lights that one.
TEST_F(IssuesViewTest, ACategoryThatHidesTheSelectedCheckSelectsItsFirst)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = issues();
    model().selectIssue("Missing title");
    // Let the first check's pages finish loading before it is hidden, so that the later wait
    // concerns only the newly selected check.
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading(); }));
    view.list()->chooseCategory(std::string("Images"));
    EXPECT_EQ(model().selectedIssue(), "Image without dimensions");
    ASSERT_NE(view.list()->row("Image without dimensions"), nullptr);
    // The highlight is built from pages that load in the background, so it is read only once
    // loading has ended.
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading(); }));
    ASSERT_TRUE(model().scene().highlight);
    EXPECT_EQ(model().scene().highlight->size(), 6u) << "the six pages one click deep";
    // No category means All, which lists every check, so the selection has no reason to move.
    view.list()->chooseCategory(std::nullopt);
    EXPECT_EQ(model().selectedIssue(), "Image without dimensions") << "a category that lists it keeps it";
}

TEST_F(IssuesViewTest, AffectedPagesAndTheHandOverToPages)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = issues();
    view.choose("Missing meta description");
    // Both conditions are needed: the kind of content says which table is in use, and the row
    // count says that this check's rows have arrived.
    ASSERT_TRUE(test::waitUntil([&] {
        return view.detail()->content().content == IssueDetailText::Content::affectedPages &&
               view.detail()->pages()->rowCount() == 12;
    }));
    EXPECT_EQ(view.detail()->caption(), QStringLiteral("12 shown"));
    // Twelve of 19 HTML pages is 63.157 percent, shown with one decimal as 63.2.
    EXPECT_EQ(view.detail()->percentCaption(), QStringLiteral("pages \u00B7 63.2% of HTML pages"));
    EXPECT_EQ(cells(*view.detail()->pages(), 0)[0], QStringLiteral("/shoes/item-1"));
    EXPECT_FALSE(view.detail()->explanation().isEmpty());
    EXPECT_FALSE(view.detail()->evidence()) << "no evidence at the basic level";
    model().setDetail(Detail::advanced);
    // At the advanced level the evidence is present even for a check that has none to quote, and
    // reads as a dash.
    EXPECT_EQ(view.detail()->evidence(), QStringLiteral("\u2014"));
    EXPECT_EQ(view.detail()->showInPages()->face().title, QStringLiteral("Show 12 in Pages"));
    std::vector<ModelField> order;
    // Records only the two fields of interest, in the order they are announced; other model
    // changes are ignored.
    QObject::connect(&model(), &CrawlModel::changed, [&](ModelField field) {
        if (field == ModelField::pagesIssueFilter || field == ModelField::route) order.push_back(field);
    });
    view.detail()->showInPages()->click();
    // The filter has to be set before the route changes, so that the pages screen opens already
    // narrowed to this check.
    EXPECT_EQ(order, (std::vector<ModelField>{ModelField::pagesIssueFilter, ModelField::route}));
    EXPECT_EQ(model().route(), Route(Route::Screen::pages));
}

// A finding about the site, on its robots.txt (no page of the crawl), says so: it offers no list of
// pages, and its address opens no inspector that would find no page.
TEST_F(IssuesViewTest, ASiteWideFindingSendsNobodyToAnEmptyList)
{
    openCrawl([](CrawlStore& store) {
        test::BrowserCrawls::seed(store);
        // The finding is stored against an address that is not among the crawled pages, which is
        // what makes it site-wide.
        store.insertIssue(test::BrowserCrawls::shop,
                          SEOIssue("robots.txt has problems", Severity::warning, "Essentials",
                                   test::BrowserCrawls::origin + "/robots.txt",
                                   "Some lines in robots.txt are ignored or misread by crawlers.",
                                   "line 3: Crawl-delay \u201Csoon\u201D is not a number of seconds, so it's ignored.",
                                   "Fix the listed lines."));
    });
    auto& view = issues();
    view.choose("robots.txt has problems");
    ASSERT_TRUE(test::waitUntil([&] {
        return view.detail()->content().content == IssueDetailText::Content::affectedPages &&
               view.detail()->pages()->rowCount() == 1;
    }));
    // Asks about visibility relative to the detail, so the answer depends on the button being
    // hidden and not on whether the window is on screen.
    EXPECT_FALSE(view.detail()->showInPages()->isVisibleTo(view.detail()));
    EXPECT_EQ(view.detail()->countText(), QStringLiteral("site-wide"));
    EXPECT_EQ(view.detail()->percentCaption(), QStringLiteral("about the site, not a page"));
    EXPECT_EQ(view.detail()->listTitle(), QStringLiteral("Where it was found"));
    EXPECT_EQ(cells(*view.detail()->pages(), 0)[0], QStringLiteral("/robots.txt"));
    // Kept for comparison, since the click below must leave the route as it is.
    const auto before = model().route();
    // Calls the table's signal directly, which runs the same handlers as a click on the first row
    // without needing its position.
    view.detail()->pagesTable()->clicked(view.detail()->pages()->index(0, 0));
    EXPECT_EQ(model().route(), before);
    // What the issues are on: the shop's URLs, and the robots.txt as a file.
    EXPECT_TRUE(view.subtitle().contains(QStringLiteral(" on 16 of 27 URLs and 1 file"))) << view.subtitle().toStdString();

    // Going back to an ordinary check must undo each site-wide change: the button returns, the
    // count is a number again and the title names pages.
    view.choose("Missing meta description");
    ASSERT_TRUE(test::waitUntil([&] { return view.detail()->pages()->rowCount() == 12; }));
    EXPECT_TRUE(view.detail()->showInPages()->isVisibleTo(view.detail()));
    EXPECT_EQ(view.detail()->countText(), QStringLiteral("12"));
    EXPECT_EQ(view.detail()->listTitle(), QStringLiteral("Affected pages"));
}

// In the screen's narrowest place (the smallest window, beside the sidebar) the map goes under the
// explanation, so that the evidence keeps the room of its words instead of a column of a few
// characters; where there is room the map stays beside it.
TEST_F(IssuesViewTest, TheEvidenceKeepsTheRoomOfItsWordsInTheSmallestWindow)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    model().setDetail(Detail::advanced);
    // The wide layout goes first, then the narrow one; the same limits apply to both, though the
    // map sits in a different place.
    for (const int width : {1440, 868}) {
        auto& view = show<IssuesView>(width, 720);
        settle();
        QApplication::processEvents();
        view.choose("Missing meta description");
        ASSERT_TRUE(test::waitUntil([&] { return view.detail()->pages()->rowCount() == 12; }));
        // The rows have arrived, but the new layout may still be queued; measuring before it runs
        // would give old widths.
        QApplication::processEvents();
        const QWidget* box = view.detail()->evidenceBox();
        // The floor holds at either width, so moving the map must leave the evidence at least 240
        // pixels.
        EXPECT_GE(box->width(), 240) << width;
        EXPECT_EQ(box->isVisible(), true) << width;
        EXPECT_TRUE(view.detail()->percentCaptionWhole()) << view.detail()->percentCaption().toStdString() << " at "
                                                          << width;
    }
}

// Uses the table model alone, with no crawl or view. Counts that the app words itself get digit
// grouping, while text quoted from a page must stay exactly as the page has it, even where it
// holds numbers such as 1000 or 00123.
TEST_F(IssuesViewTest, WhatWasFoundGroupsTheDigitsOfItsCounts)
{
    AffectedPagesModel pages;
    pages.setRows({SEOIssue("HTML not compressed", Severity::warning, "Performance", "https://shop.example/a", "",
                            "No Content-Encoding \u00B7 108048 bytes", ""),
                   SEOIssue("Duplicate title", Severity::warning, "Metadata", "https://shop.example/b", "",
                            "Top 1000 links for 2024 and 00123 pages", "")});
    EXPECT_EQ(cells(pages, 0)[1], QStringLiteral("No Content-Encoding \u00B7 108,048 bytes"));
    EXPECT_EQ(cells(pages, 1)[1], QStringLiteral("Top 1000 links for 2024 and 00123 pages")) << "the page's own words";
    // The tooltip carries the same grouped text as the cell.
    EXPECT_EQ(pages.data(pages.index(0, 1), Qt::ToolTipRole).toString(),
              QStringLiteral("No Content-Encoding \u00B7 108,048 bytes"));
}

TEST_F(IssuesViewTest, AClickKeepsTheListInPlaceAndOneClickOpensAnAffectedPage)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    // The low window makes the list taller than its viewport; without a scroll range the test
    // could not tell whether the position was kept.
    auto& view = show<IssuesView>(1440, 420);
    settle();
    QApplication::processEvents();
    QScrollBar* bar = view.list()->scroller()->verticalScrollBar();
    // The range grows only after layout, so wait for it before scrolling to the end.
    ASSERT_TRUE(test::waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    // Scrolled to the bottom, the last row is in view and can be clicked at its centre.
    const std::string last = view.list()->rowTypes().back();
    QWidget* row = view.list()->row(last);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    // Selecting refreshes the list and the detail; let that finish, as a jump of the scroll bar
    // would come with it.
    settle();
    QApplication::processEvents();
    EXPECT_EQ(model().selectedIssue(), last);
    EXPECT_EQ(bar->value(), scrolled) << "the next click lands on what is under the pointer";

    view.choose("Missing meta description");
    ASSERT_TRUE(test::waitUntil([&] { return view.detail()->pages()->rowCount() == 12; }));
    QApplication::processEvents();
    QTableView* pages = nullptr;
    // The detail has more than one table, so the right one is recognised by the model it shows.
    for (auto* table : view.detail()->findChildren<QTableView*>())
        if (table->model() == view.detail()->pages()) pages = table;
    ASSERT_NE(pages, nullptr);
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates,
    // so the event goes there and not to the table.
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualRect(pages->model()->index(0, 0)).center());
    EXPECT_EQ(model().route().screen(), Route::Screen::inspector);
    EXPECT_TRUE(model().route().address().ends_with("/shoes/item-1"));
}

TEST_F(IssuesViewTest, ALinkFindingListsItsLinks)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = issues();
    view.choose("Broken internal link");
    // Read before the event loop runs: while the links are still loading, a link check must not
    // pass for a list of pages.
    EXPECT_NE(view.detail()->content().content, IssueDetailText::Content::affectedPages);
    ASSERT_TRUE(test::waitUntil([&] { return view.detail()->content().content == IssueDetailText::Content::links; }));
    auto& links = *view.detail()->links();
    ASSERT_EQ(links.rowCount(), 4);
    // Links and pages are counted separately: four links on three pages means that one page holds
    // two of them.
    EXPECT_EQ(view.detail()->caption(), QStringLiteral("4 links on 3 pages"));
    // The columns are source, target, the target's answer and the link text in quotes.
    EXPECT_EQ(cells(links, 0), (std::vector<QString>{"/", "/broken", "HTTP 503", "\u201CGo to /broken\u201D"}));
    EXPECT_EQ(cells(links, 2), (std::vector<QString>{"/about", "/gone", "HTTP 404", "\u201COur old team\u201D"}));
    // A link with empty text gets a phrase in place of a pair of empty quotes.
    EXPECT_EQ(cells(links, 3)[3], QStringLiteral("No link text"));
    // All four links fit in the first read, so there is nothing more to ask for.
    EXPECT_FALSE(view.detail()->showMore()->isVisibleTo(view.detail()));
    // The copy key copies the current row's target as it reads.
    QTableView& table = *view.detail()->linksTable();
    // The copy acts on the current row, so it has to be set before the key is sent.
    table.setCurrentIndex(links.index(2, 0));
    table.setFocus();
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/gone"));
    view.choose("Broken image reference");
    // The content is already a list of links from the previous check, so the type is waited for
    // too; otherwise the old rows could be read.
    ASSERT_TRUE(test::waitUntil([&] {
        return view.detail()->content().content == IssueDetailText::Content::links &&
               view.links().type() == "Broken image reference";
    }));
    // The same model object is refilled, so the reference taken earlier now shows image
    // references, and the last column changes its heading with them.
    EXPECT_EQ(cells(links, 0), (std::vector<QString>{"/shoes", "/missing.gif", "HTTP 404", "No alt text"}));
    EXPECT_EQ(links.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Alt text"));
    EXPECT_EQ(view.detail()->caption(), QStringLiteral("1 reference on 1 page"));
}

// A home page linking to 450 pages that answer 404: one link finding of 450 occurrences.
void seedManyBrokenLinks(CrawlStore& store)
{
    const std::string origin = "https://links.example";
    store.saveSession(test::storedCrawl("links", origin + "/", 1));
    // Builds a finished HTML page without a redirect: the final address and status equal the
    // requested ones.
    const auto page = [&](const std::string& path, int depth, int status) {
        PageRecord record(origin + path, depth);
        record.state = "done";
        record.status = record.finalStatus = status;
        record.finalURL = record.url;
        record.contentType = "text/html";
        record.title = path;
        return record;
    };
    std::vector<PageLink> links;
    for (int index = 0; index < 450; ++index)
        links.emplace_back(origin + "/gone-" + std::to_string(index), "Old " + std::to_string(index), "link");
    // Each page is discovered before it is saved, with the same depth in both calls: 0 for the
    // home page and 1 for its targets.
    store.discover("links", origin + "/", 0, false);
    store.savePage("links", page("/", 0, 200), links, {});
    // The targets are saved without links of their own, so all 450 occurrences come from the home
    // page.
    for (int index = 0; index < 450; ++index) {
        const std::string path = "/gone-" + std::to_string(index);
        store.discover("links", origin + path, 1, false);
        store.savePage("links", page(path, 1, 404), {}, {});
    }
    // Comes last, when the statuses of all link targets are in the store.
    store.finalize("links", origin + "/");
}

// Another check opens at its top; the same check refreshed keeps where it was read.
TEST_F(IssuesViewTest, AnotherCheckOpensAtItsTop)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = show<IssuesView>(1440, 420);
    settle();
    view.choose("Missing meta description");
    ASSERT_TRUE(test::waitUntil([&] { return view.detail()->pages()->rowCount() == 12; }));
    QScrollBar* bar = view.detail()->scroll()->verticalScrollBar();
    // A range above 100 makes the bottom clearly different from the top. Events are processed
    // inside the wait because the range depends on layout.
    ASSERT_TRUE(test::waitUntil([&] {
        QApplication::processEvents();
        return bar->maximum() > 100;
    }));
    bar->setValue(bar->maximum());
    const int deep = bar->value();
    // Changing the level rebuilds the detail for the same check, which must not count as opening
    // another one.
    model().setDetail(Detail::advanced);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), deep) << "the same check keeps its place";
    const std::string other = model().groups().front().type;
    // Choosing the same check again would rightly keep the position, so the second one has to
    // differ.
    ASSERT_NE(other, "Missing meta description");
    view.choose(other);
    settle();
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(IssuesViewTest, ShowMoreReadsTwoHundredAtATimeUntilTheTotal)
{
    // The seed stores its crawl under this id, so the id is passed to openCrawl.
    openCrawl(seedManyBrokenLinks, std::string("links"));
    auto& view = issues();
    view.choose("Broken internal link");
    // Waits until exactly this many rows are in the table, so each step is checked after its own
    // read and before the next.
    const auto loaded = [&](int rows) {
        return test::waitUntil([&] {
            return view.detail()->content().content == IssueDetailText::Content::links &&
                   view.detail()->links()->rowCount() == rows;
        });
    };
    auto* more = view.detail()->showMore();
    // Rows loaded and the button expected then: 450 - 200 leaves 250, more than one read, so it
    // offers 200; 450 - 400 leaves 50; at 450 the empty title means no button.
    const std::vector<std::pair<int, QString>> steps{{200, "Show 200 more"}, {400, "Show 50 more"}, {450, {}}};
    for (const auto& [rows, button] : steps) {
        ASSERT_TRUE(loaded(rows)) << rows;
        // The caption gives the total from the first read on, not the number of rows loaded so
        // far.
        EXPECT_EQ(view.detail()->caption(), QStringLiteral("450 links on 1 page"));
        EXPECT_EQ(more->isVisibleTo(view.detail()), !button.isEmpty()) << rows;
        if (button.isEmpty()) break;
        EXPECT_EQ(more->face().title, button);
        more->click();
    }
    // Ordered as text, gone-99 follows gone-449 and gone-98, so it is the last row, at index 449.
    EXPECT_EQ(view.detail()->links()->at(449)->target, "https://links.example/gone-99") << "store order, by text";
}

TEST_F(IssuesViewTest, ExportOpensTheSheetOnTheIssuesCSV)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = issues();
    // Raises the request directly, so the test covers what the window does with it and not the
    // button.
    emit view.detail()->exportAsked();
    // The sheet belongs to the window and not to the view, so the search starts there.
    auto* sheet = view.window()->findChild<ExportSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->choices().format, ExportFormat::issues);
    EXPECT_FALSE(sheet->choices().pagesQuery) << "no page view applies";
    sheet->cancelButton()->click();
}

TEST_F(IssuesViewTest, ACrawlWithoutFindings)
{
    // Stores a session with no pages and no issues.
    openCrawl([](CrawlStore& store) { store.saveSession(test::storedCrawl("plain", "https://a.example/", 1)); },
              std::string("plain"));
    auto& view = issues();
    // With no groups there is no top check to select, so the selection stays empty and the detail
    // shows its placeholder.
    EXPECT_FALSE(model().selectedIssue());
    EXPECT_EQ(view.list()->chips(), (std::vector<std::pair<QString, bool>>{{"All", true}}));
    EXPECT_TRUE(view.list()->sectionHeaders().empty());
    EXPECT_EQ(view.list()->emptyMessage(), QStringLiteral("No checks found anything on the crawled pages."));
    EXPECT_TRUE(view.detail()->showsPlaceholder());
}

TEST_F(IssuesViewTest, ScreenshotWithALinkFinding)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    // Goes through the window's routing and not through show, because the screenshot is of the
    // whole window.
    model().setRoute(Route::Screen::issues);
    auto* view = routed<IssuesView>();
    ASSERT_NE(view, nullptr);
    model().setDetail(Detail::advanced);
    view->choose("Broken internal link");
    // Capture only after the links have loaded, or the image would show the loading state.
    ASSERT_TRUE(test::waitUntil([&] { return view->detail()->content().content == IssueDetailText::Content::links; }));
    settle();
    captureBothLooks(window(), "issues-link-finding");
}

} // namespace
} // namespace talvix

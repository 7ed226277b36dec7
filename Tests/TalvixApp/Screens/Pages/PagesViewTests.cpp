#include <gtest/gtest.h>

#include <set>
#include <utility>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "Support/FixtureServer.h"
#include "Support/ImageFixtures.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Screens/Common/FilterChip.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Screens/Images/ImagePreview.h"
#include "TalvixApp/Screens/Images/ImageRows.h"
#include "TalvixApp/Screens/Images/ImagesView.h"
#include "TalvixApp/Screens/Inspector/InspectorView.h"
#include "TalvixApp/Screens/Overview/OverviewCrawls.h"
#include "TalvixApp/Screens/Overview/OverviewDrills.h"
#include "TalvixApp/Screens/Pages/FilterPill.h"
#include "TalvixApp/Screens/Pages/FilterStrip.h"
#include "TalvixApp/Screens/Pages/PageRowsModel.h"
#include "TalvixApp/Screens/Pages/PagesFilterBar.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Screens/Pages/QuickLook.h"
#include "TalvixApp/Screens/Support/BrowserTesting.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Dev/Tour/TourDemoFilter.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Screens/Pages/PageCells.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;

class PagesViewTest : public test::BrowserTest {
protected:
    PagesView& pages()
    {
        auto& view = show<PagesView>(1440, 860);
        settled(view);
        return view;
    }
    // A crawl of shop.example under way, with nothing saved yet; answers its session.
    std::string startShopCrawl()
    {
        openCrawl({}, std::nullopt);
        model().setUrlInput("shop.example");
        model().start();
        EXPECT_TRUE(test::waitUntil([&] { return model().active(); }));
        settle();
        return model().session()->id;
    }
    void settled(PagesView& view)
    {
        EXPECT_TRUE(test::waitUntil([&] { return !view.loads().loading(); }));
        QApplication::processEvents();
    }
    // The files tab with the row of `url` selected; none when the tab has no such row.
    std::optional<PageRow> selectFile(PagesView& view, const std::string& url)
    {
        view.edit([](PagesViewState& v) { v.tab = "files"; });
        settled(view);
        const auto& rows = view.loads().rows();
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const PageRow& row) { return row.url == url; });
        if (found == rows.end()) return std::nullopt;
        view.table()->selectRow(static_cast<int>(found - rows.begin()));
        return *found;
    }
    static std::vector<std::string> urls(const PagesView& view, std::size_t count)
    {
        std::vector<std::string> shown;
        for (std::size_t index = 0; index < count && index < view.loads().rows().size(); ++index)
            shown.push_back(view.loads().rows()[index].url.substr(test::BrowserCrawls::origin.size()));
        return shown;
    }
    static QStringList items(const QMenu& menu)
    {
        QStringList names;
        for (const QAction* action : menu.actions())
            names << (action->isSeparator() ? QStringLiteral("—")
                                            : action->text() + (action->isEnabled() ? "" : " (off)"));
        return names;
    }
};

TEST_F(PagesViewTest, OpensOnTheCrawlWithCountsChipsAndTheFirstRowSelected)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    // The crawl's HTML pages answered 2xx; the list also shows the HTML answers of broken and
    // redirecting addresses.
    EXPECT_EQ(view.crawlSize(), QStringLiteral("19 HTML \u00B7 4 images & files"));
    EXPECT_EQ(view.loads().total(), 22);
    EXPECT_EQ(view.footerCount(), QStringLiteral("22 HTML responses"));
    EXPECT_FALSE(view.offersLoadMore());
    EXPECT_EQ(view.area(), PagesView::Area::table);
    EXPECT_EQ(urls(view, 1), std::vector<std::string>{"/"}) << "depth first, then the address";
    EXPECT_EQ(view.loads().selection(), test::BrowserCrawls::origin + "/");
    EXPECT_EQ(view.loads().count(2), 19);
    EXPECT_EQ(view.loads().count(3), 1);
    EXPECT_EQ(view.loads().count(4), 1);
    EXPECT_EQ(view.loads().count(5), 1);
    EXPECT_EQ(view.filterBar()->classChip(4)->label(), QStringLiteral("4xx 1"));
    ASSERT_TRUE(view.quickLook()->page());
    EXPECT_TRUE(test::waitUntil([&] { return view.quickLook()->issuesHeading() == "Issues on this page \u00B7 1"; }))
        << view.quickLook()->issuesHeading().toStdString();
}

// What a crawl found of the whole site is written on its start address, and is none of the start
// page's: its quick look and its inspector list the page's own issues and notices only.
TEST_F(PagesViewTest, AStartPagesIssuesLeaveTheSitesFindingsOut)
{
    const std::string home = test::BrowserCrawls::origin + "/";
    openCrawl([&](CrawlStore& store) {
        test::BrowserCrawls::seed(store);
        for (const char* type : {"No sitemap discovered", "AI crawlers restricted"})
            store.insertIssue(test::BrowserCrawls::shop, SEOIssue(type, Severity::info, "Essentials", home, "", "", ""));
    });
    auto& view = pages();
    ASSERT_TRUE(view.quickLook()->page());
    ASSERT_EQ(view.quickLook()->page()->url, home);
    EXPECT_TRUE(test::waitUntil([&] { return view.quickLook()->issuesHeading() == "Issues on this page \u00B7 1"; }))
        << view.quickLook()->issuesHeading().toStdString();
    auto& inspector = show<InspectorView>(1440, 900, home);
    ASSERT_TRUE(test::waitUntil([&] { return inspector.loaded(); }));
    for (const auto* issues : {&view.quickLook()->issues(), &inspector.lists().issues}) {
        EXPECT_EQ(issues->size(), 1u);
        for (const auto& issue : *issues)
            EXPECT_TRUE(CrawlFigures::listsPages(issue.type, issue.category)) << issue.type;
    }
}

TEST_F(PagesViewTest, HeaderClicksSendTheStoreSortKeys)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    const std::vector<std::pair<Detail, std::vector<std::string>>> sets{
        {Detail::basic, {"url", "status", "title", "depth", "response", "links", "issues"}},
        {Detail::advanced,
         {"url", "status", "status", "title", "depth", "response", "size", "links", "outlinks", "score", "weight",
          "issues"}},
    };
    for (const auto& [detail, keys] : sets) {
        model().setDetail(detail);
        ASSERT_EQ(view.rows()->columnCount(), static_cast<int>(keys.size()));
        for (int column = 0; column < static_cast<int>(keys.size()); ++column) {
            view.edit([](PagesViewState& v) { v.sort = PageSort{PageSortValue::other}; });
            view.clickHeader(column);
            EXPECT_EQ(view.view().sortKey(), keys[static_cast<std::size_t>(column)]) << column;
            EXPECT_TRUE(view.view().sortAscending());
        }
    }
    model().setDetail(Detail::basic);
    view.clickHeader(4);
    view.clickHeader(4);
    settled(view);
    EXPECT_FALSE(view.view().sortAscending()) << "a second click turns the order round";
    EXPECT_EQ(urls(view, 2), (std::vector<std::string>{"/broken", "/contact"})) << "slowest first, by the store";
    EXPECT_EQ(view.table()->horizontalHeader()->sortIndicatorSection(), 4);
    view.edit([](PagesViewState& v) { v.tab = "files"; });
    EXPECT_EQ(view.table()->horizontalHeader()->sortIndicatorSection(), -1) << "the files table has no response column";
    EXPECT_EQ(view.view().sortKey(), "response") << "but the order stays";
    view.clickHeader(2);
    EXPECT_EQ(view.view().sortKey(), "type");
}

TEST_F(PagesViewTest, LoadAheadFromRow181Of200AndLoadMore)
{
    openCrawl([](CrawlStore& store) { test::OverviewCrawls::seedWide(store, 401); }, test::OverviewCrawls::wide);
    auto& view = pages();
    ASSERT_EQ(view.loads().rows().size(), 200u);
    EXPECT_EQ(view.footerCount(), QStringLiteral("401 HTML responses \u00B7 200 loaded"));
    EXPECT_TRUE(view.offersLoadMore());
    view.select(view.loads().rows()[180].url);
    QApplication::processEvents();
    EXPECT_FALSE(view.loads().loading()) << "row 180 asks for nothing";
    view.select(view.loads().rows()[181].url);
    EXPECT_TRUE(view.loads().loading());
    settled(view);
    EXPECT_EQ(view.loads().rows().size(), 400u);
    EXPECT_EQ(view.rows()->rowCount(), 400);
    view.loadMore();
    view.loadMore();
    settled(view);
    EXPECT_EQ(view.loads().rows().size(), 401u) << "the second press found a load running";
    EXPECT_EQ(view.footerCount(), QStringLiteral("401 HTML responses"));
    EXPECT_FALSE(view.offersLoadMore());
    EXPECT_EQ(view.loads().selection(), view.loads().rows()[181].url);
}

// While the crawl runs, pages it saves before, among and after the rows shown, and links that move
// rows in the order, neither repeat a row nor leave one out when "Load more" reads on, in every
// order tried; the row at the top of the table and the selected row stay where the user left them.
TEST_F(PagesViewTest, LoadMoreWhileTheCrawlSavesShowsEveryRowOnce)
{
    const std::string id = startShopCrawl();
    ASSERT_TRUE(model().active());
    CrawlStore& store = *model().store();
    const std::string site = "https://shop.example/";
    const auto save = [&](const std::string& path, const std::vector<std::string>& linked = {}) {
        PageRecord page(site + path, 1);
        page.state = "done";
        page.status = page.finalStatus = 200;
        page.contentType = "text/html";
        page.title = path;
        std::vector<PageLink> links;
        for (const auto& target : linked)
            links.emplace_back(site + target, "x", "link");
        store.discover(id, page.url, 1, false);
        store.savePage(id, page, links, {});
    };
    for (int index = 0; index < 450; ++index) {
        const std::string number = std::to_string(index);
        save("p" + std::string(3 - number.size(), '0') + number);
    }
    auto& view = pages();
    const auto shown = [&] {
        std::vector<std::string> urls;
        for (const auto& row : view.loads().rows())
            urls.push_back(row.url);
        return urls;
    };
    const auto topRow = [&] { return view.loads().rows()[static_cast<std::size_t>(view.table()->rowAt(0))].url; };
    int written = 0;
    for (const auto& [value, forward] : std::vector<std::pair<PageSortValue, bool>>{
             {PageSortValue::url, true}, {PageSortValue::inbound, false}, {PageSortValue::title, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(value)) + (forward ? " forward" : " reverse"));
        view.edit([&](PagesViewState& v) { v.sort = PageSort{value, forward}; });
        settled(view);
        ASSERT_EQ(view.loads().rows().size(), 200u);
        const std::string selected = view.loads().rows()[150].url;
        view.select(selected);
        view.table()->scrollTo(view.rows()->index(120, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        const std::string top = topRow();
        // Before the first row, among the rows shown, past them, and rows moved by their links.
        for (const std::string path : {"a0", "a1", "p0505", "p1995", "z9"})
            save(path + "-" + std::to_string(written));
        save("p0006-" + std::to_string(written), {"p420", "p421", "p421-" + std::to_string(written)});
        ++written;
        for (int round = 0; round < 2; ++round) {
            const std::size_t before = view.loads().rows().size();
            view.loadMore();
            settled(view);
            QApplication::processEvents();
            // The list as the store holds it now, in windows while nothing writes.
            std::vector<std::string> expected;
            for (std::int64_t offset = 0; std::cmp_less(offset, before + 200); offset += 200)
                for (const auto& page : store.pages(id, view.view().query(offset)))
                    expected.push_back(page.url);
            const auto listed = shown();
            EXPECT_EQ(listed, expected);
            EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << "a row twice";
            EXPECT_EQ(view.rows()->rowCount(), static_cast<int>(listed.size()));
            EXPECT_EQ(view.loads().selection(), selected);
            EXPECT_EQ(topRow(), top) << "the table stays where it was scrolled";
            save("b" + std::to_string(written) + "-" + std::to_string(round)); // before the rows, between reads
        }
    }
}

// Listed by status on the every-address tab, the addresses a crawl discovers (status 0) come
// above the rows loaded. When more than a window of them arrive between two presses, "Load more"
// still lists every row it listed, with each address that arrived: none drops out, the list gets
// at least a window longer each press, and it goes on past its old end by half a window.
TEST_F(PagesViewTest, LoadMoreKeepsEveryRowLoadedWhenMoreThanAWindowArrivesAboveThem)
{
    const std::string id = startShopCrawl();
    ASSERT_TRUE(model().active());
    CrawlStore& store = *model().store();
    const std::string site = "https://shop.example/";
    // Enough fetched pages that each press has some beyond the list's end to come to.
    for (int index = 0; index < 600; ++index) {
        PageRecord page(site + "p" + std::to_string(1000 + index), 1);
        page.state = "done";
        page.status = page.finalStatus = 200;
        page.contentType = "text/html";
        store.discover(id, page.url, 1, false);
        store.savePage(id, page, {}, {});
    }
    auto& view = pages();
    view.edit([](PagesViewState& v) {
        v.tab = "";
        v.sort = PageSort{PageSortValue::status, true};
    });
    settled(view);
    const auto shown = [&] {
        std::vector<std::string> urls;
        for (const auto& row : view.loads().rows())
            urls.push_back(row.url);
        return urls;
    };
    ASSERT_EQ(view.loads().rows().size(), 200u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto before = shown();
        for (int index = 0; index < 250; ++index)
            store.discover(id, site + "q" + std::to_string(round) + "-" + std::to_string(1000 + index), 2, false);
        view.loadMore();
        settled(view);
        const auto listed = shown();
        const std::set<std::string> kept(listed.begin(), listed.end());
        EXPECT_EQ(kept.size(), listed.size()) << "a row twice";
        for (const auto& url : before)
            EXPECT_TRUE(kept.contains(url)) << url << " dropped out";
        EXPECT_GE(listed.size(), before.size() + 250);
        const std::set<std::string> shownBefore(before.begin(), before.end());
        EXPECT_GE(std::count_if(listed.begin(), listed.end(),
                                [&](const std::string& url) {
                                    return !shownBefore.contains(url) && url.find("/q") == std::string::npos;
                                }),
                  100)
            << "the rows beyond the old end";
        std::vector<std::string> expected;
        for (const auto& page : store.leadingPages(id, view.view().query(0), static_cast<std::int64_t>(listed.size())))
            expected.push_back(page.url);
        EXPECT_EQ(listed, expected) << "the view's leading rows";
    }
}

// When the crawl ends (finished or stopped, and again after a resume) the list is read as the
// finished crawl's: every row the user loaded while it ran stays loaded, in the same order and
// tab, with the pages saved since in their places, and the table stays on the row it showed at
// its top.
TEST_F(PagesViewTest, TheRowsLoadedWhileTheCrawlRanStayLoadedWhenItEnds)
{
    struct Case {
        std::string tab;
        PageSort sort;
        CrawlState end;
        bool resumed;
        // Pages saved after the last read, sorting above the rows loaded.
        int above;
    };
    // With more pages arriving above than the list loaded beyond its top row, that row is carried
    // past the rows loaded: the list is read on to it.
    for (const auto& [tab, sort, end, resumed, above] : std::vector<Case>{
             {"HTML", {PageSortValue::title, true}, CrawlState::completed, false, 5},
             {"", {PageSortValue::url, false}, CrawlState::stopped, false, 5},
             {"HTML", {PageSortValue::title, true}, CrawlState::completed, true, 5},
             {"HTML", {PageSortValue::title, true}, CrawlState::completed, false, 300},
         }) {
        SCOPED_TRACE(tab + (resumed ? " resumed" : "") + " " + std::to_string(above) + " above");
        const std::string id = startShopCrawl();
        CrawlStore& store = *model().store();
        const auto save = [&](const std::string& path, const std::string& title) {
            PageRecord page(test::BrowserCrawls::origin + "/" + path, 1);
            page.state = "done";
            page.status = page.finalStatus = 200;
            page.contentType = "text/html";
            page.title = title;
            store.discover(id, page.url, 1, false);
            store.savePage(id, page, {}, {});
        };
        for (int index = 0; index < 700; ++index)
            save("p" + std::to_string(1000 + index), "Page " + std::to_string(1700 - index));
        auto& view = pages();
        view.edit([&](PagesViewState& v) {
            v.tab = tab;
            v.sort = sort;
        });
        settled(view);
        const auto endCrawl = [&](CrawlState state) {
            shell_->runner().end(state);
            EXPECT_TRUE(test::waitUntil([&] { return !model().active() && model().report() && !view.loads().loading(); }));
            settle();
            settled(view);
        };
        if (resumed) {
            endCrawl(CrawlState::stopped);
            model().resume();
            ASSERT_TRUE(test::waitUntil([&] { return model().active(); }));
            settle();
        }
        for (int press = 0; press < 2; ++press) {
            view.loadMore();
            settled(view);
        }
        const std::size_t loaded = view.loads().rows().size();
        ASSERT_GE(loaded, 600u);
        view.table()->scrollTo(view.rows()->index(450, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        const auto topRow = [&] { return view.loads().rows().at(static_cast<std::size_t>(view.table()->rowAt(0))).url; };
        const std::string top = topRow();
        // Saved after the last read, above the rows loaded in either order.
        for (int index = 0; index < above; ++index)
            save("p0" + std::to_string(index), "A page " + std::to_string(100 + index));
        endCrawl(end);

        const auto& rows = view.loads().rows();
        EXPECT_GE(rows.size(), loaded);
        EXPECT_EQ(view.view().tab, tab);
        EXPECT_EQ(view.view().sort, sort);
        std::vector<std::string> expected;
        for (const auto& page : store.leadingPages(id, view.view().query(0), static_cast<std::int64_t>(rows.size())))
            expected.push_back(page.url);
        std::vector<std::string> listed;
        for (const auto& row : rows)
            listed.push_back(row.url);
        EXPECT_EQ(listed, expected) << "the finished crawl's rows, in the view's order";
        if (std::cmp_less(rows.size(), view.loads().total())) {
            EXPECT_TRUE(view.footerCount().endsWith(QString::number(rows.size()) + QStringLiteral(" loaded")))
                << view.footerCount().toStdString();
        }
        EXPECT_EQ(topRow(), top) << "the table stays on the row at its top";
        screens_.clear();
    }
}

TEST_F(PagesViewTest, RowMenuRulesClipboardAndDoubleClick)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    auto menu = view.rowMenu(0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(items(*menu), (QStringList{"Open in Page Inspector", "Inbound and Outbound Links\u2026",
                                         "Check Page Speed", "—", "Copy URL"}));
    menu->actions()[4]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(test::BrowserCrawls::origin + "/"));
    menu->actions()[1]->trigger();
    EXPECT_EQ(model().linksPage(), test::BrowserCrawls::origin + "/");
    emit view.table()->activated(view.rows()->index(1, 0));
    EXPECT_EQ(model().route(), Route::inspector(view.loads().rows()[1].url));

    model().setRoute(Route::Screen::pages);
    view.edit([](PagesViewState& v) { v.tab = "files"; });
    settled(view);
    ASSERT_EQ(view.loads().rows().size(), 4u);
    EXPECT_EQ(items(*view.rowMenu(0)), (QStringList{"Open in Page Inspector (off)", "Inbound and Outbound Links\u2026",
                                                    "Check Page Speed (off)", "—", "Copy URL"}));
    emit view.table()->activated(view.rows()->index(0, 0));
    EXPECT_EQ(model().route(), Route(Route::Screen::pages)) << "a file opens nothing";
    EXPECT_FALSE(view.filterBar()->classChip(2)->isVisibleTo(view.filterBar()));
    EXPECT_EQ(view.footerCount(), QStringLiteral("4 files"));

    // The quick look of a file shows what a file has: no canonical, HTML size, click path or
    // inspector, and its issues are the file's.
    view.table()->selectRow(0);
    ASSERT_TRUE(view.quickLook()->page());
    ASSERT_TRUE(view.quickLook()->page()->isFile());
    std::vector<QString> keys;
    for (const auto& [key, value] : view.quickLook()->figures())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<QString>{"Server response", "Size", "Type", "Referenced by"}));
    EXPECT_FALSE(view.quickLook()->inspectButton()->isVisibleTo(view.quickLook()));
    EXPECT_EQ(view.quickLook()->routeSlot(), nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return view.quickLook()->issuesHeading().startsWith("Issues on this file"); }))
        << view.quickLook()->issuesHeading().toStdString();
}

// The quick look of an image shows its picture, its dimensions once the picture is in and the
// pages that use it, as the Images screen does; a script shows no picture.
TEST_F(PagesViewTest, TheQuickLookOfAnImageShowsItsPictureAndItsPages)
{
    test::FixtureServer server;
    server.page("/hero.jpg", test::jpegPicture(640, 400, 85), "image/jpeg");
    server.start();
    const std::string origin = server.url("");
    openCrawl([&](CrawlStore& store) { test::BrowserCrawls::seed(store, origin); });
    auto& view = pages();
    const auto hero = selectFile(view, origin + "/hero.jpg");
    ASSERT_TRUE(hero);
    const auto& rows = view.loads().rows();
    ASSERT_TRUE(view.quickLook()->page());
    ASSERT_TRUE(test::waitUntil([&] { return view.quickLook()->showsPicture(); }));
    const auto figures = view.quickLook()->figures();
    ASSERT_EQ(figures.size(), 5u);
    EXPECT_EQ(figures[0], (std::pair<QString, QString>{"Dimensions", "640 \u00D7 400 px"}));
    EXPECT_EQ(figures[4].first, "Referenced by");
    EXPECT_EQ(figures[4].second, QString::fromStdString(std::to_string(hero->inbound) + " pages"));
    // Its pages, as the figure above counts them.
    ASSERT_TRUE(test::waitUntil([&] { return !view.quickLook()->usingPages().empty(); }));
    EXPECT_EQ(view.quickLook()->usingPages(), (std::vector<QString>{"/", "/shoes"}));
    EXPECT_EQ(hero->inbound, 2);
    captureBothLooks(view, "pages-quick-look-image");

    const auto logo =
        std::find_if(rows.begin(), rows.end(), [&](const PageRow& row) { return !PageCells::showsPicture(row); });
    if (logo != rows.end()) {
        view.table()->selectRow(static_cast<int>(logo - rows.begin()));
        EXPECT_FALSE(view.quickLook()->showsPicture());
    }
}

// Any file's quick look lists the pages its "Referenced by" counts, a script's as an image's.
TEST_F(PagesViewTest, TheQuickLookOfAScriptListsThePagesItCounts)
{
    const std::string& at = test::BrowserCrawls::origin;
    openCrawl([&](CrawlStore& store) {
        test::BrowserCrawls::seed(store);
        const std::string shop = test::BrowserCrawls::shop;
        const auto save = [&](const std::string& path, int depth, const std::string& type,
                              const std::vector<PageLink>& links) {
            PageRecord answered(at + path, depth);
            answered.state = "done";
            answered.status = 200;
            answered.finalStatus = 200;
            answered.finalURL = answered.url;
            answered.contentType = type;
            store.discover(shop, answered.url, depth, false);
            store.savePage(shop, answered, links, {});
        };
        save("/app.js", 2, "application/javascript", {});
        save("/scripted", 1, "text/html", {PageLink(at + "/app.js", "", "script")});
        store.finalize(shop, at + "/");
    });
    auto& view = pages();
    ASSERT_TRUE(selectFile(view, at + "/app.js"));
    ASSERT_TRUE(test::waitUntil([&] { return !view.quickLook()->usingPages().empty(); }));
    EXPECT_EQ(view.quickLook()->usingPages(), (std::vector<QString>{"/scripted"}));
    const auto figures = view.quickLook()->figures();
    EXPECT_EQ(figures.back(), (std::pair<QString, QString>{"Referenced by", "1 page"}));
}

// One image on two screens, each figure named for what it counts and listing those pages: the
// files tab's quick look counts every page that references it, a link to it too, as its row's
// "Referenced by" does; the Images screen's "Used on" the pages that show it, as its Pages column.
TEST_F(PagesViewTest, AnImagesPagesAreCountedAsEachScreenNamesThem)
{
    const std::string& at = test::BrowserCrawls::origin;
    const std::string hero = at + "/hero.jpg";
    openCrawl([&](CrawlStore& store) {
        test::BrowserCrawls::seed(store);
        PageRecord gallery(at + "/gallery", 1);
        gallery.state = "done";
        gallery.status = gallery.finalStatus = 200;
        gallery.finalURL = gallery.url;
        gallery.contentType = "text/html";
        store.discover(test::BrowserCrawls::shop, gallery.url, 1, false);
        store.savePage(test::BrowserCrawls::shop, gallery, {PageLink(hero, "The shop, full size", "link")}, {});
        store.finalize(test::BrowserCrawls::shop, at + "/");
    });
    auto& view = pages();
    const auto row = selectFile(view, hero);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->inbound, 3) << "the files tab's Referenced by";
    ASSERT_TRUE(test::waitUntil([&] { return !view.quickLook()->usingPages().empty(); }));
    EXPECT_EQ(view.quickLook()->usingPages(), (std::vector<QString>{"/", "/gallery", "/shoes"}));
    EXPECT_EQ(view.quickLook()->figures().back(), (std::pair<QString, QString>{"Referenced by", "3 pages"}));

    PreviewImages pictures;
    auto& images = show<ImagesView>(1440, 900, pictures);
    ASSERT_TRUE(test::waitUntil([&] { return images.state() != ImagesView::State::loading; }));
    images.select(hero);
    ASSERT_TRUE(test::waitUntil([&] { return !images.preview()->usingPages().empty(); }));
    EXPECT_EQ(images.preview()->usingPages(), (std::vector<QString>{"/", "/shoes"}));
    EXPECT_EQ(images.preview()->figures().back(), (std::pair<QString, QString>{"Used on", "2 pages"}));
    EXPECT_EQ(images.rows()->at(images.rows()->rowOf(hero))->pages, 2) << "the Images table's Pages column";
}

// On the tab of every address (a drill-down by size or status) a picture's row counts its links,
// not the pages that show it: the quick look counts the pages it lists, from the one read of them.
TEST_F(PagesViewTest, TheQuickLookOfAnImageCountsThePagesItLists)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    for (const std::string tab : {"files", ""}) {
        SCOPED_TRACE("tab \"" + tab + "\"");
        view.edit([&](PagesViewState& v) {
            v.tab = tab;
            v.sort = PageSort{PageSortValue::bytes, false};
        });
        settled(view);
        ASSERT_FALSE(view.loads().rows().empty());
        ASSERT_EQ(view.loads().rows().front().url, test::BrowserCrawls::origin + "/hero.jpg");
        view.select(std::nullopt);
        view.table()->selectRow(0);
        ASSERT_TRUE(test::waitUntil([&] { return !view.quickLook()->usingPages().empty(); }));
        EXPECT_EQ(view.quickLook()->usingPages(), (std::vector<QString>{"/", "/shoes"}));
        const auto figures = view.quickLook()->figures();
        const auto referenced =
            std::find_if(figures.begin(), figures.end(), [](const auto& f) { return f.first == "Referenced by"; });
        ASSERT_NE(referenced, figures.end());
        EXPECT_EQ(referenced->second, QStringLiteral("2 pages"));
    }
}

// Every filter a drill-down sets shows as a chip, on whichever tab it opens or the user goes to,
// and the chip clears that filter alone.
TEST_F(PagesViewTest, EveryFilterADrillDownSetsShowsAsAChipThatClearsIt)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    struct Case {
        std::string name;
        OverviewDrill drill;
        // The tab the user goes to after the drill, if any.
        std::optional<std::string> tab;
        std::vector<QString> chips;
    };
    const std::vector<Case> cases{
        {"a status on the Responses card", OverviewDrills::statusCode(404), std::nullopt, {"4xx"}},
        {"a status slice, then the files tab", OverviewDrills::statusSlice("404"), "files", {"4xx"}},
        {"the robots row", OverviewDrills::robots(), std::nullopt, {"Robots restriction"}},
        {"a ratio, then the files tab", *OverviewDrills::ratio("Indexable share"), "files", {"Potentially indexable"}},
        {"a depth column", OverviewDrills::depthColumn("2"), std::nullopt, {"2 clicks deep"}},
        {"every page with an issue, from the dashboard", OverviewDrills::allPagesWith("Missing title"), "files",
         {"Missing title"}},
        {"a kind of file on the Content card", OverviewDrills::contentSlice("Images"), std::nullopt, {"Images"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model().setRoute(Route::Screen::overview);
        // The screen left goes as the user's next click comes: only then can a drill-down run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.drill.run(model());
        auto* view = routed<PagesView>();
        ASSERT_NE(view, nullptr);
        settled(*view);
        if (c.tab) {
            view->edit([&](PagesViewState& v) { v.tab = *c.tab; });
            settled(*view);
        }
        const auto* bar = view->filterBar();
        std::vector<QString> shown;
        for (const auto& [chip, stands] : bar->removableChips()) {
            EXPECT_TRUE(chip->isVisibleTo(bar)) << stands.label;
            EXPECT_TRUE(chip->isOn());
            shown.push_back(chip->label());
        }
        EXPECT_EQ(shown, c.chips);
        // Pressed one after the other, the chips leave no filter in force.
        while (!bar->removableChips().empty()) {
            const auto before = bar->removableChips().size();
            bar->removableChips().front().first->click();
            settled(*view);
            EXPECT_EQ(bar->removableChips().size(), before - 1);
        }
        EXPECT_FALSE(view->view().hasFilters());
    }
}

// In the smallest window the chips take another line rather than be cut: each shows its whole
// label and its cancel mark inside the bar.
TEST_F(PagesViewTest, TheChipsWrapInsteadOfBeingCutInTheSmallestWindow)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    model().setPagesPreset(OverviewDrills::ratio("Indexable share")->preset);
    // The window's smallest width less the sidebar.
    auto& view = show<PagesView>(868, 700);
    settled(view);
    view.edit([](PagesViewState& v) { v.issue = "Missing title"; });
    settled(view);
    ASSERT_EQ(view.width(), 868) << "the bar asks for no more room than the window gives";
    auto* bar = view.filterBar();
    // The list card the bar heads, which clips what passes its edge.
    QWidget* card = bar->parentWidget();
    int shown = 0;
    for (auto* chip : bar->findChildren<FilterChip*>()) {
        if (!chip->isVisibleTo(bar)) continue;
        ++shown;
        const QRect place(chip->mapTo(card, QPoint(0, 0)), chip->size());
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->label().toStdString();
        EXPECT_TRUE(card->rect().contains(place)) << chip->label().toStdString();
    }
    EXPECT_EQ(shown, 7) << "four classes, Has issues, the preset and the issue";
    EXPECT_GE(view.filterBar()->tabs()->width(), view.filterBar()->tabs()->sizeHint().width());
}

// The count of matches is a number with its unit: in the smallest window the rules beside it give
// way, and it reads whole.
TEST_F(PagesViewTest, TheMatchCountReadsWholeInTheSmallestWindow)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = show<PagesView>(868, 700);
    settled(view);
    PageFilter filter;
    filter.rules = {PageFilter::Rule(Field::response, Op::gt, "0"), PageFilter::Rule(Field::depth, Op::lt, "9"),
                    PageFilter::Rule(Field::words, Op::gt, "0")};
    view.filterStrip()->setFilter(filter);
    emit view.filterStrip()->filterChanged(filter);
    settled(view);
    QApplication::processEvents();
    const StyledText* count = view.filterStrip()->countLabel();
    EXPECT_TRUE(count->text().endsWith(QStringLiteral(" matches"))) << count->text().toStdString();
    EXPECT_FALSE(count->shortened()) << count->width() << " for " << count->text().toStdString();
}

TEST_F(PagesViewTest, ChipsSearchEmptyStateAndClearing)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    view.filterBar()->classChip(4)->click();
    view.filterBar()->classChip(5)->click();
    settled(view);
    EXPECT_TRUE(view.filterBar()->classChip(4)->isOn());
    EXPECT_EQ(urls(view, 5), (std::vector<std::string>{"/broken", "/gone"}));
    EXPECT_EQ(view.exportButton()->face().title, QStringLiteral("Export 2 rows"));
    view.exportButton()->click();
    const auto* sheet = view.window()->findChild<ExportSheet*>();
    ASSERT_NE(sheet, nullptr) << "the export sheet over the window";
    EXPECT_EQ(sheet->choices().format, ExportFormat::pages);
    ASSERT_TRUE(sheet->choices().pagesQuery);
    EXPECT_EQ(sheet->choices().pagesQuery->statusClasses, (std::vector<int>{4, 5}));
    EXPECT_EQ(sheet->choices().pagesQuery->limit, 500);
    EXPECT_EQ(sheet->choices().pagesDescription, view.view().viewDescription());
    sheet->cancelButton()->click();
    view.searchField()->setText(QStringLiteral("checkout"));
    settled(view);
    EXPECT_EQ(view.area(), PagesView::Area::empty);
    EXPECT_EQ(view.emptyTitle(), QStringLiteral("No pages match \u201Ccheckout\u201D"));
    EXPECT_EQ(view.emptyText(), QStringLiteral("Search looks at URLs and titles, only 4xx, 5xx responses are shown."));
    EXPECT_TRUE(view.clearSearchButton()->isVisibleTo(&view));
    EXPECT_TRUE(view.clearFiltersButton()->isVisibleTo(&view));
    view.clearFiltersButton()->click();
    settled(view);
    EXPECT_EQ(view.view().search, "checkout") << "clearing filters keeps the search";
    EXPECT_EQ(view.loads().total(), 0);
    view.clearSearchButton()->click();
    settled(view);
    EXPECT_EQ(view.searchField()->text(), QString());
    EXPECT_EQ(view.loads().total(), 22);
    EXPECT_EQ(view.exportButton()->face().title, QStringLiteral("Export CSV"));
}

TEST_F(PagesViewTest, HandOverAndTheRuleFilter)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    PagesPreset preset;
    preset.label = "Shallow pages";
    preset.tab = "HTML";
    preset.depth = 1;
    preset.sort = "links";
    preset.ascending = false;
    model().setPagesIssueFilter(std::string("Image without dimensions"));
    model().setPagesPreset(preset);
    auto& view = pages();
    EXPECT_FALSE(model().pagesPreset());
    EXPECT_FALSE(model().pagesIssueFilter());
    EXPECT_FALSE(view.view().issue) << "the preset's empty issue wins";
    EXPECT_EQ(view.view().sortKey(), "links");
    EXPECT_TRUE(view.filterBar()->presetChip()->isVisibleTo(view.filterBar()));
    EXPECT_EQ(view.loads().total(), 9);
    // A preset handed over while the screen shows applies at once.
    PagesPreset issue;
    issue.label = "Missing title";
    issue.tab = "HTML";
    issue.issue = "Missing title";
    issue.sort = "title";
    model().setPagesPreset(issue);
    settled(view);
    EXPECT_FALSE(model().pagesPreset());
    EXPECT_EQ(view.loads().total(), 1);
    EXPECT_EQ(view.view().sortKey(), "links") << "presets may not sort by title";
    EXPECT_TRUE(view.filterBar()->issueChip()->isVisibleTo(view.filterBar()));
    EXPECT_FALSE(view.filterBar()->presetChip()->isVisibleTo(view.filterBar()));
    view.filterBar()->issueChip()->click();
    settled(view);
    EXPECT_EQ(view.loads().total(), 22);

    PageFilter filter;
    filter.rules = {PageFilter::Rule(Field::response, Op::gt, "500"), PageFilter::Rule(Field::words, Op::lt, "")};
    view.filterStrip()->setFilter(filter);
    emit view.filterStrip()->filterChanged(filter);
    settled(view);
    EXPECT_EQ(view.loads().total(), 8) << "responses over 500 ms";
    EXPECT_EQ(view.filterStrip()->countText(), QStringLiteral("8 matches"));
    EXPECT_EQ(view.view().viewDescription(), "pages \u00B7 Response time > 500 ms");
}

// Under the tour the screen takes the tour's filter when it has none: its third rule has no
// value yet, so it is shown but not applied.
TEST_F(PagesViewTest, TheToursFilterFillsAnEmptyFilterOnly)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    TourDirectives tour;
    tour.tourOn = true;
    tour.pagesFilter = pagesDemoFilter();
    model().setTourDirectives(tour);
    auto& view = pages();
    const PageFilter& shown = view.view().advancedFilter;
    ASSERT_EQ(shown.rules.size(), 3u);
    EXPECT_EQ(shown.rules[2].field, Field::words);
    EXPECT_EQ(shown.rules[2].op, Op::lt);
    EXPECT_EQ(shown.active().size(), 2u);
    EXPECT_TRUE(shown.matchAll);
    EXPECT_EQ(view.filterStrip()->filter(), shown);

    // Off the tour, the same directive does nothing.
    tour.tourOn = false;
    model().setTourDirectives(tour);
    auto& plain = show<PagesView>(1440, 860);
    settled(plain);
    EXPECT_TRUE(plain.view().advancedFilter.rules.empty());
}

// The rows read again (as when a crawl ends and its closing rules add findings) bring the
// selected page's issues with them, where the panel would keep those of the row it first read.
TEST_F(PagesViewTest, TheQuickLookReadsTheSelectedPageAgainWithTheRows)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    const std::string home = test::BrowserCrawls::origin + "/";
    ASSERT_EQ(view.loads().selection(), home);
    ASSERT_TRUE(test::waitUntil([&] { return view.quickLook()->issuesHeading() == "Issues on this page \u00B7 1"; }));
    model().store()->insertIssue(model().session()->id, SEOIssue("Missing H1", Severity::warning, "Content", home,
                                                                 "No <h1>", "", ""));
    view.clickHeader(3); // sorted by depth: the same rows, read again
    settled(view);
    ASSERT_EQ(view.loads().selection(), home);
    EXPECT_TRUE(test::waitUntil([&] { return view.quickLook()->issuesHeading() == "Issues on this page \u00B7 2"; }))
        << view.quickLook()->issuesHeading().toStdString();
}

TEST_F(PagesViewTest, ALateIssueListNeverLandsOnAnotherPage)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    const std::string titled = test::BrowserCrawls::origin + "/shoes/item-4";
    view.select(titled);
    view.select(test::BrowserCrawls::origin + "/about");
    EXPECT_EQ(view.loads().selection(), test::BrowserCrawls::origin + "/about");
    const auto about = [&] {
        const auto& issues = view.quickLook()->issues();
        return !issues.empty() && issues.front().url == test::BrowserCrawls::origin + "/about";
    };
    // The previous page's issues stay until the new ones arrive; those of the page in between never land.
    ASSERT_TRUE(test::waitUntil(about));
    settled(view);
    for (const auto& issue : view.quickLook()->issues())
        EXPECT_EQ(issue.url, test::BrowserCrawls::origin + "/about");
    EXPECT_EQ(view.quickLook()->page()->url, test::BrowserCrawls::origin + "/about");
}

// Return in the screen's text fields types there: it opens no inspector from the search field or
// a rule's value box. Where no field holds the keyboard, it opens the selected page.
TEST_F(PagesViewTest, ReturnInATextFieldTypesAndOnTheTableOpensTheInspector)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    auto& view = pages();
    model().setRoute(Route::Screen::pages);
    view.edit([](PagesViewState& v) { v.advancedFilter.rules = {PageFilter::Rule(Field::response, Op::gt, "")}; });
    settled(view);
    QApplication::setActiveWindow(&view); // shortcuts reach only the active window
    ASSERT_EQ(view.filterStrip()->pills().size(), 1u);
    QLineEdit* valueBox = view.filterStrip()->pills().front()->valueBoxes().front();
    struct Case {
        std::string field;
        QLineEdit* edit;
    };
    for (const auto& [field, edit] :
         std::vector<Case>{{"search field", &view.searchField()->edit()}, {"value box", valueBox}}) {
        SCOPED_TRACE(field);
        edit->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::qWait(300); // a button pressed by its shortcut is released a moment later
        EXPECT_EQ(model().route(), Route(Route::Screen::pages));
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QStringLiteral("1"));
    }
    view.edit([](PagesViewState& v) {
        v.search.clear();
        v.advancedFilter.rules.clear();
    });
    settled(view);
    ASSERT_TRUE(view.loads().selection());
    const std::string selected = *view.loads().selection();
    view.table()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(view.table(), Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return model().route() == Route::inspector(selected); }));
}

TEST_F(PagesViewTest, Screenshots)
{
    openCrawl([](CrawlStore& store) { test::BrowserCrawls::seed(store); });
    model().setRoute(Route::Screen::pages);
    auto* view = routed<PagesView>();
    ASSERT_NE(view, nullptr);
    settled(*view);
    view->select(test::BrowserCrawls::origin + "/about");
    settled(*view);
    captureBothLooks(window(), "pages-basic-quick-look");

    model().setDetail(Detail::advanced);
    PageFilter filter;
    filter.rules = {PageFilter::Rule(Field::response, Op::gt, "100"), PageFilter::Rule(Field::indexable, Op::yes, ""),
                    PageFilter::Rule(Field::words, Op::lt, "")};
    view->filterStrip()->setFilter(filter);
    emit view->filterStrip()->filterChanged(filter);
    settled(*view);
    captureBothLooks(window(), "pages-advanced-rules");

    view->edit([](PagesViewState& v) {
        v.advancedFilter = PageFilter();
        v.tab = "files";
    });
    settled(*view);
    captureBothLooks(window(), "pages-files");

    view->edit([](PagesViewState& v) {
        v.tab = "HTML";
        v.search = "checkout";
        v.classes = {4};
    });
    settled(*view);
    captureBothLooks(window(), "pages-empty");
}

} // namespace
} // namespace talvix

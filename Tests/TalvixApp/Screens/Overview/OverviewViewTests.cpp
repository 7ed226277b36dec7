#include <gtest/gtest.h>

#include <set>

#include <QSignalSpy>
#include <QTest>

#include "OverviewTesting.h"
#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixApp/Screens/Common/FilterChip.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Common/StatusMix.h"
#include "TalvixApp/Screens/Common/TextLink.h"
#include "TalvixApp/Screens/Common/UrlCapsule.h"
#include "TalvixApp/Screens/Overview/AtAGlance.h"
#include "TalvixApp/Screens/Overview/CrawlDetails.h"
#include "TalvixApp/Screens/Overview/HeadlineNumbers.h"
#include "TalvixApp/Screens/Overview/HealthGauge.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Screens/Overview/IssueDetail.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Overview/IssueList.h"
#include "TalvixApp/Screens/Overview/IssueRow.h"
#include "TalvixApp/Screens/Overview/PartialBanner.h"
#include "TalvixApp/Screens/Overview/Summary.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Screens/SiteMap/SiteMapScreen.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Segmented.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using Crawls = test::OverviewCrawls;
using Screen = Route::Screen;

class OverviewViewTest : public test::OverviewTest {
protected:
    // The stored shop crawl opened on the dashboard.
    OverviewView& shop(CrawlState state = CrawlState::completed, std::optional<std::int64_t> limit = std::nullopt,
                       Detail detail = Detail::basic)
    {
        openCrawl([state, limit](CrawlStore& store) { Crawls::seed(store, state, limit); }, Crawls::shop);
        model().setDetail(detail);
        model().setRoute(Screen::overview);
        return *overview();
    }
    IssueRow* row(const std::string& type)
    {
        for (IssueRow* candidate : overview()->issueList()->rows())
            if (candidate->row().type == type) return candidate;
        return nullptr;
    }
    // Presses and releases the left button in the middle of `widget`, as a user clicks.
    static void click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center()); }
};

TEST_F(OverviewViewTest, StoredCrawlsDecideTheBarBannerAndBody)
{
    struct Case {
        const char* what;
        CrawlState state;
        std::optional<std::int64_t> limit;
        QString primary;
        QString banner;
    };
    const std::vector<Case> cases{
        {"completed", CrawlState::completed, std::nullopt, "Crawl again", ""},
        // The URLs checked, as the live screen and the closing note count them.
        {"stopped by hand", CrawlState::stopped, std::nullopt, "Resume crawl",
         "Crawl stopped early: 26 URLs were crawled"},
        {"stopped at the page limit", CrawlState::stopped, 25, "Continue crawl",
         "Partial audit: stopped at the 25-page limit"},
        {"interrupted", CrawlState::interrupted, std::nullopt, "Crawl again", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OverviewView& view = shop(c.state, c.limit);
        EXPECT_TRUE(view.showsCards());
        EXPECT_FALSE(view.notReady().isVisibleTo(&view));
        EXPECT_EQ(view.primaryButton().face().title, c.primary);
        EXPECT_TRUE(view.primaryButton().isEnabled());
        // An earlier crawl of the same shop is stored.
        EXPECT_TRUE(view.compareButton().isVisibleTo(&view));
        EXPECT_TRUE(view.exportButton().isVisibleTo(&view));
        EXPECT_TRUE(view.exportButton().isEnabled());
        EXPECT_EQ(view.banner() ? view.banner()->title() : QString(), c.banner);
        EXPECT_EQ(view.summary()->gauge().figures().caption,
                  c.state == CrawlState::stopped ? "Site health · pages fetched so far" : "Site health");
        TearDown();
    }
}

// The header in the smallest window (1120 × 720, the sidebar beside it) with every control shown:
// the address, the Essentials/Advanced switch and the three buttons keep the widths they need,
// side by side, none over another.
TEST_F(OverviewViewTest, TheHeaderKeepsItsControlsApartInTheSmallestWindow)
{
    for (const Detail detail : {Detail::basic, Detail::advanced}) {
        SCOPED_TRACE(detail == Detail::basic ? "Essentials" : "Advanced");
        OverviewView& view = shop(CrawlState::stopped, 25, detail);
        window().resize(1120, 720);
        test::spin(std::chrono::milliseconds(100));
        ASSERT_TRUE(view.compareButton().isVisibleTo(&view));
        QWidget* controls = view.compareButton().parentWidget();
        std::vector<QWidget*> parts{static_cast<QWidget*>(&view.capsule())};
        for (QWidget* child : controls->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(&view) && child->width() > 0 && !qobject_cast<FocusRing*>(child)) parts.push_back(child);
        ASSERT_GE(parts.size(), 5u);
        for (std::size_t a = 0; a < parts.size(); ++a) {
            const QRect at(parts[a]->mapTo(&window(), QPoint()), parts[a]->size());
            EXPECT_GE(at.width(), parts[a]->minimumSizeHint().width()) << parts[a]->metaObject()->className();
            EXPECT_LE(at.right(), window().width()) << parts[a]->metaObject()->className();
            for (std::size_t b = a + 1; b < parts.size(); ++b) {
                const QRect other(parts[b]->mapTo(&window(), QPoint()), parts[b]->size());
                EXPECT_FALSE(at.intersects(other)) << parts[a]->metaObject()->className() << " at " << at.x() << "+"
                                                   << at.width() << " over " << parts[b]->metaObject()->className()
                                                   << " at " << other.x() << "+" << other.width();
            }
        }
        capture(detail == Detail::basic ? "overview-header-1120x720-basic.png" : "overview-header-1120x720-advanced.png");
        TearDown();
    }
}

TEST_F(OverviewViewTest, TheOnlyCrawlOfAHostOffersNoComparison)
{
    openCrawl([](CrawlStore& store) { Crawls::seed(store); }, Crawls::blog);
    model().setRoute(Screen::overview);
    EXPECT_FALSE(overview()->compareButton().isVisibleTo(overview()));
}

TEST_F(OverviewViewTest, WithoutACrawlTheBarStillWorks)
{
    openCrawl({}, std::nullopt);
    model().setRoute(Screen::overview);
    OverviewView& view = *overview();
    EXPECT_FALSE(view.showsCards());
    EXPECT_EQ(view.notReady().title(), "Summary not ready");
    EXPECT_EQ(view.notReady().description(), "The summary appears when the crawl finishes or is stopped.");
    EXPECT_EQ(view.notReady().icon(), Icon::Name::hourglass);
    EXPECT_FALSE(view.compareButton().isVisibleTo(&view));
    EXPECT_EQ(view.primaryButton().face().title, "Crawl again");
    ASSERT_TRUE(view.primaryButton().isEnabled());
    view.primaryButton().click();
    shell_->settle();
    EXPECT_TRUE(shell_->runner().calls().empty());
    EXPECT_EQ(model().route(), Screen::overview);
}

TEST_F(OverviewViewTest, ARunningOrPausedCrawlHasNoSummaryAndCannotBeCrawledAgain)
{
    openCrawl(test::seedSmallCrawls, std::nullopt);
    model().setUrlInput("shop.example");
    model().start();
    ASSERT_TRUE(test::waitUntil([&] { return model().active(); }));
    shell_->settle();
    model().setRoute(Screen::overview);
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        if (paused) {
            model().togglePause();
            ASSERT_TRUE(test::waitUntil([&] { return model().session()->state == CrawlState::paused; }));
        }
        OverviewView& view = *overview();
        EXPECT_FALSE(view.showsCards());
        EXPECT_EQ(view.primaryButton().face().title, "Crawl again");
        EXPECT_FALSE(view.primaryButton().isEnabled());
        // Two stored crawls of the shop came before this one.
        EXPECT_TRUE(view.compareButton().isVisibleTo(&view));
    }
}

TEST_F(OverviewViewTest, ResumeAndCompareGoThroughTheModel)
{
    OverviewView& view = shop(CrawlState::stopped, 25);
    view.primaryButton().click();
    ASSERT_TRUE(test::waitUntil([&] { return model().route() == Screen::live; }));
    EXPECT_EQ(shell_->runner().calls(), (std::vector<std::string>{"resume"}));

    model().setRoute(Screen::overview);
    overview()->compareButton().click();
    EXPECT_EQ(model().route(), Screen::compare);
}

TEST_F(OverviewViewTest, LeavingClearsTheSelectionUnlessTheNextScreenShowsIt)
{
    struct Case {
        Route destination;
        bool keeps;
    };
    const std::vector<Case> cases{
        {Screen::siteMap, true}, {Screen::issues, true}, {Route::inspector("https://shop.example/gone"), true},
        {Screen::pages, false},  {Screen::compare, false}, {Screen::newCrawl, false},
    };
    shop();
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.destination.screen()));
        model().setRoute(Screen::overview);
        model().selectIssue("Missing title");
        ASSERT_TRUE(test::waitUntil([&] { return !model().selectedIssuePages().empty(); }));
        EXPECT_EQ(overview()->mapSubtitle(), "Highlighting Missing title · 2 pages");
        model().setRoute(c.destination);
        EXPECT_EQ(model().selectedIssue().has_value(), c.keeps);
        EXPECT_EQ(model().scene().highlight.has_value(), c.keeps);
        // The site map shows the highlight it keeps, and says what it lights as the dashboard does.
        if (c.destination.screen() == Screen::siteMap) {
            auto* map = qobject_cast<SiteMapScreen*>(screen());
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->subtitle(), "Highlighting Missing title · 2 pages");
        }
        model().setRoute(Screen::overview);
        EXPECT_EQ(overview()->mapSubtitle(), c.keeps ? "Highlighting Missing title · 2 pages"
                                                     : "All pages · select an issue to highlight its pages");
    }
}

// A highlight is shown only beside its selected row: a selection the dashboard's list holds no
// row for lights nothing there and goes.
TEST_F(OverviewViewTest, ASelectionWithoutARowLightsNothing)
{
    shop();
    model().selectIssue("Not found on this crawl");
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading(); }));
    EXPECT_EQ(model().selectedIssue(), std::nullopt);
    EXPECT_EQ(model().scene().highlight, std::nullopt);
    EXPECT_EQ(overview()->mapSubtitle(), "All pages · select an issue to highlight its pages");
    for (IssueRow* candidate : overview()->issueList()->rows())
        EXPECT_FALSE(candidate->selected()) << candidate->row().type;
}

// The site map lights its own search or section over the issue carried to it; when that ends,
// on the screen or by leaving it, the issue still selected is lit again.
TEST_F(OverviewViewTest, TheIssueCarriedToTheSiteMapIsLitAgainAfterItsSearch)
{
    shop();
    model().selectIssue("Missing title");
    ASSERT_TRUE(test::waitUntil([&] { return !model().selectedIssuePages().empty(); }));
    const auto lit = model().scene().highlight;
    ASSERT_TRUE(lit);
    model().setRoute(Screen::siteMap);
    auto* map = qobject_cast<SiteMapScreen*>(screen());
    ASSERT_NE(map, nullptr);
    map->setQuery("blog");
    EXPECT_NE(model().scene().highlight, lit);
    map->setQuery("");
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading() && model().scene().highlight == lit; }));
    EXPECT_EQ(map->subtitle(), "Highlighting Missing title · 2 pages");
    EXPECT_EQ(map->mapCard()->subtitle(), "Highlighting Missing title · 2 pages") << "the caption on show";
    map->setQuery("blog");
    model().setRoute(Screen::overview);
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading() && model().scene().highlight == lit; }));
    EXPECT_EQ(overview()->mapSubtitle(), "Highlighting Missing title · 2 pages");
}

// A highlight is lit only beside its selected row: the check the Issues screen selects by itself
// stays dark on the site map, which lists no check, even when its pages are read only after the
// user has gone there, and after a search of the map; the dashboard lights it again beside its row.
TEST_F(OverviewViewTest, TheIssuesScreensCheckIsLitOnlyBesideItsRow)
{
    shop();
    model().selectIssue(std::nullopt);
    model().setRoute(Screen::issues);
    ASSERT_TRUE(model().selectedIssue());
    const auto selected = *model().selectedIssue();
    model().setRoute(Screen::siteMap);
    auto* map = qobject_cast<SiteMapScreen*>(screen());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading(); }));
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(model().scene().highlight, std::nullopt);
    EXPECT_EQ(map->subtitle(), "Click a page to select it \u00B7 hover for details");
    EXPECT_FALSE(map->issueChip().isVisibleTo(map));
    map->setQuery("blog");
    map->setQuery("");
    test::spin(std::chrono::milliseconds(50));
    EXPECT_FALSE(model().issuePagesLoading());
    EXPECT_EQ(model().scene().highlight, std::nullopt);
    EXPECT_EQ(model().selectedIssue(), selected) << "the selection itself stays";

    model().setRoute(Screen::overview);
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading() && model().scene().highlight; }));
    ASSERT_NE(row(selected), nullptr);
    EXPECT_TRUE(row(selected)->selected());
}

// The issue the dashboard carries to the site map shows there as a chip that puts it out, as the
// dashboard's selected row does; the chip gives way to the map's own search.
TEST_F(OverviewViewTest, TheIssueCarriedToTheSiteMapHasAChipThatPutsItOut)
{
    shop();
    model().selectIssue("Missing title");
    ASSERT_TRUE(test::waitUntil([&] { return !model().selectedIssuePages().empty(); }));
    model().setRoute(Screen::siteMap);
    auto* map = qobject_cast<SiteMapScreen*>(screen());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(model().scene().highlight);
    ASSERT_TRUE(map->issueChip().isVisibleTo(map));
    EXPECT_EQ(map->issueChip().label(), "Missing title");
    map->setQuery("blog");
    EXPECT_FALSE(map->issueChip().isVisibleTo(map));
    map->setQuery("");
    ASSERT_TRUE(test::waitUntil([&] { return !model().issuePagesLoading(); }));
    ASSERT_TRUE(map->issueChip().isVisibleTo(map));
    map->issueChip().click();
    EXPECT_EQ(model().selectedIssue(), std::nullopt);
    EXPECT_EQ(model().scene().highlight, std::nullopt);
    EXPECT_FALSE(map->issueChip().isVisibleTo(map));
    EXPECT_EQ(map->subtitle(), "Click a page to select it \u00B7 hover for details");
}

// A highlight belongs to the crawl it was chosen in: a crawl without that issue opens with none,
// where the map would otherwise say it highlights the issue on no page.
TEST_F(OverviewViewTest, AnotherCrawlWithoutTheIssueOpensWithNoHighlight)
{
    shop();
    model().selectIssue("Missing title");
    ASSERT_TRUE(test::waitUntil([&] { return !model().selectedIssuePages().empty(); }));
    EXPECT_EQ(overview()->mapSubtitle(), "Highlighting Missing title · 2 pages");

    for (const auto& session : model().sessions())
        if (session.id == Crawls::blog) model().open(session);
    ASSERT_TRUE(test::waitUntil([&] { return model().session()->id == Crawls::blog && !model().opening(); }));
    shell_->settle();
    model().setRoute(Screen::overview);
    EXPECT_EQ(model().selectedIssue(), std::nullopt);
    EXPECT_EQ(model().scene().highlight, std::nullopt);
    ASSERT_NE(overview(), nullptr);
    EXPECT_EQ(overview()->mapSubtitle(), "All pages · select an issue to highlight its pages");
}

TEST_F(OverviewViewTest, ARowTogglesTheSharedSelectionAndItsDetail)
{
    shop();
    IssueRow* missing = row("Missing title");
    ASSERT_NE(missing, nullptr);
    click(*missing);
    // The detail opens in the same turn, before the affected pages have come.
    EXPECT_EQ(model().selectedIssue(), "Missing title");
    ASSERT_NE(overview()->issueList()->detail(), nullptr);
    EXPECT_TRUE(missing->selected());
    EXPECT_EQ(overview()->issueList()->detail()->group().type, "Missing title");
    // The caption gives the issue's own count at once, before its pages have come.
    EXPECT_EQ(overview()->mapSubtitle(), "Highlighting Missing title · 2 pages");
    ASSERT_TRUE(test::waitUntil([&] { return overview()->issueList()->detail()->rows().size() == 2; }));

    IssueRow* other = row("Missing meta description");
    click(*other);
    EXPECT_EQ(model().selectedIssue(), "Missing meta description");
    EXPECT_FALSE(row("Missing title")->selected());
    EXPECT_TRUE(row("Missing meta description")->selected());

    click(*row("Missing meta description"));
    EXPECT_EQ(model().selectedIssue(), std::nullopt);
    EXPECT_EQ(overview()->issueList()->detail(), nullptr);
    EXPECT_EQ(overview()->mapSubtitle(), "All pages · select an issue to highlight its pages");
}

// The notices follow the issues under their own heading; notices alone leave no issue to look at.
TEST_F(OverviewViewTest, NoticesAreListedApartFromTheIssues)
{
    IssueList list(openCrawl([](CrawlStore&) {}, std::nullopt), false);
    const IssueGroup notice{"Missing hreflang", "info", "International", 40};
    list.setData({{notice}, std::nullopt, {}, {40, std::nullopt}});
    EXPECT_TRUE(list.showsEmptyState());
    ASSERT_NE(list.noticesHeading(), nullptr);
    EXPECT_EQ(list.noticesHeading()->text(), QStringLiteral("Notices \u00B7 not counted as issues"));
    EXPECT_EQ(list.rows().size(), 1u);

    list.setData({{{"Missing title", "critical", "Content", 2}, notice}, std::nullopt, {}, {40, std::nullopt}});
    EXPECT_FALSE(list.showsEmptyState());
    ASSERT_NE(list.noticesHeading(), nullptr);
    EXPECT_EQ(list.rows().size(), 2u);
    list.setData({{{"Missing title", "critical", "Content", 2}}, std::nullopt, {}, {40, std::nullopt}});
    EXPECT_EQ(list.noticesHeading(), nullptr);
}

TEST_F(OverviewViewTest, TheDetailListsTheFirstFourPagesAndOpensAllOfThem)
{
    openCrawl([](CrawlStore& store) { Crawls::seedWide(store, 1234); }, Crawls::wide);
    model().setDetail(Detail::advanced);
    model().setRoute(Screen::overview);
    window();
    model().selectIssue("Thin content");
    IssueDetail* detail = overview()->issueList()->detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->rows().empty());
    EXPECT_EQ(detail->explanation(), "");
    EXPECT_EQ(detail->openAll().accessibleName(), "Open all 1,234 in Pages →");
    ASSERT_TRUE(test::waitUntil([&] { return detail->rows().size() == 4; }));
    const std::vector<QString> paths{"/p/00000", "/p/00001", "/p/00002", "/p/00003"};
    for (std::size_t index = 0; index < paths.size(); ++index) {
        EXPECT_EQ(detail->rows()[index]->path(), paths[index]);
        EXPECT_EQ(detail->rows()[index]->evidence(), QString::number(40 + index) + " words");
    }
    EXPECT_EQ(detail->explanation(), "Search engines show a summary of the page here.");
    EXPECT_EQ(detail->openAll().accessibleName(), "Open all 1,234 in Pages →");

    std::vector<ModelField> seen;
    QObject::connect(&model(), &CrawlModel::changed, &model(), [&seen](ModelField field) { seen.push_back(field); });
    click(detail->openAll());
    const auto route = std::find(seen.begin(), seen.end(), ModelField::route);
    ASSERT_NE(route, seen.end());
    EXPECT_NE(std::find(seen.begin(), route, ModelField::pagesIssueFilter), route);
    EXPECT_EQ(model().route(), Screen::pages);
    // The pages screen took the filter over as it was built.
    const auto* pages = dynamic_cast<PagesView*>(screen());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->view().issue, "Thin content");
}

// A finding about the site, on its robots.txt (no page of the crawl), lists its address but opens
// neither Pages nor the inspector, which would find no page there.
TEST_F(OverviewViewTest, ASiteWideFindingOpensNoPages)
{
    openCrawl(
        [](CrawlStore& store) {
            Crawls::seed(store);
            store.insertIssue(Crawls::shop, SEOIssue("robots.txt has problems", Severity::warning, "Essentials",
                                                     "https://shop.example/robots.txt",
                                                     "Some lines in robots.txt are ignored or misread by crawlers.",
                                                     "line 2: Empty user-agent.", "Fix the listed lines."));
        },
        Crawls::shop);
    model().setRoute(Screen::overview);
    window();
    ASSERT_NE(row("robots.txt has problems"), nullptr);
    click(*row("robots.txt has problems"));
    IssueDetail* detail = overview()->issueList()->detail();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return detail->rows().size() == 1; }));
    EXPECT_EQ(detail->rows().front()->path(), "/robots.txt");
    EXPECT_FALSE(detail->openAll().isVisibleTo(detail));
    click(*detail->rows().front());
    EXPECT_EQ(model().route(), Route(Screen::overview));
}

TEST_F(OverviewViewTest, APageRowOpensTheInspectorForTheFullAddress)
{
    shop();
    click(*row("Missing title"));
    ASSERT_TRUE(test::waitUntil([&] { return overview()->issueList()->detail()->rows().size() == 2; }));
    AffectedPageRow* first = overview()->issueList()->detail()->rows().front();
    EXPECT_EQ(first->path(), "/shoes/item-3");
    click(*first);
    EXPECT_EQ(model().route(), Route::inspector("https://shop.example/shoes/item-3"));
    // The inspector shows the same selection.
    EXPECT_EQ(model().selectedIssue(), "Missing title");
}

// A broken link's evidence names its target by path in the narrow column, and the whole of it
// shows under the pointer.
TEST_F(OverviewViewTest, ABrokenLinksTargetReadsAsAPathWithTheWholeEvidenceInItsTip)
{
    SEOIssue issue;
    issue.type = "Broken internal link";
    issue.url = "https://shop.example/shoes/item-3";
    issue.evidence = "https://shop.example/shoes/a-rather-long-name-of-a-missing-page.html and 2 more";
    const AffectedPageRow row(issue, true);
    EXPECT_EQ(row.evidence(), "\u2192 /shoes/a-rather-long-name-of-a-missing-page.html and 2 more")
        << "it names where the page links";
    EXPECT_TRUE(row.toolTip().contains("https://shop.example/shoes/item-3")) << row.toolTip().toStdString();
    EXPECT_TRUE(row.toolTip().contains(QString::fromStdString(issue.evidence).toHtmlEscaped()))
        << row.toolTip().toStdString();
}

// The evidence column shortens the words of what was found, never its number.
TEST_F(OverviewViewTest, TheEvidenceColumnNeverCutsANumber)
{
    SEOIssue issue;
    issue.type = "HTML not compressed";
    issue.url = "https://shop.example/";
    issue.evidence = "No Content-Encoding \u00B7 13011 bytes";
    AffectedPageRow row(issue, true);
    row.resize(200, row.height());
    EXPECT_EQ(row.evidence(), QStringLiteral("No Content-Encoding \u00B7 13,011 bytes"));
    const QString shown = row.shownEvidence();
    EXPECT_TRUE(shown.contains(QStringLiteral("\u2026"))) << shown.toStdString() << ": wider than its column";
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" 13,011 bytes"))) << shown.toStdString();
}

// The titles of one site share their ends (" — Python 3.11.2 documentation") and differ at their
// starts: in the duplicate-title drill-down each shows its start, whole words first, and the
// evidence takes the room the address leaves, in a row as narrow as the smallest window's.
TEST_F(OverviewViewTest, TheDuplicateTitlesReadApartByTheirStarts)
{
    const std::vector<std::pair<std::string, QString>> pages{
        {"/3.11/c-api/import.html", QStringLiteral("Importing Modules \u2014 Python 3.11.2 documentation")},
        {"/3.11/c-api/intro.html", QStringLiteral("Introduction \u2014 Python 3.11.2 documentation")},
        {"/3.11/c-api/type.html", QStringLiteral("Type Objects \u2014 Python 3.11.2 documentation")}};
    for (const int width : {320, 420}) {
        SCOPED_TRACE(width);
        std::set<QString> shown;
        for (const auto& [path, title] : pages) {
            SEOIssue issue;
            issue.type = "Duplicate title";
            issue.url = "https://docs.example" + path;
            issue.evidence = title.toStdString();
            AffectedPageRow row(issue, true);
            row.resize(width, row.height());
            const QString evidence = row.shownEvidence();
            const QString firstWords = title.section(QLatin1Char(' '), 0, 1);
            EXPECT_TRUE(evidence.startsWith(firstWords)) << evidence.toStdString();
            // The address, shortened or not, keeps the page's own name.
            EXPECT_TRUE(row.shownPath().endsWith(QString::fromStdString(path.substr(path.rfind('/')))))
                << row.shownPath().toStdString();
            shown.insert(evidence);
        }
        EXPECT_EQ(shown.size(), pages.size());
    }
}

TEST_F(OverviewViewTest, TheRobotsRowOpensThePagesScreenOnTheBlockedPages)
{
    shop(CrawlState::completed, std::nullopt, Detail::advanced);
    model().setPagesIssueFilter("Missing title");
    struct AtRouteChange {
        std::optional<PagesPreset> preset;
        std::optional<std::string> filter;
    };
    // The preset and filter as they stand when the route changes, before the pages screen (built
    // by the shell on that change) takes them over.
    std::optional<AtRouteChange> beforeRoute;
    QObject::connect(&model(), &CrawlModel::changed, &model(), [&](ModelField field) {
        if (field == ModelField::pagesPreset && !beforeRoute)
            beforeRoute = AtRouteChange{model().pagesPreset(), model().pagesIssueFilter()};
    });
    click(overview()->crawlDetails()->blockedRow());
    ASSERT_TRUE(beforeRoute);
    ASSERT_TRUE(beforeRoute->preset);
    EXPECT_EQ(beforeRoute->preset->label, "Blocked by robots.txt");
    EXPECT_EQ(beforeRoute->preset->issue, "Robots restriction");
    // The shell built the pages screen, which opened on the preset (its issue, not the filter set
    // before) and left neither behind.
    const auto* pages = dynamic_cast<PagesView*>(screen());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->view().presetLabel, "Blocked by robots.txt");
    EXPECT_EQ(pages->view().issue, "Robots restriction");
    EXPECT_FALSE(model().pagesPreset());
    EXPECT_FALSE(model().pagesIssueFilter());
    // The preset the pages screen will apply names the notice every blocked page carries.
    EXPECT_EQ(model().report()->blocked, 1);
    EXPECT_EQ(model().store()->issues(Crawls::shop, "https://shop.example/private/cart", "Robots restriction", 0).size(),
              1u);
}

TEST_F(OverviewViewTest, TheDetailLevelSwitchesInPlace)
{
    OverviewView& view = shop();
    ASSERT_NE(view.atAGlance(), nullptr);
    EXPECT_EQ(view.crawlDetails(), nullptr);
    EXPECT_FALSE(view.summary()->advanced());
    EXPECT_EQ(view.summary()->numbers().views().size(), 6u);
    const QWidget* map = view.mapCard();
    model().setDetail(Detail::advanced);
    view.refresh();
    EXPECT_EQ(screen(), &view);
    EXPECT_EQ(view.atAGlance(), nullptr);
    ASSERT_NE(view.crawlDetails(), nullptr);
    EXPECT_TRUE(view.summary()->advanced());
    EXPECT_EQ(view.summary()->numbers().views().size(), 8u);
    EXPECT_EQ(view.summary()->gauge().size(), 112);
    EXPECT_EQ(view.mapCard(), map);
    EXPECT_EQ(view.mapCard()->parentWidget()->height(), 446);
    model().setDetail(Detail::basic);
    view.refresh();
    EXPECT_EQ(view.mapCard()->parentWidget()->height(), 430);
    EXPECT_EQ(view.summary()->gauge().size(), 128);
}

TEST_F(OverviewViewTest, SummaryNumbersDrillDown)
{
    shop();
    const auto& numbers = overview()->summary()->numbers().views();
    ASSERT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers[0]->stat().label, "HTML pages");
    EXPECT_EQ(numbers[0]->stat().value, "21") << "the HTML pages that answered 2xx";
    EXPECT_FALSE(numbers[0]->stat().series.has_value());
    model().setPagesPreset(std::nullopt);
    click(*numbers[2]); // Issues
    EXPECT_EQ(model().route(), Screen::issues);
    EXPECT_EQ(model().pagesPreset(), std::nullopt);
    model().setRoute(Screen::overview);
    click(*overview()->summary()->numbers().views()[4]); // Server response
    EXPECT_EQ(model().route(), Screen::pages);
    EXPECT_EQ(model().pagesPreset()->label, "Slowest first");
}

TEST_F(OverviewViewTest, EveryOpenDashboardFollowsTheChartStyle)
{
    shop(CrawlState::completed, std::nullopt, Detail::advanced);
    // A second dashboard of the same model, as another window would show.
    OverviewView second(model());
    second.refresh();
    const auto statusChart = [](const OverviewView& view) -> QString {
        const Card& card = view.crawlDetails()->card(0);
        if (card.findChild<Donut*>()) return "rings";
        if (card.findChild<StatusMix*>()) return "bars";
        return "none";
    };
    EXPECT_EQ(statusChart(*overview()), "rings");
    Segmented& style = overview()->crawlDetails()->chartStyleSwitch();
    QTest::mouseClick(&style, Qt::LeftButton, {}, style.segmentRect(0).center().toPoint());
    EXPECT_EQ(model().defaults().text(PreferenceKeys::chartStyle), "bars");
    for (const OverviewView* view : {overview(), &second}) {
        EXPECT_EQ(statusChart(*view), "bars");
        EXPECT_FALSE(view->crawlDetails()->ringsShown());
        EXPECT_EQ(view->crawlDetails()->chartStyleSwitch().selection().toString(), "bars");
    }
    model().defaults().set(PreferenceKeys::chartStyle, QStringLiteral("columns"));
    EXPECT_EQ(statusChart(second), "bars");
    model().defaults().set(PreferenceKeys::chartStyle, QStringLiteral("donut"));
    EXPECT_EQ(statusChart(second), "rings");
    model().defaults().set(PreferenceKeys::chartStyle, QStringLiteral("bars"));
    model().defaults().remove(PreferenceKeys::chartStyle);
    EXPECT_EQ(statusChart(*overview()), "rings");
    EXPECT_EQ(statusChart(second), "rings");
    // In bar style a status code in the bar drills into its class.
    model().defaults().set(PreferenceKeys::chartStyle, QStringLiteral("bars"));
    StatusMix* mix = overview()->crawlDetails()->card(0).findChild<StatusMix*>();
    ASSERT_NE(mix, nullptr);
    ASSERT_GE(mix->entries().size(), 3u);
    mix->entries()[2]->activate(); // 404
    const auto* pages = dynamic_cast<PagesView*>(screen());
    ASSERT_NE(pages, nullptr) << "the drill opens the pages screen";
    EXPECT_EQ(pages->view().presetLabel, "4xx");
    EXPECT_EQ(pages->view().classes, std::set<int>{4});
}

TEST_F(OverviewViewTest, AtAGlanceRingsDrillFromTheirLegends)
{
    shop();
    const auto& rings = overview()->atAGlance()->rings();
    ASSERT_EQ(rings[1]->legendRows().size(), 4u);
    EXPECT_EQ(rings[1]->legendRows()[0]->label(), "Potentially indexable");
    EXPECT_EQ(rings[2]->legendRows()[0]->label(), "HTML");
    EXPECT_EQ(rings[2]->legendRows()[0]->share(), "84%") << "of every response, redirects and errors among them";
    // A kind of file opens on its files alone.
    const auto kind = rings[2]->legendRows()[1]->label().toStdString();
    rings[2]->legendRows()[1]->activate();
    EXPECT_EQ(model().route(), Screen::pages);
    EXPECT_EQ(model().pagesPreset()->label, kind);
    EXPECT_EQ(model().pagesPreset()->status, "files:" + kind);
}

} // namespace
} // namespace talvix

/*
 * Runs the inspector, outbound links and sitemaps screens against one seeded crawl and checks what
 * they load, show and hand on to the model. The fixture opens the crawl and catches addresses
 * meant for the browser; each test then shows a screen, waits for its data and reads its state
 * through accessors. Loading runs through the event loop, so the waits come before the checks that
 * depend on it. The screens act on a shared model, whose route, presets and export activity the
 * tests read back.
 */
#include <gtest/gtest.h>

#include "../Toolkit/ToolkitTesting.h"

#include <QLayout>
#include <QSet>

#include <algorithm>
#include <fstream>

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include "TalvixApp/Screens/Support/BrowserTesting.h"
#include "TalvixApp/Screens/Support/ReportCrawls.h"
#include "TalvixApp/Screens/Inspector/LinkGraphView.h"
#include "Support/TempDir.h"
#include "TalvixApp/Screens/Common/BrowserLaunch.h"
#include "TalvixApp/Screens/Common/EmptyStatePanel.h"
#include "TalvixApp/Screens/Inspector/InspectorHeader.h"
#include "TalvixApp/Screens/Inspector/InspectorParts.h"
#include "TalvixApp/Screens/Inspector/SectionRail.h"
#include "TalvixApp/Screens/Inspector/InspectorView.h"
#include "TalvixApp/Screens/Outbound/DomainRows.h"
#include "TalvixApp/Screens/Outbound/OutboundView.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Screens/SitemapsAndRobots/RobotsPanel.h"
#include "TalvixApp/Screens/SitemapsAndRobots/SitemapsView.h"
#include "TalvixApp/Screens/Support/BrowserTesting.h"
#include "TalvixApp/Screens/Support/ReportCrawls.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::ReportCrawls;

// Takes the place of the file dialog, so that an export runs without a person. While answer is
// empty, saveFile behaves like a cancelled dialog; the suggested names are kept in call order,
// cancelled calls included.
class AnsweringChooser final : public FileChooser {
public:
    std::optional<QString> answer;
    std::vector<QString> suggested;
    std::optional<QString> saveFile(QWidget*, const QString& name, const QString&) override
    {
        suggested.push_back(name);
        return answer;
    }
    std::optional<QString> openFile(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

class ReportScreensTest : public test::BrowserTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since opening the crawl builds on it. Each test gets
        // freshly seeded data, so a test may add to the store without disturbing the next one.
        test::BrowserTest::SetUp();
        openCrawl([](CrawlStore& store) { ReportCrawls::seed(store); }, ReportCrawls::id);
    }

    // Shows the inspector and waits for either outcome, because an address that is not in the
    // crawl ends in the missing state. The wait has no branch for a load that fails midway, so a
    // test of that case shows the view itself and waits for the model's error. The callers check
    // the state they expect.
    InspectorView& inspector(const std::string& url, InspectorView::StepProbe probe = {})
    {
        auto& view = show<InspectorView>(1440, 900, url, std::move(probe));
        EXPECT_TRUE(test::waitUntil([&] { return view.loaded() || view.state() == InspectorView::State::missing; }));
        settle();
        test::spin(std::chrono::milliseconds(50));
        return view;
    }

    std::vector<QUrl> opened;
    // Catches addresses instead of starting a real browser. It is declared after the vector it
    // writes to, so it is destroyed first and its callback cannot reach a vector that is gone.
    BrowserLaunchOverride browser{[this](const QUrl& url) { opened.push_back(url); }};
};

TEST_F(ReportScreensTest, TheInspectorLoadsEveryStepAndDrawsEachSection)
{
    auto& view = inspector(ReportCrawls::rich);
    ASSERT_EQ(view.state(), InspectorView::State::page);
    EXPECT_FALSE(model().error());
    const auto& entries = view.rail()->entries();
    ASSERT_EQ(entries.size(), 13u) << "a rendered page has the JavaScript section";
    // Of the four stored and the broken link the finishing rules found, two are notices.
    EXPECT_EQ(entries[0].count, "4");
    EXPECT_EQ(view.section("issues")->subtitle(), QStringLiteral("4 found \u00B7 2 notices"));
    EXPECT_EQ(view.header()->tagTexts(),
              (QStringList{"200", "text/html", "in sitemap: yes", "4 issues"}));
    const auto& numbers = view.header()->keyNumbers();
    EXPECT_EQ(numbers[0].value, "1 click");
    EXPECT_EQ(numbers[1].value, "1") << "linked from the start page";
    EXPECT_EQ(numbers[2].value, "2") << "pages of the site only";
    EXPECT_NE(numbers[3].value, "\u2014") << "the link metrics are stored";
    // The key is asserted before the lookup, because at() throws on a missing key and would hide
    // which expectation failed.
    ASSERT_TRUE(view.sharing().contains("Duplicate title"));
    EXPECT_EQ(view.sharing().at("Duplicate title").total, 2);
    ASSERT_TRUE(view.linkDetails().contains("Broken internal link"));
    EXPECT_EQ(view.linkDetails().at("Broken internal link").total, 1);
    const auto* evidence = view.section("issues")->findChild<QWidget*>(QStringLiteral("evidence"));
    ASSERT_NE(evidence, nullptr) << "evidence blocks once the page is in";
    EXPECT_TRUE(view.section("social")->findChild<QWidget*>(QStringLiteral("previews")))
        << "the previews above the social tags";
    // Finding the widget is not enough: the diagram has to be visible and have incoming sides, and
    // those arrive after the page itself. The search is repeated on each try, so a diagram created
    // late is found too.
    EXPECT_TRUE(test::waitUntil([&] {
        const auto diagrams = view.findChildren<LinkGraphView*>(QStringLiteral("linkDiagram"));
        return std::any_of(diagrams.begin(), diagrams.end(), [](const LinkGraphView* diagram) {
            return diagram->isVisible() && !diagram->painter().sides().incoming.empty();
        });
    })) << "the link diagram heads the side column with the linking pages once their rows are in";
    EXPECT_EQ(view.findChildren<QWidget*>(QStringLiteral("jsonLD")).size(), 2u) << "invalid JSON is shown too";

    captureBothLooks(view, "inspector-top");
    // A jump marks its section as current at once, while the scrolling is still animated. The
    // position can be checked only after the animation has stopped.
    view.jump("perf");
    EXPECT_EQ(view.current(), "perf");
    EXPECT_EQ(view.rail()->current(), "perf");
    ASSERT_TRUE(test::waitUntil([&] { return view.scrollAnimation()->state() == QAbstractAnimation::Stopped; }));
    EXPECT_NEAR(view.sectionTops().at("perf"), 0, 1) << "the jumped-to section at the top";
    test::spin(std::chrono::milliseconds(700));
    // Called by hand to work out the current section from the scroll position. With the section
    // still in place it must keep "perf"; after the scroll bar is set back to 0 it must choose
    // "issues".
    view.followScroll();
    EXPECT_EQ(view.current(), "perf") << "the anchor holds while the section stays";
    captureBothLooks(view, "inspector-performance");
    view.scroller()->verticalScrollBar()->setValue(0);
    view.followScroll();
    EXPECT_EQ(view.current(), "issues") << "scrolled away: the rail follows";
}

TEST_F(ReportScreensTest, AMissingPageKeepsTheBarsActions)
{
    // This address serves two checks: it is not in the crawl, and its scheme is neither http nor
    // https, so it must not be passed to the browser.
    auto& view = inspector("file:///etc/passwd");
    ASSERT_EQ(view.state(), InspectorView::State::missing);
    EXPECT_EQ(view.missingPanel()->title(), QStringLiteral("Page not in this crawl"));
    EXPECT_EQ(view.missingPanel()->description(), QStringLiteral("file:///etc/passwd"));
    view.copyAddress();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("file:///etc/passwd"));
    EXPECT_FALSE(view.openInBrowser()) << "only http and https leave for the browser";
    EXPECT_TRUE(opened.empty());
    view.showLinks();
    EXPECT_EQ(model().linksPage(), "file:///etc/passwd");
    captureBothLooks(view, "inspector-missing");
    auto& page = inspector(ReportCrawls::rich);
    EXPECT_TRUE(page.openInBrowser());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QString::fromStdString(ReportCrawls::rich));
    // A key number opens what explains it: "Depth" moves to a section of the same inspector, while
    // "Inlinks" sets the page whose links the model shows.
    page.open("Depth");
    EXPECT_EQ(page.current(), "index");
    page.open("Inlinks");
    EXPECT_EQ(model().linksPage(), ReportCrawls::rich);
    // Back leads the way the user came, or with no way back to the pages list.
    const Route expected = model().previousRoute().value_or(Route(Route::Screen::pages));
    page.goBack();
    EXPECT_EQ(model().route(), expected);
}

TEST_F(ReportScreensTest, AFailedStepKeepsWhatWasLoadedAndStops)
{
    // The probe is called with the number of the loading step and throws at step 6. Steps up to 5
    // therefore keep their results: the incoming links are there, the outgoing ones are not, and
    // the page stays on screen with the error in the model.
    auto& view = show<InspectorView>(1200, 800, ReportCrawls::rich, [](int step) {
        if (step == 6) throw TalvixError::database("disk I/O error");
    });
    ASSERT_TRUE(test::waitUntil([&] { return model().error().has_value(); }));
    settle();
    EXPECT_NE(model().error()->find("disk I/O error"), std::string::npos);
    EXPECT_EQ(view.state(), InspectorView::State::page);
    EXPECT_EQ(view.loadedStep(), 5);
    // The list holds notices as well: the 4 issues and 2 notices of the full page make 6.
    EXPECT_EQ(view.lists().issues.size(), 6u);
    EXPECT_FALSE(view.lists().incoming.empty());
    EXPECT_TRUE(view.lists().outgoing.empty());
    EXPECT_TRUE(view.sharing().empty()) << "the evidence maps come only with the last step";
}

TEST_F(ReportScreensTest, RapidPageChangesShowOnlyTheLastPageAndRaiseNoAlert)
{
    window();
    // The routes change back to back without the event loop running in between, so the earlier
    // pages are replaced before they can finish loading. Neither their data nor an error of theirs
    // may reach the last view.
    for (const std::string path : {"/a", "/b", "/gone"})
        model().setRoute(Route::inspector(ReportCrawls::origin + path));
    model().setRoute(Route::inspector(ReportCrawls::rich));
    auto* shown = routed<InspectorView>();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return shown->loaded(); }));
    settle();
    EXPECT_EQ(shown->url(), ReportCrawls::rich);
    EXPECT_EQ(shown->page()->url, ReportCrawls::rich);
    EXPECT_FALSE(model().error());
}

TEST_F(ReportScreensTest, OutboundReportSelectionFilterAndExport)
{
    auto& view = show<OutboundView>(1440, 1100);
    // The report and the links of the selected domain are waited for separately, as the view can
    // have its content before those links are in.
    ASSERT_TRUE(test::waitUntil([&] { return view.state() != OutboundView::State::loading && view.linksLoaded(); }));
    ASSERT_EQ(view.state(), OutboundView::State::content);
    EXPECT_EQ(view.countLine(), QStringLiteral("5 domains \u00B7 6 links"));
    EXPECT_EQ(view.selection(), "partner.example") << "the domain with the most links";
    EXPECT_EQ(view.links().size(), 2u);
    view.setSearch(QStringLiteral("FORUM"));
    EXPECT_EQ(view.domainRows()->rowCount(), 1);
    EXPECT_EQ(view.selection(), "partner.example") << "a hidden selection stays in the detail";
    view.setSearch({});
    captureBothLooks(view, "outbound");

    // Choosing another domain shows only its own detail: the former widgets, waiting for their
    // deletion, stay hidden.
    const auto strays = [&] {
        QSet<QWidget*> laidOut;
        for (int i = 0; i < view.detail()->layout()->count(); ++i)
            if (QWidget* widget = view.detail()->layout()->itemAt(i)->widget()) laidOut.insert(widget);
        int shown = 0;
        for (auto* child : view.detail()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            shown += child->isVisibleTo(view.detail()) && !laidOut.contains(child) ? 1 : 0;
        return shown;
    };
    ASSERT_TRUE(view.report());
    std::string otherHost;
    for (const auto& domain : view.report()->domains)
        if (domain.host != "partner.example") otherHost = domain.host;
    ASSERT_FALSE(otherHost.empty());
    view.select(otherHost);
    EXPECT_EQ(strays(), 0);
    view.select("partner.example");
    EXPECT_EQ(strays(), 0);
    // Selecting a domain loads its links anew, so the view has to come to rest before the export
    // starts.
    ASSERT_TRUE(test::waitUntil([&] { return view.linksLoaded(); }));

    test::TempDir folder;
    auto chooser = std::make_shared<AnsweringChooser>();
    // The chooser is replaced only while this object lives. The test keeps its own shared pointer,
    // so it can change the answer between two exports.
    FileChooser::Override override{chooser};
    view.exportFile(true);
    EXPECT_FALSE(model().exportActivity()) << "cancelled: nothing written, no card";
    const auto path = folder.path() / "domains.csv";
    chooser->answer = QString::fromStdString(path.string());
    view.exportFile(true);
    EXPECT_EQ(chooser->suggested.back(), test::firstSaveFolder() + QStringLiteral("/shop.example-outbound-domains.csv"));
    ASSERT_TRUE(model().exportActivity());
    EXPECT_EQ(model().exportActivity()->title, "Exporting outbound domains");
    // The activity exists as soon as the export starts, but the file may be read only once it is
    // marked as saved. The activity is tested on each try before it is dereferenced, because it is
    // optional.
    ASSERT_TRUE(test::waitUntil([&] { return model().exportActivity() && model().exportActivity()->saved; }));
    std::ifstream written(path);
    std::string header;
    std::getline(written, header);
    EXPECT_NE(header.find("Domain"), std::string::npos);
}

TEST_F(ReportScreensTest, SitemapsHandThePagesScreenTheirPresets)
{
    auto& view = show<SitemapsView>(1280, 900);
    ASSERT_TRUE(test::waitUntil([&] { return view.loaded(); }));
    EXPECT_EQ(view.subtitle(), QStringLiteral("3 sitemaps \u00B7 4 URLs listed"));
    ASSERT_FALSE(view.checks().empty()) << "the finishing rules wrote sitemap checks";
    captureBothLooks(view, "sitemaps");

    std::vector<ModelField> order;
    // Records the order of the three changes and ignores other fields. The route has to come last,
    // so that the pages screen finds its preset and filter already set when it is opened.
    QObject::connect(&model(), &CrawlModel::changed, &view, [&](ModelField field) {
        if (field == ModelField::pagesPreset || field == ModelField::pagesIssueFilter || field == ModelField::route)
            order.push_back(field);
    });
    // A copy, because openCheck changes the route and the view's own list need not stay as it was.
    const IssueGroup group = view.checks().front();
    view.openCheck(group);
    EXPECT_EQ(order, (std::vector<ModelField>{ModelField::pagesPreset, ModelField::pagesIssueFilter, ModelField::route}));
    ASSERT_TRUE(model().pagesPreset());
    EXPECT_EQ(model().pagesPreset()->issue, group.type) << "the preset itself carries the issue type";
    EXPECT_EQ(model().pagesIssueFilter(), group.type);
    EXPECT_EQ(model().route().screen(), Route::Screen::pages);
}

// A check of a sitemap file or of the site is on no page: its row opens nothing, where a check of
// the listed pages opens them.
TEST_F(ReportScreensTest, OnlyAPageChecksRowOpensPages)
{
    // Stored before the view is shown, so that its first load already includes a check about a
    // listed page.
    model().store()->insertIssue(ReportCrawls::id,
                                 SEOIssue("Sitemap URL returns an error", Severity::critical, "Sitemaps",
                                          ReportCrawls::origin + "/gone", "A URL listed in the sitemap returns an error.",
                                          "HTTP 404", "Remove the URL from the sitemap."));
    auto& view = show<SitemapsView>(1280, 900);
    ASSERT_TRUE(test::waitUntil([&] { return view.loaded(); }));
    int pageChecks = 0;
    int siteChecks = 0;
    for (const auto& group : view.checks()) {
        const auto* line = view.findChild<QWidget*>(QString::fromStdString("check-" + group.type));
        ASSERT_NE(line, nullptr) << group.type;
        const bool lists = CrawlFigures::listsPages(group.type, group.category);
        // Adds to one of the two counters, depending on the kind of check. Both must end above
        // zero, or the loop would have tested just one side of the rule.
        ++(lists ? pageChecks : siteChecks);
        EXPECT_EQ(line->findChild<Drill*>() != nullptr, lists) << group.type;
    }
    EXPECT_GT(pageChecks, 0);
    EXPECT_GT(siteChecks, 0);
}

// The report screens' cards stand 16 points in from the screen's edges, under the title, as the
// Images screen's do: the card scroll's bleed is room for shadows, not a second margin.
TEST_F(ReportScreensTest, TheReportScreensCardsLineUpWithTheirTitles)
{
    // Returns the distance of the outermost visible cards from the view's left and right edges.
    // Card positions are mapped to the view because cards can sit inside nested widgets.
    // QRect::right() is the last pixel inside, hence the + 1: in a view 1280 wide, a card from 16
    // to 1263 gives 1264, and 1280 - 1264 = 16. Without a visible card the left value is the full
    // width, which fails the check.
    const auto cardEdges = [](QWidget& view) {
        int left = view.width();
        int right = 0;
        for (Card* card : view.findChildren<Card*>()) {
            if (!card->isVisibleTo(&view)) continue;
            const QRect at(card->mapTo(&view, QPoint(0, 0)), card->size());
            left = std::min(left, at.left());
            right = std::max(right, at.right() + 1);
        }
        return std::pair{left, view.width() - right};
    };
    {
        auto& view = show<SitemapsView>(1280, 900);
        ASSERT_TRUE(test::waitUntil([&] { return view.loaded(); }));
        QApplication::processEvents();
        EXPECT_EQ(cardEdges(view), (std::pair{16, 16})) << "sitemaps";
    }
    {
        auto& view = show<OutboundView>(1280, 900);
        ASSERT_TRUE(test::waitUntil([&] { return view.state() == OutboundView::State::content; }));
        QApplication::processEvents();
        EXPECT_EQ(cardEdges(view).first, 16) << "outbound links";
    }
}

// Tiles side by side keep apart, so that one tile's note never reads on into the next one's
// ("no nofollow, sponsored or ugc turn on Check external links").
TEST_F(ReportScreensTest, TilesSideBySideKeepTheirNotesApart)
{
    // Measures from each visible tile to every visible tile further right in the same parent and
    // row, not just to the nearest. Tiles 100 wide at 0, 112 and 224 give 12, 124 and 12; the
    // larger value does no harm, because the check is for a minimum. An overlap would come out
    // negative.
    const auto gaps = [](QWidget& view) {
        std::vector<int> found;
        for (const StatView* tile : view.findChildren<StatView*>()) {
            if (!tile->isVisibleTo(&view)) continue;
            for (const StatView* next : view.findChildren<StatView*>())
                if (next != tile && next->parentWidget() == tile->parentWidget() && next->y() == tile->y() &&
                    next->x() > tile->x() && next->isVisibleTo(&view))
                    found.push_back(next->x() - (tile->x() + tile->width()));
        }
        return found;
    };
    {
        auto& view = show<OutboundView>(1280, 800);
        ASSERT_TRUE(test::waitUntil([&] { return view.state() == OutboundView::State::content; }));
        QApplication::processEvents();
        const auto found = gaps(view);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(found.empty());
        for (const int gap : found)
            EXPECT_GE(gap, Stat::tileGap) << "outbound links";
    }
    {
        auto& view = show<SitemapsView>(1280, 800);
        ASSERT_TRUE(test::waitUntil([&] { return view.loaded(); }));
        QApplication::processEvents();
        const auto found = gaps(view);
        ASSERT_FALSE(found.empty());
        for (const int gap : found)
            EXPECT_GE(gap, Stat::tileGap) << "sitemaps";
    }
}

TEST_F(ReportScreensTest, TheRobotsTabNumbersLinesAsTheLintDoes)
{
    auto& view = show<SitemapsView>(1280, 900);
    ASSERT_TRUE(test::waitUntil([&] { return view.loaded(); }));
    // The tab is chosen before the panel is asked for, and the panel is asserted because the
    // checks below dereference it.
    view.setTab("robots");
    auto* panel = view.robotsPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->lineCount(), 11);
    // CR and LF each end a line here, so every CR LF adds an empty row after its text. The first
    // four text lines take indexes 0 to 7, which puts the fifth, "Noindex: /x", at index 8. That
    // is the ninth row, and the notes are asked for under 9.
    for (int index : {1, 3, 5, 7})
        EXPECT_EQ(panel->lineText(index), "") << "every second row of a CR LF file is empty";
    EXPECT_EQ(panel->lineText(8), "Noindex: /x");
    EXPECT_EQ(panel->notesUnder(9).size(), 2u);
    EXPECT_EQ(view.content()->findChildren<QWidget*>(QStringLiteral("fileFinding")).size(), 1u);
    captureBothLooks(view, "robots");
}

} // namespace
} // namespace talvix

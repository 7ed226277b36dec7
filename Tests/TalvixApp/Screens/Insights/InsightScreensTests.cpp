/*
 * Checks the content, AI visibility and links screens against the crawls from InsightFixtures,
 * plus the cluster card on its own. Screen tests follow one path: seed a ShellModel, open a crawl,
 * build the view, show it offscreen, call settle so that the answers arrive, then read the view or
 * act on it. Navigation is read back from the shared model, and exports from the file they write.
 * The expected counts follow from the seeded pages and links, so fixture and tests have to change
 * together.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTableView>

#include "../Toolkit/ToolkitTesting.h"
#include "InsightFixtures.h"
#include "Support/TempDir.h"
#include "TalvixApp/Screens/AIVisibility/AIVisibilityView.h"
#include "TalvixApp/Screens/Common/FilterChip.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Content/ContentView.h"
#include "TalvixApp/Screens/Insights/CardCanvas.h"
#include "TalvixApp/Screens/Inspector/LinksSheet.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/DrawnText.h"
#include "TalvixApp/Studio/StudioButton.h"

namespace talvix {
namespace {

class InsightScreensTest : public test::ScreensTest {};

// Looks a crawl up by its id and throws on an unknown one, so a mistyped id fails the test right
// there.
const CrawlSession& sessionOf(test::ShellModel& shell, const std::string& id)
{
    for (const auto& session : shell.model().sessions())
        if (session.id == id) return session;
    throw std::runtime_error("no crawl " + id);
}

// Waits for the export card to say the file is written (or gone, after a failure).
void waitForExport(test::ShellModel& shell)
{
    // Up to 200 rounds with a 10 ms pause give the export at least two seconds. Running out of
    // rounds is silent, so callers notice it only through their own checks on the file.
    for (int i = 0; i < 200; ++i) {
        shell.settle();
        const auto& activity = shell.model().exportActivity();
        if (!activity || activity->saved) return;
        QThread::msleep(10);
    }
}

TEST_F(InsightScreensTest, DuplicatesTabFiltersByKindAndOpensPages)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    // Set before the view is built, so the view starts on the duplicates tab.
    shell.model().setContentTab("duplicates");
    ContentView view(shell.model());
    view.resize(1100, 900);
    test::showOffscreen(view);
    EXPECT_FALSE(view.loaded());
    // While loading, the subtitle is blank, so it doesn't claim a count that isn't known yet.
    EXPECT_EQ(view.subtitle(), "");
    shell.settle();
    ASSERT_TRUE(view.loaded());
    // Two guides share their text; eight guides share their description.
    std::vector<std::string> kinds;
    for (const auto& cluster : view.clusters())
        kinds.push_back(DuplicateCluster::rawValue(cluster.kind) + ":" + std::to_string(cluster.pages.size()));
    // The order is part of the check: the body text group comes before the description group.
    EXPECT_EQ(kinds, (std::vector<std::string>{"Same body text:2", "Same meta description:8"}));
    EXPECT_EQ(view.subtitle(), "2 groups of duplicated pages");
    EXPECT_FALSE(view.exportButton()->isVisibleTo(&view));
    test::captureBothAppearances(view, "duplicates");

    view.setKind(DuplicateCluster::Kind::sameDescription);
    EXPECT_EQ(view.filtered().size(), 1u);
    // The docs titles all differ, so this kind leaves nothing. Passing nullopt below lifts the
    // filter again.
    view.setKind(DuplicateCluster::Kind::sameTitle);
    EXPECT_TRUE(view.filtered().empty());
    view.setKind(std::nullopt);

    // A click on a page row opens it in the inspector.
    view.canvas()->resize(view.canvas()->width(), view.canvas()->heightForWidth(view.canvas()->width()));
    const auto card = view.canvas()->placed().at(1);
    // Card 1 is the description group, and a point 24 above its bottom edge falls on a page row.
    ASSERT_TRUE(view.canvas()->clickAt(card.topLeft() + QPointF(40, card.height() - 24)));
    EXPECT_EQ(shell.model().route().screen(), Route::Screen::inspector);
}

// The screen's clusters are replaced when another crawl's arrive, before the new cards are built:
// a card already on the canvas draws and answers clicks from a copy of its own.
TEST_F(InsightScreensTest, AClusterCardKeepsWhatItShowsWhenTheClustersAreReplaced)
{
    const auto cluster = [](const std::string& prefix, int pages) {
        DuplicateCluster made;
        made.kind = DuplicateCluster::Kind::sameTitle;
        made.shared = prefix;
        for (int i = 0; i < pages; ++i)
            made.pages.push_back({"https://a.test/" + prefix + std::to_string(i), "", 300, 1, true, std::nullopt});
        return made;
    };
    std::vector<DuplicateCluster> clusters{cluster("old", 2)};
    std::vector<std::string> opened;
    const auto card = ContentView::clusterCard(clusters[0], [&](const std::string& url) { opened.push_back(url); });
    const double height = card.height(600);
    // Overwrites the very vector whose element the card was made from, so a card holding a
    // reference would now see nine pages or freed memory.
    clusters = {cluster("new", 9)};
    EXPECT_EQ(card.height(600), height);
    const auto hits = card.hits(600);
    // There is one hit per page of the old cluster, and the second has to open old1.
    ASSERT_EQ(hits.size(), 2u);
    hits[1].action();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.test/old1"}));
    QImage image(600, int(height), QImage::Format_ARGB32);
    QPainter painter(&image);
    // The pixels aren't compared; the call only has to get through drawing after the replacement.
    card.paint(painter, QRectF(0, 0, 600, height), Appearance::light);
}

TEST_F(InsightScreensTest, AClusterCardGroupsTheDigitsOfItsCounts)
{
    DuplicateCluster cluster;
    cluster.kind = DuplicateCluster::Kind::sameTitle;
    cluster.shared = "Guide";
    cluster.pages.push_back({"https://a.test/long", "", 1833, 1, true, std::nullopt});
    cluster.pages.push_back({"https://a.test/short", "", 1, 1, true, std::nullopt});
    const auto card = ContentView::clusterCard(cluster, [](const std::string&) {});
    const double height = card.height(600);
    // DrawnText takes the painter's place for an image and keeps the text runs, so the wording can
    // be compared without reading pixels.
    test::DrawnText drawn(QSize(600, int(height)));
    QPainter painter(&drawn);
    card.paint(painter, QRectF(0, 0, 600, height), Appearance::light);
    painter.end();
    std::vector<QString> texts;
    for (const auto& run : drawn.runs())
        texts.push_back(run.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("1,833 words")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("1 words")), texts.end()) << "no singular";
}

TEST_F(InsightScreensTest, AStaleAnswerNeverLands)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    ContentView view(shell.model());
    test::showOffscreen(view);
    // The shop is opened before the docs' answers arrive.
    shell.model().open(sessionOf(shell, test::shopCrawl));
    shell.settle();
    ASSERT_TRUE(view.loaded());
    // The docs would give two groups, so a single one titled "Shop" shows that the answers for the
    // crawl opened last are the ones kept.
    ASSERT_EQ(view.clusters().size(), 1u);
    EXPECT_EQ(view.clusters()[0].shared, "Shop");
}

TEST_F(InsightScreensTest, LinkSuggestionsExportTheirExactBytes)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    shell.model().setContentTab("links");
    ContentView view(shell.model());
    view.resize(1100, 700);
    test::showOffscreen(view);
    shell.settle();
    // Only the rate limits page qualifies: no page links to it, while the launch notes mention its
    // topic.
    ASSERT_EQ(view.suggestions().size(), 1u);
    EXPECT_EQ(view.suggestions()[0].url, "https://docs.example/reference/rate-limits");
    EXPECT_EQ(view.subtitle(), "1 page to link to");
    EXPECT_TRUE(view.exportButton()->isVisibleTo(&view));
    test::captureBothAppearances(view, "link-suggestions");

    test::ChooserInPlace chooser;
    view.exportSuggestions(); // cancelled: nothing happens
    EXPECT_FALSE(shell.model().exportActivity());
    test::TempDir folder;
    const auto path = folder.file("out.csv");
    // The chooser had no answer for the first call, which counted as cancelled. With a path set,
    // the same call writes the file.
    chooser.chooser->answer = QString::fromStdString(path.string());
    view.exportSuggestions();
    waitForExport(shell);
    EXPECT_EQ(chooser.chooser->asked.back(),
              "save " + test::firstSaveFolder() + "/docs.example-link-suggestions.csv | CSV (*.csv)");
    // The header is plain, the fields are quoted and the last row ends in a newline. The 0 is the
    // number of inbound links, and "heading" is where the launch notes name the topic.
    EXPECT_EQ(test::readFile(path),
              "Page to link to,Topic,Internal links now,Link from,Topic found in\n"
              "\"https://docs.example/reference/rate-limits\",\"Rate limits\",\"0\",\"https://docs.example/blog/launch\","
              "\"heading\"\n");
}

TEST_F(InsightScreensTest, AIVisibilityShowsCrawlersSignalsAndSections)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    AIVisibilityView view(shell.model());
    view.resize(1200, 1000);
    test::showOffscreen(view);
    shell.settle();
    ASSERT_TRUE(view.data());
    // One home page, 8 guides, 6 API pages, the launch notes and the rate limits page make 17. The
    // five crawlers are the entries in the seeded site checks.
    EXPECT_EQ(view.subtitle(), "17 pages \u00B7 5 crawlers checked");
    test::captureBothAppearances(view, "ai-visibility");

    // Both shortcuts hand their target over through the model: this one leaves a preset along with
    // the route, the next one sets the toolkit's tab.
    view.openQuotablePages();
    EXPECT_EQ(shell.model().route(), Route(Route::Screen::pages));
    ASSERT_TRUE(shell.model().pagesPreset());
    EXPECT_EQ(shell.model().pagesPreset()->label, "Potentially indexable");
    EXPECT_EQ(shell.model().pagesPreset()->status, "indexable");
    view.openLLMSMaker();
    EXPECT_EQ(shell.model().route(), Route(Route::Screen::toolkit));
    EXPECT_EQ(shell.model().toolkitTab(), "llms");
}

TEST_F(InsightScreensTest, AIVisibilityWithoutACrawlKeepsLoading)
{
    // No crawl is opened here, so settle brings no data and the view must not pass that off as an
    // empty result.
    test::ShellModel shell(test::seedInsightCrawls);
    AIVisibilityView view(shell.model());
    test::showOffscreen(view);
    shell.settle();
    EXPECT_FALSE(view.data());
    EXPECT_EQ(view.subtitle(), "");
}

TEST_F(InsightScreensTest, LinksSheetFiltersCopiesAndExports)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    LinksSheet sheet(shell.model(), "https://docs.example/");
    test::showOffscreen(sheet);
    EXPECT_FALSE(sheet.exportButton().isEnabled());
    shell.settle();
    ASSERT_TRUE(sheet.loaded());
    EXPECT_TRUE(sheet.exportButton().isEnabled());
    // Linked from the eight guides, six API pages and the two other pages.
    EXPECT_EQ(sheet.countText(true), "16");
    EXPECT_EQ(sheet.subtitleText(true), "links from 16 pages");
    EXPECT_EQ(sheet.countText(false), "4");
    test::captureBothAppearances(sheet, "links-sheet");

    sheet.search().setText(QStringLiteral("API/V"));
    // Case is ignored. The filter matches v0 to v5 on the incoming side, but only v0 among the
    // home page's four links.
    EXPECT_EQ(sheet.countText(true), "6 of 16");
    EXPECT_EQ(sheet.countText(false), "1 of 4");
    sheet.search().setText(QStringLiteral("nothing like it"));
    EXPECT_EQ(sheet.emptyText(true), "Nothing matches the filter.");
    sheet.search().setText(QStringLiteral("docs.example")); // the full address is searched
    // When the filter lets every row through, the count drops its "of 16".
    EXPECT_EQ(sheet.countText(true), "16");
    sheet.search().setText({});
    sheet.errorsOnly().click();
    // The seeded pages all have status 200, so none counts as an error. The button toggles, and
    // the next click brings the rows back before one is copied.
    EXPECT_EQ(sheet.countText(true), "0 of 16");

    sheet.errorsOnly().click();
    sheet.copyRow(false, 0);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), sheet.outgoing().shownRow(0).url);

    test::ChooserInPlace chooser;
    test::TempDir folder;
    const auto path = folder.file("links.csv");
    chooser.chooser->answer = QString::fromStdString(path.string());
    sheet.exportLinks();
    waitForExport(shell);
    EXPECT_EQ(chooser.chooser->asked.back(), "save " + test::firstSaveFolder() + "/links-page.csv | CSV (*.csv)");
    const auto written = test::readFile(path);
    // Rows follow the address on both sides, not the order they were saved in: api/v0 leads
    // although the guides were stored first, and step-1 closes the file although the home page
    // lists it second.
    EXPECT_TRUE(written.starts_with("Direction,URL,Anchor text,Status\n\"Linked from\",\"https://docs.example/api/v0\","));
    EXPECT_TRUE(written.ends_with("\"Links to\",\"https://docs.example/guides/step-1\",\"b\",\"200\"\n"));

    // The sheet was built directly, so the model's links page is set by hand. Otherwise the check
    // that openRow clears it would prove nothing.
    shell.model().setLinksPage("https://docs.example/");
    sheet.openRow(true, 0);
    EXPECT_EQ(shell.model().linksPage(), std::nullopt);
    EXPECT_EQ(shell.model().route().screen(), Route::Screen::inspector);
}

TEST_F(InsightScreensTest, LinksSheetWithoutACrawlNeverLoads)
{
    test::ShellModel shell(test::seedInsightCrawls);
    LinksSheet sheet(shell.model(), "https://docs.example/");
    test::showOffscreen(sheet);
    shell.settle();
    EXPECT_FALSE(sheet.loaded());
    // Export depends on loaded links, so without a crawl it stays disabled even after settle.
    EXPECT_FALSE(sheet.exportButton().isEnabled());
}

} // namespace
} // namespace talvix

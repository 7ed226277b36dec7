#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>

#include "TalvixApp/Screens/AuthorityFlow/AuthorityFlowView.h"
#include "TalvixApp/Screens/Insights/InsightFixtures.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {
namespace {

class AuthorityFlowViewTest : public test::ScreensTest {};

const CrawlSession& sessionOf(test::ShellModel& shell, const std::string& id)
{
    for (const auto& session : shell.model().sessions())
        if (session.id == id) return session;
    throw std::runtime_error("no crawl " + id);
}

TEST_F(AuthorityFlowViewTest, LoadsTheOpenCrawlAndKeepsOnlyItsFlow)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    AuthorityFlowView view(shell.model());
    view.resize(1100, 700);
    test::showOffscreen(view);
    // Another crawl is opened before the first answer arrives: only its flow is shown.
    shell.model().open(sessionOf(shell, test::shopCrawl));
    shell.settle();
    ASSERT_TRUE(view.shown());
    // The shop's lone pages are named by their paths.
    std::vector<std::string> names;
    for (const auto& section : view.shown()->sections)
        names.push_back(section.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Start and top-level pages", "/a", "/b"}));

    test::openScan(shell, test::docsCrawl);
    shell.settle();
    ASSERT_TRUE(view.shown());
    const auto& sections = view.shown()->sections;
    ASSERT_GE(sections.size(), 3u);
    EXPECT_FALSE(view.shown()->findings.empty());
    view.resize(1100, view.heightForWidth(1100));

    // Pointing at a table row names its section for both cards.
    AuthorityFlowPainter painter(*view.shown(), false);
    std::optional<QPointF> row;
    for (double y = 0; y < view.height() && !row; y += 2)
        if (painter.rowAt(QPointF(view.width() - 200, y), view.width()) == sections[1].name)
            row = QPointF(view.width() - 200, y);
    ASSERT_TRUE(row);
    QMouseEvent move(QEvent::MouseMove, *row, view.mapToGlobal(*row), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.hover(), sections[1].name);
    test::captureBothAppearances(view, "authority-flow");
}

TEST_F(AuthorityFlowViewTest, AReadyFlowNeverQueries)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    AuthorityFlowView view(shell.model(), false, AuthorityFlow());
    test::showOffscreen(view);
    shell.settle();
    ASSERT_TRUE(view.shown());
    EXPECT_TRUE(view.shown()->sections.empty());
    EXPECT_EQ(view.heightForWidth(600), 200);
}

TEST_F(AuthorityFlowViewTest, TableFigures)
{
    EXPECT_EQ(AuthorityFlowPainter::weightText(1.25), "1.2\u00D7");
    EXPECT_EQ(AuthorityFlowPainter::weightText(0), "0.0\u00D7");
    struct Case {
        double weight;
        DynamicColor colour;
    };
    for (const auto& item : {Case{1.2, Studio::ok}, Case{0.6, Studio::ink2}, Case{0.59, Studio::warning},
                             Case{0, Studio::warning}})
        EXPECT_EQ(AuthorityFlowPainter::weightColour(item.weight), item.colour) << item.weight;
    AuthorityFlow::Section section;
    section.pages = 12;
    section.topPage = "https://docs.example/guides/";
    section.inflow = 0.125;
    section.outflow = 0.004;
    EXPECT_EQ(AuthorityFlowPainter::rowTip(section), "12 pages. Strongest page: /guides/. Receives 13% of all authority "
                                                     "from other sections, sends 0%.");
}

TEST_F(AuthorityFlowViewTest, PrintsStackedInTheLightAppearance)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    AuthorityFlowView loaded(shell.model());
    test::showOffscreen(loaded);
    shell.settle();
    ASSERT_TRUE(loaded.shown());
    AuthorityFlowPainter print(*loaded.shown(), true);
    AuthorityFlowPainter screen(*loaded.shown(), false);
    // Stacked: the findings, the whole diagram and the table one under the other.
    EXPECT_GT(print.height(700), flowdiagram::printHeight + 100);
    EXPECT_NE(print.height(700), screen.height(700));
    QImage page(700, int(print.height(700)), QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    print.paint(painter, QRectF(0, 0, 700, page.height()), Appearance::light);
    painter.end();
    EXPECT_TRUE(page.save(test::outputFolder() + "/authority-flow-print.png"));
}

} // namespace
} // namespace talvix

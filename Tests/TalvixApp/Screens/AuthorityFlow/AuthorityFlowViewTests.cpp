/*
 * Drives the authority flow view and its painter over seeded crawls and a made-up flow. Loading
 * tests open a crawl in the shell model, settle it and then read what the view shows, in that
 * order, because the answer arrives while settling. Painter tests check heights, texts and colours
 * directly. The label test paints the diagram, finds the bars again by colour, asks the painter
 * where a name answers to the pointer, and compares the two.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>

#include <map>
#include <tuple>

#include "Support/EnglishLocale.h"
#include "TalvixApp/Screens/AuthorityFlow/AuthorityFlowView.h"
#include "TalvixApp/Screens/Insights/InsightFixtures.h"
#include "TalvixApp/Screens/Support/HistoryFixtures.h"
#include "TalvixApp/Screens/Support/ScreensTesting.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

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

    // The same view has to follow the model back to the first crawl, not just load once when
    // built.
    test::openScan(shell, test::docsCrawl);
    shell.settle();
    ASSERT_TRUE(view.shown());
    const auto& sections = view.shown()->sections;
    ASSERT_GE(sections.size(), 3u);
    EXPECT_FALSE(view.shown()->findings.empty());
    view.resize(1100, view.heightForWidth(1100));

    // Pointing at a table row names its section for both cards.
    AuthorityFlowPainter painter(*view.shown(), false, std::locale::classic());
    // A second painter with the view's flow and screen layout tells where the rows are; the loop
    // goes down a column 200 from the right edge, 2 at a time, until one answers with the second
    // section's name.
    std::optional<QPointF> row;
    for (double y = 0; y < view.height() && !row; y += 2)
        if (painter.rowAt(QPointF(view.width() - 200, y), view.width()) == sections[1].name)
            row = QPointF(view.width() - 200, y);
    ASSERT_TRUE(row);
    // Sent straight to the widget, so no real pointer is needed, and hover can be read as soon as
    // sendEvent returns.
    QMouseEvent move(QEvent::MouseMove, *row, view.mapToGlobal(*row), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.hover(), sections[1].name);
    test::captureBothAppearances(view, "authority-flow");
}

TEST_F(AuthorityFlowViewTest, AReadyFlowNeverQueries)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    // The docs crawl is open with sections to find; if the view queried despite its given flow,
    // they would turn up after settling. An empty flow still takes a height of 200.
    AuthorityFlowView view(shell.model(), false, AuthorityFlow());
    test::showOffscreen(view);
    shell.settle();
    ASSERT_TRUE(view.shown());
    EXPECT_TRUE(view.shown()->sections.empty());
    EXPECT_EQ(view.heightForWidth(600), 200);
}

TEST_F(AuthorityFlowViewTest, TableFigures)
{
    // 1.25 is exact in binary, so it is a true tie at one decimal and comes out as 1.2, the even
    // digit.
    EXPECT_EQ(AuthorityFlowPainter::weightText(1.25, std::locale::classic()), "1.2\u00D7");
    EXPECT_EQ(AuthorityFlowPainter::weightText(0, std::locale::classic()), "0.0\u00D7");
    EXPECT_EQ(AuthorityFlowPainter::weightText(1.25, numberLocale("\u202F", ",")), "1,2\u00D7");
    struct Case {
        double weight;
        DynamicColor colour;
    };
    // 0.6 itself is still plain and 0.59 warns, so the lower limit belongs to the middle colour;
    // 1.2 already counts as ok.
    for (const auto& item : {Case{1.2, Studio::ok}, Case{0.6, Studio::ink2}, Case{0.59, Studio::warning},
                             Case{0, Studio::warning}})
        EXPECT_EQ(AuthorityFlowPainter::weightColour(item.weight), item.colour) << item.weight;
    AuthorityFlow::Section section;
    section.pages = 1234;
    section.topPage = "https://docs.example/guides/";
    // Shares are shown in whole percents: 12.5% becomes 13%, and 0.4% becomes 0% but keeps its
    // place in the sentence.
    section.inflow = 0.125;
    section.outflow = 0.004;
    EXPECT_EQ(AuthorityFlowPainter::rowTip(section, test::englishLocale()),
              "1,234 pages. Strongest page: /guides/. Receives 13% of all authority from other sections, sends 0%.");
    section.pages = 1;
    EXPECT_EQ(AuthorityFlowPainter::rowTip(section, test::englishLocale()).substr(0, 7), "1 page.");
}

TEST_F(AuthorityFlowViewTest, PrintsStackedInTheLightAppearance)
{
    test::ShellModel shell(test::seedInsightCrawls);
    test::openScan(shell, test::docsCrawl);
    AuthorityFlowView loaded(shell.model());
    test::showOffscreen(loaded);
    shell.settle();
    ASSERT_TRUE(loaded.shown());
    AuthorityFlowPainter print(*loaded.shown(), true, std::locale::classic());
    AuthorityFlowPainter screen(*loaded.shown(), false, std::locale::classic());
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

// The sections of a crawl of the Python documentation, strongest first: one large section, a
// large merged rest and seven thin ones, each passing and receiving about 5 %.
AuthorityFlow docsLikeFlow()
{
    // Name, share passed, share received. Both columns add up to 1, so the flows made from them do
    // too.
    const std::vector<std::tuple<std::string, double, double>> shares{
        {"/library/", 0.46, 0.44},      {AuthorityFlow::otherSections, 0.21, 0.20},
        {"/c-api/", 0.06, 0.05},        {"/py-modindex.html", 0.05, 0.06},
        {"/genindex.html", 0.05, 0.05}, {"/license.html", 0.05, 0.05},
        {"/index.html", 0.05, 0.05},    {"/bugs.html", 0.04, 0.05},
        {"/copyright.html", 0.03, 0.05}};
    AuthorityFlow flow;
    for (const auto& [name, out, in] : shares) {
        AuthorityFlow::Section section;
        section.name = name;
        section.pages = 10;
        section.authority = in;
        flow.sections.push_back(section);
    }
    // Each pair gets the product of its shares, a section paired with itself included: 9 * 9 = 81
    // flows, with /library/ to itself at 0.46 * 0.44 = 0.2024. Added up over the receivers, a
    // section's flows give back its out share.
    for (const auto& [from, out, unused] : shares)
        for (const auto& [to, unusedOut, in] : shares)
            flow.flows.push_back({from, to, out * in, 1});
    return flow;
}

// What the diagram shows, read back from its picture: each section's bar in each column (the
// rows of the diagram's card where its opaque colour runs across the column; bands are
// translucent) and the rows of the label that names it beside that bar.
struct Drawn {
    double barCentre = 0, labelCentre = 0;
    bool inked = false;
};

// Keyed by section name and side, true for the left column. A section lacking a bar or a label
// gets no entry, which the caller notices by count. The image must have been painted at the same
// width, from its top left corner, or the painter's geometry will not match the pixels.
std::map<std::pair<std::string, bool>, Drawn> drawnLabels(const AuthorityFlowPainter& painter, const QImage& image,
                                                          double width)
{
    // Rounding outward can step past the picture's edge; the intersection keeps the pixels scanned
    // for bars inside it.
    const QRect card = painter.diagramCard(width).toAlignedRect().intersected(image.rect());
    // A section has the same colour in both columns, so each half is searched by itself.
    const int middle = card.center().x();
    std::map<std::pair<std::string, bool>, Drawn> found;
    for (const auto& section : painter.flow().sections) {
        const QRgb colour = AuthorityFlowPainter::sectionColour(section.name, painter.flow()).rgb();
        for (const bool left : {true, false}) {
            int top = -1, bottom = -1, edge = -1;
            for (int y = card.top(); y <= card.bottom(); ++y) {
                const int from = left ? card.left() : middle, to = left ? middle : card.right();
                int start = from;
                while (start <= to && image.pixel(start, y) != colour)
                    ++start;
                int end = start;
                while (end + 1 <= to && image.pixel(end + 1, y) == colour)
                    ++end;
                // A run under 5 pixels is not taken for the bar. A row without the colour leaves
                // start beyond the half and is passed over too.
                if (start > to || end - start + 1 < 5) continue;
                if (top < 0) top = y;
                bottom = y;
                edge = left ? start : end; // the bar's side that faces its label
            }
            if (top < 0) continue;
            Drawn drawn;
            // bottom is the last row included, hence the + 1: rows 100 to 109 have their centre at
            // 105.
            drawn.barCentre = (top + bottom + 1) / 2.0;
            // The label's text lines, where pointing at them names the section; they end 8 points
            // from the bar.
            const double x = left ? edge - 14 : edge + 14;
            // x lies 6 points inside the text, 14 from the bar less the gap of 8; the rows where
            // it names this section span the label.
            int first = -1, last = -1;
            for (int y = card.top(); y <= card.bottom(); ++y)
                if (painter.sectionAt(QPointF(x, y + 0.5), width) == section.name) {
                    if (first < 0) first = y;
                    last = y;
                }
            if (first < 0) continue;
            drawn.labelCentre = (first + last + 1) / 2.0;
            // The background is read 2 rows above the label. Ink is a grey level more than 80 away
            // from it, lighter or darker, so the check works in both appearances; it looks across
            // 30 pixels from x, away from the bar.
            const QRgb panel = image.pixel(int(x), first - 2);
            for (int y = first; y <= last && !drawn.inked; ++y)
                for (int dx = 0; dx < 30 && !drawn.inked; ++dx)
                    drawn.inked = std::abs(qGray(image.pixel(int(left ? x - dx : x + dx), y)) - qGray(panel)) > 80;
            found[{section.name, left}] = drawn;
        }
    }
    return found;
}

// On a crawl with as many sections as the documentation, every label stands beside its own bar,
// on screen and in print, in both appearances: its text is centred on the bar as drawn.
TEST_F(AuthorityFlowViewTest, EachLabelStandsBesideItsOwnBar)
{
    struct Case {
        bool printing;
        double width;
        Appearance appearance;
    };
    for (const auto& item : {Case{false, 1316, Appearance::light}, Case{false, 1316, Appearance::dark},
                             Case{false, 760, Appearance::light}, Case{true, 700, Appearance::light}}) {
        SCOPED_TRACE(std::string(item.printing ? "print " : "screen ") + std::to_string(int(item.width)));
        const AuthorityFlowPainter painter(docsLikeFlow(), item.printing, std::locale::classic());
        QImage image(int(item.width), int(painter.height(item.width)), QImage::Format_RGB32);
        image.fill(Studio::bg.resolve(item.appearance));
        QPainter paint(&image);
        painter.paint(paint, QRectF(0, 0, item.width, image.height()), item.appearance);
        paint.end();
        image.save(test::outputFolder() + QStringLiteral("/authority-flow-labels-%1-%2-%3.png")
                                              .arg(item.printing ? "print" : "screen")
                                              .arg(int(item.width))
                                              .arg(item.appearance == Appearance::dark ? "dark" : "light"));
        const auto drawn = drawnLabels(painter, image, item.width);
        EXPECT_EQ(drawn.size(), 2 * painter.flow().sections.size()) << "a bar and its label on each side";
        // Holds the last label centre on each side; -1000 lets the first label pass the gap check.
        std::map<bool, double> before{{true, -1000}, {false, -1000}};
        for (const auto& section : painter.flow().sections)
            for (const bool left : {true, false}) {
                const auto found = drawn.find({section.name, left});
                if (found == drawn.end()) continue;
                const Drawn& seen = found->second;
                EXPECT_NEAR(seen.labelCentre, seen.barCentre, 1.5) << section.name << (left ? " from" : " to");
                EXPECT_TRUE(seen.inked) << section.name << (left ? " from" : " to");
                // Sections run down the column in the flow's order, so a label out of order gives
                // a negative gap and fails too. Centres 100 and 120 are far enough apart in print,
                // where 19 will do, but not on screen.
                EXPECT_GE(seen.labelCentre - before[left], item.printing ? 19 : 29)
                    << "labels overlap at " << section.name;
                before[left] = seen.labelCentre;
            }
    }
}

} // namespace
} // namespace talvix

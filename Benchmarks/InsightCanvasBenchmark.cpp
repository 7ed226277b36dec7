// Offscreen frames of the insight widgets at their largest inputs: the link graph of a page with
// 50,000 links each way, the authority-flow diagram at its nine sections, 200 duplicate cards of
// 50 pages each, and the links sheet's two tables of 50,000 rows with a keystroke's re-filter.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <QImage>
#include <QPainter>
#include <QTableView>

#include "Support/ScreenApplication.h"
#include "TalvixApp/Screens/AuthorityFlow/AuthorityFlowView.h"
#include "TalvixApp/Screens/Content/ContentView.h"
#include "TalvixApp/Screens/Inspector/LinkGraphView.h"
#include "TalvixApp/Screens/Inspector/LinksSheet.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

// Returns the mean of all runs, with the first one included, so any one-time cost is spread over
// `times`. With `times` at 0 the division has no meaning, so pass at least 1.
double millisecondsOf(const std::function<void()>& work, int times = 1)
{
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i)
        work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / times;
}

// For costs, where the bound itself already counts as missed. The verdict is only printed and
// nothing is returned, so a miss does not stop the later measurements.
void below(const char* name, double measured, const char* unit, double bound)
{
    std::printf("target %s: %.3f %s (< %g %s) %s\n", name, measured, unit, bound, unit,
                measured < bound ? "met" : "missed");
}
void above(const char* name, double measured, const char* unit, double bound)
{
    std::printf("target %s: %.1f %s (>= %g %s) %s\n", name, measured, unit, bound, unit,
                measured >= bound ? "met" : "missed");
}

std::vector<LinkRow> rows(int count, const std::string& side)
{
    std::vector<LinkRow> made;
    made.reserve(std::size_t(count));
    // The addresses repeat after 40,000, so with 50,000 rows the first 10,000 addresses occur
    // twice. One row in 50 is a 404; as 40,000 is a multiple of 50, both rows of a repeated
    // address have the same status.
    for (int i = 0; i < count; ++i)
        made.emplace_back(i, "https://bench.example/" + side + "/" + std::to_string(i % 40'000), "Anchor " + std::to_string(i),
                          i % 50 == 0 ? 404 : 200, "done");
    return made;
}

AuthorityFlow nineSections()
{
    AuthorityFlow flow;
    for (int i = 0; i < 9; ++i) {
        AuthorityFlow::Section section;
        section.name = i == 8 ? "Other sections" : "/section-" + std::to_string(i) + "/";
        section.pages = 100 - i * 10;
        section.authority = 0.2 - i * 0.02;
        section.pageShare = 0.11;
        section.topPage = "https://bench.example" + section.name;
        flow.sections.push_back(section);
    }
    // Every ordered pair of sections gets a flow, a section to itself included: 81 flows of 1/81
    // each. They refer to sections by name, so the names have to be final before this loop.
    for (const auto& from : flow.sections)
        for (const auto& to : flow.sections)
            flow.flows.push_back({from.name, to.name, 1.0 / 81, 10});
    flow.findings = {"/section-0/ holds 20% of internal authority with 11% of pages."};
    return flow;
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first so that it outlives the widgets below, which Qt requires.
    const auto application = bench::screenApplication(argc, argv);

    const auto incoming = rows(50'000, "in"), outgoing = rows(50'000, "out");
    // Optional so that each timed run can build the painter anew; from the second run on, the time
    // also includes destroying the previous one.
    std::optional<LinkGraphPainter> graph;
    const double built = millisecondsOf([&] { graph.emplace(incoming, outgoing, std::string()); }, 5);
    QImage card(520, int(graph->height(520)), QImage::Format_ARGB32_Premultiplied);
    // Fetched outside the timing. The list must not be empty, since the frames below take the
    // index modulo its size.
    const auto nodes = graph->nodes(520);
    // The counter lives in the lambda and survives between runs, so each frame passes the next
    // node's address instead of repeating one.
    const double hover = millisecondsOf(
        [&, i = 0]() mutable {
            QPainter painter(&card);
            graph->paintCached(painter, QRectF(0, 0, 520, card.height()), Appearance::dark,
                               nodes[std::size_t(i++) % nodes.size()].url);
        },
        200);
    std::printf("link graph: built %.2f ms from 2 x 50,000 rows, hover frame %.2f ms\n", built, hover);

    AuthorityFlowPainter diagram(nineSections(), false, std::locale::classic());
    QImage flowImage(1100, int(diagram.height(1100)), QImage::Format_ARGB32_Premultiplied);
    // Steps through the section names in the same way; the 9 must match the number of sections
    // made above.
    const double flowFrame = millisecondsOf(
        [&, i = 0]() mutable {
            QPainter painter(&flowImage);
            diagram.paintCached(painter, QRectF(0, 0, 1100, flowImage.height()), Appearance::light,
                                diagram.flow().sections[std::size_t(i++) % 9].name);
        },
        100);
    std::printf("authority flow: hover frame %.2f ms\n", flowFrame);

    std::vector<DuplicateCluster> clusters(200);
    for (std::size_t c = 0; c < clusters.size(); ++c) {
        clusters[c].kind = DuplicateCluster::Kind::sameTitle;
        clusters[c].shared = "A shared title number " + std::to_string(c);
        // The fifth field falls from 50 to 1 over a card, and the sixth is false for every seventh
        // page, 8 of the 50.
        for (int p = 0; p < 50; ++p)
            clusters[c].pages.push_back({"https://bench.example/group-" + std::to_string(c) + "/page-" + std::to_string(p),
                                         "", 300, 50 - p, p % 7 != 0, std::nullopt});
    }
    CardCanvas canvas;
    std::vector<CardCanvas::Block> blocks;
    // Layout is part of this time: the canvas is resized to its full height for the width, which
    // the scroll frames below rely on.
    const double made = millisecondsOf([&] {
        blocks.clear();
        for (const auto& cluster : clusters)
            blocks.push_back(ContentView::clusterCard(cluster, [](const std::string&) {}));
        canvas.setBlocks(std::move(blocks), 12, 16);
        canvas.resize(1100, canvas.heightForWidth(1100));
    });
    QImage viewport(1100, 900, QImage::Format_ARGB32_Premultiplied);
    const double first = millisecondsOf([&] { canvas.render(&viewport, {}, QRegion(0, 0, 1100, 900)); });
    // Each frame moves the 900-pixel window down by 37 and wraps before it passes the end. The
    // canvas must be taller than 900, or the modulo fails.
    const double scroll = millisecondsOf(
        [&, y = 0]() mutable {
            y = (y + 37) % (canvas.height() - 900);
            canvas.render(&viewport, {}, QRegion(0, y, 1100, 900));
        },
        60);
    std::printf("duplicate cards: laid out %.1f ms, first frame %.1f ms, scroll frame %.2f ms (%d blocks painted)\n",
                made, first, scroll, canvas.paintedBlocks());

    // The views do not own their models, so the models are declared first and destroyed last.
    LinkRowsModel in, out;
    QTableView inTable, outTable;
    inTable.setModel(&in);
    outTable.setModel(&out);
    inTable.resize(490, 480);
    outTable.resize(490, 480);
    const double tables = millisecondsOf([&] {
        in.setRows(incoming, std::string());
        out.setRows(outgoing, std::string());
        QImage frame(490, 480, QImage::Format_ARGB32_Premultiplied);
        inTable.render(&frame);
        outTable.render(&frame);
    });
    // Consecutive queries always differ, and both tables are filtered per run; no painting is
    // included.
    const double keystroke = millisecondsOf(
        [&, i = 0]() mutable {
            const QString query = QStringLiteral("page/") + QString::number(i++ % 10);
            in.setFilter(query, false);
            out.setFilter(query, false);
        },
        20);
    std::printf("links sheet: tables %.1f ms, keystroke %.2f ms\n", tables, keystroke);

    below("linkGraphBuilt", built, "ms", 30);
    below("linkGraphHover", hover, "ms", 4);
    // Frame times become rates here: 60 frames/s allows about 16.7 ms per frame.
    above("diagramHover", 1000 / flowFrame, "frames/s", 60);
    below("clusterCardsPainted", made + first, "ms", 150);
    above("clusterCardsScroll", 1000 / scroll, "frames/s", 60);
    below("linksSheetTables", tables, "ms", 500);
    below("linksSheetKeystroke", keystroke, "ms", 30);
    return 0;
}

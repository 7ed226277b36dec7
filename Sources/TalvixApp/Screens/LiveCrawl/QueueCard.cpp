/*
 * Reduces the nodes of a site tree to counts and bars, then shows them on a card. Both summarise
 * overloads feed one template, which tallies how each node was found and, for queued nodes only,
 * its depth and section. setData takes the finished Summary, so the counting needs no widget. Row
 * widgets are rebuilt only when the summary differs from the stored one, while the queue-size
 * graph is brought up to date on each call.
 */
#include "TalvixApp/Screens/LiveCrawl/QueueCard.h"

#include <algorithm>
#include <map>

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

constexpr double labelWidth = 92;

BarRow::Data bar(const QString& label, std::int64_t value)
{
    // The peak of 1 is a placeholder: summariseFrom overwrites it once the values of the bars to
    // be shown are known.
    return {label, value, 1, Studio::red.accent, labelWidth};
}

} // namespace

QueueCard::Summary QueueCard::summarise(const std::vector<Node>& nodes, const std::function<QString(int)>& sectionLabel)
{
    return summariseFrom(nodes.size(), [&nodes](std::size_t i) { return nodes[i]; }, sectionLabel);
}

QueueCard::Summary QueueCard::summarise(const SiteGraph& graph)
{
    const auto& nodes = graph.nodes();
    // Nodes are converted one at a time as the template asks for them, so no second list is built.
    // Both lambdas hold references into `graph`, and both are done with before this call returns.
    return summariseFrom(
        nodes.size(),
        [&nodes](std::size_t i) {
            const auto& node = nodes[i];
            return Node{node.level, node.section, node.viaSitemap, node.state == SiteGraph::NodeState::queued};
        },
        [&graph](int section) { return QString::fromStdString(graph.sectionLabel(section)); });
}

// Tallies everything in one pass, then builds the bars. Queued nodes at depths 1, 1 and 2, all
// without a section, give "depth 1" with 2 and "depth 2" with 1, both drawn against a peak of 2.
template <typename NodeAt>
QueueCard::Summary QueueCard::summariseFrom(std::size_t count, NodeAt nodeAt, const std::function<QString(int)>& sectionLabel)
{
    Summary summary;
    std::map<int, std::int64_t> byDepth;
    std::map<int, std::int64_t> bySection;
    for (std::size_t i = 0; i < count; ++i) {
        const Node node = nodeAt(i);
        (node.viaSitemap ? summary.viaSitemap : summary.viaLinks) += 1;
        // The origin is tallied before this test, so it covers every node, while depths and
        // sections cover only those still waiting.
        if (!node.queued) continue;
        ++byDepth[node.level];
        // A queued page without a section still counts towards its depth, so the section counts
        // can add up to less than the depth counts.
        if (node.section >= 0) ++bySection[node.section];
    }
    // The map runs in ascending order, so the cut keeps the shallowest depths; deeper ones get no
    // bar and have no say in the peak.
    for (const auto& [depth, count] : byDepth) {
        if (summary.depths.size() == depthRows) break;
        summary.depths.push_back(bar(QStringLiteral("depth ") + groupedCount(depth), count));
    }
    // A map is ordered by its key, so the pairs are copied to a vector that can be ordered by
    // count.
    std::vector<std::pair<int, std::int64_t>> sections(bySection.begin(), bySection.end());
    // Largest first; equal counts keep the order of their section index.
    std::stable_sort(sections.begin(), sections.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [section, count] : sections) {
        if (summary.sections.size() == sectionRows) break;
        summary.sections.push_back(bar(sectionLabel(section), count));
    }
    // One peak serves both groups, which keeps a depth bar and a section bar on the same scale.
    std::int64_t peak = 0;
    for (const auto* rows : {&summary.depths, &summary.sections})
        for (const BarRow::Data& row : *rows)
            peak = std::max(peak, row.value);
    // Without rows the peak would be 0; this raises it to 1, so no bar is given a zero peak.
    if (peak < 2) peak = 1;
    for (auto* rows : {&summary.depths, &summary.sections})
        for (BarRow::Data& row : *rows)
            row.peak = peak;
    return summary;
}

QueueCard::QueueCard(QWidget* parent) : Card(parent, 14, 16)
{
    setTitle(QStringLiteral("Queue"), QStringLiteral("URLs waiting to be fetched"));
    QVBoxLayout* column = content();
    column->setSpacing(4);
    empty_ = new StyledText(12, Studio::ink3, this);
    empty_->setText(QStringLiteral("Nothing waiting."));
    column->addWidget(empty_);
    rows_ = new QWidget(this);
    Boxes::column(rows_, 4);
    column->addWidget(rows_);

    QHBoxLayout* origin = nullptr;
    auto* originLine = Boxes::rowWidget(this, 12, &origin);
    origin->setContentsMargins(0, 6, 0, 0);
    viaLinks_ = new StyledText(11, Studio::ink3, originLine);
    viaSitemap_ = new StyledText(11, Studio::ink3, originLine);
    origin->addWidget(viaLinks_);
    origin->addWidget(viaSitemap_);
    origin->addStretch(1);
    column->addWidget(originLine);

    QHBoxLayout* graphRow = nullptr;
    graphLine_ = Boxes::rowWidget(this, 8, &graphRow);
    graphRow->setContentsMargins(0, 2, 0, 0);
    auto* label = new StyledText(11, Studio::ink3, graphLine_);
    label->setText(QStringLiteral("Queue size"));
    graphRow->addWidget(label, 0, Qt::AlignVCenter);
    graph_ = new MiniGraphView(MiniGraph{{}, Studio::red.accent, true}, graphLine_);
    graph_->setFixedHeight(16);
    graph_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    graphRow->addWidget(graph_, 1, Qt::AlignVCenter);
    column->addWidget(graphLine_);
    setData({}, std::nullopt, {});
}

void QueueCard::setData(const Summary& summary, std::optional<std::int64_t> latestQueued,
                        const std::vector<double>& queuedHistory)
{
    // An empty summary equals the default one, so `built_` is what lets the constructor's first
    // call through.
    if (!built_ || summary != summary_) {
        built_ = true;
        summary_ = summary;
        // findChildren returns its own list, so deleting while walking it is fine. It is limited
        // to direct children because each takes its descendants with it; listing those too would
        // delete them twice.
        for (QWidget* child : rows_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            delete child;
        for (const BarRow::Data& row : summary.depths)
            rows_->layout()->addWidget(new BarRow(row, {}, rows_));
        if (!summary.sections.empty()) rows_->layout()->addWidget(new Hairline(Qt::Horizontal, 9, rows_));
        for (const BarRow::Data& row : summary.sections)
            rows_->layout()->addWidget(new BarRow(row, {}, rows_));
        // Depths alone decide this: each queued node adds to a depth, so no depths means nothing
        // is waiting.
        empty_->setVisible(summary.depths.empty());
        rows_->setVisible(!summary.depths.empty() || !summary.sections.empty());
        viaLinks_->setRuns({TextRun{groupedCount(summary.viaLinks), {}, QFont::Bold}, TextRun{" via links"}});
        viaSitemap_->setRuns({TextRun{groupedCount(summary.viaSitemap), {}, QFont::Bold}, TextRun{" via sitemap"}});
    }

    const bool graphed = latestQueued && queuedHistory.size() >= 3;
    graphLine_->setVisible(graphed);
    if (graphed) {
        // Sizes are compared before subtracting because the unsigned difference would wrap. With
        // 200 samples `first` is 110 and the last 90 are drawn; with 40 it is 0.
        const std::size_t first = queuedHistory.size() > window ? queuedHistory.size() - window : 0;
        graph_->setFigure(MiniGraph{
            std::vector<double>(queuedHistory.begin() + static_cast<std::ptrdiff_t>(first), queuedHistory.end()),
            Studio::red.accent, true});
        graphLine_->setAccessibleName(QStringLiteral("Queue size, now %1").arg(groupedCount(*latestQueued)));
    }
}

QString QueueCard::originText() const
{
    return viaLinks_->text() + QStringLiteral(" · ") + viaSitemap_->text();
}

bool QueueCard::showsEmptyNote() const
{
    // Asks whether the note would show if the card did, so the answer holds while the card itself
    // is off screen.
    return empty_->isVisibleTo(this);
}

bool QueueCard::showsGraph() const
{
    return graphLine_->isVisibleTo(this);
}

std::vector<double> QueueCard::graphValues() const
{
    // While the graph line is hidden setData leaves the figure alone, so these are the last values
    // it was given.
    return graph_->figure().values;
}

} // namespace talvix

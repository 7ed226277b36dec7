/*
 * Builds three equal cards, each holding a ring, and later feeds new reports into the same rings.
 * The constructor creates the cards and the first slices together; `setReport` replaces just the
 * slices, so the widgets and their layout stay. Both take their slices from `OverviewCharts` and
 * pass the model along with the report.
 */
#include "TalvixApp/Screens/Overview/AtAGlance.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Donut.h"
#include "TalvixApp/Screens/Overview/OverviewCharts.h"
#include "TalvixApp/Studio/Card.h"

namespace talvix {

AtAGlance::AtAGlance(CrawlModel& model, const CrawlReport& report, QWidget* parent) : QWidget(parent), model_(model)
{
    auto* row = Boxes::row(this, 14);
    // The order here fixes the ring indices that `setReport` and `rings()` rely on: 0 status, 1
    // indexability, 2 content.
    const std::array<std::tuple<QString, QString, QString, bool, std::vector<Donut::Slice>>, 3> cards{{
        {QStringLiteral("Responses"), QStringLiteral("by status code"), QStringLiteral("responses"), true,
         OverviewCharts::statusSlices(report, &model_)},
        {QStringLiteral("Indexability"), QStringLiteral("from crawl signals"), QStringLiteral("HTML pages"), false,
         OverviewCharts::indexabilitySlices(report, &model_)},
        {QStringLiteral("Content"), QStringLiteral("by response type"), QStringLiteral("responses"), false,
         OverviewCharts::contentSlices(report, &model_)},
    }};
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const auto& [title, detail, centre, mono, slices] = cards[index];
        auto* card = new Card(this, 14, 16);
        card->setTitle(title, detail);
        // Ignoring the width hint lets the equal stretch factors alone divide the row, so a long
        // legend does not widen its card at the others' expense.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rings_[index] = new Donut(slices, centre, mono, OverviewCharts::ringSize, true, card);
        card->content()->addWidget(rings_[index]);
        card->content()->addStretch(1);
        row->addWidget(card, 1, Qt::AlignTop);
    }
}

void AtAGlance::setReport(const CrawlReport& report)
{
    rings_[0]->setSlices(OverviewCharts::statusSlices(report, &model_));
    rings_[1]->setSlices(OverviewCharts::indexabilitySlices(report, &model_));
    rings_[2]->setSlices(OverviewCharts::contentSlices(report, &model_));
}

} // namespace talvix

/*
 * Sets a result's score beside its metrics: a fixed-width left column with the dial, verdict and
 * caption, and a right column that takes the remaining width. All of it is built once from the
 * result, so a new result needs a new card.
 */
#include "TalvixApp/Screens/PageSpeed/SpeedScoreCard.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/MetricRow.h"
#include "TalvixApp/Screens/PageSpeed/SpeedDial.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QVBoxLayout>

namespace talvix {

SpeedScoreCard::SpeedScoreCard(const SpeedResult& result, const std::locale& locale, QWidget* parent)
    : Card(parent, 16, 16)
{
    namespace T = SpeedScreenTexts;
    auto* holder = new QWidget(this);
    auto* row = Boxes::row(holder, 26);
    content()->addWidget(holder);

    auto* left = new QWidget(holder);
    // The 124-point dial sits centred in these 170 points with 23 on either side, and the caption
    // wraps to the same width.
    left->setFixedWidth(170);
    auto* column = Boxes::column(left, 6);
    dial_ = new SpeedDial(result.score, left);
    column->addWidget(dial_, 0, Qt::AlignHCenter);
    verdict_ = qtText(T::verdict(result.score));
    auto* verdict = new StyledText(15, Studio::ink, left);
    verdict->setWeight(QFont::DemiBold);
    verdict->setAlignment(Qt::AlignHCenter);
    verdict->setText(verdict_);
    column->addWidget(verdict, 0, Qt::AlignHCenter);
    auto* caption = new StyledText(11.5, Studio::ink3, left);
    caption->setAlignment(Qt::AlignHCenter);
    caption->setWrapping(true);
    caption->setText(qtText(T::scoreCaption));
    column->addWidget(caption);
    // Joins the parts into one description for assistive technology: the number, the verdict and
    // the caption, separated by commas.
    left->setAccessibleName(QString::number(result.score) + QStringLiteral(", ") + verdict_ + QStringLiteral(", ") +
                            caption->text());
    row->addWidget(left, 0, Qt::AlignVCenter);

    auto* metrics = new QWidget(holder);
    auto* stack = Boxes::column(metrics, 0);
    // One row per metric in the order allCases() gives, so rows() has the same order as the
    // screen. The vector only refers to the rows; their parent widget owns them.
    for (const auto metric : allCases<SpeedMetric>()) {
        auto* metricRow = new MetricRow(metric, result, locale, metrics);
        rows_.push_back(metricRow);
        stack->addWidget(metricRow);
    }
    row->addWidget(metrics, 1, Qt::AlignVCenter);
}

} // namespace talvix

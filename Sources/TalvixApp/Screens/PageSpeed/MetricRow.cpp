/*
 * Looks up one metric's timing in a result, rates it for the result's device and lays out title,
 * note, value and level in a row. The texts are set once, in the constructor; the accessors read
 * them back from the child widgets, and painting adds only the rule.
 */
#include "TalvixApp/Screens/PageSpeed/MetricRow.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/SpeedLevel.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QPainter>

namespace talvix {

MetricRow::MetricRow(SpeedMetric metric, const SpeedResult& result, const std::locale& locale, QWidget* parent)
    : QWidget(parent), ruled_(metric != SpeedMetric::jumps)
{
    namespace T = SpeedScreenTexts;
    const double value = result.timings[metric];
    const auto rated = talvix::level(metric, value, result.device);

    // The bottom margin is one larger than the top one, which leaves room for the one-point rule
    // that paintEvent draws along the lower edge.
    auto* row = Boxes::row(this, 14, {0, 8, 0, 9});
    auto* words = new QWidget(this);
    auto* column = Boxes::column(words, 2);
    auto* title = new StyledText(13, Studio::ink, words);
    title->setWeight(QFont::Medium);
    title->setText(qtText(T::metricTitle(metric)));
    column->addWidget(title);
    note_ = new StyledText(11.5, Studio::ink3, words);
    note_->setWrapping(true);
    note_->setText(qtText(T::rowNote(metric, result.device, locale)));
    column->addWidget(note_);
    row->addWidget(words, 1, Qt::AlignVCenter);

    value_ = new StyledText(15.5, Studio::ink, this);
    value_->setMono(true);
    value_->setWeight(QFont::Medium);
    value_->setText(qtText(T::value(metric, value, locale)));
    row->addWidget(value_, 0, Qt::AlignVCenter);
    level_ = new SpeedLevel(rated, metric == SpeedMetric::busy || metric == SpeedMetric::jumps, this);
    // With the same level width in each row, the values to its left end at the same place when
    // rows of equal width are stacked.
    level_->setFixedWidth(96);
    row->addWidget(level_, 0, Qt::AlignVCenter);

    if (metric == SpeedMetric::main) setToolTip(plainTooltip(qtText(T::mainContentTip(result.mainContent))));
    // Read back from the widgets, so this has to come after their texts are set; the order is
    // title, value, level word.
    setAccessibleName(title->text() + QStringLiteral(", ") + value_->text() + QStringLiteral(", ") + level_->word());
}

QString MetricRow::valueText() const
{
    return value_->text();
}

QString MetricRow::noteText() const
{
    return note_->text();
}

QString MetricRow::levelWord() const
{
    return level_->word();
}

void MetricRow::paintEvent(QPaintEvent*)
{
    if (!ruled_) return;
    QPainter painter(this);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), Studio::line.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix

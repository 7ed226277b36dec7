/*
 * Lays out a label, a meter and a count in one row and refills all three from a single Data value.
 * The constructor and setData() both end in refresh(), so the widgets and the accessible name
 * change together. The action is fixed at construction.
 */
#include "TalvixApp/Screens/Common/BarRow.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/MeterView.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

BarRow::BarRow(Data data, std::function<void()> action, QWidget* parent)
    : QWidget(parent), data_(std::move(data)), action_(std::move(action))
{
    setFixedHeight(18);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    label_ = new StyledText(11, Studio::ink2, this);
    label_->setMono(true);
    label_->setElideMode(Qt::ElideMiddle);
    layout->addWidget(label_, 0, Qt::AlignVCenter);

    meter_ = new MeterView({}, this);
    meter_->setFixedHeight(6);
    meter_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(meter_, 1, Qt::AlignVCenter);

    count_ = new StyledText(11, Studio::ink, this);
    count_->setMono(true);
    count_->setWeight(QFont::Medium);
    count_->setAlignment(Qt::AlignRight);
    count_->setFixedWidth(46);
    layout->addWidget(count_, 0, Qt::AlignVCenter);

    // The drill target is attached only when there is an action, so a plain row does not react to
    // clicks.
    if (action_) connect(Drill::attach(this, 3), &Drill::clicked, this, [this] { action_(); });
    refresh();
}

double BarRow::fraction(std::int64_t value, std::int64_t peak)
{
    // The casts come before the division, which would otherwise drop the fraction: 3 of 4 gives
    // 0.75. A peak of 0 is raised to 1, so 5 of 0 gives 5 and is then held to 1.
    const double share = static_cast<double>(value) / static_cast<double>(std::max<std::int64_t>(peak, 1));
    return std::clamp(share, 0.0, 1.0);
}

void BarRow::setData(Data data)
{
    if (data == data_) return;
    data_ = std::move(data);
    refresh();
}

void BarRow::refresh()
{
    const Data& data = data_;
    label_->setText(data.label);
    // Widths are whole pixels, so 92.5 becomes 93.
    label_->setFixedWidth(static_cast<int>(std::lround(data.labelWidth)));
    count_->setText(groupedCount(data.value));
    meter_->setMeter(Meter{fraction(data.value, data.peak), data.color.opacity(0.85), std::nullopt, 2});
    setAccessibleName(data.label + QStringLiteral(": ") + groupedCount(data.value));
}

} // namespace talvix

/*
 * Draws a small column chart as three kinds of widget: the chart holds the values, the scale and
 * the growth animation, while the bars and the label strip read them through a reference. The
 * constructor builds one bar per value, so a position means the same entry in `values_` and
 * `bars_`. The first show starts the animation, each step repaints the bars, and a bar works out
 * its height from the current growth when it paints. A click travels from the drill through
 * `activate` to the receiver, with the bucket's label.
 */
#include "TalvixApp/Screens/Common/Columns.h"

#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Overview/ColumnsFigures.h"

namespace talvix {
namespace {

constexpr int itemSpacing = 6;
constexpr Spring columnsGrow{0.7, 1, 0};

// A text that shrinks down to 60 % of `font` to fit `width`.
QFont fitted(QFont font, const QString& text, double width)
{
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    // A text 50 wide in a column of 40 is scaled by 0.8, so 10 points become 8. In a column of 20
    // the factor would be 0.4 but stops at 0.6, and the text is then wider than its column.
    if (natural > width && natural > 0)
        font.setPointSizeF(font.pointSizeF() * std::max(0.6, width / natural));
    return font;
}

} // namespace

// The labels under the columns, each centred under its column.
class ColumnsLabels : public QWidget {
public:
    ColumnsLabels(const Columns& chart, QWidget* parent) : QWidget(parent), chart_(chart)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Measured with the unshrunk font, so a label that `fitted` makes smaller still has room.
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(Studio::monoFont(10, QFont::Normal, this)).height())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Studio::ink3.resolve(Theme::appearanceOf(this)));
        // The same places the columns' row gives its items.
        for (std::size_t index = 0; index < chart_.bars_.size(); ++index) {
            // The bar's x counts from its holder, yet it serves here too: the chart's layout has
            // no side margins and gives the holder and this strip the same left edge.
            const QWidget* bar = chart_.bars_[index];
            const QString label = QString::fromStdString(chart_.values_[index].label);
            painter.setFont(fitted(Studio::monoFont(10, QFont::Normal, this), label, bar->width()));
            painter.drawText(QRectF(bar->x(), 0, bar->width(), height()), Qt::AlignHCenter | Qt::AlignVCenter, label);
        }
    }

private:
    const Columns& chart_;
};

// The initialisers read earlier members: the scale needs `values_`, and the animation's start
// value needs `grown_`, so their order of declaration matters.
Columns::Columns(std::vector<Distribution> values, std::optional<std::size_t> slowFrom,
                 std::function<void(const std::string&)> onColumn, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), scale_(ColumnsFigures::scaleMaximum(values_)),
      grown_(Theme::instance().reduceMotion()), growth_(new SpringAnimation(grown_ ? 1 : 0, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto* holder = new QWidget(this);
    holder->setFixedHeight(static_cast<int>(ColumnsFigures::rowHeight));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(itemSpacing);
    for (std::size_t index = 0; index < values_.size(); ++index) {
        auto* bar = new ColumnsBar(*this, index, ColumnsFigures::slow(index, slowFrom), onColumn, holder);
        // Equal stretch shares the width evenly among the bars, whatever their counts.
        row->addWidget(bar, 1);
        bars_.push_back(bar);
    }
    column->addWidget(holder);
    column->addWidget(new ColumnsLabels(*this, this));
    connect(growth_, &SpringAnimation::valueChanged, this, [this] {
        for (ColumnsBar* bar : bars_)
            bar->update();
    });
}

std::vector<Distribution> Columns::grouped(const std::vector<Distribution>& values, std::size_t limit)
{
    return ColumnsFigures::grouped(values, limit);
}

double Columns::growth() const
{
    return growth_->value();
}

void Columns::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows don't replay the growth. With Reduce Motion the flag was set at construction, so
    // the animation already stands at 1.
    if (grown_) return;
    grown_ = true;
    growth_->animateTo(1, columnsGrow);
}

ColumnsBar::ColumnsBar(const Columns& chart, std::size_t position, bool slow,
                       std::function<void(const std::string&)> onColumn, QWidget* parent)
    : QWidget(parent), chart_(chart), position_(position), slow_(slow),
      clickable_(ColumnsFigures::clickable(chart.values_[position].count) && static_cast<bool>(onColumn)),
      onColumn_(std::move(onColumn))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumWidth(4);
    const Distribution& value = chart.values_[position];
    setAccessibleName(QString::fromStdString(value.label) + QStringLiteral(": ") + groupedCount(value.count));
    // A bar without pages or without a receiver gets no drill at all.
    if (clickable_) connect(Drill::attach(this, 2), &Drill::clicked, this, &ColumnsBar::activate);
}

double ColumnsBar::barHeight() const
{
    return ColumnsFigures::height(chart_.values_[position_].count, chart_.scale_, chart_.growth());
}

void ColumnsBar::activate()
{
    if (clickable_) onColumn_(chart_.values_[position_].label);
}

void ColumnsBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const DynamicColor color = slow_ ? Studio::warning : Studio::red.accent;
    const double bar = barHeight();
    const double barWidth = width();
    // y runs downwards, so the bar is hung from its top to stand on the floor: in a height of 100,
    // a bar of 30 starts at 70.
    const QRectF shape(0, height() - bar, barWidth, bar);
    // The radius is held to half the height for low bars: a bar 4 high gets 2, not 3.
    painter.fillPath(Studio::continuousRect(shape, std::min(3.0, bar / 2)), color.opacity(0.85).resolve(appearance));

    const QString count = groupedCount(chart_.values_[position_].count);
    const QFont font = fitted(Studio::monoFont(11, QFont::Medium, this), count, width());
    const double textHeight = QFontMetricsF(font).height();
    painter.setFont(font);
    painter.setPen(Studio::ink2.resolve(appearance));
    painter.drawText(QRectF(0, shape.top() - 4 - textHeight, width(), textHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     count);
}

} // namespace talvix

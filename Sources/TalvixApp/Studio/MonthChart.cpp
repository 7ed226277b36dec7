/*
 * Draws a pair of bars per month and answers which month lies under the pointer. The static
 * paint() holds the drawing; paintEvent() feeds it the figures, the hovered column and the current
 * spring value, and a change of that value asks for a repaint. columnAt() repeats paint()'s split
 * into a label row and equal columns, so a change to one layout must be made in the other too.
 * appeared_ decides whether the next show starts the growth.
 */
#include "TalvixApp/Studio/MonthChart.h"

#include <cmath>

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

constexpr double labelSize = 9.5;
constexpr double labelGap = 4;

// Height kept free under the plot for the month labels; zero in the compact form, where paint()
// draws none.
double labelRow(const MonthChartFigures& figures, const QPaintDevice* device)
{
    if (figures.compact()) return 0;
    return std::ceil(QFontMetricsF(Studio::monoFont(labelSize, QFont::Normal, device)).height()) + labelGap;
}

// A bar with rounded top corners and a square foot.
QPainterPath barShape(const QRectF& bar)
{
    // The radius shrinks with thin or low bars: a bar 3 wide gets 1.5, a stub 2 high at most 2.
    const double radius = std::min({2.5, bar.width() / 2, bar.height()});
    QPainterPath rounded = Studio::continuousRect(bar, radius);
    QPainterPath foot;
    // United with the rounded shape, this rectangle over the lower half fills in the bottom
    // corners.
    foot.addRect(QRectF(bar.left(), bar.top() + bar.height() / 2, bar.width(), bar.height() / 2));
    return rounded.united(foot);
}

} // namespace

MonthChart::MonthChart(MonthChartFigures figures, QWidget* parent)
    : QWidget(parent), figures_(std::move(figures)), grow_(new SpringAnimation(0, this))
{
    // Without tracking, Qt sends move events only while a button is held, and the highlight would
    // not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(figures_.accessibleLabel()));
    connect(grow_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void MonthChart::setGrown()
{
    // Set before the first show, this makes showEvent() return early, so the jump to 1 stands.
    appeared_ = true;
    grow_->jumpTo(1);
}

void MonthChart::growAgain()
{
    appeared_ = false;
    // Only rearms the chart: a visible one stays at its stubs until another show event arrives.
    grow_->jumpTo(0);
}

double MonthChart::growth() const
{
    return grow_->value();
}

void MonthChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (appeared_) return;
    appeared_ = true;
    grow_->animateTo(1, Motion::meterAppear);
}

std::optional<std::size_t> MonthChart::columnAt(const QPointF& point) const
{
    const double plot = height() - labelRow(figures_, this);
    if (figures_.count() == 0 || point.y() < 0 || point.y() >= plot || point.x() < 0 || point.x() >= width())
        return std::nullopt;
    const double column = width() / static_cast<double>(figures_.count());
    // A width of 300 with 12 months gives columns of 25, so x = 60 falls in index 2. The cap
    // covers a quotient that rounds up to the count at the right edge.
    return std::min(figures_.count() - 1, static_cast<std::size_t>(point.x() / column));
}

void MonthChart::paint(QPainter& painter, const QRectF& rect, const MonthChartFigures& figures,
                       std::optional<std::size_t> hovered, double growth, Appearance appearance)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double labels = labelRow(figures, painter.device());
    const QRectF plot(rect.left(), rect.top(), rect.width(), std::max(0.0, rect.height() - labels));
    const QFont labelFont = Studio::monoFont(labelSize, QFont::Normal, painter.device());
    const QFontMetricsF labelMetrics(labelFont);
    painter.setFont(labelFont);

    for (const auto& line : figures.grid()) {
        // The 14 points held back keep a line at fraction 1 below the top, with room for its
        // label. In a plot 114 high, fraction 0.5 lifts the line by 50.
        const double lift = (plot.height() - 14) * line.fraction;
        painter.fillRect(QRectF(plot.left(), plot.bottom() - lift - 1, plot.width(), 1), Studio::line.resolve(appearance));
        painter.setPen(Studio::ink3.resolve(appearance));
        const QString text = QString::fromStdString(line.label);
        const double bottom = plot.bottom() - 1 - lift;
        painter.drawText(QRectF(plot.left(), bottom - labelMetrics.height(), plot.width(), labelMetrics.height()),
                         Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, text);
    }

    const std::size_t n = figures.count();
    const double column = plot.width() / static_cast<double>(std::max<std::size_t>(n, 1));
    const DynamicColor second = figures.hasRival() ? Studio::rival : Studio::red.accent.opacity(0.32);
    const bool grown = growth > 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QRectF cell(plot.left() + column * static_cast<double>(i), plot.top(), column, plot.height());
        if (hovered == i)
            painter.fillPath(Studio::continuousRect(cell, 4), Studio::redSurface.selection.resolve(appearance));
        const double inset = figures.inset(column);
        const double gap = figures.barGap();
        // Two insets, the gap and two equal bars fill the column: 40 wide with inset 4 and gap 2
        // leaves 15 per bar. A column too narrow for them gives 0.
        const double barWidth = std::max(0.0, (column - 2 * inset - gap) / 2);
        const auto bar = [&](std::int64_t value, double left, const DynamicColor& color) {
            // Growth scales the bars; a bar with pages never drops below its stub.
            const double full = figures.barHeight(value, plot.height(), true);
            // A full height of 100 at growth 0.01 would give 1 and is raised to 2; a value of zero
            // gets no bar at all.
            const double height = value == 0 ? 0 : (grown ? std::max(full * growth, 2.0) : 2.0);
            if (height <= 0) return;
            painter.fillPath(barShape(QRectF(left, plot.bottom() - height, barWidth, height)), color.resolve(appearance));
        };
        bar(figures.first(i), cell.left() + inset, Studio::red.accent);
        bar(figures.second(i), cell.left() + inset + barWidth + gap, second);
    }
    // Drawn after the bars so that the baseline runs across their feet.
    painter.fillRect(QRectF(plot.left(), plot.bottom() - 1, plot.width(), 1), Studio::line2.resolve(appearance));

    if (!figures.compact()) {
        painter.setPen(Studio::ink3.resolve(appearance));
        for (std::size_t i = 0; i < n; ++i) {
            const QString text = QString::fromStdString(figures.label(i));
            if (text.isEmpty()) continue;
            // A label may run past its cell to the right, never cut.
            painter.drawText(QPointF(plot.left() + column * static_cast<double>(i),
                                     plot.bottom() + labelGap + labelMetrics.ascent()),
                             text);
        }
    }
    painter.restore();
}

void MonthChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), figures_, hover_, grow_->value(), Theme::appearanceOf(this));
}

void MonthChart::mouseMoveEvent(QMouseEvent* event)
{
    const auto column = columnAt(event->position());
    // Moves within one column cost no repaint.
    if (column == hover_) return;
    hover_ = column;
    update();
}

void MonthChart::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!hover_) return;
    hover_.reset();
    update();
}

bool MonthChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto column = columnAt(help->pos()))
            QToolTip::showText(help->globalPos(), QString::fromStdString(figures_.tooltip(*column)), this);
        else
            QToolTip::hideText();
        // Reported as handled in both cases, so QWidget does not process the tooltip event as
        // well.
        return true;
    }
    return QWidget::event(event);
}

} // namespace talvix

/*
 * Draws the history of one figure as a large readout, a line chart and two dates. The painting is
 * done by static functions that take data, appearance and formats as arguments; the widget on
 * screen only supplies these from its card, the theme and the user's settings. paintBody lays out
 * the three rows and hands the middle one to paintChart, while TrendPlot supplies the texts, the
 * scale and the points. bodyHeight adds up the same rows, so a change to the layout has to be made
 * in both.
 */
#include "TalvixApp/Screens/History/TrendChart.h"

#include <cmath>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/History/TrendPlot.h"

namespace talvix {

namespace {

constexpr double chartSpacing = 6;

// This font and the date font are used both to measure in bodyHeight and to paint in paintBody,
// which keeps the reserved height in step with the drawing.
QFont readoutFont()
{
    return Studio::font(26);
}
QFont wasFont()
{
    return Studio::font(11);
}
QFont dateFont()
{
    return Studio::font(10.5);
}

// The body of the card as a widget: all of it painted by `TrendChart::paintBody`.
class TrendBody : public QWidget {
public:
    TrendBody(const TrendChart& chart, QWidget* parent) : QWidget(parent), chart_(chart)
    {
        // Widget heights are whole numbers, so a fraction is rounded up rather than cut from the
        // date row.
        setFixedHeight(static_cast<int>(std::ceil(TrendChart::bodyHeight())));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TrendChart::paintBody(painter, QRectF(rect()), chart_.figure(), Theme::appearanceOf(this), userNumbers(),
                              userDates());
    }

private:
    // Not a copy: the body is created as a child of this card and reads the figure at each paint.
    const TrendChart& chart_;
};

} // namespace

TrendChart::TrendChart(Figure figure, QWidget* parent) : Card(parent, 14, 16), figure_(std::move(figure))
{
    // Read from the member, since the argument has already been moved from.
    setTitle(figure_.title, figure_.detail);
    content()->addWidget(new TrendBody(*this, this));
    // The readout and chart are only painted, so this text is what assistive tools get in their
    // place.
    setAccessibleName(
        QString::fromStdString(TrendPlot::accessibleText(figure_.title.toStdString(), figure_.values, userNumbers())));
}

double TrendChart::bodyHeight()
{
    // The fixed part is 6 + 90 + 6 = 102; the heights of the readout and date fonts come on top.
    return QFontMetricsF(readoutFont()).height() + chartSpacing + chartHeight + chartSpacing +
           QFontMetricsF(dateFont()).height();
}

void TrendChart::paintBody(QPainter& painter, const QRectF& area, const Figure& figure, Appearance appearance,
                           const NumberStyle& numbers, const DateStyle& dates)
{
    // The painter belongs to the caller, who gets its pen, font and hints back at the end.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Measured for the device painted on, because text widths on a printer differ from those on
    // screen and the right-aligned texts depend on them.
    const QFontMetricsF readoutMetrics(readoutFont(), painter.device());
    const QFontMetricsF wasMetrics(wasFont(), painter.device());
    const QFontMetricsF dateMetrics(dateFont(), painter.device());

    // Readout row, on the last baseline.
    const double baseline = area.top() + readoutMetrics.ascent();
    painter.setFont(readoutFont());
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(QPointF(area.left(), baseline), QString::fromStdString(TrendPlot::latest(figure.values, numbers)));
    const QString was = QString::fromStdString(TrendPlot::previous(figure.values, numbers));
    painter.setFont(wasFont());
    painter.setPen(Studio::ink3.resolve(appearance));
    // Text drawn at a point starts there, so its width is subtracted to make it end at the right
    // edge.
    painter.drawText(QPointF(area.right() - wasMetrics.horizontalAdvance(was), baseline), was);

    // The canvas keeps the newest dot's radius clear of the edges, so no dot is cut in half.
    const double chartTop = area.top() + readoutMetrics.height() + chartSpacing;
    // Dot 0 of 1 is the last one, so this yields the newest dot's radius. It is taken off both
    // sides, which leaves the canvas two radii narrower than the area.
    const double inset = TrendPlot::dotRadius(0, 1);
    paintChart(painter, QRectF(area.left() + inset, chartTop, area.width() - 2 * inset, chartHeight), figure,
               appearance);

    // front() and back() need at least one date. Without any the row stays blank, though
    // bodyHeight still reserves its space.
    if (!figure.dates.empty()) {
        const double dateBaseline = chartTop + chartHeight + chartSpacing + dateMetrics.ascent();
        const QString first = QString::fromStdString(ScanDate::label(figure.dates.front(), figure.dates, dates));
        const QString last = QString::fromStdString(ScanDate::label(figure.dates.back(), figure.dates, dates));
        painter.setFont(dateFont());
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(QPointF(area.left(), dateBaseline), first);
        painter.drawText(QPointF(area.right() - dateMetrics.horizontalAdvance(last), dateBaseline), last);
    }
    painter.restore();
}

void TrendChart::paintChart(QPainter& painter, const QRectF& canvas, const Figure& figure, Appearance appearance)
{
    // With no value or a single one nothing is drawn, not even the grid, and points.front() below
    // is not reached.
    if (figure.values.size() < 2) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates run from 0 to w and 0 to h, with y growing downwards.
    painter.translate(canvas.topLeft());
    const double w = canvas.width();
    const double h = canvas.height();

    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    // At the card's chart height of 90 the lines lie at 0, 45 and 90.
    for (const double y : {0.0, 0.5 * h, h})
        painter.drawLine(QPointF(0, y), QPointF(w, y));

    const auto points = TrendPlot::points(figure.values, TrendPlot::scale(figure.values, figure.range), w, h);
    QPainterPath line;
    line.moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        line.lineTo(points[i].x, points[i].y);

    const QColor color = figure.color.resolve(appearance);
    // The copy is closed along the bottom edge for the fill; the line itself stays open, so its
    // stroke does not run around the area.
    QPainterPath area = line;
    area.lineTo(w, h);
    area.lineTo(0, h);
    area.closeSubpath();
    // The gradient spans the whole canvas, not just the part under the line. For an opaque colour
    // the fill's alpha is 0.22 at the top and 0.11 halfway down, so low values get a fainter fill.
    QLinearGradient fill(0, 0, 0, h);
    QColor top = color;
    top.setAlphaF(color.alphaF() * 0.22f);
    QColor bottom = color;
    bottom.setAlphaF(0);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillPath(area, fill);

    QPen stroke(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    stroke.setMiterLimit(10);
    painter.strokePath(line, stroke);

    // Without this the dots would be outlined with the grid's pen, which is still set. They are
    // drawn last so that they lie on top of the line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double radius = TrendPlot::dotRadius(i, points.size());
        painter.drawEllipse(QPointF(points[i].x, points[i].y), radius, radius);
    }
    painter.restore();
}

} // namespace talvix

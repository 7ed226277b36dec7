/*
 * Paints the funnel of one or two sites as a widget and turns pointer events into band numbers.
 * Painting fills a FunnelDrawing from the stored sides, the selection and the current growth, then
 * hands it a callback that writes each band's label. The full form also sets two notes to the
 * right, level with the gaps between bands. Clicks, cursor and tooltips share one hit test, based
 * on fixed template widths rather than the painted fills. A press only emits a signal; the
 * selection changes when the owner calls setSelected.
 */
#include "TalvixApp/Studio/FunnelChart.h"

#include <QFontMetricsF>
#include <cmath>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/FunnelDrawing.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/SpringAnimation.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

// Copies the fills into the fixed array the drawing takes; the result for `shares` must hold at
// least three entries.
std::array<double, 3> fillsOf(const funnelfigures::Side& side)
{
    const auto made = funnelfigures::fills(side.shares);
    return {made[0], made[1], made[2]};
}

// A one-line text drawn at its size, shrunk down to 70 % when the width is short.
void fittedLine(QPainter& painter, const QString& text, QFont font, const QRectF& line,
                Qt::Alignment alignment = Qt::AlignHCenter)
{
    // A font holds its size either in pixels or in points, and the unset one reads as -1, so the
    // unit in use is picked here and written back in the same unit below.
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(text);
    if (width > line.width() && width > 0) {
        // Text 100 wide in a line of 80 shrinks to 0.8 of its size. In a line of 50 the ratio
        // would be 0.5, so the floor of 0.7 applies and the text stays wider than the line.
        const double shrunk = size * std::max(0.7, line.width() / width);
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, static_cast<int>(shrunk)));
        else
            font.setPointSizeF(shrunk);
    }
    painter.setFont(font);
    painter.drawText(line, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

} // namespace

FunnelChart::FunnelChart(Side you, std::optional<Side> rival, bool compact, NumberStyle numbers, QWidget* parent)
    : QWidget(parent), you_(you), rival_(rival), compact_(compact), numbers_(std::move(numbers)),
      grow_(new SpringAnimation(0, this))
{
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
    setAccessibleName(QString::fromStdString(funnelfigures::accessibleLabel(you_)));
    // Each step of the spring repaints the widget. `update` is overloaded, so the version without
    // arguments has to be picked explicitly.
    connect(grow_, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void FunnelChart::setSelected(std::optional<ContentStrategy::Stage> stage)
{
    if (stage == selected_) return;
    selected_ = stage;
    update();
}

// Shows the bands at full size at once. Marking the chart as appeared keeps a later first show
// from starting the animation.
void FunnelChart::setGrown()
{
    appeared_ = true;
    grow_->jumpTo(1);
}

double FunnelChart::growth() const
{
    return grow_->value();
}

// Starts the growth on the first show only; hiding and showing the chart again, as a tab change
// does, leaves the bands as they are.
void FunnelChart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (appeared_) return;
    appeared_ = true;
    grow_->animateTo(1, Motion::meterAppear);
}

double FunnelChart::noteColumn() const
{
    return funnelfigures::noteColumn(width(), compact_);
}

// `index` must be 0 to 2, as it indexes the template widths unchecked. The area ignores the
// stage's share, so a band with an empty fill can still be hit. With a drawing 400 wide and a
// template width of 0.5, the area is 200 wide and starts at x = 100. The note column is taken off
// first, which keeps the areas centred on the painted funnel.
QRectF FunnelChart::clickArea(int index) const
{
    const double drawing = width() - noteColumn();
    const double band = funnelfigures::bandHeight(height(), gap());
    const double w = funnelfigures::templateWidths[static_cast<std::size_t>(index)] * drawing;
    return QRectF((drawing - w) / 2, index * (band + gap()), w, band);
}

// Gives no band for points in the gaps, beside the template width or over the notes.
std::optional<int> FunnelChart::bandAt(const QPointF& point) const
{
    for (int i = 0; i < 3; ++i)
        if (clickArea(i).contains(point)) return i;
    return std::nullopt;
}

void FunnelChart::paintLabel(QPainter& painter, int band, const QRectF& cell) const
{
    const Appearance appearance = Theme::appearanceOf(this);
    const auto stage = stages::funnel[static_cast<std::size_t>(band)];
    const QFont nameFont = Studio::font(compact_ ? 11 : 13.5, QFont::DemiBold, painter.device());
    const auto figures = funnelfigures::bandFigures(band, you_, rival_ ? &*rival_ : nullptr, compact_, numbers_);
    const QFont figureFont = Studio::monoFont(compact_ ? 10 : 11.5, QFont::Normal, painter.device());
    const QString name = QString::fromStdString(toString(stage));
    const QString figureText = figures ? QString::fromStdString(*figures) : QString();
    // The wider of the two texts decides the place for both, so name and figures end up on the
    // same side. Rounding up and adding one leaves a little slack against rounding in the text
    // measurement.
    const double labelWidth = std::ceil(std::max(QFontMetricsF(nameFont, painter.device()).horizontalAdvance(name),
                                                 QFontMetricsF(figureFont, painter.device()).horizontalAdvance(figureText))) +
                              1;
    // A narrow dark bar would run under its label: the label then stands beside it.
    const auto place = funnelfigures::labelPlace(band, you_, cell.left(), cell.width(), labelWidth);
    // The text colour follows the place: the colour meant for the red fill on the bar, the normal
    // ink beside it.
    const QColor ink = (place.onBar ? Studio::red.on : Studio::ink).resolve(appearance);
    const Qt::Alignment align = place.side == funnelfigures::LabelPlace::Side::centre      ? Qt::AlignHCenter
                                : place.side == funnelfigures::LabelPlace::Side::rightOfBar ? Qt::AlignLeft
                                                                                            : Qt::AlignRight;
    const double nameHeight = QFontMetricsF(nameFont).height();
    const double figureHeight = figures ? QFontMetricsF(figureFont).height() : 0;
    const double spacing = figures && !compact_ ? 2 : 0;
    // Centres name and figures as one block. Heights of 18 and 14 with a spacing of 2 make 34, so
    // the block starts 17 above the cell's middle. Without figures, their height and the spacing
    // are zero and the name alone is centred.
    const double top = cell.center().y() - (nameHeight + spacing + figureHeight) / 2;
    const QRectF line = place.side == funnelfigures::LabelPlace::Side::centre
                            ? QRectF(cell.left() + 4, top, cell.width() - 8, nameHeight)
                            : QRectF(place.span.left, top, place.span.width, nameHeight);
    painter.setPen(ink);
    fittedLine(painter, name, nameFont, line, align);
    if (!figures) return;
    QColor soft = ink;
    // Scales the ink's own alpha instead of setting 0.85, so an ink that is already translucent
    // stays fainter than the name.
    soft.setAlphaF(ink.alphaF() * 0.85f);
    painter.setPen(soft);
    fittedLine(painter, figureText, figureFont, QRectF(line.left(), line.bottom() + spacing, line.width(), figureHeight),
               align);
}

void FunnelChart::paintNote(QPainter& painter, int index, const QRectF& area) const
{
    const Appearance appearance = Theme::appearanceOf(this);
    const auto note = funnelfigures::onwardNote(index, you_, rival_ ? &*rival_ : nullptr);
    // Leaves room for the arrow, 11 wide, and a space of 6 before the text.
    const double textLeft = area.left() + 11 + 6;
    const double textWidth = std::max(0.0, area.right() - textLeft);
    struct Line {
        QString text;
        QFont font;
        QColor color;
        bool wraps;
    };
    // Lines are listed in drawing order. The rival's line is there only when the note has one, and
    // only the explanation may wrap.
    std::vector<Line> lines = {{QString::fromStdString(note.lead), Studio::font(12, QFont::DemiBold, painter.device()),
                                Studio::ink.resolve(appearance), false}};
    if (note.them)
        lines.push_back({QString::fromStdString(*note.them), Studio::monoFont(11, QFont::Normal, painter.device()),
                         Studio::rival.resolve(appearance), false});
    lines.push_back({QString::fromStdString(note.explanation), Studio::font(10.5, QFont::Normal, painter.device()),
                     Studio::ink3.resolve(appearance), true});
    // Measure first so the note stands centred on its line.
    std::vector<QRectF> boxes;
    double total = 0;
    for (const auto& line : lines) {
        // The width is the one used for drawing below, so the text should wrap at the same places;
        // the height of 1000 is just ample room to measure in.
        const QRectF bounds = QFontMetricsF(line.font).boundingRect(
            QRectF(0, 0, textWidth, 1000), Qt::AlignLeft | (line.wraps ? Qt::TextWordWrap : Qt::TextSingleLine), line.text);
        boxes.push_back(bounds);
        total += bounds.height();
    }
    // Adds the one-unit space between lines that the drawing loop also adds. Heights of 15, 13 and
    // 26 give 54 + 2 = 56, so the first line starts 28 above the centre.
    total += static_cast<double>(lines.size() - 1);
    double y = area.center().y() - total / 2;
    Icon::paint(painter, Icon::Name::arrowDown, QRectF(area.left(), y + 2, 11, 11), Studio::ink3.resolve(appearance));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        painter.setFont(lines[i].font);
        painter.setPen(lines[i].color);
        painter.drawText(QRectF(textLeft, y, textWidth, boxes[i].height()),
                         Qt::AlignLeft | (lines[i].wraps ? Qt::TextWordWrap : Qt::TextSingleLine), lines[i].text);
        y += boxes[i].height() + 1;
    }
}

void FunnelChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance appearance = Theme::appearanceOf(this);
    const double notes = noteColumn();
    const QRectF drawing(0, 0, width() - notes, height());
    FunnelDrawing funnel;
    funnel.fills = fillsOf(you_);
    if (rival_) funnel.rival = fillsOf(*rival_);
    funnel.color = Studio::red.accent.resolve(appearance);
    funnel.rivalColor = Studio::rival.resolve(appearance);
    funnel.gap = gap();
    if (selected_) {
        // A stage without a funnel step leaves the drawing with no selected band.
        if (const auto step = stages::step(*selected_)) funnel.selected = *step;
    }
    funnel.progress = grow_->value();
    funnel.shadow = !compact_;
    funnel.paint(painter, drawing, [this](QPainter& p, int band, const QRectF& cell) { paintLabel(p, band, cell); });
    if (compact_) return;
    const double band = funnelfigures::bandHeight(height(), gap());
    for (int i = 0; i < 2; ++i) {
        // The middle of the gap below band `i`. With bands of 40 and gaps of 8 the centres are 44
        // and 92, halfway through 40 to 48 and 88 to 96.
        const double centre = (i + 1) * band + (i + 0.5) * gap();
        // The 12 taken off the width is a margin of 6 on either side of the note.
        paintNote(painter, i, QRectF(drawing.right() + 6, centre - band / 2, notes - 12, band));
    }
}

void FunnelChart::mousePressEvent(QMouseEvent* event)
{
    if (!selectable_ || event->button() != Qt::LeftButton) return;
    if (const auto band = bandAt(event->position())) emit stageClicked(stages::funnel[static_cast<std::size_t>(*band)]);
}

void FunnelChart::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(selectable_ && bandAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool FunnelChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto band = bandAt(help->pos()))
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(
                                   funnelfigures::help(*band, you_, rival_ ? &*rival_ : nullptr, numbers_)),
                               this);
        else
            QToolTip::hideText();
        // Handled in both cases, so the base class does not go on to show the widget's own
        // tooltip.
        return true;
    }
    return QWidget::event(event);
}

} // namespace talvix

/*
 * Draws a ring chart with its total in the hole and a legend of rows beside or under it. The
 * slices are the source: their counts become `figures_`, which gives the ring its arcs and the
 * legend its shares, so slices and figures must be replaced together. The ring reads the chart's
 * state when it paints, while each legend row copies its slice and is rebuilt when the slices
 * change. Showing the chart runs the growth, which only repaints the ring. Ring and rows keep
 * their drawing as a picture under a key naming what can change it.
 */
#include "TalvixApp/Screens/Common/Donut.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVariantAnimation>

#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/PixmapMemo.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

// The ring with its total: a track, the grown arcs, the total and its caption in the hole.
class DonutRing : public QWidget {
public:
    explicit DonutRing(const Donut& chart, QWidget* parent) : QWidget(parent), chart_(chart)
    {
        // The stroke is centred on the circle of `size`, so half of it lies outside that square.
        const int side = static_cast<int>(std::ceil(chart.size_ + DonutFigures::lineWidth(chart.size_)));
        setFixedSize(side, side);
        // Mouse events over the ring go to the chart beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Drawn again only when the slices, the growth or the look change.
        const Appearance appearance = Theme::appearanceOf(this);
        const double progress = chart_.progress();
        // The revision stands for the slices: without it, new slices at the same growth would show
        // the old picture. Growth counts in thousandths, so 0.12345 gives 123 and steps that round
        // alike share a key. The pixel ratio makes the ring sharp again on another screen.
        const QString key = QStringLiteral("%1/%2/%3/%4")
                                .arg(chart_.revision_)
                                .arg(std::lround(progress * 1000))
                                .arg(static_cast<int>(appearance))
                                .arg(devicePixelRatioF());
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture_.get(key, size(), devicePixelRatioF(), [&](QPainter& ring) {
            paintRing(ring, appearance, progress);
        }));
    }

private:
    void paintRing(QPainter& painter, Appearance appearance, double progress) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        const double size = chart_.size_;
        const QRectF circle(QPointF(width() / 2.0 - size / 2, height() / 2.0 - size / 2), QSizeF(size, size));
        QPen pen(Studio::track.resolve(appearance), DonutFigures::lineWidth(size), Qt::SolidLine, Qt::FlatCap,
                 Qt::MiterJoin);
        painter.setPen(pen);
        // The track goes down first as a full circle, and the arcs cover it as they grow.
        painter.drawEllipse(circle);
        for (const DonutFigures::Arc& full : chart_.figures_.arcs) {
            const DonutFigures::Arc arc = DonutFigures::grown(full, progress);
            // An arc with no length, as at the start of the growth, is left out.
            if (arc.to <= arc.from) continue;
            // `arc.slice` is a position in `slices_`, which holds because the figures were made
            // from the same list in the same order.
            pen.setColor(chart_.slices_[arc.slice].color.resolve(appearance));
            painter.setPen(pen);
            // Qt counts sixteenths of a degree counter-clockwise from three o'clock.
            const int start = static_cast<int>(std::lround((90 - arc.from * 360) * 16));
            // Negative spans run clockwise. An arc from 0.25 to 0.5 starts at (90 - 90) * 16 = 0,
            // three o'clock, and spans -1440, a quarter turn down to six o'clock.
            const int span = -static_cast<int>(std::lround((arc.to - arc.from) * 360 * 16));
            // A slice that fills the ring is drawn as a closed ellipse, with no two ends to meet.
            if (arc.from == 0 && arc.to >= 1)
                painter.drawEllipse(circle);
            else
                painter.drawArc(circle, start, span);
        }

        // The total is the full one from the first frame; only the arcs grow.
        const QString total = groupedCount(chart_.figures_.total);
        QFont font = Studio::font(DonutFigures::totalSize(size), QFont::DemiBold, painter.device());
        // The total may shrink to 60 % to fit the hole.
        const double room = size - DonutFigures::lineWidth(size) - 6;
        const double natural = QFontMetricsF(font, painter.device()).horizontalAdvance(total);
        // At 20 points, a total 100 wide with room for 80 becomes 16 points. With room for 50 it
        // would need 10, but stops at 12 and runs past the room.
        if (natural > room) font.setPointSizeF(std::max(font.pointSizeF() * 0.6, font.pointSizeF() * room / natural));
        const bool caption = DonutFigures::showsCaption(size, chart_.centre_.toStdString());
        const QFont captionFont = Studio::font(9.5, QFont::Normal, painter.device());
        const double totalHeight = QFontMetricsF(font, painter.device()).height();
        const double captionHeight = caption ? QFontMetricsF(captionFont, painter.device()).height() : 0;
        // Total and caption are centred as one block: heights of 30 and 12 in a ring of 120 start
        // at 39. Without a caption its height is 0 and the total is centred alone.
        double top = height() / 2.0 - (totalHeight + captionHeight) / 2;
        painter.setPen(Studio::ink.resolve(appearance));
        painter.setFont(font);
        painter.drawText(QRectF(0, top, width(), totalHeight), Qt::AlignCenter, total);
        if (caption) {
            top += totalHeight;
            painter.setPen(Studio::ink3.resolve(appearance));
            painter.setFont(captionFont);
            painter.drawText(QRectF(0, top, width(), captionHeight), Qt::AlignCenter, chart_.caption());
        }
    }

    const Donut& chart_;
    PixmapMemo picture_;
};

namespace {

// Keeps the order of the slices, so a position in the figures is also a position in `slices_`.
std::vector<std::int64_t> countsOf(const std::vector<Donut::Slice>& slices)
{
    std::vector<std::int64_t> counts;
    counts.reserve(slices.size());
    for (const auto& slice : slices)
        counts.push_back(slice.count);
    return counts;
}

// One fixed width for the share in each row, so the counts end at the same place down the legend.
// Measuring and painting both use it and must agree.
constexpr double legendShareWidth = 34;

} // namespace

Donut::Donut(std::vector<Slice> slices, QString centre, bool mono, double size, bool animated, QWidget* parent)
    : QWidget(parent), slices_(std::move(slices)), centre_(std::move(centre)), mono_(mono), size_(size),
      animated_(animated), figures_(DonutFigures::of(countsOf(slices_)))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    ring_ = new DonutRing(*this, this);
    row->addWidget(ring_, 0, Qt::AlignVCenter);
    // The legend stands centred beside the ring, its rows 5 points apart however few they are.
    auto* legend = new QWidget(this);
    // The legend's own width hint is ignored: it takes what the ring leaves, and the rows fit
    // their labels to that.
    legend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    legend_ = new QVBoxLayout(legend);
    legend_->setContentsMargins(0, 0, 0, 0);
    legend_->setSpacing(5);
    row->addWidget(legend, 1, Qt::AlignVCenter);
    legendHolder_ = legend;
    growth_ = new QVariantAnimation(this);
    growth_->setDuration(800);
    growth_->setEasingCurve(QEasingCurve::OutCubic);
    connect(growth_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        grown_ = value.toDouble();
        ring_->update();
    });
    // Comes last because it places the legend, which needs the ring, the holder and the layout.
    rebuildLegend();
}

double Donut::progress() const
{
    return animated_ ? grown_ : 1.0;
}

// New slices appear at the current growth; the animation isn't started again. The revision must
// rise before the ring repaints, or its key would still match the old picture.
void Donut::setSlices(std::vector<Slice> slices)
{
    slices_ = std::move(slices);
    figures_ = DonutFigures::of(countsOf(slices_));
    ++revision_;
    rebuildLegend();
    ring_->update();
}

void Donut::rebuildLegend()
{
    // Deleting a row also takes it out of the legend's layout.
    for (DonutLegendRow* row : rows_)
        delete row;
    rows_.clear();
    QStringList spoken;
    // Slices past the limit get no row and aren't spoken, but they still count in the figures.
    for (std::size_t index = 0; index < slices_.size() && index < DonutFigures::legendRows; ++index) {
        auto* row = new DonutLegendRow(slices_[index], QString::fromStdString(figures_.shares[index]), mono_,
                                       legend_->parentWidget());
        legend_->addWidget(row);
        rows_.push_back(row);
        spoken << slices_[index].label + QStringLiteral(" ") + row->count() + QStringLiteral(", ") + row->share();
        // Qt doesn't show a child added to a parent that is already visible. Before the first
        // show, the rows appear with the chart.
        if (isVisible()) row->show();
    }
    // Must follow the loop, since the choice depends on the widest of the new rows.
    placeLegend();
    // The ring and its legend read as one element: the total, then each listed slice.
    setAccessibleName(groupedCount(figures_.total) + (centre_.isEmpty() ? QString() : QStringLiteral(" ") + caption()) +
                      QStringLiteral(": ") + spoken.join(QStringLiteral("; ")));
}

// The layout's direction is itself the record of where the legend stands, so no separate flag can
// disagree with it.
bool Donut::legendBeside() const
{
    const auto* box = qobject_cast<const QBoxLayout*>(layout());
    return !box || box->direction() == QBoxLayout::LeftToRight;
}

void Donut::placeLegend()
{
    auto* box = qobject_cast<QBoxLayout*>(layout());
    if (!box) return;
    double widest = 0;
    for (const DonutLegendRow* row : rows_)
        widest = std::max(widest, row->leastWidth());
    const bool beside = DonutFigures::legendBeside(width(), ring_->width(), box->spacing(), widest);
    // Each resize comes through here, so an unchanged side returns before the layout is touched.
    // The choice rests on widths alone, so a change of height that follows from it can't turn it
    // back.
    if (beside == legendBeside()) return;
    box->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box->setAlignment(ring_, beside ? Qt::AlignVCenter : Qt::AlignHCenter);
    // Under the ring the legend has no alignment, so it fills the chart's width instead of being
    // centred.
    box->setAlignment(legendHolder_, beside ? Qt::AlignVCenter : Qt::Alignment());
    updateGeometry();
}

void Donut::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLegend();
}

QString Donut::caption() const
{
    return QString::fromStdString(DonutFigures::caption(centre_.toStdString(), figures_.total));
}

void Donut::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimised window returns, and don't
    // replay the growth. Every other show does.
    if (!animated_ || event->spontaneous()) return;
    growth_->stop();
    if (Theme::instance().reduceMotion()) {
        // A growth that was stopped halfway would otherwise leave the arcs short.
        grown_ = 1;
        ring_->update();
        return;
    }
    // Set by hand before the start, so a repaint can't show the full ring left by the last run.
    grown_ = 0;
    growth_->setStartValue(0.0);
    growth_->setEndValue(1.0);
    growth_->start();
}

// Label, colour and action are copied, so the row doesn't depend on the slice staying where it
// was.
DonutLegendRow::DonutLegendRow(const Donut::Slice& slice, QString share, bool mono, QWidget* parent)
    : QWidget(parent), label_(slice.label), count_(groupedCount(slice.count)), share_(std::move(share)),
      color_(slice.color), mono_(mono), action_(slice.action)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this flag layouts wouldn't ask `heightForWidth`, and a label on two lines would get
    // the height of one.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(label_ + QStringLiteral(" ") + count_ + QStringLiteral(" ") + share_);
    if (action_) connect(Drill::attach(this, 2), &Drill::clicked, this, &DonutLegendRow::activate);
}

void DonutLegendRow::activate()
{
    if (action_) action_();
}

QSize DonutLegendRow::sizeHint() const
{
    const QFontMetricsF label(mono_ ? Studio::monoFont(11, QFont::Normal, this) : Studio::font(11.5, QFont::Normal, this));
    const QFontMetricsF count(Studio::monoFont(11, QFont::Medium, this));
    // Left to right: dot 7, gap 7, label on one line, gap 4, count, gap 7, share.
    const double width = 7 + 7 + label.horizontalAdvance(label_) + 4 + count.horizontalAdvance(count_) + 7 +
                         legendShareWidth;
    // As tall as the label is at the width the row was given: the legend's layout asks again when
    // a resize turns one line into two.
    return {static_cast<int>(std::ceil(width)), this->width() > 0 ? heightForWidth(this->width())
                                                                  : static_cast<int>(std::ceil(std::max(label.height(), count.height())))};
}

// The narrowest width at which no word of the label is cut. With a widest word of 40 and a count
// of 20 it is 7 + 7 + 40 + 4 + 20 + 7 + 34 = 119, plus 1 against rounding; at 120 `labelLines`
// finds room for 41.
double DonutLegendRow::leastWidth() const
{
    const QFontMetricsF label(labelFont());
    double word = 0;
    for (const QString& each : label_.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        word = std::max(word, label.horizontalAdvance(each));
    const double count = QFontMetricsF(Studio::monoFont(11, QFont::Medium, this)).horizontalAdvance(count_);
    return std::ceil(7 + 7 + word + 4 + count + 7 + legendShareWidth) + 1;
}

QSize DonutLegendRow::minimumSizeHint() const
{
    // A minimum width of 0 lets the row be squeezed; its label is then cut.
    return {0, sizeHint().height()};
}

QFont DonutLegendRow::labelFont() const
{
    return mono_ ? Studio::monoFont(11, QFont::Normal, this) : Studio::font(11.5, QFont::Normal, this);
}

QStringList DonutLegendRow::labelLines(double width) const
{
    const double countWidth = QFontMetricsF(Studio::monoFont(11, QFont::Medium, this)).horizontalAdvance(count_);
    // What the dot and its gap (14), the count, the share and their gaps leave over, the same sum
    // as in `paintFace`. A width of 200 with a count of 20 leaves 121; too narrow a row leaves 0.
    const double room = std::max(0.0, width - legendShareWidth - 7 - countWidth - 4 - 14);
    const QFontMetricsF metrics(labelFont());
    if (metrics.horizontalAdvance(label_) <= room) return {label_};
    // Two lines only break between words: a word wider than the room is cut on one line rather
    // than split ("Stylesh / eets").
    const auto words = label_.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool wordsFit = std::all_of(words.begin(), words.end(),
                                      [&](const QString& word) { return metrics.horizontalAdvance(word) <= room; });
    auto lines = wordsFit ? TextFitting::sentence(label_, metrics, room) : QStringList();
    // Empty when some word is too wide, and a single line is treated alike: the whole label is cut
    // at its end.
    if (lines.size() <= 1) return {TextFitting::elided(label_, Qt::ElideRight, metrics, room)};
    // A second line holds the rest, cut only where even two lines are too few.
    const QString rest = QStringList(lines.begin() + 1, lines.end()).join(QLatin1Char(' '));
    return {lines.front(), TextFitting::elided(rest, Qt::ElideRight, metrics, room)};
}

void DonutLegendRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The height depends on the width only through the number of lines, so the layout is asked
    // again just when that number changes.
    if (labelLines(event->size().width()).size() != labelLines(event->oldSize().width()).size()) updateGeometry();
}

int DonutLegendRow::heightForWidth(int width) const
{
    // Kept per width, since layouts ask often and each answer measures the text. Two lines of 14
    // beside a count of 13 give 28.
    return heights_.height(width, [this](int width) {
        const double line = QFontMetricsF(labelFont()).height();
        const double count = QFontMetricsF(Studio::monoFont(11, QFont::Medium, this)).height();
        const auto lines = static_cast<double>(labelLines(width).size());
        return static_cast<int>(std::ceil(std::max(line * lines, count)));
    });
}

bool DonutLegendRow::event(QEvent* event)
{
    // Cleared before the event is handled, so that heights asked for meanwhile are measured
    // afresh.
    if (HeightMemo::remeasures(*event)) heights_.clear();
    return QWidget::event(event);
}

void DonutLegendRow::paintEvent(QPaintEvent*)
{
    // The face is text and bars that only change with the figures: drawn once, then reused
    // for every frame of a scroll.
    const Appearance appearance = Theme::appearanceOf(this);
    // The texts aren't in the key because a row's texts don't change: new slices get new rows.
    const QString key = QStringLiteral("%1x%2/%3/%4").arg(width()).arg(height()).arg(int(appearance)).arg(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(0, 0, face_.get(key, size(), devicePixelRatioF(), [&](QPainter& face) { paintFace(face, appearance); }));
}

void DonutLegendRow::paintFace(QPainter& painter, Appearance appearance) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_.resolve(appearance));
    painter.drawEllipse(QRectF(0, middle - 3.5, 7, 7));

    const QFont shareFont = Studio::monoFont(10.5, QFont::Normal, this);
    // Laid out from the right: the share has its fixed width, the count ends 7 before it, and the
    // label gets the rest.
    const QRectF shareRect(width() - legendShareWidth, 0, legendShareWidth, height());
    painter.setFont(shareFont);
    painter.setPen(Studio::ink3.resolve(appearance));
    painter.drawText(shareRect, Qt::AlignRight | Qt::AlignVCenter, share_);

    const QFont countFont = Studio::monoFont(11, QFont::Medium, this);
    const double countWidth = QFontMetricsF(countFont).horizontalAdvance(count_);
    const QRectF countRect(shareRect.left() - 7 - countWidth, 0, countWidth, height());
    painter.setFont(countFont);
    painter.setPen(Studio::ink.resolve(appearance));
    painter.drawText(countRect, Qt::AlignRight | Qt::AlignVCenter, count_);

    const double labelLeft = 14;
    const double room = std::max(0.0, countRect.left() - 4 - labelLeft);
    painter.setFont(labelFont());
    painter.setPen(Studio::ink2.resolve(appearance));
    const auto lines = labelLines(width());
    const double lineHeight = QFontMetricsF(labelFont()).height();
    // Centres the lines as a block: two lines of 14 in a row of 28 start at 0, one line at 7.
    double top = middle - lineHeight * static_cast<double>(lines.size()) / 2;
    for (const auto& line : lines) {
        painter.drawText(QRectF(labelLeft, top, room, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineHeight;
    }
}

} // namespace talvix

/*
 * Draws two labelled bars whose lengths compare two numbers. paint() runs one row routine twice,
 * with the fraction from youFraction() and then themFraction(). Both divide by scaleOf(), and the
 * fixed caption and figure widths give both tracks the same length, so the bars can be compared by
 * eye.
 */
#include "TalvixApp/Studio/PairBars.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {

namespace {

constexpr double gap = 8;
constexpr double textSize = 11;

double rowHeight(const QPaintDevice* device)
{
    return std::ceil(QFontMetricsF(Studio::monoFont(textSize, QFont::Medium, device)).height());
}

double scaleOf(const PairBars& bars)
{
    const auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    // The floor prevents a division by zero when neither figure is positive; a non-finite figure
    // counts as zero and leaves the scale to the other.
    return std::max({finite(bars.you), finite(bars.them), 0.0001});
}

} // namespace

double PairBars::youFraction() const
{
    // With you = 30 and them = 120 this gives 0.25 and themFraction() gives 1. Negative or
    // non-finite input gives 0, an empty track.
    return std::isfinite(you) ? std::max(you, 0.0) / scaleOf(*this) : 0;
}

double PairBars::themFraction() const
{
    return std::isfinite(them) ? std::max(them, 0.0) / scaleOf(*this) : 0;
}

QSizeF PairBars::naturalSize(const QPaintDevice* device) const
{
    // The width is 74 + 96 + 16 + 60 = 246; the 60 is what paint() has left for the track.
    return {captionWidth + figureWidth + 2 * gap + 60, 2 * rowHeight(device) + rowSpacing};
}

void PairBars::paint(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double height = rowHeight(painter.device());
    const auto row = [&](double top, const QString& name, double fraction, const QString& figure,
                         const DynamicColor& color) {
        const QRectF caption(rect.left(), top, captionWidth, height);
        // Must be set before the eliding below, which measures with the painter's current font.
        painter.setFont(Studio::font(textSize, QFont::Normal, painter.device()));
        painter.setPen(Studio::ink3.resolve(appearance));
        painter.drawText(
            caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            TextFitting::elided(name, Qt::ElideMiddle, painter.fontMetrics(), static_cast<int>(captionWidth)));
        const double trackLeft = caption.right() + gap;
        const double trackWidth = std::max(0.0, rect.right() - figureWidth - gap - trackLeft);
        const QRectF track(trackLeft, top + (height - barHeight) / 2, trackWidth, barHeight);
        painter.fillPath(Studio::capsule(track), Studio::track.resolve(appearance));
        if (fraction > 0) {
            // A small share still shows as 4 points, say 0.01 of a 60 point track, but the bar
            // never outgrows its track.
            const QRectF bar(track.left(), track.top(), std::min(trackWidth, std::max(trackWidth * fraction, 4.0)),
                             barHeight);
            painter.fillPath(Studio::capsule(bar), color.resolve(appearance));
        }
        painter.setFont(Studio::monoFont(textSize, QFont::Medium, painter.device()));
        painter.setPen(Studio::ink.resolve(appearance));
        painter.drawText(QRectF(rect.right() - figureWidth, top, figureWidth, height),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, figure);
    };
    row(rect.top(), youName, youFraction(), youText, Studio::red.accent);
    row(rect.top() + height + rowSpacing, themName, themFraction(), themText, Studio::rival);
    painter.restore();
}

} // namespace talvix

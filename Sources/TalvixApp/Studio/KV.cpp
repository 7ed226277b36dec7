#include "TalvixApp/Studio/KV.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix {
namespace {

QFont keyFont(const QPaintDevice* device)
{
    return Studio::font(12, QFont::Normal, device);
}

QFont valueFont(bool mono, const QPaintDevice* device)
{
    return mono ? Studio::monoFont(11.5, QFont::Medium, device) : Studio::font(12, QFont::Normal, device);
}

} // namespace

double KV::height(const QPaintDevice* device) const
{
    const QFontMetricsF key(keyFont(device), device);
    const QFontMetricsF value(valueFont(mono, device), device);
    // Both texts share the first baseline.
    const double ascent = std::max(key.ascent(), value.ascent());
    const double descent = std::max(key.descent(), value.descent());
    return std::ceil(ascent + descent + 2 * verticalPadding);
}

double KV::naturalWidth(const QPaintDevice* device) const
{
    return std::ceil(QFontMetricsF(keyFont(device), device).horizontalAdvance(key) + gap +
                     QFontMetricsF(valueFont(mono, device), device).horizontalAdvance(value));
}

QString KV::shownValue(double width, const QPaintDevice* device) const
{
    const double keyWidth = QFontMetricsF(keyFont(device), device).horizontalAdvance(key);
    const double room = std::max(0.0, width - keyWidth - gap);
    return TextFitting::elided(value, Qt::ElideMiddle, QFontMetricsF(valueFont(mono, device), device), room);
}

void KV::paint(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    const QPaintDevice* device = painter.device();
    const QFont kFont = keyFont(device);
    const QFont vFont = valueFont(mono, device);
    const QFontMetricsF key(kFont, device);
    const QFontMetricsF value(vFont, device);
    const double baseline = rect.top() + verticalPadding + std::max(key.ascent(), value.ascent());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(kFont);
    painter.setPen(Studio::ink2.resolve(appearance));
    painter.drawText(QPointF(rect.left(), baseline), TextFitting::elided(this->key, Qt::ElideRight, key, rect.width()));
    const QString shown = shownValue(rect.width(), device);
    painter.setFont(vFont);
    painter.setPen(color.resolve(appearance));
    painter.drawText(QPointF(rect.right() - value.horizontalAdvance(shown), baseline), shown);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), Studio::line.resolve(appearance));
    painter.restore();
}

} // namespace talvix

/*
 * Lays out and paints one key-value row. keyLines decides first whether the key wraps; height,
 * shownValue and paint all ask it, so measuring and drawing agree when they get the same width and
 * device. The fonts are made for the device on each call, which lets the same row be painted on
 * screens and other devices.
 */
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

double KV::height(const QPaintDevice* device, double width) const
{
    const QFontMetricsF key(keyFont(device), device);
    const QFontMetricsF value(valueFont(mono, device), device);
    // Both texts share the first baseline; more lines of the key add their line spacing.
    const double ascent = std::max(key.ascent(), value.ascent());
    const double descent = std::max(key.descent(), value.descent());
    // At least one line is counted, even if wrapping yields none. With three key lines, two line
    // spacings are added to the first line's height.
    const auto lines = width < 0 ? 1 : std::max<qsizetype>(1, keyLines(width, device).size());
    return std::ceil(ascent + descent + static_cast<double>(lines - 1) * key.lineSpacing() + 2 * verticalPadding);
}

double KV::naturalWidth(const QPaintDevice* device) const
{
    // Rounded up, so a row given this width has room for key, gap and value on one line.
    return std::ceil(QFontMetricsF(keyFont(device), device).horizontalAdvance(key) + gap +
                     QFontMetricsF(valueFont(mono, device), device).horizontalAdvance(value));
}

QStringList KV::keyLines(double width, const QPaintDevice* device) const
{
    const QFontMetricsF keys(keyFont(device), device);
    // Room left when the value is kept whole: in a row 200 wide with a value of 120, the key gets
    // 200 - 8 - 120 = 72. It goes negative when the value alone is too wide.
    const double keyRoom = width - gap - QFontMetricsF(valueFont(mono, device), device).horizontalAdvance(value);
    if (keys.horizontalAdvance(key) <= keyRoom) return {key};
    // The key wraps beside the whole value where each of its words fits there.
    const auto words = key.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A key of spaces only has no words, and all_of is true for an empty list, hence the separate
    // check. One word wider than the room keeps the key on a single line, and shownValue then
    // shortens the value instead.
    const bool wordsFit = !words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString& word) {
        return keys.horizontalAdvance(word) <= keyRoom;
    });
    return wordsFit ? TextFitting::sentence(key, keys, keyRoom) : QStringList{key};
}

QString KV::shownValue(double width, const QPaintDevice* device) const
{
    // More than one line means keyLines already found room for the whole value. Otherwise the
    // value gets what the one-line key leaves: in a row 200 wide, a key of 150 leaves 42.
    if (keyLines(width, device).size() > 1) return value;
    const double keyWidth = QFontMetricsF(keyFont(device), device).horizontalAdvance(key);
    const double room = std::max(0.0, width - keyWidth - gap);
    return TextFitting::elided(value, Qt::ElideMiddle, QFontMetricsF(valueFont(mono, device), device), room);
}

void KV::paint(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    const QPaintDevice* device = painter.device();
    const QFont kFont = keyFont(device);
    const QFont vFont = valueFont(mono, device);
    // From here key and value name the metrics and hide the fields of the same names; the texts
    // come from keyLines and shownValue.
    const QFontMetricsF key(kFont, device);
    const QFontMetricsF value(vFont, device);
    const double baseline = rect.top() + verticalPadding + std::max(key.ascent(), value.ascent());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(kFont);
    painter.setPen(Studio::ink2.resolve(appearance));
    const QStringList lines = keyLines(rect.width(), device);
    double lineBaseline = baseline;
    for (const QString& line : lines) {
        // Shortened against the full row width, which matters for an unwrapped key wider than the
        // row itself.
        painter.drawText(QPointF(rect.left(), lineBaseline), TextFitting::elided(line, Qt::ElideRight, key, rect.width()));
        lineBaseline += key.lineSpacing();
    }
    const QString shown = shownValue(rect.width(), device);
    painter.setFont(vFont);
    painter.setPen(color.resolve(appearance));
    // Right-aligned by the width of the text as shown, after shortening, and kept on the key's
    // first baseline however many lines follow.
    painter.drawText(QPointF(rect.right() - value.horizontalAdvance(shown), baseline), shown);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), Studio::line.resolve(appearance));
    painter.restore();
}

} // namespace talvix

/*
 * Places text one character at a time by adding up advances. `width`, `offsets` and `paint` all
 * rest on `advance`, so a figure is measured the way it is drawn. Text with surrogates is the
 * exception: `width` and `paint` treat it as a whole, because half of a pair is no character.
 */
#include "TalvixApp/Studio/TabularText.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace talvix {
namespace {

// Per-character layout is for figures; anything outside the basic plane is drawn as a whole.
bool isSimple(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

} // namespace

double TabularText::advance(QChar character) const
{
    const QFontMetricsF metrics(font, device);
    if (!tabular || !character.isDigit()) return metrics.horizontalAdvance(character);
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    // If "1" is 5 wide and the widest digit 8, both "11" and "48" take 16.
    return widest;
}

std::vector<double> TabularText::offsets(const QString& text) const
{
    std::vector<double> made;
    double x = 0;
    for (const QChar character : text) {
        // Stored before the advance is added, so the first entry is 0 and the total width is not
        // in the list.
        made.push_back(x);
        x += advance(character);
    }
    return made;
}

double TabularText::width(const QString& text) const
{
    if (!isSimple(text)) return QFontMetricsF(font, device).horizontalAdvance(text);
    double total = 0;
    for (const QChar character : text)
        total += advance(character);
    return total;
}

// The cells are measured for `device` but drawn at the painter's resolution, so the two should
// agree for glyphs to sit in their cells.
void TabularText::paint(QPainter& painter, const QPointF& baselineLeft, const QString& text) const
{
    painter.save();
    painter.setFont(font);
    if (!isSimple(text)) {
        painter.drawText(baselineLeft, text);
        painter.restore();
        return;
    }
    const auto starts = offsets(text);
    const QFontMetricsF metrics(font, device);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        // Each digit sits centred in its cell.
        const double inset = character.isDigit() ? (advance(character) - metrics.horizontalAdvance(character)) / 2 : 0;
        painter.drawText(QPointF(baselineLeft.x() + starts[static_cast<std::size_t>(i)] + inset, baselineLeft.y()),
                         QString(character));
    }
    painter.restore();
}

} // namespace talvix

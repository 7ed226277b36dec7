/*
 * Measures and draws text with the Studio fonts for cards that paint themselves. line elides a
 * single row, while wrapped breaks a paragraph and answers its height, which a caller can ask for
 * before drawing. Both save and restore the painter, so callers keep their own pen and font.
 */
#include "TalvixApp/Screens/Insights/InsightPaint.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/TextFitting.h"

namespace talvix::insightpaint {

QFont text(double size, QFont::Weight weight) { return Studio::font(size, weight); }
QFont mono(double size, QFont::Weight weight) { return Studio::monoFont(size, weight); }

double width(const QString& value, const QFont& font) { return QFontMetricsF(font).horizontalAdvance(value); }
double lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

double line(QPainter& painter, const QRectF& rect, const QString& value, const QFont& font, const QColor& color,
            Qt::Alignment alignment, Qt::TextElideMode elide)
{
    const QFontMetricsF metrics(font);
    const QString shown = TextFitting::elided(value, elide, metrics, rect.width());
    painter.save();
    // The painter sets the font at its device's resolution: a page of 72 dots per inch would
    // draw a screen font a quarter smaller than it was measured.
    painter.setFont(Studio::onDevice(font, painter.device()));
    painter.setPen(color);
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
    painter.restore();
    return metrics.horizontalAdvance(shown);
}

// Lays the text out line by line, adding up heights, and draws only after endLayout. With a limit,
// the last allowed line is drawn inside the loop as one elided string instead, since QTextLayout
// doesn't elide. A null painter runs the same layout, so measured and drawn heights match.
double wrapped(QPainter* painter, const QPointF& at, double width, const QString& value, const QFont& font,
               const QColor& color, int lines, double extraSpacing)
{
    QTextLayout layout(value, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    int count = 0;
    const QFontMetricsF metrics(font);
    while (true) {
        QTextLine next = layout.createLine();
        if (!next.isValid()) break;
        next.setLineWidth(width);
        ++count;
        if (lines > 0 && count == lines) {
            // The last allowed line takes the rest of the text, cut at its end.
            const QString rest = value.mid(next.textStart());
            // Gives the line all remaining characters, so the layout ends here.
            next.setNumColumns(int(rest.size()));
            if (painter) {
                painter->save();
                painter->setFont(Studio::onDevice(font, painter->device()));
                painter->setPen(color);
                painter->drawText(QRectF(at.x(), at.y() + y, width, metrics.height()), Qt::TextSingleLine,
                                  TextFitting::elided(rest.simplified(), Qt::ElideRight, metrics, width));
                painter->restore();
            }
            y += metrics.height() + extraSpacing;
            break;
        }
        next.setPosition(QPointF(0, y));
        y += next.height() + extraSpacing;
    }
    layout.endLayout();
    if (painter) {
        painter->save();
        painter->setPen(color);
        for (int i = 0; i < layout.lineCount() && (lines == 0 || i < lines - 1); ++i)
            layout.lineAt(i).draw(painter, at);
        painter->restore();
    }
    // Spacing goes between lines only, so the last line's share is taken off.
    return count == 0 ? 0 : y - extraSpacing;
}

QColor rgb(double red, double green, double blue, double alpha) { return QColor::fromRgbF(red, green, blue, alpha); }

} // namespace talvix::insightpaint

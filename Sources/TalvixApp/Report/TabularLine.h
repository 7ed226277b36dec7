#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace talvix {

// One line of printed text whose digits all take the same width, so counts and figures line up
// and do not wobble from row to row. The faces have proportional digits by default and Qt 6.4
// cannot ask a font for its tabular ones, so each digit is set centred in a cell as wide as the
// face's widest digit, and the text between digits is set as it is. Measured on the print kit's
// 72-dpi device; any thread.
// Named apart from the screens' `TabularText`: two classes of one name in one program share
// their inline members, and the screens' destructor then ran on the report's lines.
class TabularLine {
public:
    TabularLine(QString text, QFont font);

    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }
    double width() const;
    // The line's height, ascent and descent of the font.
    double height() const;
    // The width of one digit cell in `font`.
    static double digitCell(const QFont& font);

    // The same text in a font shrunk (to `minimum` of its size at most) until it fits `width`;
    // what still does not fit is cut with "…".
    TabularLine fitted(double width, double minimum) const;

    // Draws the line with its top at `rect`'s top, placed by the horizontal part of `alignment`.
    void paint(QPainter& painter, const QRectF& rect, const QColor& color, Qt::Alignment alignment = Qt::AlignLeft) const;

private:
    QString text_;
    QFont font_;
};

} // namespace talvix

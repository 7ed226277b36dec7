#pragma once

#include <vector>

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextOption>

#include "TalvixCore/Screens/Report/ReportInk.h"
#include "TalvixCore/Screens/Report/ReportMeasure.h"

class QPainter;
class QPaintDevice;

namespace talvix::PrintKit {

// Printed text is laid out for a 72-dpi device in page-view points: one point per unit, whatever
// the world scale the canvas adds. Everything here may run off the GUI thread.

QColor color(InkColor ink);
QColor color(InkColor ink, double opacity);

// The text face or the monospaced face at `size` points.
QFont face(double size, QFont::Weight weight = QFont::Normal);
QFont monoFace(double size, QFont::Weight weight = QFont::Normal);
// The five faces of list rows: the calling thread's own, valid while it runs.
const QFont& rowFont(ReportFont font);
// The advance of "0" in the row's monospaced face: one column of a printed address.
double columnWidth();

// The device printed text is measured on, the calling thread's own.
const QPaintDevice& measureDevice();

enum class Wrap { words, characters, none };

// Lines of `text` set at `width`, each `pitch` high; at least one for any text, none for none.
int lineCount(const QString& text, const QFont& font, double width, Wrap wrap);
// Draws `text` in `rect`, lines `pitch` apart from the rectangle's top; lines below the
// rectangle are left out and the last one shown ends in "…" when text was left out. Returns the
// height used.
double drawLines(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
                 Wrap wrap = Wrap::words, Qt::Alignment alignment = Qt::AlignLeft, double pitch = 18);
// One line of text, elided at `mode` to `width`.
void drawLine(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
              Qt::Alignment alignment = Qt::AlignLeft, Qt::TextElideMode mode = Qt::ElideRight);
double lineWidth(const QString& text, const QFont& font);
// The font scaled down (to `minimum` of its size at most) until `text` fits `width` on one line.
QFont shrunkToFit(const QFont& font, const QString& text, double width, double minimum);
// Whole-line height of `text` wrapped at `width` with its font's own line spacing. Here and in
// drawParagraph a line feed in the text starts a new line.
double naturalHeight(const QString& text, const QFont& font, double width, double lineSpacing = 0);
// Draws wrapped text with its font's own line spacing (plus `lineSpacing`) from the top of
// `rect`; returns the height used.
double drawParagraph(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                     const QColor& color, double lineSpacing = 0, Qt::Alignment alignment = Qt::AlignLeft);

// A name (a client's, an agency's, the host, a finding's title) set in lines `width` wide: broken
// at blanks or after a hyphen, never before one, and set smaller, down to the smallest size that
// prints at 7 points, where a word is wider than a line; only a word too wide even there is
// broken between its characters, the break marked by a hyphen. It is never cut.
struct SetName {
    QFont font;
    std::vector<QString> lines;
    double lineHeight = 0;
    double height() const { return lineHeight * static_cast<double>(lines.size()); }
    // Draws the lines down from `topLeft`; returns the height used.
    double draw(QPainter& painter, QPointF topLeft, const QColor& color) const;
};
SetName setName(const QString& text, const QFont& font, double width);
// The width of the name's widest word: below it, the name is set smaller.
double widestWord(const QString& text, const QFont& font);

// A rounded rectangle filled with `color`.
void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color);

// Row metrics for the plan, with the canvas's faces.
class RowMeasure : public ReportMeasure {
public:
    double rowHeight(const std::string& text, ReportFont font, double width, bool address) const override;
    double lineWidth(const std::string& text, ReportFont font) const override;
    double wrappedHeight(const std::string& text, ReportFont font, double width) const override;
};

} // namespace talvix::PrintKit

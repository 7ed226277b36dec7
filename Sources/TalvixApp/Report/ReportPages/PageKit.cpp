/*
 * Supplies the text pieces and small shapes that the report pages are put together from. The text
 * pieces come in pairs, one function that measures and one that paints, and both repeat the same
 * fonts, widths, gaps and line spacing, so a change to one has to be made in the other. The
 * painting functions return the height they used, which lets a caller move its cursor on, while
 * `paintPart` returns where the content of a fresh page begins.
 */
#include "TalvixApp/Report/ReportPages/PageKit.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixApp/Studio/KelmarArtwork.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix::PageKit {

namespace {

QFont bandTitleFont()
{
    QFont font = PrintKit::face(44, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.3);
    return font;
}

QFont headingFont()
{
    QFont font = PrintKit::face(18, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return font;
}

} // namespace

QString text(const std::string& utf8)
{
    return qtText(utf8);
}

const QImage& mascot()
{
    // Loaded on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QImage image = KelmarArtwork::mascot();
    return image;
}

double bandHeight(const QString& title, const QString& lead)
{
    // 58 above the title, 14 between title and lead, 38 below. A title 50 high and a lead 44 high
    // make a band of 204. The lead wraps at 580 even where the column is wider.
    return 58 + PrintKit::naturalHeight(title, bandTitleFont(), column) + 14 +
           PrintKit::naturalHeight(lead, PrintKit::face(17), std::min(580.0, column), 4) + 38;
}

double paintBand(QPainter& painter, double top, const QString& title, const QString& lead, InkColor color)
{
    // The height is needed before any text is drawn, because the fill has to lie under it.
    const double height = bandHeight(title, lead);
    painter.fillRect(QRectF(0, top, pageWidth, height), PrintKit::color(color));
    double y = top + 58;
    y += PrintKit::drawParagraph(painter, QRectF(margin, y, column, 1e4), title, bandTitleFont(), Qt::white);
    y += 14;
    PrintKit::drawParagraph(painter, QRectF(margin, y, std::min(580.0, column), 1e4), lead, PrintKit::face(17),
                            QColor(255, 255, 255, 230), 4);
    // This is the band's height, not its lower edge: a caller with a `top` other than 0 has to add
    // that itself.
    return height;
}

double headingHeight(const QString& text, double width) { return PrintKit::naturalHeight(text, headingFont(), width); }

double paintHeading(QPainter& painter, double x, double y, double width, const QString& text)
{
    return PrintKit::drawParagraph(painter, QRectF(x, y, width, 1e4), text, headingFont(), PrintKit::color(ReportInk::ink));
}

double noteHeight(const QString& text, double width) { return PrintKit::naturalHeight(text, PrintKit::face(12), width, 3); }

double paintNote(QPainter& painter, double x, double y, double width, const QString& text)
{
    return PrintKit::drawParagraph(painter, QRectF(x, y, width, 1e4), text, PrintKit::face(12),
                                   PrintKit::color(ReportInk::ink3), 3);
}

double practiceHeight(const QString& text, double width)
{
    // Takes off 24 of padding at both sides, 40 for the picture and 18 between picture and text,
    // so 666 leaves 560. `paintPractice` repeats this sum.
    const double textWidth = width - 48 - 40 - 18;
    const double body = PrintKit::naturalHeight(QStringLiteral("Best practice"), PrintKit::face(15.5, QFont::DemiBold), textWidth) +
                        4 + PrintKit::naturalHeight(text, PrintKit::face(14), textWidth, 3);
    // The picture sets a minimum: a body 30 high still gets a box of 76, one 60 high gets 96.
    return std::max(40.0, body) + 36;
}

double paintPractice(QPainter& painter, double x, double y, double width, const QString& text)
{
    const double height = practiceHeight(text, width);
    QPainterPath box;
    box.addRoundedRect(QRectF(x, y, width, height), 16, 16);
    painter.fillPath(box, PrintKit::color(ReportInk::tip));
    const double textWidth = width - 48 - 40 - 18;
    // Measured again without the minimum and the padding, since the text is centred by its own
    // height: 30 in a box of 76 starts 23 down.
    const double body = PrintKit::naturalHeight(QStringLiteral("Best practice"), PrintKit::face(15.5, QFont::DemiBold), textWidth) +
                        4 + PrintKit::naturalHeight(text, PrintKit::face(14), textWidth, 3);
    // Without a picture its place stays empty and the text does not move.
    if (!mascot().isNull())
        painter.drawImage(QRectF(x + 24, y + height / 2 - 20, 40, 40), mascot());
    double at = y + (height - body) / 2;
    at += PrintKit::drawParagraph(painter, QRectF(x + 24 + 40 + 18, at, textWidth, 1e4), QStringLiteral("Best practice"),
                                  PrintKit::face(15.5, QFont::DemiBold), PrintKit::color(ReportInk::indigo));
    PrintKit::drawParagraph(painter, QRectF(x + 24 + 40 + 18, at + 4, textWidth, 1e4), text, PrintKit::face(14),
                            PrintKit::color(ReportInk::ink), 3);
    return height;
}

double figureHeight(const QString& detail, double width)
{
    const QFontMetricsF value(PrintKit::face(32, QFont::Bold), const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
    const QFontMetricsF label(PrintKit::face(14, QFont::DemiBold), const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
    // Value and label count as one line each, and only the detail is measured with wrapping. The
    // value's text is not needed, as a long value is made smaller and not broken.
    return value.height() + 3 + label.height() + 3 + PrintKit::naturalHeight(detail, PrintKit::face(12.5), width);
}

double paintFigure(QPainter& painter, double x, double y, double width, const QString& value, const QString& label,
                   const QString& detail, InkColor color)
{
    QFont valueFont = PrintKit::face(32, QFont::Bold);
    valueFont.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    const QFontMetricsF valueMetrics(valueFont, const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
    const auto fitted = TabularLine(value, valueFont).fitted(width, 0.6);
    // A shrunk value keeps its baseline, so the label below does not move.
    const double drop = valueMetrics.ascent() - QFontMetricsF(fitted.font(), const_cast<QPaintDevice*>(&PrintKit::measureDevice())).ascent();
    fitted.paint(painter, QRectF(x, y + drop, width, fitted.height()), PrintKit::color(color));
    // Uses the height of the full-size font even for a shrunk value, as `figureHeight` does, so
    // labels in a row line up.
    double at = y + valueMetrics.height() + 3;
    at += PrintKit::drawParagraph(painter, QRectF(x, at, width, 1e4), label, PrintKit::face(14, QFont::DemiBold),
                                  PrintKit::color(ReportInk::ink));
    at += 3;
    at += PrintKit::drawParagraph(painter, QRectF(x, at, width, 1e4), detail, PrintKit::face(12.5),
                                  PrintKit::color(ReportInk::ink3));
    return at - y;
}

void paintShare(QPainter& painter, double x, double y, double width, double fraction, InkColor color)
{
    // The track goes first at full width, and the fill is laid over its left part.
    PrintKit::fillRounded(painter, QRectF(x, y, width, 10), 5, PrintKit::color(ReportInk::lilac));
    const double fill = ReportText::shareFill(fraction, width);
    // A share with no fill leaves the bare track.
    if (fill > 0) PrintKit::fillRounded(painter, QRectF(x, y, fill, 10), 5, PrintKit::color(color));
}

double paintPart(QPainter& painter, const QString& title, const QString& lead, InkColor color)
{
    // The white has to come first, as it covers the whole page and would hide the band.
    painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
    // The band starts at 0, so its height plus the gap of 38 is the `y` for the first content
    // below it.
    return paintBand(painter, 0, title, lead, color) + 38;
}

} // namespace talvix::PageKit

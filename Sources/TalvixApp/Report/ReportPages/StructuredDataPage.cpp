/*
 * Paints the structured-data page from top to bottom: the intro, a row with a share bar for each
 * type, the highlighted code in a dark box, then an optional note and advice. A running y carries
 * the position from one part to the next, so parts that are absent take no room. The code goes
 * through one helper twice, first to learn its height and then to draw it, and both passes need
 * the same width, line limit and spacing.
 */
#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"
#include "TalvixApp/Report/TabularLine.h"
#include "TalvixApp/Studio/JSONHighlight.h"
#include "TalvixApp/Studio/TextFitting.h"
#include "TalvixCore/Screens/Report/DataPageText.h"

namespace talvix {

namespace {

// The text classes take a non-const device pointer, so the cast is made here once; the device is
// used for measuring only.
QPaintDevice* device() { return const_cast<QPaintDevice*>(&PrintKit::measureDevice()); }

// The colour runs of `formats` that fall in [from, from + length), moved to start at 0.
QList<QTextLayout::FormatRange> slice(const QList<QTextLayout::FormatRange>& formats, int from, int length)
{
    QList<QTextLayout::FormatRange> out;
    for (const auto& range : formats) {
        // Clips the run to the window: a run at 5 with length 10, cut to the window from 8 with
        // length 4, covers 8 to 12 and comes out as start 0, length 4.
        const int start = std::max(range.start, from);
        const int end = std::min(range.start + range.length, from + length);
        if (end > start) out.append({start - from, end - start, range.format});
    }
    return out;
}

// Crawled JSON as coloured plain text: wrapped at `width`, at most `maxLines` lines, the last one
// shown ending in "…" when text was left out. Returns the height used; without a painter it only
// measures, so the box and its text cannot disagree.
double paintCode(QPainter* painter, double x, double y, double width, const QString& code, int maxLines, double spacing)
{
    const QFont font = PrintKit::monoFace(12);
    const QFontMetricsF metrics(font, device());
    auto highlighted = JSONFormat::highlight(code.toStdString());
    // A text layout breaks lines only at the line separator; it has the same length as "\n", so
    // the colour runs still match.
    highlighted.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option;
    // JSON can hold long strings without a space, which must still break inside the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(highlighted.text, font, device());
    layout.setTextOption(option);
    layout.setFormats(highlighted.formats);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
    layout.endLayout();
    const int shown = std::min(layout.lineCount(), maxLines);
    const double pitch = metrics.height() + spacing;
    // Spacing counts only between lines: three lines of height 15 with spacing 3 need 3 * 15 + 2 *
    // 3 = 51.
    const double height = shown * metrics.height() + std::max(0, shown - 1) * spacing;
    if (!painter) return height;
    painter->save();
    painter->setPen(JSONFormat::palette().plain);
    for (int k = 0; k < shown; ++k) {
        const QTextLine line = layout.lineAt(k);
        // Takes away the line's own offset, so its place depends on x, y and the pitch alone.
        const QPointF at(x - line.x(), y + k * pitch - line.y());
        if (k + 1 < shown || shown == layout.lineCount()) {
            line.draw(painter, at);
            continue;
        }
        // The last line shown of a longer text ends in "…", its colours kept.
        const int start = line.textStart();
        // Trailing separators and spaces go first, so that the ellipsis follows the last visible
        // character.
        QString own = highlighted.text.mid(start, line.textLength());
        while (own.endsWith(QChar::LineSeparator) || own.endsWith(QLatin1Char(' '))) own.chop(1);
        // The ellipsis is added before fitting: a line with room to spare still shows the cut, and
        // a full line loses characters to make room for it.
        const QString cut = TextFitting::elided(own + QChar(0x2026), Qt::ElideRight, metrics, width);
        QTextLayout last(cut, font, device());
        // The slice starts at this line's place in the whole text, because the new layout counts
        // its characters from 0. The ellipsis takes the colour of the position it lands on.
        last.setFormats(slice(highlighted.formats, start, static_cast<int>(cut.size())));
        QTextOption single;
        // The text already fits the width, so wrapping is off and the single line created below
        // holds all of it.
        single.setWrapMode(QTextOption::NoWrap);
        last.setTextOption(single);
        last.beginLayout();
        QTextLine only = last.createLine();
        only.setLineWidth(width);
        last.endLayout();
        only.draw(painter, QPointF(x, y + k * pitch));
    }
    painter->restore();
    return height;
}

} // namespace

void StructuredDataPage::paint(QPainter& painter) const
{
    using namespace PageKit;
    const auto text = ReportText::schemaPage(plan_.content());
    painter.save();
    painter.setClipRect(QRectF(0, 0, pageWidth, pageHeight));
    double y = paintPart(painter, QStringLiteral("Structured data"), PageKit::text(text.intro), ReportInk::plum);
    if (!text.types.empty()) {
        y += paintHeading(painter, margin, y, column, QStringLiteral("The types in use")) + 8;
        const QFont label = PrintKit::face(14.5);
        const QFont count = PrintKit::face(14.5, QFont::DemiBold);
        const QFontMetricsF metrics(label, device());
        for (const auto& row : text.types) {
            const double middle = y + 33.0 / 2;
            const double top = middle - metrics.height() / 2;
            PrintKit::drawLine(painter, QRectF(margin, top, 190, metrics.height()), PageKit::text(row.label), label,
                               PrintKit::color(ReportInk::ink));
            // The label takes 190, the count 96 and the two gaps 22 each, which leaves the bar the
            // column width less 330.
            const double barX = margin + 190 + 22;
            const double countX = margin + column - 96;
            PageKit::paintShare(painter, barX, middle - 5, countX - 22 - barX, row.fraction, ReportInk::plum);
            const TabularLine figure = TabularLine(PageKit::text(row.count), count).fitted(96, 1);
            figure.paint(painter, QRectF(countX, middle - figure.height() / 2, 96, figure.height()),
                         PrintKit::color(ReportInk::ink), Qt::AlignRight);
            y += 33;
        }
    }
    if (text.code) {
        if (!text.types.empty()) y += 30;
        y += paintHeading(painter, margin, y, column, QStringLiteral("On the start page")) + 12;
        const QString code = PageKit::text(*text.code);
        const int maxLines = static_cast<int>(text.budget) + 4;
        // The height is needed before any text is drawn, since the box has to be painted first and
        // lie under the code. The 44 is a padding of 22 on both sides.
        const double codeHeight = paintCode(nullptr, 0, 0, column - 44, code, maxLines, 3);
        PrintKit::fillRounded(painter, QRectF(margin, y, column, codeHeight + 44), 14, PrintKit::color(ReportInk::night));
        paintCode(&painter, margin + 22, y + 22, column - 44, code, maxLines, 3);
        y += codeHeight + 44;
        // The gap of 10 counts twice on purpose: once to place the note and once to move y past
        // it.
        if (text.note) y += 10 + paintNote(painter, margin, y + 10, column, PageKit::text(*text.note));
    }
    if (text.practice) paintPractice(painter, margin, y + 28, column, PageKit::text(*text.practice));
    painter.restore();
}

} // namespace talvix

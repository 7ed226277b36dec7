/*
 * Measures and paints the head of a problem, a coloured band with an optional note, and a page
 * that carries only its title. The problem's head works out height and drawing in one routine,
 * which runs without a painter when only the height is wanted. The band keeps two separate methods
 * that have to add up the same parts. Positions start at 0 at the top of the piece, and the side
 * margins and column widths are fixed, so the width passed to the height methods is not used.
 */
#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/ReportPages.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix {

ProblemHead::ProblemHead(const ReportPlan& plan, const IssueGroup& group, const ReportList& list)
    : PlanPage(plan), group_(group), list_(list)
{
}

// Runs the whole layout with no painter, so asking for the height costs as much measuring as
// drawing does.
double ProblemHead::height(double) const { return layout(nullptr); }

void ProblemHead::paint(QPainter& painter) const { layout(&painter); }

// Lays the head out once, drawing when given a painter, so measuring and drawing cannot differ.
double ProblemHead::layout(QPainter* painter) const
{
    // Drawing below happens only behind a test of painter, while y, left and right advance outside
    // it. A new block needs both halves, or the reported height no longer covers what is painted.
    const auto& c = plan_.content();
    const auto text = ReportText::problemHead(c, group_, list_);
    const auto band = ReportText::severityBand(group_.severity);
    const auto* device = const_cast<QPaintDevice*>(&PrintKit::measureDevice());

    // Band: type and lead on the left, the count on the right, bottoms aligned.
    QFont countFont = PrintKit::face(text.countSize, QFont::Bold);
    countFont.setLetterSpacing(QFont::AbsoluteSpacing, -3.4);
    const QString count = PageKit::text(text.count);
    const QFontMetricsF countMetrics(countFont, const_cast<QPaintDevice*>(device));
    const QFontMetricsF unitMetrics(PrintKit::face(15), const_cast<QPaintDevice*>(device));
    const double countWidth = std::max(countMetrics.horizontalAdvance(count), unitMetrics.horizontalAdvance(PageKit::text(text.countUnit)));
    const double countHeight = countMetrics.height() + unitMetrics.height();
    // The count is measured first and the type and lead wrap in what remains after a gap of 36: a
    // count 120 wide leaves 510.
    const double leftWidth = 666 - 36 - countWidth;
    QFont typeFont = PrintKit::face(36, QFont::Bold);
    typeFont.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    const PrintKit::SetName type = PrintKit::setName(PageKit::text(group_.type), typeFont, leftWidth);
    const QString lead = PageKit::text(text.lead);
    // An empty lead takes neither its line nor the gap of 12. The line spacing of 4 has to be the
    // same here and in the drawing call.
    const double leftHeight = type.height() +
                              (lead.isEmpty() ? 0 : 12 + PrintKit::naturalHeight(lead, PrintKit::face(16.5), leftWidth, 4));
    const double inner = std::max(leftHeight, countHeight);
    const double bandHeight = 48 + inner + 34;
    if (painter) {
        painter->fillRect(QRectF(0, 0, PageKit::pageWidth, bandHeight), PrintKit::color(band));
        // The shorter side is pushed down so that both end at 48 + inner. With 60 on the left and
        // 90 on the right, the left starts at 78 and both end at 138, in a band 172 high.
        double y = 48 + inner - leftHeight;
        y += type.draw(*painter, QPointF(64, y), Qt::white);
        if (!lead.isEmpty())
            PrintKit::drawParagraph(*painter, QRectF(64, y + 12, leftWidth, 1e4), lead, PrintKit::face(16.5),
                                    QColor(255, 255, 255, 230), 4);
        const double right = 64 + 666;
        const double top = 48 + inner - countHeight;
        PrintKit::drawLine(*painter, QRectF(right - countWidth, top, countWidth, countMetrics.height()), count, countFont,
                           Qt::white, Qt::AlignRight);
        PrintKit::drawLine(*painter, QRectF(right - countWidth, top + countMetrics.height(), countWidth, unitMetrics.height()),
                           PageKit::text(text.countUnit), PrintKit::face(15), QColor(255, 255, 255, 224), Qt::AlignRight);
    }

    // Body: two columns.
    double y = bandHeight + 34;
    const QFont bodyFont = PrintKit::face(14);
    const QFont metaFont = PrintKit::face(13, QFont::DemiBold);
    // The two columns start level and keep their own positions until the taller one sets y again.
    double left = y;
    if (painter) PageKit::paintHeading(*painter, 64, left, 310, QStringLiteral("Why it matters"));
    left += PageKit::headingHeight(QStringLiteral("Why it matters"), 310) + 9;
    const QString why = PageKit::text(text.why);
    if (!why.isEmpty()) {
        if (painter) PrintKit::drawParagraph(*painter, QRectF(64, left, 310, 1e4), why, bodyFont, PrintKit::color(ReportInk::ink), 3.5);
        left += PrintKit::naturalHeight(why, bodyFont, 310, 3.5) + 9;
    }
    const QString meta = PageKit::text(text.meta);
    if (painter) PrintKit::drawParagraph(*painter, QRectF(64, left + 4, 310, 1e4), meta, metaFont, PrintKit::color(band));
    left += 4 + PrintKit::naturalHeight(meta, metaFont, 310);

    // Two columns of 310 with 46 between them fill the width of 666, so the right one starts at
    // 420.
    const double rightX = 64 + 310 + 46;
    double right = y;
    if (painter) PageKit::paintHeading(*painter, rightX, right, 310, QStringLiteral("How to fix it"));
    right += PageKit::headingHeight(QStringLiteral("How to fix it"), 310);
    // A single step has no number and uses the full 310. From two steps on, a number of 12 and a
    // gap of 9 leave 289 for the text, and the height must be measured at that narrower width.
    const bool numbered = text.steps.size() >= 2;
    for (std::size_t k = 0; k < text.steps.size(); ++k) {
        right += 9;
        const double textX = rightX + (numbered ? 12 + 9 : 0);
        const double width = 310 - (textX - rightX);
        const QString step = PageKit::text(text.steps[k]);
        if (painter) {
            if (numbered)
                PrintKit::drawLine(*painter, QRectF(rightX, right, 12, 20), QString::number(k + 1),
                                   PrintKit::face(14, QFont::Bold), PrintKit::color(band));
            PrintKit::drawParagraph(*painter, QRectF(textX, right, width, 1e4), step, bodyFont, PrintKit::color(ReportInk::ink), 3.5);
        }
        right += PrintKit::naturalHeight(step, bodyFont, width, 3.5);
    }
    y = std::max(left, right);

    // The example and the practice bring their own space above, so leaving either out closes the
    // gap as well.
    if (text.example) {
        y += 22;
        const QString example = PageKit::text(*text.example);
        const QFont mono = PrintKit::monoFace(12.5);
        // The text is wrapped 20 in from each side of the box, and the 30 is 15 of padding above
        // and below.
        const double height = PrintKit::naturalHeight(example, mono, 666 - 40, 3) + 30;
        if (painter) {
            QPainterPath box;
            box.addRoundedRect(QRectF(64, y, 666, height), 12, 12);
            painter->fillPath(box, PrintKit::color(ReportInk::night));
            PrintKit::drawParagraph(*painter, QRectF(64 + 20, y + 15, 666 - 40, 1e4), example, mono, QColor(230, 228, 255), 3);
        }
        y += height;
    }
    if (text.practice) {
        y += 24;
        const QString practice = PageKit::text(*text.practice);
        if (painter) PageKit::paintPractice(*painter, 64, y, 666, practice);
        y += PageKit::practiceHeight(practice, 666);
    }
    // The list's title, detail and address note appear only when it has rows. The rows are not
    // drawn here; the height ends under the note so that they can follow it.
    if (!list_.rows.empty()) {
        y += 30;
        const QString title = PageKit::text(list_.title);
        if (painter) PageKit::paintHeading(*painter, 64, y, 666, title);
        y += PageKit::headingHeight(title, 666);
        if (!list_.detail.empty()) {
            const QString detail = PageKit::text(list_.detail);
            if (painter)
                PrintKit::drawParagraph(*painter, QRectF(64, y + 5, 666, 1e4), detail, bodyFont, PrintKit::color(ReportInk::ink2));
            y += 5 + PrintKit::naturalHeight(detail, bodyFont, 666);
        }
        const QString note = PageKit::text(text.addressNote);
        if (painter) PageKit::paintNote(*painter, 64, y + 5, 666, note);
        y += 5 + PageKit::noteHeight(note, 666);
    }
    // Since y started from the top of the band at 0, it is now the height of the whole head.
    return y;
}

BandHead::BandHead(QString title, QString lead, InkColor color, QString note)
    : title_(std::move(title)), lead_(std::move(lead)), color_(color), note_(std::move(note))
{
}

// Has to mirror paint: the band, a gap of 26, then the note if there is one. A band of 150 and a
// note of 18 give 194; without a note the gap stays and the result is 176.
double BandHead::height(double) const
{
    return PageKit::bandHeight(title_, lead_) + 26 + (note_.isEmpty() ? 0 : PageKit::noteHeight(note_, 666));
}

// The band is painted from 0, so the height it returns is also its bottom edge, and the note hangs
// 26 below that.
void BandHead::paint(QPainter& painter) const
{
    const double band = PageKit::paintBand(painter, 0, title_, lead_, color_);
    if (!note_.isEmpty()) PageKit::paintNote(painter, 64, band + 26, 666, note_);
}

double PendingPage::height(double) const { return PageKit::pageHeight; }

// Passes an empty lead, so the title is the only text given for the page. The clip and the restore
// keep its painter changes to itself.
void PendingPage::paint(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    PageKit::paintPart(painter, title_, QString(), color_);
    painter.restore();
}

} // namespace talvix

/*
 * Prints planned report pages into a PDF and swaps the finished file onto the destination as the
 * last step. The constructor reserves a temporary file and opens writer and painter on it. `draw`
 * takes the pages by rising index, paints head, rows and footer in page-view units under one
 * scale, and collects link rectangles in PDF points on the way. `close` ends the writing, adds the
 * collected navigation and outline to the file, and replaces the destination. `PrintMeasure` gets
 * head heights from the same page painters that `draw` uses, which keeps planned and printed heads
 * in step.
 */
#include "TalvixApp/Report/ReportCanvas.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Report/ReportFooter.h"

namespace talvix {

namespace {

// Page-view units to PDF points, about 0.7494. The width sets it for both axes, so nothing is
// distorted; a full height of 1123 units comes to about 841.5 of the page's 842 points.
constexpr double scale = 595.0 / 794.0;

} // namespace

// Only the addresses are kept, so the plan and the shots must outlive every later `headHeight`
// call.
void PrintMeasure::attach(const ReportPlan& plan, const ReportShots& shots)
{
    plan_ = &plan;
    shots_ = &shots;
}

// Gives 0 until `attach` has run, and for a page that gets no painter. `printed` is set up before
// the painter and lives through the measuring, just as in `draw`.
double PrintMeasure::headHeight(const ReportPage& page) const
{
    if (!plan_) return 0;
    const Studio::PrintedText printed;
    const auto painter = makePagePainter(page, {*plan_, *shots_});
    return painter ? painter->height(PageKit::pageWidth) : 0;
}

// PDF counts y upwards from the bottom edge, so the rectangle's lower edge (`maxY`) becomes the
// smaller y. A rectangle at 64, 100, 200 wide and 20 high gives about 47.96, 752.08, 197.83,
// 767.06.
PdfRect ReportCanvas::annotationRect(const ReportRect& rect)
{
    return {rect.x * scale, 842 - rect.maxY() * scale, rect.maxX() * scale, 842 - rect.y * scale};
}

QString ReportCanvas::pageLine(const ReportContent& content, std::size_t index, std::size_t count)
{
    // Must stay the face `drawFooter` prints this line in: the line is fitted to `pageLineWidth`
    // here and drawn there without eliding.
    const QFont regular = PrintKit::face(11.5);
    return QString::fromStdString(ReportFooter::pageLine(content, index, count, pageLineWidth, [&](std::string_view text) {
        return PrintKit::lineWidth(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), regular);
    }));
}

ReportCanvas::ReportCanvas(const ReportPlan& plan, std::vector<ReportPage> pages, const ReportShots& shots,
                           std::filesystem::path destination)
    : plan_(plan), pages_(std::move(pages)), shots_(shots), destination_(std::move(destination))
{
    if (pages_.empty()) throw TalvixError::crawl("The report has no pages to print.");
    try {
        temporary_ = PendingFile::reserveBeside(destination_);
    } catch (const TalvixError& error) {
        throw TalvixError::crawl("Couldn’t save “" + destination_.filename().string() + "”. " + error.what());
    }

    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(temporary_.string()));
    // At 72 dpi one painter unit is one PDF point, which `scale` and the 595 × 842 page size count
    // on.
    writer_->setResolution(72);
    writer_->setPageLayout(QPageLayout(QPageSize(QSizeF(595, 842), QPageSize::Point), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer_->setTitle(QStringLiteral("Technical SEO audit · ") + QString::fromStdString(plan_.content().host));
    writer_->setCreator(QStringLiteral("Kelmar"));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        // A constructor that throws gets no destructor call, so the reserved file has to be
        // removed here.
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        throw TalvixError::crawl("Couldn’t save “" + destination_.filename().string() + "”. The file could not be written.");
    }
    const QImage& art = PageKit::mascot();
    // Scaled down once, since the footer draws the same image on each page.
    if (!art.isNull()) mascot_ = art.scaledToWidth(96, Qt::SmoothTransformation);
    navigation_.resize(pages_.size());
}

ReportCanvas::~ReportCanvas()
{
    if (closed_) return;
    // The painter has to end and go before the writer it paints on, and the writer before its file
    // is removed. When `close` failed halfway, the painter may already be gone, hence the null
    // check.
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    writer_.reset();
    std::error_code ignored;
    if (!temporary_.empty()) std::filesystem::remove(temporary_, ignored);
}

void ReportCanvas::draw(std::size_t index)
{
    const auto& page = pages_.at(index);
    // A PDF writer can only go on to a new page, never back, so pages out of turn or drawn twice
    // are refused.
    if (index != drawn_) throw TalvixError::crawl("Report pages are drawn in order.");
    // The writer starts with its first page open; a new page for index 0 would leave a blank sheet
    // in front.
    if (index > 0 && !writer_->newPage()) throw TalvixError::crawl("The report file could not be written.");
    ++drawn_;

    // Heads were measured with printed faces; the page is drawn with the same.
    const Studio::PrintedText printed;
    auto& navigation = navigation_[index];
    navigation.anchor = page.anchor;
    for (const auto& jump : page.jumps) navigation.jumps.push_back({annotationRect(jump.rect), jump.anchor});

    QPainter& painter = *painter_;
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (const auto view = makePagePainter(page, {plan_, shots_})) {
        // The page painter may set clips, transforms and pens; this inner pair keeps them from the
        // band, rows and footer drawn next, while the page scale stays.
        painter.save();
        view->paint(painter);
        painter.restore();
    }
    if (page.continued) {
        painter.fillRect(QRectF(0, 0, 794, 14), PrintKit::color(page.color));
        PrintKit::drawLines(painter, QRectF(64, 44, 666, 30), QString::fromStdString(*page.continued),
                            PrintKit::face(20, QFont::DemiBold), PrintKit::color(ReportInk::ink));
    }
    // Most rows are addresses in the ink: with it set once, they change no pen of their own.
    painter.setPen(PrintKit::color(ReportInk::ink));
    for (const auto& placed : page.rows) {
        drawRow(placed);
        if (placed.row && placed.row->url) {
            // The link stops where the note column begins, so the note itself is not clickable.
            // With a frame from 64 to 730 and the note at 600, it is 536 wide.
            const double right = placed.noteX ? *placed.noteX : placed.frame.maxX();
            navigation.links.push_back(
                {annotationRect({placed.frame.x, placed.frame.y, right - placed.frame.x, placed.frame.height}), *placed.row->url});
        }
    }
    drawFooter(index, page.dark);
    painter.restore();
    // A drawn page's rows are never read again: a long report lets them go as it goes.
    std::vector<PlacedRow>().swap(pages_[index].rows);
}

// Draws one row inside its planned frame, in page-view units, so it relies on the scale `draw` has
// set. A placement without a row draws nothing.
void ReportCanvas::drawRow(const PlacedRow& placed)
{
    if (!placed.row) return;
    QPainter& painter = *painter_;
    const auto& row = *placed.row;
    const auto& f = placed.frame;
    const QColor ink = PrintKit::color(ReportInk::ink);
    const QColor ink3 = PrintKit::color(ReportInk::ink3);
    const QString text = QString::fromStdString(row.text);
    const QString note = QString::fromStdString(row.note);
    // Monospaced text, mostly addresses, has few blanks to break at and may break between any two
    // characters.
    const auto wrap = row.mono ? PrintKit::Wrap::characters : PrintKit::Wrap::words;
    switch (row.kind) {
    case ReportList::Row::Kind::heading: {
        PrintKit::fillRounded(painter, QRectF(f.x, f.y, f.width, f.height), 10, PrintKit::color(ReportInk::tint));
        double cx = f.x + 16;
        const double right = placed.noteX ? *placed.noteX : f.maxX() - 16;
        if (row.code) {
            const QString code = QString::number(*row.code);
            const QFont badgeFont = PrintKit::face(12, QFont::DemiBold);
            // The badge is as wide as its digits plus 8 on each side; the title then starts 12
            // past it.
            const double width = PrintKit::lineWidth(code, badgeFont) + 16;
            // Tested from the top down: 503 is filled with `critical`, 404 with `warningBand`, and
            // anything below 400, such as 301, with `sky`.
            const auto fill = *row.code >= 500 ? ReportInk::critical : *row.code >= 400 ? ReportInk::warningBand : ReportInk::sky;
            PrintKit::fillRounded(painter, QRectF(cx, f.y + 10, width, 19), 6, PrintKit::color(fill));
            PrintKit::drawLine(painter, QRectF(cx + 8, f.y + 11.5, width - 16, 16), code, badgeFont, Qt::white);
            cx += width + 12;
        }
        PrintKit::drawLines(painter, QRectF(cx, f.y + 10, right - cx - 14, f.height - 16), text,
                            PrintKit::rowFont(row.mono ? ReportFont::monoBold : ReportFont::textBold), ink, wrap);
        PrintKit::drawLines(painter, QRectF(right, f.y + 10, f.maxX() - 16 - right, 20), note,
                            PrintKit::rowFont(ReportFont::note), ink3, PrintKit::Wrap::words, Qt::AlignRight);
        break;
    }
    case ReportList::Row::Kind::item: {
        if (placed.striped) PrintKit::fillRounded(painter, QRectF(f.x, f.y, f.width, f.height), 7, PrintKit::color(ReportInk::stripe));
        // The text ends 24 before the note column, or at the row's inset where there is none.
        const double right = placed.noteX ? *placed.noteX - 24 : f.maxX() - placed.inset;
        PrintKit::drawLines(painter, QRectF(f.x + placed.inset, f.y + 6, right - f.x - placed.inset, f.height - 6), text,
                            PrintKit::rowFont(row.mono ? ReportFont::mono : ReportFont::note), row.mono ? ink : ink3, wrap);
        if (placed.noteX && !note.isEmpty())
            PrintKit::drawLines(painter, QRectF(*placed.noteX, f.y + 6, f.maxX() - *placed.noteX - 12, f.height - 6), note,
                                PrintKit::rowFont(ReportFont::note), ink3);
        break;
    }
    case ReportList::Row::Kind::notice: {
        // The 130 kept free on the right hold the 120-wide figure and a gap of 10.
        PrintKit::drawLines(painter, QRectF(f.x, f.y + 12, f.width - 130, 20), text, PrintKit::rowFont(ReportFont::textBold), ink);
        if (!row.figure.empty())
            PrintKit::drawLines(painter, QRectF(f.maxX() - 120, f.y + 12, 120, 20), QString::fromStdString(row.figure),
                                PrintKit::rowFont(ReportFont::textBold), ink3, PrintKit::Wrap::words, Qt::AlignRight);
        PrintKit::drawLines(painter, QRectF(f.x, f.y + 33, f.width - 130, f.height - 40), note,
                            PrintKit::rowFont(ReportFont::text), PrintKit::color(ReportInk::ink2));
        break;
    }
    }
}

void ReportCanvas::drawFooter(std::size_t index, bool dark)
{
    QPainter& painter = *painter_;
    const QColor secondary = dark ? PrintKit::color(ReportInk::nightFaint) : PrintKit::color(ReportInk::ink3);
    const QColor primary = dark ? QColor(Qt::white) : PrintKit::color(ReportInk::ink);
    if (!mascot_.isNull() && mascot_.width() > 0) {
        // The height is fixed at 17 and the width follows the image's proportions: 96 × 96 gives
        // 17, 96 × 120 gives 13.6.
        const double width = 17.0 * mascot_.width() / mascot_.height();
        painter.drawImage(QRectF(64, 1079, width, 17), mascot_);
    }
    const QFont regular = PrintKit::face(11.5);
    const QFont bold = PrintKit::face(11.5, QFont::DemiBold);
    const QString made = QStringLiteral("Made with ");
    PrintKit::drawLine(painter, QRectF(91, 1080, 200, 18), made, regular, secondary);
    PrintKit::drawLine(painter, QRectF(91 + PrintKit::lineWidth(made, regular), 1080, 200, 18), QStringLiteral("Kelmar"),
                       bold, primary);
    // Dark pages go without the page line. Elsewhere its box ends at 730, the right edge of the
    // column that starts at 64 and is 666 wide.
    if (!dark)
        PrintKit::drawLine(painter, QRectF(730 - pageLineWidth, 1080, pageLineWidth, 18),
                           pageLine(plan_.content(), index, pages_.size()), regular, secondary, Qt::AlignRight, Qt::ElideNone);
}

void ReportCanvas::close()
{
    // Refused before anything is finished, so an incomplete report never reaches the destination.
    if (drawn_ != pages_.size()) throw TalvixError::crawl("The report was not drawn to its end.");
    if (!painter_->end()) throw TalvixError::crawl("The report file could not be written.");
    // The writer must let go of the file before `appendPdfNavigation` works on it, and the painter
    // must go before the writer.
    painter_.reset();
    writer_.reset();
    std::vector<PdfOutlineEntry> outline;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // A group's entry comes ahead of the page's own, so a page that opens a group is listed
        // under it; both lead to the same page.
        if (const auto& group = pages_[i].outlineGroup) outline.push_back({group->title, group->level, i});
        if (pages_[i].outline) outline.push_back({pages_[i].outline->title, pages_[i].outline->level, i});
    }
    appendPdfNavigation(temporary_, navigation_, outline);
    try {
        PendingFile::replace(temporary_, destination_);
    } catch (const TalvixError& error) {
        throw TalvixError::crawl("Couldn’t save “" + destination_.filename().string() + "”. " + error.what());
    }
    // Set only after the replacement succeeded: on any earlier throw the destructor still removes
    // the temporary file.
    closed_ = true;
}

} // namespace talvix

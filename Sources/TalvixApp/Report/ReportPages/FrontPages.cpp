/*
 * Paints three fixed-size report pages, the cover, the summary and the fix-first list, at absolute
 * page coordinates. Each paint method reads its content from plan_, clips to the page between save
 * and restore, and works down it, mostly by adding the heights that the drawing helpers return.
 * ReportText supplies wording and sizing rules, while PrintKit and PageKit measure and draw.
 * Blocks that are centred or anchored at the bottom are measured first and drawn second, so both
 * steps must use the same text, font, width and gaps.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/ReportPages.h"
#include "TalvixApp/Studio/KelmarArtwork.h"
#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Screens/Report/ReportText.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {

namespace {

// Opacity runs from 0 to 1, and the default leaves the colour opaque. The cast is there because
// setAlphaF takes a float in Qt 6.
QColor rgb(int r, int g, int b, double opacity = 1)
{
    QColor color(r, g, b);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

// The argument is ignored: a page of this kind takes a whole page however much width it is
// offered.
double ReportPagePainter::height(double) const { return PageKit::pageHeight; }

// ---- Cover ----

void CoverPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    const auto& map = plan_.map();
    painter.save();
    // The outer ring rises to y = 340 - 510 = -170, above the page, so the map relies on this
    // clip. The restore at the end lifts it again.
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    painter.fillRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight), PrintKit::color(ReportInk::night));
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(780, 340);
    const double radius = 510;
    // Turns map coordinates, where the outer ring has radius 1, into page coordinates: (0, 0)
    // lands on the centre and (0, 1) at (780, 850).
    const auto at = [&](double u, double v) { return QPointF(780 + radius * u, 340 + radius * v); };

    // Fewer than two levels still give one ring, which also keeps the division below away from
    // zero. Three levels give radii of 170, 340 and 510.
    const int levels = map.levels < 2 ? 1 : map.levels;
    for (int k = 1; k <= levels; ++k) {
        const double r = k * radius / levels;
        // A ring is drawn as 180 pieces of 2 degrees, because the fade depends on the height on
        // the page and one stroke can carry only one opacity.
        for (int i = 0; i < 180; ++i) {
            const double a = i * std::numbers::pi / 90;
            const double fade = ReportText::coverFade(340 + r * std::sin(a));
            if (fade <= 0) continue;
            QPainterPath arc;
            arc.moveTo(centre + QPointF(r * std::cos(a), r * std::sin(a)));
            // The angle a is in radians and runs clockwise on the page, as y grows downwards,
            // while arcTo counts degrees anticlockwise, hence the minus signs. For i = 45 the
            // piece starts at -90, the bottom of the ring, and sweeps on to -92, where the next
            // one begins.
            arc.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -a * 180 / std::numbers::pi, -2);
            // At full fade the alpha is 25.5, cut to 25 of 255, so the rings stay a faint
            // background to the links and dots.
            painter.strokePath(arc, QPen(QColor(255, 255, 255, static_cast<int>(255 * 0.1 * fade)), 1));
        }
    }
    const auto n = map.dots.size();
    if (n > 0) {
        const auto scaled = ReportText::mapScale(n);
        const double width = scaled.line;
        const double scale = scaled.dot;
        // Links go down in a pass of their own before any dot, so that no link crosses a dot drawn
        // earlier.
        for (const auto& dot : map.dots) {
            const auto p = at(dot.x, dot.y);
            // The fade is taken at the dot's end and used for the whole link. The dot pass tests
            // the same point, so a dot and its link disappear together.
            const double fade = ReportText::coverFade(p.y());
            if (fade <= 0) continue;
            QPainterPath link;
            link.moveTo(at(dot.fromX, dot.fromY));
            // A factor of 0.5 would put the control point midway between the ends and give a
            // straight line. At 0.42 it is pulled towards the centre, so the link bows inwards:
            // ends at (1, 0) and (0, 1) give (0.42, 0.42). A link that starts at the centre stays
            // straight.
            link.quadTo(at(0.42 * (dot.x + dot.fromX), 0.42 * (dot.y + dot.fromY)), p);
            painter.strokePath(link, QPen(PrintKit::color(dot.color, 0.28 * fade), width));
        }
        painter.setPen(Qt::NoPen);
        for (const auto& dot : map.dots) {
            const auto p = at(dot.x, dot.y);
            const double fade = ReportText::coverFade(p.y());
            if (fade <= 0) continue;
            painter.setBrush(PrintKit::color(dot.color, fade));
            // This is a radius, so a dot of size 1.5 at scale 1 is 6 across.
            const double r = 2 * dot.size * scale;
            painter.drawEllipse(p, r, r);
        }
    }
    // The centre disc comes last so that it covers the ends of links that start in the middle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, 22, 22);

    // The mark.
    QImage logo;
    // An absent logo and one that cannot be decoded both leave the image null, and coverMark is
    // told about the decoded image, not about the bytes.
    if (c.branding.logoPNG)
        logo.loadFromData(reinterpret_cast<const uchar*>(c.branding.logoPNG->data()),
                          static_cast<int>(c.branding.logoPNG->size()), "PNG");
    switch (ReportText::coverMark(c, !logo.isNull())) {
    case ReportText::CoverMark::logo: {
        const QSizeF natural = logo.size();
        // The 1.0 keeps a small logo at its own size; a larger one shrinks to fit 190 by 54 with
        // its proportions kept. A 380 by 100 image gets 0.5, so it is drawn at 190 by 50 on a tile
        // of 226 by 76. The divisions need an image with a real size, so this case must be chosen
        // only for a decoded logo.
        const double fit = std::min({1.0, 190 / natural.width(), 54 / natural.height()});
        const QSizeF size = natural * fit;
        PrintKit::fillRounded(painter, QRectF(64, 56, size.width() + 36, size.height() + 26), 14, Qt::white);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The offsets 18 and 13 are half of the 36 and 26 added to the tile, which centres the
        // logo on it.
        painter.drawImage(QRectF(64 + 18, 56 + 13, size.width(), size.height()), logo);
        break;
    }
    case ReportText::CoverMark::name:
        // The dereference relies on coverMark choosing this case only when typedName has a value
        // for the same name.
        PrintKit::setName(PageKit::text(*ReportText::typedName(c.branding.name)), PrintKit::face(22, QFont::DemiBold), 666)
            .draw(painter, QPointF(64, 56), Qt::white);
        break;
    case ReportText::CoverMark::product: {
        // The wordmark keeps its place at x = 119 even when there is no mascot to draw.
        if (!PageKit::mascot().isNull()) painter.drawImage(QRectF(64, 56, 46, 46), PageKit::mascot());
        const QImage& word = KelmarArtwork::dark();
        if (!word.isNull() && word.height() > 0) {
            // The wordmark is scaled to a height of 34, so one of 300 by 100 becomes 102 wide. The
            // height test above guards this division, and the 34.0 keeps it from being done in
            // whole numbers. The offset of 6 centres 34 within the mascot's 46.
            const double w = word.width() * 34.0 / word.height();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(64 + 46 + 9, 56 + 6, w, 34), word);
        }
        break;
    }
    }

    // The title block, bottom at 1010.
    const auto type = ReportText::coverHostType(c.host);
    QFont hostFont = PrintKit::face(type.size, QFont::Bold);
    hostFont.setLetterSpacing(QFont::AbsoluteSpacing, type.spacing);
    // The host is set once and the same object gives both the height used to find the top of the
    // block and the drawing, so the two agree on line breaks.
    const PrintKit::SetName host = PrintKit::setName(PageKit::text(c.host), hostFont, 666);
    // The client's logo, when the project has one, on a white tile above the client's name.
    QImage clientLogo;
    if (c.project && c.project->logoPNG)
        clientLogo.loadFromData(reinterpret_cast<const uchar*>(c.project->logoPNG->data()),
                                static_cast<int>(c.project->logoPNG->size()), "PNG");
    // The facts are built after the client's logo is decoded, because they depend on whether there
    // is an image to show.
    const auto facts = ReportText::coverFacts(c, c.day(c.started), !clientLogo.isNull());
    QSizeF logoSize;
    if (!clientLogo.isNull()) {
        const QSizeF natural = clientLogo.size();
        logoSize = natural * std::min({1.0, 150 / natural.width(), 44 / natural.height()});
    }
    // The tile adds 12 at each side and 9 above and below. Without a logo, logoSize is still the
    // default QSizeF of -1 by -1, so the tile means something only for a fact marked clientLogo.
    const QSizeF tile = logoSize + QSizeF(24, 18);
    const QFont labelFont = PrintKit::face(13);
    const QFont valueFont = PrintKit::face(16.5, QFont::DemiBold);
    // Each fact keeps its line while the row can give it one; only a name wraps, between words,
    // and keeps room for its widest word while the row has it.
    std::vector<ReportText::FactNeed> needs;
    for (const auto& fact : facts) {
        const double label = std::max(PrintKit::lineWidth(PageKit::text(fact.label), labelFont),
                                      fact.clientLogo ? tile.width() : 0.0);
        const QString value = PageKit::text(fact.value);
        const double width = std::max(label, PrintKit::lineWidth(value, valueFont));
        // The least width a wrapping fact accepts is its widest word, or its label or tile if that
        // is wider. With a label of 60, a value of 200 and a widest word of 90, the need is 201
        // wide and at least 91, the extra 1 being slack for rounding. A fact that does not wrap
        // has the same figure for both.
        const double least = fact.wraps ? std::max(label, PrintKit::widestWord(value, valueFont)) : width;
        needs.push_back({width + 1, fact.wraps, least + 1});
    }
    // The widths come back in the order of the facts and are read by the same index below, so
    // needs must hold one entry for each fact.
    const auto row = ReportText::coverFactWidths(needs, 666, 46, 24);
    const auto& widths = row.widths;
    // A name takes the lines it needs in its column; a date or a count keeps its one line.
    std::vector<PrintKit::SetName> values;
    for (std::size_t k = 0; k < facts.size(); ++k)
        values.push_back(PrintKit::setName(PageKit::text(facts[k].value), valueFont, facts[k].wraps ? widths[k] : 1e4));
    const auto valueHeight = [&](std::size_t k) { return values[k].height(); };
    // The extra 8 is the 2 left above the tile and 6 below it when it is drawn.
    const auto logoHeight = [&](const ReportText::Fact& fact) { return fact.clientLogo ? tile.height() + 8 : 0.0; };
    double factsHeight = 0;
    // The tallest column decides the height of the row. The sum has to match the drawing loop:
    // label, 3, logo tile if there is one, then value.
    for (std::size_t k = 0; k < facts.size(); ++k)
        factsHeight = std::max(factsHeight, PrintKit::naturalHeight(PageKit::text(facts[k].label), labelFont, 1e4) + 3 +
                                                logoHeight(facts[k]) + valueHeight(k));
    const QFont titleFont = PrintKit::face(25);
    const double hostHeight = host.height();
    const double titleHeight = PrintKit::naturalHeight(QStringLiteral("Technical SEO audit"), titleFont, 666);
    // The block is stacked upwards from 1010, so its top is known only once all the parts are
    // measured. Heights of 80 for the host, 30 for the title and 40 for the facts give 1010 - 208
    // = 802. The gaps of 10, 10 and 38 are repeated in the drawing steps that follow.
    double y = 1010 - (hostHeight + 10 + titleHeight + 10 + 38 + factsHeight);
    y += host.draw(painter, QPointF(64, y), Qt::white) + 10;
    y += PrintKit::drawParagraph(painter, QRectF(64, y, 666, 1e4), QStringLiteral("Technical SEO audit"), titleFont,
                                 rgb(201, 198, 255)) + 10 + 38;
    double x = 64;
    for (std::size_t k = 0; k < facts.size(); ++k) {
        // A label is drawn on one line even where its column is a hair narrower than the text
        // measured.
        double used = PrintKit::drawParagraph(painter, QRectF(x, y, 1e4, 1e4), PageKit::text(facts[k].label), labelFont,
                                              rgb(169, 165, 222)) +
                      3;
        if (facts[k].clientLogo) {
            // A column narrower than the tile shrinks the logo a second time: a logo 150 wide in a
            // column of 124 has 100 left after the padding and is scaled by two thirds. The inner
            // max keeps the divisor at 1 or more.
            const QSizeF fitted = logoSize * std::min(1.0, (widths[k] - 24) / std::max(1.0, logoSize.width()));
            PrintKit::fillRounded(painter, QRectF(x, y + used + 2, fitted.width() + 24, fitted.height() + 18), 10, Qt::white);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(x + 12, y + used + 2 + 9, fitted.width(), fitted.height()), clientLogo);
            // The full tile height is added even if the logo was shrunk to its column, in step
            // with the height reserved in factsHeight.
            used += logoHeight(facts[k]);
        }
        values[k].draw(painter, QPointF(x, y + used), Qt::white);
        x += widths[k] + row.gap;
    }
    painter.restore();
}

// ---- Summary ----

void SummaryPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    const auto& r = c.report;
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    double y = PageKit::paintPart(painter, QStringLiteral("Summary"), PageKit::text(ReportText::summaryHeadline(c)),
                                  ReportInk::indigo);
    painter.setRenderHint(QPainter::Antialiasing);

    // The health ring.
    const auto health = r.health();
    // The ring is 180 across with 9 around it, in a square of 198. The pen is centred on its path,
    // so the path is inset by 8.5, half the stroke of 17, to keep the outer edge at 180.
    const QRectF ring(64 + 9 + 8.5, y + 9 + 8.5, 180 - 17, 180 - 17);
    painter.setPen(QPen(QColor(236, 235, 245), 17, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    // With no score, or a score of 0, only the grey track shows; a round cap would otherwise leave
    // a coloured dot at the top.
    if (health && *health >= 1) {
        painter.setPen(QPen(PrintKit::color(ReportText::healthColor(health)), 17, Qt::SolidLine,
                            *health >= 100 ? Qt::FlatCap : Qt::RoundCap));
        // A full score is drawn as a closed ellipse, with no ends to cap. Otherwise drawArc counts
        // in sixteenths of a degree, starting at the top with 90 * 16, and a negative span runs
        // clockwise: a score of 75 gives -4320, which is 270 degrees.
        if (*health >= 100)
            painter.drawEllipse(ring);
        else
            painter.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(360.0 * 16 * static_cast<double>(*health) / 100)));
    }
    QFont scoreFont = PrintKit::face(72, QFont::Bold);
    scoreFont.setLetterSpacing(QFont::AbsoluteSpacing, -3.5);
    const QString score = health ? QString::number(*health) : QStringLiteral("–");
    // QFontMetricsF takes a non-const device, hence the cast. Measuring must use PrintKit's
    // device, not the default one, for the heights to fit what PrintKit lays out.
    const QFontMetricsF scoreMetrics(scoreFont, const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
    const QFontMetricsF outOf(PrintKit::face(14), const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
    // The caption is pulled up by 4 under the figure, and the pair is centred on y + 99, the
    // middle of the square of 198. The same 4 is taken off again where the caption is drawn.
    const double stack = scoreMetrics.height() - 4 + outOf.height();
    const double top = y + 99 - stack / 2;
    PrintKit::drawLine(painter, QRectF(64, top, 198, scoreMetrics.height()), score, scoreFont,
                       PrintKit::color(ReportInk::ink), Qt::AlignHCenter);
    PrintKit::drawLine(painter, QRectF(64, top + scoreMetrics.height() - 4, 198, outOf.height()),
                       QStringLiteral("out of 100"), PrintKit::face(14), PrintKit::color(ReportInk::ink3), Qt::AlignHCenter);

    // Grade, score rows and the note beside the ring.
    const double x = 64 + 198 + 50;
    const double width = 64 + 666 - x;
    QFont gradeFont = PrintKit::face(24, QFont::DemiBold);
    gradeFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    // The scores here are only printed. The ring takes its value from r.health(), so a change to a
    // number in this table does not change the result.
    const struct {
        InkColor color;
        const char* label;
        std::int64_t count;
        int score;
    } rows[] = {{ReportInk::ok, "No issues", r.cleanPages, 100},
                {ReportInk::warning, "Warnings only", r.warningPages, 60},
                {ReportInk::critical, "Any critical issue", r.criticalPages, 0}};
    const QString note = QStringLiteral("The average of one score per page. Notices don’t count. It’s Kelmar’s measure "
                                        "of what it found, not a search-engine ranking.");
    const QFontMetricsF rowMetrics(PrintKit::face(14.5), const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
    // This total repeats the drawing below: each of the 3 rows takes its text height plus 6 above
    // and 6 below, and the note follows after 8. A row added to the table needs the 3 changed too.
    const double side = PrintKit::naturalHeight(PageKit::text(ReportText::healthLine(r)), gradeFont, width) + 12 +
                        3 * (rowMetrics.height() + 12) + 8 + PageKit::noteHeight(note, width);
    // Text shorter than the ring is centred beside it, so a height of 150 starts 24 lower. Taller
    // text starts level with the ring and pushes the panel below down instead.
    double at = y + std::max(0.0, (198 - side) / 2);
    at += PrintKit::drawParagraph(painter, QRectF(x, at, width, 1e4), PageKit::text(ReportText::healthLine(r)), gradeFont,
                                  PrintKit::color(ReportInk::ink)) + 12;
    for (const auto& row : rows) {
        at += 6;
        painter.setPen(Qt::NoPen);
        painter.setBrush(PrintKit::color(row.color));
        painter.drawEllipse(QRectF(x, at + (rowMetrics.height() - 11) / 2, 11, 11));
        PrintKit::drawLine(painter, QRectF(x + 22, at, width - 22, rowMetrics.height()), QString::fromUtf8(row.label),
                           PrintKit::face(14.5), PrintKit::color(ReportInk::ink));
        PrintKit::drawLine(painter, QRectF(x + width - 72, at + 1, 72, rowMetrics.height()),
                           QStringLiteral("score %1").arg(row.score), PrintKit::face(13), PrintKit::color(ReportInk::ink3),
                           Qt::AlignRight);
        // The count shares its line with the label and ends 11 short of the score column, which is
        // 72 wide, so counts line up on the right whatever their length.
        PrintKit::drawLine(painter, QRectF(x, at, width - 72 - 11, rowMetrics.height()), PageKit::text(c.count(row.count)),
                           PrintKit::face(14.5, QFont::DemiBold), PrintKit::color(ReportInk::ink), Qt::AlignRight);
        at += rowMetrics.height() + 6;
    }
    PageKit::paintNote(painter, x, at + 8, width, note);
    y += std::max(198.0, side) + 32;

    // Key figures on a lilac panel.
    FigurePanel(ReportText::summaryFigures(c), ReportInk::indigo, PrintKit::color(ReportInk::lilac), 28, 26)
        .paint(painter, QPointF(64, y), 666);

    // Contents at fixed places.
    const auto& contents = plan_.contents();
    // The contents are placed from the number of entries, not from the running y, so the height of
    // the blocks above does not move them.
    PageKit::paintHeading(painter, 64, ReportText::contentsTop(contents.size()) - 36, 666, QStringLiteral("In this report"));
    const QFontMetricsF entry(PrintKit::face(14.5), const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
    for (std::size_t j = 0; j < contents.size(); ++j) {
        const auto frame = ReportPlan::contentsFrame(j, contents.size());
        const double middle = frame.y + frame.height / 2;
        PrintKit::fillRounded(painter, QRectF(frame.x, middle - 5.5, 20, 11), 4, PrintKit::color(contents[j].color));
        const QString page = PageKit::text(c.count(contents[j].page));
        const QFont pageFont = PrintKit::face(14.5, QFont::DemiBold);
        const double pageWidth = PrintKit::lineWidth(page, pageFont);
        // The title gets what is left after the colour chip with its gap, 31, and the page number
        // with 17 of space: a frame of 320 and a number 20 wide leave 252.
        PrintKit::drawLine(painter, QRectF(frame.x + 31, middle - entry.height() / 2, frame.width - 31 - 6 - pageWidth - 11, entry.height()),
                           PageKit::text(contents[j].title), PrintKit::face(14.5), PrintKit::color(ReportInk::ink));
        PrintKit::drawLine(painter, QRectF(frame.maxX() - pageWidth - 1, middle - entry.height() / 2, pageWidth + 1, entry.height()),
                           page, pageFont, PrintKit::color(ReportInk::ink), Qt::AlignRight);
    }
    painter.restore();
}

// ---- Fix first ----

void FixFirstPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    const auto problems = plan_.fixFirst();
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    const double y = PageKit::paintPart(painter, QStringLiteral("Fix these first"),
                                        PageKit::text(ReportText::fixFirstIntro(!problems.empty())), ReportInk::indigo);
    // An empty list gets one sentence in place of the rows; the loop below then has nothing to
    // draw.
    if (problems.empty())
        PrintKit::drawParagraph(painter, QRectF(64, y, 666, 1e4), QString::fromUtf8(ReportText::fixFirstNothing),
                                PrintKit::face(15), PrintKit::color(ReportInk::ink2));
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const auto& group = problems[i];
        // Rows sit at a fixed pitch of 80 from 232 and do not follow y, so the third starts at
        // 392. The intro above has to end before 232.
        const QRectF row(64, 232 + 80 * static_cast<double>(i), 666, 80);
        const auto colour = ReportText::severityColor(group.severity);
        QFont countFont = PrintKit::face(38, QFont::Bold);
        countFont.setLetterSpacing(QFont::AbsoluteSpacing, -1.6);
        const QString count = PageKit::text(FindingCountText::figure(group, c.numbers));
        // A long figure is set smaller to suit its column of 88. The metrics are then taken from
        // the fitted font, as the original size would put it off centre.
        const QFont fitted = PrintKit::shrunkToFit(countFont, count, 88, 0.45);
        const QFontMetricsF countMetrics(fitted, const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
        PrintKit::drawLine(painter, QRectF(row.x(), row.center().y() - countMetrics.height() / 2, 88, countMetrics.height()),
                           count, fitted, PrintKit::color(colour), Qt::AlignRight);

        const QString tag = PageKit::text(ReportText::capitalised(group.severity));
        const QFont tagFont = PrintKit::face(12, QFont::DemiBold);
        const QFontMetricsF tagMetrics(tagFont, const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
        const QString effort = PageKit::text(ReportText::fixFirstEffort(c, group.type, plan_.numbers()));
        const QFont effortFont = PrintKit::face(12.5);
        const QFontMetricsF effortMetrics(effortFont, const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
        // The tag has 10 of padding at each side. The wider of tag and effort sets the column, and
        // the title and fix end 22 before it.
        const double tagWidth = tagMetrics.horizontalAdvance(tag) + 20;
        const double rightWidth = std::max(tagWidth, effortMetrics.horizontalAdvance(effort));
        // The first 6 is the tag's padding and the second the gap to the effort line, so a tag of
        // 14 and an effort of 15 make 41. The effort line starts 12 below the tag's text height
        // for the same reason.
        const double rightHeight = tagMetrics.height() + 6 + 6 + (effort.isEmpty() ? 0 : effortMetrics.height());
        const double rightTop = row.center().y() - rightHeight / 2;
        const double rightX = row.right() - rightWidth;
        PrintKit::fillRounded(painter, QRectF(row.right() - tagWidth, rightTop, tagWidth, tagMetrics.height() + 6), 7,
                    PrintKit::color(colour));
        PrintKit::drawLine(painter, QRectF(row.right() - tagWidth + 10, rightTop + 3, tagWidth - 20, tagMetrics.height()), tag,
                           tagFont, Qt::white);
        if (!effort.isEmpty())
            PrintKit::drawLine(painter, QRectF(rightX, rightTop + tagMetrics.height() + 12, rightWidth, effortMetrics.height()),
                               effort, effortFont, PrintKit::color(ReportInk::ink3), Qt::AlignRight);

        const double textX = row.x() + 88 + 22;
        // With a right column of 90, the text runs from 174 to 618 and is 444 wide. The floor of
        // 40 keeps the width positive for wrapping when the right column is very wide.
        const double textWidth = std::max(40.0, rightX - 22 - textX);
        const QFont titleFont = PrintKit::face(15.5, QFont::DemiBold);
        const QFont fixFont = PrintKit::face(13.5);
        const QFontMetricsF titleMetrics(titleFont, const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
        const QFontMetricsF fixMetrics(fixFont, const_cast<QPaintDevice*>(&PrintKit::measureDevice()));
        const QString fix = PageKit::text(ReportText::fixFirstFix(c, group.type));
        // The fix is counted as two lines at most, which matches the box of two line heights it is
        // drawn in. A fix of one line still centres properly with its title.
        const int fixLines = std::min(2, PrintKit::lineCount(fix, fixFont, textWidth, PrintKit::Wrap::words));
        const double stack = titleMetrics.height() + 3 + fixLines * fixMetrics.height();
        const double top = row.center().y() - stack / 2;
        PrintKit::drawLine(painter, QRectF(textX, top, textWidth, titleMetrics.height()), PageKit::text(group.type), titleFont,
                           PrintKit::color(ReportInk::ink));
        PrintKit::drawLines(painter, QRectF(textX, top + titleMetrics.height() + 3, textWidth, 2 * fixMetrics.height()), fix,
                            fixFont, PrintKit::color(ReportInk::ink2), PrintKit::Wrap::words, Qt::AlignLeft,
                            fixMetrics.height());
    }
    // The footnote speaks of the problems not listed above: 12 in all with 8 listed leaves 4. With
    // none left over, nothing is drawn.
    const auto remaining = static_cast<std::int64_t>(c.problems().size() - problems.size());
    if (remaining >= 1)
        PrintKit::drawLine(painter, QRectF(64, 1038, 666, 20), PageKit::text(ReportText::fixFirstFootnote(c, remaining)),
                           PrintKit::face(13), PrintKit::color(ReportInk::ink3));
    painter.restore();
}

} // namespace talvix

/*
 * Paints the two pages that show how the start page looks elsewhere: screenshots with search
 * results, then link-preview cards for four apps. Both paint methods save the painter, clip to the
 * sheet, let PageKit::paintPart lay the band, and move a running y down by the height of each
 * piece drawn. The shots come in by reference, and a missing one either drops its drawing or
 * reaches the preview classes as an empty optional. Both build a default PreviewInfo when the plan
 * has no home page.
 */
#include <algorithm>
#include <array>
#include <utility>

#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/PageFigures.h"
#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixApp/Screens/Previews/GoogleResult.h"
#include "TalvixApp/Screens/Previews/SocialCard.h"
#include "TalvixCore/Screens/Previews/PreviewInfo.h"
#include "TalvixCore/Screens/Report/SitePagesText.h"

namespace talvix {

namespace {

// A shot without a size has no proportions to draw it at, so it counts as not taken.
bool captured(const QImage& image) { return image.width() > 0 && image.height() > 0; }

std::optional<QImage> present(const QImage& image)
{
    // The preview classes take an optional picture, so a null image becomes nullopt here instead
    // of travelling on as a picture with no pixels.
    if (image.isNull()) return std::nullopt;
    return image;
}

// The phone: the screenshot 132 wide in rounded corners, on a dark body 6 points larger all round.
void paintPhone(QPainter& painter, const QImage& shot, QPointF topLeft)
{
    // The height follows from the shot's own proportions, so both of its sides must be above zero;
    // the caller checks this with captured().
    const double screen = ReportText::phoneScreenHeight(shot.width(), shot.height());
    const QRectF body(topLeft, QSizeF(ReportText::phoneScreenWidth + 12, screen + 12));
    PrintKit::fillRounded(painter, body, 20, PrintKit::color(ReportInk::ink));
    const QRectF glass(topLeft + QPointF(6, 6), QSizeF(ReportText::phoneScreenWidth, screen));
    QPainterPath corners;
    corners.addRoundedRect(glass, 15, 15);
    painter.save();
    // Intersecting keeps the stage's clip in force, so a tall phone is still cut at the stage's
    // edge; replacing the clip would let the screenshot run down over the headings below.
    painter.setClipPath(corners, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(glass, shot);
    painter.restore();
}

} // namespace

void FirstImpressionsPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    const bool desktop = captured(shots_.desktop);
    const bool phone = captured(shots_.phone);
    const bool hasShots = desktop || phone;
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    painter.setRenderHint(QPainter::Antialiasing);
    double y = PageKit::paintPart(painter, QStringLiteral("First impressions"),
                                  PageKit::text(ReportText::firstImpressionsLead(hasShots)), ReportInk::teal);
    const double x = PageKit::margin;
    const double width = PageKit::column;
    // Without either shot the stage is left out and the search results move up to the top of the
    // column; the lead and the note get the same flag, so their wording can match.
    if (hasShots) {
        const QRectF stage(x, y, width, 390);
        QPainterPath corners;
        corners.addRoundedRect(stage, 20, 20);
        painter.save();
        painter.setClipPath(corners, Qt::IntersectClip);
        painter.fillPath(corners, QColor(221, 240, 238));
        // The frame is 505 wide, so it ends at 34 + 505 = 539 of the stage's 666. The phone is
        // painted afterwards and therefore lies on top wherever the two overlap.
        if (desktop) BrowserFrame(shots_.desktop, PageKit::text(c.host), 505).paint(painter, stage.topLeft() + QPointF(34, 34));
        if (phone) paintPhone(painter, shots_.phone, stage.topLeft() + QPointF(ReportText::phoneLeft(desktop), 60));
        painter.restore();
        // The stage takes its fixed 390 plus a gap of 28, however tall the shots are, since the
        // clip cuts off what hangs below.
        y += 390 + 28;
    }
    const PreviewInfo info = c.home ? PreviewInfo(*c.home) : PreviewInfo();
    const auto favicon = present(shots_.favicon);
    y += PageKit::paintHeading(painter, x, y, width, QStringLiteral("In Google, on a computer")) + 12;
    const GoogleResult computer(info, false, favicon);
    computer.paint(painter, QPointF(x, y), width, Appearance::light);
    y += computer.height(width);
    y += 26;
    y += PageKit::paintHeading(painter, x, y, width, QStringLiteral("And on a phone")) + 12;
    const GoogleResult mobile(info, true, favicon);
    mobile.paint(painter, QPointF(x, y), 400, Appearance::light);
    // The height must be asked for at the width used for painting, here 400 rather than the full
    // column, or the note below would not sit right under the result.
    y += mobile.height(400);
    PageKit::paintNote(painter, x, y + 16, width, PageKit::text(ReportText::firstImpressionsNote(hasShots)));
    painter.restore();
}

void SharingPage::paint(QPainter& painter) const
{
    const auto& c = plan_.content();
    painter.save();
    painter.setClipRect(QRectF(0, 0, PageKit::pageWidth, PageKit::pageHeight));
    painter.setRenderHint(QPainter::Antialiasing);
    const double top = PageKit::paintPart(painter, QStringLiteral("When someone shares it"),
                                          PageKit::text(ReportText::sharingLead(c)), ReportInk::teal);
    const PreviewInfo info = c.home ? PreviewInfo(*c.home) : PreviewInfo();
    using App = SocialCard::App;
    // Outer index is the column, inner index the place in it: WhatsApp above X on the left,
    // LinkedIn above Slack on the right.
    static const std::array<std::array<std::pair<App, const char*>, 2>, 2> columns{{
        {{{App::whatsapp, "WhatsApp"}, {App::x, "X"}}},
        {{{App::linkedin, "LinkedIn"}, {App::slack, "Slack"}}},
    }};
    double bottom = top;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        // Two columns of 320 with a gap of 26 fill the 666 column exactly: they start at 64 and
        // 410, and the second ends at 730.
        const double left = PageKit::margin + static_cast<double>(k) * (320 + 26);
        double y = top;
        for (std::size_t j = 0; j < columns[k].size(); ++j) {
            const auto& [app, name] = columns[k][j];
            if (j > 0) y += 30;
            y += PageKit::paintHeading(painter, left, y, 320, QString::fromUtf8(name)) + 10;
            const SocialCard card(app, info, present(shots_.shareImage), true, present(shots_.favicon));
            card.paint(painter, QPointF(left, y), Appearance::light);
            y += card.height();
        }
        // Cards differ in height by app, so the practice box goes below the longer of the two
        // columns.
        bottom = std::max(bottom, y);
    }
    if (const auto practice = ReportText::sharingPractice())
        PageKit::paintPractice(painter, PageKit::margin, bottom + 34, PageKit::column, PageKit::text(*practice));
    painter.restore();
}

} // namespace talvix

/*
 * Measures and paints a search result card from a page's preview details, in a desktop or a phone
 * layout. height() adds up the same margins, fonts and text blocks that paint() then draws from
 * top to bottom, so a change to one must be made in the other or the text will not fit its card.
 * The object keeps its own details and icon and changes nothing while painting, so it can be
 * copied into drawing callbacks.
 */
#include "TalvixApp/Screens/Previews/GoogleResult.h"

#include <QFontDatabase>
#include <QPainter>

#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"

namespace talvix {

namespace {

namespace paint = insightpaint;

// The search font is Arial's metrics, which Liberation Sans shares; sizes in points as the
// design system counts them.
QFont arial(double size)
{
    QFont font = paint::text(size);
    font.setFamily(QStringLiteral("Liberation Sans"));
    return font;
}

struct Colours {
    QColor card, badge, letter, name, crumb, title;
};
// Returns the colours in the order the fields of Colours are declared; the initialisers are
// positional, so moving a field means moving its value in both branches.
Colours colours(Appearance appearance)
{
    if (appearance == Appearance::dark)
        return {paint::rgb(0.12, 0.12, 0.13), paint::rgb(0.2, 0.2, 0.2), paint::rgb(0.75, 0.75, 0.75),
                paint::rgb(0.9, 0.9, 0.9), paint::rgb(0.75, 0.75, 0.75), paint::rgb(0.6, 0.76, 1.0)};
    return {Qt::white, paint::rgb(0.95, 0.95, 0.97), paint::rgb(0.3, 0.32, 0.34), paint::rgb(0.13, 0.13, 0.13),
            paint::rgb(0.3, 0.32, 0.34), paint::rgb(0.1, 0.05, 0.67)};
}

} // namespace

GoogleResult::GoogleResult(PreviewInfo info, bool mobile, std::optional<QImage> favicon)
    : info_(std::move(info)), mobile_(mobile), favicon_(std::move(favicon))
{
}

// An empty title falls back to the address. The phone text is left uncut because height() and
// paint() wrap it, while desktop draws a single line.
QString GoogleResult::titleText() const
{
    const auto& text = info_.title.empty() ? info_.url : info_.title;
    return mobile_ ? qtText(text) : qtText(previews::fitLine(text, 20, 600));
}

QString GoogleResult::descriptionText() const
{
    return info_.description.empty() ? QString::fromUtf8(noDescription) : qtText(info_.description);
}

// The card shrinks with the space but stops growing: with 800 available it is 640 wide on desktop
// and 360 on the phone.
double GoogleResult::width(double available) const { return std::min(available, mobile_ ? 360.0 : 640.0); }

// Passing a null painter to wrapped() measures the text without drawing. On desktop the fixed
// parts come to 36 for margins, 28 for the badge row and 8 for gaps, so the height is 72 plus
// title and description; on the phone they come to 76.
double GoogleResult::height(double available) const
{
    const double margin = mobile_ ? 16 : 18, gap = mobile_ ? 8 : 4;
    const double inner = width(available) - 2 * margin;
    const double title = mobile_ ? paint::wrapped(nullptr, {}, inner, titleText(), arial(18), {}, 2)
                                 : paint::lineHeight(arial(20));
    const double description =
        paint::wrapped(nullptr, {}, inner, descriptionText(), arial(14), {}, mobile_ ? 3 : 2, mobile_ ? 0 : 3);
    return 2 * margin + 28 + gap + title + gap + description;
}

// The card's top left corner is given, and its size follows from the available width. The
// painter's state is saved and restored, so the caller's pen, brush and hints survive.
void GoogleResult::paint(QPainter& painter, const QPointF& topLeft, double available, Appearance appearance) const
{
    const auto c = colours(appearance);
    const double margin = mobile_ ? 16 : 18, gap = mobile_ ? 8 : 4;
    const QRectF card(topLeft, QSizeF(width(available), height(available)));
    const double radius = mobile_ ? 14 : 10;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.card);
    painter.drawPath(Studio::continuousRect(card, radius));
    // A pen straddles its path, so the outline is drawn on an inset shape with a matching radius
    // to stay within the card.
    painter.setPen(QPen(Studio::line.resolve(appearance), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(card, 1), Studio::radiusForStroke(radius, 1)));

    const double left = card.left() + margin, inner = card.width() - 2 * margin;
    double y = card.top() + margin;
    const QRectF badge(left, y, 28, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.badge);
    painter.drawEllipse(badge);
    // The icon is drawn 18 square, centred in the 28 badge with 5 to spare on each side. Without
    // an icon the first letter stands in, and with no site name either the badge stays blank.
    if (favicon_)
        painter.drawImage(QRectF(badge.center() - QPointF(9, 9), QSizeF(18, 18)), *favicon_);
    else if (!info_.siteName.empty())
        paint::line(painter, badge, qtText(info_.siteName).left(1).toUpper(), paint::text(12, QFont::DemiBold),
                    c.letter, Qt::AlignCenter);
    // 38 is the badge's 28 plus a gap of 10; the text width loses the same 38.
    const double textLeft = left + 38;
    const double nameHeight = paint::lineHeight(arial(14)), crumbHeight = paint::lineHeight(arial(12));
    // Centres the two lines on the badge as one block. Lines of 16 and 14 give (28 - 30) / 2 = -1,
    // so they may start slightly above it.
    const double linesTop = y + (28 - nameHeight - crumbHeight) / 2;
    paint::line(painter, QRectF(textLeft, linesTop, inner - 38, nameHeight), qtText(info_.siteName), arial(14), c.name);
    paint::line(painter, QRectF(textLeft, linesTop + nameHeight, inner - 38, crumbHeight), qtText(info_.breadcrumb()),
                arial(12), c.crumb);
    y += 28 + gap;
    if (mobile_) {
        // wrapped() returns the height it used, so the description moves up when the phone title
        // needs fewer lines.
        y += paint::wrapped(&painter, QPointF(left, y), inner, titleText(), arial(18), c.title, 2);
    } else {
        paint::line(painter, QRectF(left, y, inner, paint::lineHeight(arial(20))), titleText(), arial(20), c.title);
        y += paint::lineHeight(arial(20));
    }
    y += gap;
    QColor descriptionColour = c.crumb;
    if (info_.description.empty()) descriptionColour.setAlphaF(0.6);
    paint::wrapped(&painter, QPointF(left, y), inner, descriptionText(), arial(14), descriptionColour, mobile_ ? 3 : 2,
                   mobile_ ? 0 : 3);
    painter.restore();
}

} // namespace talvix

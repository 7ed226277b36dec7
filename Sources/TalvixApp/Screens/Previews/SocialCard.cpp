/*
 * Lays out and paints a link preview card in the style of one of six apps. The layouts live in
 * run, which height() calls with no painter and paint() with one, so both walk the same code. The
 * helpers accept a null painter, and those that measure still return their height then. Positions
 * are worked out downward from the top left corner. A card without a picture draws a placeholder
 * wherever its layout keeps an image area.
 */
#include "TalvixApp/Screens/Previews/SocialCard.h"

#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Screens/Insights/InsightPaint.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"

namespace talvix {

namespace {

namespace paint = insightpaint;

bool dark(Appearance appearance) { return appearance == Appearance::dark; }
QColor pick(Appearance appearance, QColor light, QColor darkColour) { return dark(appearance) ? darkColour : light; }
QColor grey(double white, double alpha = 1) { return QColor::fromRgbF(white, white, white, alpha); }
// Multiplies the ink's own alpha instead of replacing it: an ink with alpha 0.5 and a factor of
// 0.3 ends at 0.15.
QColor secondary(Appearance appearance, double alpha = 1)
{
    QColor colour = Studio::ink3.resolve(appearance);
    colour.setAlphaF(colour.alphaF() * alpha);
    return colour;
}

// One text block: measured always, painted when there is a painter.
double text(QPainter* painter, QPointF at, double width, const QString& value, const QFont& font, const QColor& colour,
            int lines)
{
    // A single line takes its full line height whatever the value is, so an empty string still
    // keeps its row. Callers that only measure pass an empty colour.
    if (lines == 1) {
        if (painter) paint::line(*painter, QRectF(at, QSizeF(width, paint::lineHeight(font))), value, font, colour);
        return paint::lineHeight(font);
    }
    return paint::wrapped(painter, at, width, value, font, colour, lines);
}

void fillRounded(QPainter* painter, const QRectF& rect, double radius, const QColor& colour)
{
    if (!painter) return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPath(Studio::continuousRect(rect, radius));
}

// Qt centres a pen on its path, so a path along the edge would put half the line outside the rect;
// hence the inset.
void strokeRounded(QPainter* painter, const QRectF& rect, double radius, const QColor& colour)
{
    if (!painter) return;
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(Studio::continuousRect(Studio::insetForStroke(rect, 1), Studio::radiusForStroke(radius, 1)));
}

} // namespace

// These names are also what fromName compares with, so a changed spelling changes which text is
// recognised there. The match is exact: "Slack" finds the app, "slack" does not.
QString SocialCard::name(App app)
{
    switch (app) {
    case App::whatsapp: return QStringLiteral("WhatsApp");
    case App::telegram: return QStringLiteral("Telegram");
    case App::x: return QStringLiteral("X");
    case App::linkedin: return QStringLiteral("LinkedIn");
    case App::slack: return QStringLiteral("Slack");
    case App::imessage: return QStringLiteral("iMessage");
    }
    return {};
}

std::optional<SocialCard::App> SocialCard::fromName(const QString& text)
{
    for (const auto app : allApps)
        if (name(app) == text) return app;
    return std::nullopt;
}

SocialCard::SocialCard(App app, PreviewInfo info, std::optional<QImage> image, bool printing,
                       std::optional<QImage> favicon)
    : app_(app), info_(std::move(info)), image_(std::move(image)), printing_(printing), favicon_(std::move(favicon))
{
}

// Only the exact text "summary" asks for the small card, so an empty or unfamiliar type counts as
// large. Without an image address the small card is used, with a placeholder square.
bool SocialCard::largeX() const { return info_.cardType != "summary" && info_.imageURL.has_value(); }

QString SocialCard::host() const
{
    const auto value = qtText(info_.host());
    return app_ == App::whatsapp ? value.toLower() : value;
}

double SocialCard::width() const
{
    switch (app_) {
    case App::whatsapp:
    case App::telegram: return 300;
    case App::imessage: return 280;
    default: return 320;
    }
}

// Either appearance would do here, because it picks colours and no size depends on it.
double SocialCard::height() const { return run(nullptr, {}, Appearance::light); }

void SocialCard::paint(QPainter& painter, const QPointF& topLeft, Appearance appearance) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    run(&painter, topLeft, appearance);
    painter.restore();
}

// Draws the picture or its placeholder in the box and returns the box's height, which is known
// without painting. A corner of 0 gives a plain rectangle, for layouts that round the whole card
// with their own clip.
double SocialCard::art(QPainter* painter, const QRectF& box, double corner, Appearance appearance) const
{
    if (!painter) return box.height();
    painter->save();
    QPainterPath shape = corner > 0 ? Studio::continuousRect(box, corner) : QPainterPath();
    if (corner <= 0) shape.addRect(box);
    // IntersectClip keeps the card's rounded clip in force; replacing it would let a square
    // picture paint over the card's corners.
    painter->setClipPath(shape, Qt::IntersectClip);
    // An image that is present but null has zero width and would divide by zero in the scale, so
    // it gets the placeholder too.
    if (image_ && !image_->isNull()) {
        // Scaled to fill the box and centred: the overflow is cut off, never letter-boxed.
        const double scale = std::max(box.width() / image_->width(), box.height() / image_->height());
        // A 1000 by 1000 picture in a 320 by 167.5 box has ratios 0.32 and 0.1675; the larger
        // wins, so it is drawn at 320 by 320 and loses about 76 at the top and at the bottom.
        const QSizeF size(image_->width() * scale, image_->height() * scale);
        painter->drawImage(QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size), *image_);
    } else {
        painter->fillRect(box, grey(dark(appearance) ? 0.2 : 0.9));
        const auto message = qtText(previews::imagePlaceholder(info_.imageURL.has_value(), printing_));
        const auto font = paint::text(10.5);
        // Icon 20, gap 4 and one text line are centred as one block, which is why the text starts
        // 24 below the icon's top.
        const double block = 20 + 4 + paint::lineHeight(font);
        const double top = box.center().y() - block / 2;
        Icon::paint(*painter, Icon::Name::image, QRectF(box.center().x() - 10, top, 20, 20), secondary(appearance));
        paint::line(*painter, QRectF(box.left(), top + 24, box.width(), paint::lineHeight(font)), message, font,
                    secondary(appearance), Qt::AlignCenter);
    }
    painter->restore();
    return box.height();
}

// Returns the height of the card, with or without a painter. Steps that move y or add to a height
// must stay outside the painter checks, or height() and paint() would disagree. WhatsApp, Telegram
// and Slack leave the image area out when the page names no image; the small X card, LinkedIn and
// iMessage keep it and show the placeholder.
double SocialCard::run(QPainter* p, const QPointF& at, Appearance a) const
{
    const double w = width();
    const QString title = qtText(info_.ogTitle);
    const QString description = qtText(info_.ogDescription);
    const bool hasImage = info_.imageURL.has_value();
    const double x = at.x();
    double y = at.y();
    switch (app_) {
    case App::whatsapp: {
        const QColor foreground = pick(a, grey(0.07), Qt::white);
        const double bubbleTop = y;
        // Measured first so the bubble is painted behind its content.
        const double inner = w - 8;
        double content = 0;
        {
            // The bubble is 300 wide, so inner is 292 and an image takes 292 / 1.91, about 153.
            // The 18 is 9 above and 9 below the text.
            double h = hasImage ? inner / 1.91 : 0;
            h += 18 + text(nullptr, {}, inner - 18, title, paint::text(13.5, QFont::DemiBold), {}, 2);
            if (!description.isEmpty()) h += 3 + text(nullptr, {}, inner - 18, description, paint::text(12.5), {}, 2);
            h += 3 + paint::lineHeight(paint::text(12));
            content = h + 6 + text(nullptr, {}, inner - 90, qtText(info_.url), paint::text(13.5), {}, 2);
        }
        const QRectF bubble(x, bubbleTop, w, content + 8);
        fillRounded(p, bubble, 10, pick(a, paint::rgb(0.85, 0.99, 0.83), paint::rgb(0.0, 0.36, 0.29)));
        y += 4;
        // The same sum as h above, as the box needs its height before its content is drawn. Both
        // sums have to follow the steps below, from the image to the 9 after the host line.
        double boxHeight = hasImage ? inner / 1.91 : 0;
        boxHeight += 18 + text(nullptr, {}, inner - 18, title, paint::text(13.5, QFont::DemiBold), {}, 2);
        if (!description.isEmpty()) boxHeight += 3 + text(nullptr, {}, inner - 18, description, paint::text(12.5), {}, 2);
        boxHeight += 3 + paint::lineHeight(paint::text(12));
        const QRectF box(x + 4, y, inner, boxHeight);
        if (p) {
            p->save();
            p->setClipPath(Studio::continuousRect(box, 7));
            p->fillRect(box, pick(a, paint::rgb(0.80, 0.95, 0.78), paint::rgb(0.02, 0.29, 0.24)));
        }
        if (hasImage) y += art(p, QRectF(x + 4, y, inner, inner / 1.91), 0, a);
        y += 9;
        y += text(p, QPointF(x + 13, y), inner - 18, title, paint::text(13.5, QFont::DemiBold), foreground, 2);
        if (!description.isEmpty())
            y += 3 + text(p, QPointF(x + 13, y + 3), inner - 18, description, paint::text(12.5), secondary(a), 2);
        y += 3 + text(p, QPointF(x + 13, y + 3), inner - 18, host(), paint::text(12), secondary(a), 1);
        y += 9;
        // Ends the box's clip; the address and the time stamp below lie outside it and would
        // otherwise be cut away.
        if (p) p->restore();
        y += 6;
        const auto stamp = QStringLiteral("11:04 \u2713\u2713");
        const double stampWidth = paint::width(stamp, paint::text(10.5));
        // The stamp is hung from the bottom of this block, so it stays beside the last line when
        // the address wraps to two.
        const double urlHeight =
            text(p, QPointF(x + 7, y), inner - stampWidth - 12, qtText(info_.url), paint::text(13.5),
                 pick(a, paint::rgb(0.02, 0.42, 0.75), paint::rgb(0.33, 0.73, 0.95)), 2);
        if (p)
            paint::line(*p, QRectF(x + w - 7 - stampWidth, y + urlHeight - 14, stampWidth + 1, 14), stamp,
                        paint::text(10.5), secondary(a));
        y += urlHeight + 4;
        return y - at.y();
    }
    case App::telegram: {
        const QColor foreground = pick(a, grey(0.07), Qt::white);
        const QColor accent = pick(a, paint::rgb(0.16, 0.53, 0.85), paint::rgb(0.45, 0.72, 1.0));
        const double inner = w - 20;
        // Called first without a painter to size the bubble and the accent bar, then again to
        // paint over them. On the right of each step h still has its old value, so the text starts
        // 3 below the previous block and the 3 is added once.
        const auto column = [&](QPainter* painter, double top) {
            double h = text(painter, QPointF(x + 21, top), inner - 11, qtText(info_.siteName),
                            paint::text(13, QFont::DemiBold), accent, 1);
            h += 3 + text(painter, QPointF(x + 21, top + h + 3), inner - 11, title, paint::text(13, QFont::DemiBold),
                          foreground, 2);
            if (!description.isEmpty())
                h += 3 + text(painter, QPointF(x + 21, top + h + 3), inner - 11, description, paint::text(13), foreground, 3);
            // The 3 + 4 in the sum is the 7 in the position; the two must change together. With
            // inner at 280 the picture is 269 wide and about 141 high.
            if (hasImage) h += 3 + 4 + art(painter, QRectF(x + 21, top + h + 7, inner - 11, (inner - 11) / 1.91), 6, a);
            return h;
        };
        const double urlHeight = paint::lineHeight(paint::text(13.5));
        const double body = column(nullptr, 0);
        const double stampHeight = paint::lineHeight(paint::text(10.5));
        // From the top: margin 10, address, gap 6, body, gap 6, stamp, margin 10. The 16 used
        // below is the first margin plus the first gap.
        const double total = 10 + urlHeight + 6 + body + 6 + stampHeight + 10;
        fillRounded(p, QRectF(x, y, w, total), 12, pick(a, Qt::white, paint::rgb(0.17, 0.20, 0.24)));
        if (p) {
            paint::line(*p, QRectF(x + 10, y + 10, inner, urlHeight), qtText(info_.url), paint::text(13.5), accent,
                        Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideMiddle);
            fillRounded(p, QRectF(x + 10, y + 16 + urlHeight, 3, body), 1.5, accent);
            column(p, y + 16 + urlHeight);
            paint::line(*p, QRectF(x + 10, y + total - 10 - stampHeight, inner, stampHeight), QStringLiteral("11:04"),
                        paint::text(10.5), secondary(a), Qt::AlignRight | Qt::AlignVCenter);
        }
        return total;
    }
    case App::x: {
        const QColor foreground = Studio::ink.resolve(a);
        if (largeX()) {
            const double imageHeight = art(p, QRectF(x, y, w, w / 1.91), 14, a);
            if (p) {
                const auto pill = qtText(previews::pillTitle(info_.ogTitle));
                const auto font = paint::text(12.5);
                // At most 300, which keeps 10 free at both ends of the 320 wide card.
                const double pillWidth = std::min(paint::width(pill, font) + 12, w - 20);
                const double pillHeight = paint::lineHeight(font) + 4;
                const QRectF box(x + 10, y + imageHeight - 10 - pillHeight, pillWidth, pillHeight);
                fillRounded(p, box, 4, QColor::fromRgbF(0, 0, 0, 0.65));
                paint::line(*p, box.adjusted(6, 2, -6, -2), pill, font, Qt::white);
            }
            y += imageHeight + 4;
            y += text(p, QPointF(x, y), w, QStringLiteral("From ") + host(), paint::text(12.5), secondary(a), 1);
            return y - at.y();
        }
        const double side = 110;
        const double textHeight =
            24 + paint::lineHeight(paint::text(13)) + 2 + text(nullptr, {}, w - side - 24, title, paint::text(14), {}, 2);
        // The picture sets the least height of 110; taller text makes the card grow, and the
        // picture is then centred beside it.
        const double h = std::max(side, textHeight);
        const QRectF card(x, y, w, h);
        if (p) {
            p->save();
            p->setClipPath(Studio::continuousRect(card, 14));
        }
        art(p, QRectF(x, y + (h - side) / 2, side, side), 0, a);
        // The 12 steps over the top margin counted in textHeight. With a text height of 80 in a
        // card of 110, the text starts at 15 + 12 = 27.
        const double textTop = y + (h - textHeight) / 2 + 12;
        text(p, QPointF(x + side + 12, textTop), w - side - 24, host(), paint::text(13), secondary(a), 1);
        text(p, QPointF(x + side + 12, textTop + paint::lineHeight(paint::text(13)) + 2), w - side - 24, title,
             paint::text(14), foreground, 2);
        if (p) p->restore();
        strokeRounded(p, card, 14, secondary(a, 0.3));
        return h;
    }
    case App::linkedin:
    case App::imessage: {
        const bool linkedin = app_ == App::linkedin;
        const double radius = linkedin ? 8 : 16;
        const QColor foreground = Studio::ink.resolve(a);
        const QColor panel = linkedin ? pick(a, paint::rgb(0.95, 0.96, 0.97), paint::rgb(0.16, 0.18, 0.20))
                                      : pick(a, grey(0.91), grey(0.2));
        const auto titleFont = paint::text(linkedin ? 14 : 13.5, QFont::DemiBold);
        const double titleHeight = text(nullptr, {}, w - 20, title, titleFont, {}, 2);
        // The 20 is 10 above the title and 10 below the host; the 2 or 1 is the gap between them
        // and is repeated where the title is painted.
        const double panelHeight = 20 + titleHeight + (linkedin ? 2 : 1) + paint::lineHeight(paint::text(12));
        const double total = w / 1.91 + panelHeight;
        const QRectF card(x, y, w, total);
        if (p) {
            p->save();
            p->setClipPath(Studio::continuousRect(card, radius));
        }
        art(p, QRectF(x, y, w, w / 1.91), 0, a);
        y += w / 1.91;
        if (p) p->fillRect(QRectF(x, y, w, panelHeight), panel);
        y += 10;
        y += text(p, QPointF(x + 10, y), w - 20, title, titleFont, foreground, 2) + (linkedin ? 2 : 1);
        text(p, QPointF(x + 10, y), w - 20, host(), paint::text(12), secondary(a), 1);
        if (p) p->restore();
        if (linkedin) strokeRounded(p, card, radius, secondary(a, 0.25));
        return total;
    }
    case App::slack: {
        const QColor foreground = Studio::ink.resolve(a);
        const double inner = w - 14;
        double h = 0;
        // Returns the height used below top, which does not depend on top itself, so both passes
        // get the same figure. The bar beside the column needs it before the column is painted.
        const auto column = [&](QPainter* painter, double top) {
            double line = paint::lineHeight(paint::text(13, QFont::Bold));
            double left = x + 14;
            if (favicon_ && painter) painter->drawImage(QRectF(left, top + (line - 14) / 2, 14, 14), *favicon_);
            // Makes room for the 14 wide icon and a gap of 6; the name's width shrinks by the same
            // 20, from 306 to 286.
            if (favicon_) left += 20;
            text(painter, QPointF(left, top), inner - (left - x - 14), qtText(info_.siteName),
                 paint::text(13, QFont::Bold), foreground, 1);
            double used = line;
            used += 3 + text(painter, QPointF(x + 14, top + used + 3), inner, title, paint::text(13.5, QFont::Bold),
                             pick(a, paint::rgb(0.07, 0.39, 0.64), paint::rgb(0.11, 0.60, 0.85)), 2);
            if (!description.isEmpty())
                used += 3 + text(painter, QPointF(x + 14, top + used + 3), inner, description, paint::text(13), foreground, 3);
            if (hasImage) {
                const double artWidth = std::min(260.0, inner);
                used += 7 + art(painter, QRectF(x + 14, top + used + 7, artWidth, artWidth / 1.91), 6, a);
            }
            return used;
        };
        h = column(nullptr, y);
        fillRounded(p, QRectF(x, y, 4, h), 2, secondary(a, 0.4));
        if (p) column(p, y);
        return h;
    }
    }
    return 0;
}

} // namespace talvix

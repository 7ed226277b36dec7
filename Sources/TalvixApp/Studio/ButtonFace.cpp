/*
 * A button is described by plain values, and measuring and painting both derive from them without
 * a widget. paint() lays down the shadows, then paintFace() adds fill or border, gloss and label
 * in that order, so that the label ends up on top. size() builds the same label as paintFace(),
 * and the two must stay in step or the text no longer fits its button.
 */
#include "TalvixApp/Studio/ButtonFace.h"

#include <cmath>

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Lacquer.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioLabel.h"

namespace talvix {
namespace {

using Kind = ButtonFace::Kind;

constexpr double lacquerGlow = 5;

DynamicColor foreground(Kind kind)
{
    switch (kind) {
    case Kind::primary:
        return Studio::red.on;
    case Kind::danger:
        return Studio::critical;
    case Kind::ruby:
        return DynamicColor::fixed(0xFFFFFF);
    case Kind::normal:
    case Kind::quiet:
        break;
    }
    return Studio::ink;
}

} // namespace

QSizeF ButtonFace::size(const QPaintDevice* device) const
{
    const StudioLabel label{icon, iconSize, title, 6, iconAfter};
    const double labelWidth = label.width(Studio::font(fontSize(), QFont::Medium, device), device);
    // Rounded up so that a fractional label width is not cut: a 40.2-wide label gives 65 at
    // regular size (40.2 + 24 = 64.2) and 59 when compact (40.2 + 18 = 58.2).
    return {std::ceil(labelWidth + 2 * horizontalPadding()), height()};
}

// The order of the list is the painting order, so the lacquer's glow lies over the plain shadow.
std::vector<Studio::ShadowStyle> ButtonFace::shadows() const
{
    std::vector<Studio::ShadowStyle> made;
    if (kind == Kind::quiet) return made;
    made.push_back({DynamicColor::fixed(0x000000, 0.12), 1, 0, 1});
    if (lacquered()) made.push_back(Studio::lacquerShadow(lacquerGlow));
    return made;
}

void ButtonFace::paintFace(QPainter& painter, const QRectF& rect, Appearance appearance) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Studio::continuousRect(rect, cornerRadius);
    switch (kind) {
    case Kind::normal:
    case Kind::danger:
        painter.fillPath(shape, Studio::redSurface.raise.resolve(appearance));
        painter.setPen(QPen(Studio::line2.resolve(appearance), 1));
        painter.setBrush(Qt::NoBrush);
        // The outline is inset and its radius adjusted for the pen width, because a stroke is
        // centred on its path and would otherwise spill half its width over the edge.
        painter.drawPath(
            Studio::continuousRect(Studio::insetForStroke(rect, 1), Studio::radiusForStroke(cornerRadius, 1)));
        break;
    case Kind::primary:
        painter.fillPath(shape, Studio::accentFill.resolve(appearance, rect));
        break;
    case Kind::ruby:
        painter.fillPath(shape, Studio::rubyLacquer.resolve(appearance, rect));
        break;
    case Kind::quiet:
        break;
    }
    if (lacquered()) Studio::paintLacquerGloss(painter, rect, cornerRadius);
    const StudioLabel label{icon, iconSize, title, 6, iconAfter};
    label.paint(painter, rect, Studio::font(fontSize(), QFont::Medium, painter.device()),
                foreground(kind).resolve(appearance));
    painter.restore();
}

void ButtonFace::paint(QPainter& painter, const QRectF& rect, Appearance appearance, bool pressed) const
{
    painter.save();
    // Multiplies the opacity already set, so a pressed button on a painter at 0.5 is drawn at
    // 0.375; the surrounding save and restore keep this from leaking to the caller.
    if (pressed) painter.setOpacity(painter.opacity() * 0.75);
    for (const auto& shadow : shadows())
        Studio::paintShadow(painter, rect, cornerRadius, shadow, appearance);
    paintFace(painter, rect, appearance);
    painter.restore();
}

} // namespace talvix

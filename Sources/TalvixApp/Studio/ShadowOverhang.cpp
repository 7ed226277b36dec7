/*
 * Ties a list of shadows to a target widget and paints them around its rectangle when asked. The
 * same list decides both the margins and the painting, so a change to it is announced through
 * `refresh`.
 */
#include "TalvixApp/Studio/ShadowOverhang.h"

#include <QPainter>
#include <QWidget>

#include "TalvixApp/Studio/CardSurface.h"

namespace talvix {

ShadowOverhang::ShadowOverhang(QWidget* target, double radius, std::vector<Studio::ShadowStyle> shadows)
    : Overhang(target), radius_(radius), shadows_(std::move(shadows))
{
}

ShadowOverhang* ShadowOverhang::studioShadow(QWidget* target, double radius)
{
    return new ShadowOverhang(target, radius, {Studio::contactShadow, Studio::ambientShadow});
}

void ShadowOverhang::setShadows(std::vector<Studio::ShadowStyle> shadows)
{
    // Called with the old list still in place and again with the new one, because `margins`
    // depends on the list and the two may reach differently far.
    refresh();
    shadows_ = std::move(shadows);
    refresh();
}

void ShadowOverhang::setOpacity(double opacity)
{
    if (opacity == opacity_) return;
    opacity_ = opacity;
    refresh();
}

QMarginsF ShadowOverhang::margins() const
{
    return Studio::reachOf(shadows_);
}

bool ShadowOverhang::drawnAtFullStrength() const
{
    // A graphics effect on the target or on a parent below the host may make the body translucent,
    // and a shadow left unfilled beneath it would then show as a hole.
    const QWidget* host = hostWidget();
    for (const QWidget* at = target(); at && at != host; at = at->parentWidget())
        if (at->graphicsEffect()) return false;
    return true;
}

void ShadowOverhang::paint(QPainter& painter, const QRectF& targetRect, Appearance appearance) const
{
    painter.setOpacity(painter.opacity() * opacity_);
    // Points at least a corner radius in from both edges lie inside the rounded shape, off its
    // antialiased rim.
    const QRectF hidden = opaqueBody_ && drawnAtFullStrength()
                              ? targetRect.adjusted(radius_, radius_, -radius_, -radius_)
                              : QRectF();
    for (const auto& shadow : shadows_)
        Studio::paintShadow(painter, targetRect, radius_, shadow, appearance, hidden);
}

} // namespace talvix

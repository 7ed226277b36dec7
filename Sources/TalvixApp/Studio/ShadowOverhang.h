#pragma once

#include <vector>

#include "TalvixApp/Studio/Overhang.h"
#include "TalvixApp/Studio/Shadow.h"

namespace talvix {

// Shadows of a widget's rounded shape, painted beneath it by the surface it sits on: the card's
// pair, a button's, or the double shadow of a surface that draws its own background (the tip
// card's `studioShadow`). Owned by the widget.
class ShadowOverhang : public Overhang {
    Q_OBJECT
public:
    ShadowOverhang(QWidget* target, double radius, std::vector<Studio::ShadowStyle> shadows);

    // The card's contact and ambient shadows.
    static ShadowOverhang* studioShadow(QWidget* target, double radius);

    // The target paints an opaque body over its whole rounded shape (a card's panel), so the
    // shadows need not be filled in beneath it while it is drawn at full strength.
    void setOpaqueBody(bool opaque) { opaqueBody_ = opaque; }

    void setShadows(std::vector<Studio::ShadowStyle> shadows);
    // Dims the shadows with the widget (a pressed button).
    void setOpacity(double opacity);

    QMarginsF margins() const override;
    void paint(QPainter& painter, const QRectF& targetRect, Appearance appearance) const override;

private:
    bool drawnAtFullStrength() const;

    double radius_;
    std::vector<Studio::ShadowStyle> shadows_;
    double opacity_ = 1;
    bool opaqueBody_ = false;
};

} // namespace talvix

#pragma once

#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Overhang.h"

namespace talvix {

// The soft halo around an input field, reaching 5 points beyond it, painted by the surface the
// field sits on.
class FieldHalo : public Overhang {
    Q_OBJECT
public:
    explicit FieldHalo(QWidget* field);

    void setColor(DynamicColor color);
    DynamicColor color() const { return color_; }

    QMarginsF margins() const override { return {5, 5, 5, 5}; }
    void paint(QPainter& painter, const QRectF& targetRect, Appearance appearance) const override;

private:
    DynamicColor color_;
};

// The panel of an input field: the panel fill in a rounded rectangle of radius 16 with a 1-point
// border inside it.
void paintFieldPanel(QPainter& painter, const QRectF& rect, DynamicColor border, Appearance appearance);

} // namespace talvix

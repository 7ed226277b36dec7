#pragma once

#include <QMarginsF>

#include "TalvixApp/Studio/Overhang.h"

class QGraphicsOpacityEffect;
class QVariantAnimation;
class QWidget;

namespace talvix {

// Turns any widget into a drill-down target: while the pointer is over it, a rounded highlight
// reaching `padding` points beyond it on every side fades in with a forward arrow at its top
// trailing corner, and the pointer becomes a pointing hand (set on the widget itself, so it never
// outlives the hover). A press dims it to 70 %; a release inside it emits `clicked`. The widget's
// own rectangle is the area that reacts; its layout does not change. A disabled widget does not
// react. The highlight is painted by the surface the widget sits on (a Card or a Surface).
class Drill : public Overhang {
    Q_OBJECT
public:
    // Owned by `area`.
    static Drill* attach(QWidget* area, double padding = 6);

    double padding() const { return padding_; }
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    // The highlight's rectangle around a target rectangle.
    QRectF highlightRect(const QRectF& target) const;

    QMarginsF margins() const override;
    void paint(QPainter& painter, const QRectF& targetRect, Appearance appearance) const override;

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Drill(QWidget* area, double padding);
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void updateCursor();

    double padding_;
    bool hovered_ = false;
    bool pressed_ = false;
    double highlight_ = 0;                      // 0…1, eased
    QVariantAnimation* fade_ = nullptr;         // child object
    QGraphicsOpacityEffect* dimming_ = nullptr; // owned by the area while pressed
};

} // namespace talvix

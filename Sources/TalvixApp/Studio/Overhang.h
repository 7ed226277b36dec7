#pragma once

#include <vector>

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRect>

#include "TalvixApp/Studio/Appearance.h"

class QPainter;
class QWidget;

namespace talvix {

class OverhangHost;

// Painting that reaches beyond a widget's own rectangle: a card's shadows, a button's shadow, a
// drill row's hover highlight. A widget cannot paint outside itself, so the nearest enclosing
// surface (an OverhangHost: a card, a screen surface, a card scroll) paints the overhang after its
// own background and before its children. Owned by (a child of) the widget it decorates.
class Overhang : public QObject {
    Q_OBJECT
public:
    explicit Overhang(QWidget* target);

    QWidget* target() const;
    // How far beyond the target's edges the painting may reach.
    virtual QMarginsF margins() const = 0;
    // Paints on the host's painter; `targetRect` is the target's rectangle in the host's coordinates.
    virtual void paint(QPainter& painter, const QRectF& targetRect, Appearance appearance) const = 0;

    // Repaints the area around the target after its look changed.
    void refresh();
    // The target's rectangle in `host` grown by the reach, in whole points.
    QRect areaIn(const QWidget* host) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The host that paints this overhang: the nearest enclosing OverhangHost.
    QWidget* hostWidget() const;

private:
    friend class OverhangHost;

    QRect lastArea_;
};

// A widget that paints a surface and, on it, the overhangs of the widgets inside it.
class OverhangHost {
public:
    virtual ~OverhangHost() = default;

    // The nearest host enclosing `widget`, if any.
    static OverhangHost* nearest(const QWidget* widget);

protected:
    // Call from paintEvent once the surface itself is painted; `exposed` is the event's rectangle.
    void paintOverhangs(QPainter& painter, QWidget& self, const QRect& exposed) const;

private:
    friend class Overhang;
    void adopt(Overhang* overhang);

    mutable std::vector<QPointer<Overhang>> overhangs_;
};

} // namespace talvix

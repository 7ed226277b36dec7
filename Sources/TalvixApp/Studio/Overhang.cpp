/*
 * Lets an enclosing surface paint a widget's decoration. An Overhang watches its target's events,
 * registers with the nearest host and asks that host to update the area it covers; the host paints
 * its registered overhangs when it paints itself. Registration is a list of weak pointers, so each
 * entry's host, visibility and area are checked again at paint time.
 */
#include "TalvixApp/Studio/Overhang.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "TalvixApp/Studio/Theme.h"

namespace talvix {

Overhang::Overhang(QWidget* target) : QObject(target)
{
    target->installEventFilter(this);
    // refresh() must not be called here: it reaches margins(), which is pure virtual until the
    // derived class is constructed.
    if (OverhangHost* host = OverhangHost::nearest(target)) host->adopt(this);
}

QWidget* Overhang::target() const
{
    return static_cast<QWidget*>(parent());
}

QWidget* Overhang::hostWidget() const
{
    for (QWidget* at = target()->parentWidget(); at; at = at->parentWidget())
        if (dynamic_cast<OverhangHost*>(at)) return at;
    return nullptr;
}

void Overhang::refresh()
{
    QWidget* host = hostWidget();
    if (!host) return;
    const QRect area = areaIn(host);
    // The previous area is included so that a moved or shrunken target leaves no old painting
    // behind.
    host->update(area.united(lastArea_));
    lastArea_ = area;
}

QRect Overhang::areaIn(const QWidget* host) const
{
    const QMarginsF reach = margins();
    const QRect own(target()->mapTo(host, QPoint(0, 0)), target()->size());
    // Rounding outward keeps the whole reach inside: a margin of 2.5 extends the rectangle by 3.
    return own.adjusted(-static_cast<int>(std::ceil(reach.left())), -static_cast<int>(std::ceil(reach.top())),
                        static_cast<int>(std::ceil(reach.right())), static_cast<int>(std::ceil(reach.bottom())));
}

bool Overhang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target()) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
            // Show counts too, because moving an ancestor sends ParentChange to that ancestor and
            // not to the target.
            if (OverhangHost* host = OverhangHost::nearest(target())) host->adopt(this);
            refresh();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
            refresh();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

OverhangHost* OverhangHost::nearest(const QWidget* widget)
{
    for (QWidget* at = widget ? widget->parentWidget() : nullptr; at; at = at->parentWidget())
        if (auto* host = dynamic_cast<OverhangHost*>(at)) return host;
    return nullptr;
}

void OverhangHost::adopt(Overhang* overhang)
{
    std::erase_if(overhangs_, [](const QPointer<Overhang>& known) { return known.isNull(); });
    // An overhang can arrive here again on later shows; a second entry would paint it twice.
    if (std::find(overhangs_.begin(), overhangs_.end(), overhang) == overhangs_.end())
        overhangs_.emplace_back(overhang);
}

void OverhangHost::paintOverhangs(QPainter& painter, QWidget& self, const QRect& exposed) const
{
    const Appearance appearance = Theme::appearanceOf(&self);
    std::erase_if(overhangs_, [](const QPointer<Overhang>& known) { return known.isNull(); });
    // Painting follows the order of adoption, so later overhangs lie on top of earlier ones.
    for (const QPointer<Overhang>& overhang : overhangs_) {
        QWidget* target = overhang->target();
        // A widget moved under another host since it was adopted belongs to that one now.
        if (overhang->hostWidget() != &self || !target->isVisibleTo(&self)) continue;
        // A scrolled column repaints only the strip in view; the rest would be clipped away.
        if (!overhang->areaIn(&self).intersects(exposed)) continue;
        const QRectF rect(target->mapTo(&self, QPoint(0, 0)), target->size());
        painter.save();
        overhang->paint(painter, rect, appearance);
        painter.restore();
    }
}

} // namespace talvix

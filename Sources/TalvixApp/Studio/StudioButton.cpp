/*
 * Draws a push button as a picture of its `ButtonFace`, kept in `pixmap_`. The setters of the face
 * write to `face_` and end in `changed()`, which brings size, painting and overhangs up to date. A
 * press changes only opacity, here for the picture and through signals for the shadow, so the
 * pressed look needs no picture of its own.
 */
#include "TalvixApp/Studio/StudioButton.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/ShadowOverhang.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
StudioButton::StudioButton(const QString& title, Kind kind, bool compact, QWidget* parent) : QAbstractButton(parent)
{
    face_.kind = kind;
    face_.compact = compact;
    face_.title = title;
    // Painting reads the title from `face_`; this copy is for Qt, which takes a button's
    // accessible name from its text.
    setText(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    shadow_ = new ShadowOverhang(this, ButtonFace::cornerRadius, face_.shadows());
    // The shadow is the context of both connections, so Qt ends them when it is destroyed and
    // neither lambda runs with a dead pointer. The 0.75 matches the dimming in `paintEvent`.
    connect(this, &QAbstractButton::pressed, shadow_, [this] { shadow_->setOpacity(0.75); });
    connect(this, &QAbstractButton::released, shadow_, [this] { shadow_->setOpacity(1); });
    FocusRing::attach(this, ButtonFace::cornerRadius);
    resize(sizeHint());
}

void StudioButton::setKind(Kind kind)
{
    face_.kind = kind;
    changed();
}

void StudioButton::setCompact(bool compact)
{
    face_.compact = compact;
    changed();
}

void StudioButton::setTitle(const QString& title)
{
    face_.title = title;
    setText(title);
    changed();
}

void StudioButton::setIcon(std::optional<Icon::Name> icon, double size)
{
    face_.icon = icon;
    face_.iconSize = size;
    changed();
}

void StudioButton::setIconAfterTitle(bool after)
{
    face_.iconAfter = after;
    changed();
}

void StudioButton::changed()
{
    // In a parent's layout the size is the layout's to set, and `updateGeometry` asks it to;
    // without one the button has to resize itself.
    if (!parentWidget() || !parentWidget()->layout()) resize(sizeHint());
    updateGeometry();
    update();
    for (auto* overhang : findChildren<Overhang*>(Qt::FindDirectChildrenOnly))
        overhang->refresh();
}

QSize StudioButton::sizeHint() const
{
    const QSizeF size = face_.size(this);
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void StudioButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance appearance = Theme::appearanceOf(this);
    const double ratio = devicePixelRatioF();
    // The title is filled in last: each `arg` replaces the lowest marker left in the string, so a
    // title such as "Top %1" followed by further calls would have its own text replaced.
    const QString key = QStringLiteral("%1x%2/%3/%4/%5/%6/%7/%8/%9")
                            .arg(width())
                            .arg(height())
                            .arg(int(appearance))
                            .arg(ratio)
                            .arg(int(face_.kind))
                            .arg(face_.compact)
                            .arg(face_.icon ? int(*face_.icon) : -1)
                            .arg(face_.iconAfter)
                            .arg(face_.title);
    const QPixmap& look = pixmap_.get(
        key, size(), ratio, [&](QPainter& p) { face_.paintFace(p, QRectF(0, 0, width(), height()), appearance); });
    // Opacity applies to the finished picture as a whole, so overlapping parts of the face do not
    // show through each other.
    if (isDown()) painter.setOpacity(0.75);
    painter.drawPixmap(0, 0, look);
}

bool StudioButton::hitButton(const QPoint& position) const
{
    // QAbstractButton asks this on the press, on moves with the button held and on the release, so
    // letting go outside the shape clicks nothing.
    return Studio::continuousRect(QRectF(rect()), ButtonFace::cornerRadius).contains(QPointF(position));
}

void StudioButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click's event stands for its second press; the release after it then finds the
    // button up and clicks nothing.
    if (onePressPerDoubleClick_) {
        event->accept();
        return;
    }
    // Qt's default treats a double click as another press, so here two quick clicks count as two.
    QAbstractButton::mouseDoubleClickEvent(event);
}

} // namespace talvix

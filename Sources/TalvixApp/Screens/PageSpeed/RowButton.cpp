/*
 * Turns a row of child views into one button by letting mouse events fall through them to the
 * button beneath. The layout made in the constructor holds the views and supplies both size hints.
 * Enter and leave events record the hover state, and the repaint they request turns it into a
 * highlight.
 */
#include "TalvixApp/Screens/PageSpeed/RowButton.h"

#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace talvix {

RowButton::RowButton(QWidget* parent) : QAbstractButton(parent)
{
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RowButton::add(QWidget* view, int stretch, Qt::Alignment alignment)
{
    // A view put straight into row() skips this step and may keep clicks for itself.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    row_->addWidget(view, stretch, alignment);
}

QSize RowButton::sizeHint() const
{
    return row_->sizeHint();
}

QSize RowButton::minimumSizeHint() const
{
    return row_->minimumSize();
}

void RowButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RowButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Appearance appearance = Theme::appearanceOf(this);
    if (hovered_ || isDown()) painter.fillRect(rect(), Studio::redSurface.selection.resolve(appearance));
    painter.fillRect(QRectF(0, 0, width(), 1), Studio::line.resolve(appearance));
    if (hasFocus()) {
        // Half-pixel insets centre the one-pixel pen; the top's 1.5 starts the frame below the
        // hairline.
        painter.setPen(QPen(Studio::red.accent.opacity(0.55).resolve(appearance), 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 1.5, -0.5, -0.5));
    }
}

} // namespace talvix

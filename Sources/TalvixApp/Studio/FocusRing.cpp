#include "TalvixApp/Studio/FocusRing.h"

#include <cmath>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/PlainKeys.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace {

const char* const ringProperty = "talvixFocusRing";

constexpr int reach = static_cast<int>(FocusRing::gap + FocusRing::width + 1);

bool fromKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// A button that acts: Return presses it as Space does. A check box or a toggle leaves Return to
// the form around it, whose default button answers it.
QAbstractButton* pressable(QWidget* control)
{
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button && !button->isCheckable() ? button : nullptr;
}

bool isActivationKey(QWidget* control, bool returnPresses, const QKeyEvent& key)
{
    if (isUnmodifiedKey(key) && key.key() == Qt::Key_Space) return true;
    return returnPresses && isPlainReturn(key) && pressable(control);
}

} // namespace

FocusRing* FocusRing::attach(QWidget* control, double radius, std::function<QRectF()> face)
{
    return new FocusRing(control, radius, std::move(face));
}

FocusRing* FocusRing::of(const QWidget* control)
{
    return control ? qobject_cast<FocusRing*>(control->property(ringProperty).value<QObject*>()) : nullptr;
}

FocusRing::FocusRing(QWidget* control, double radius, std::function<QRectF()> face)
    : QWidget(control->parentWidget()), control_(control), radius_(radius), face_(std::move(face))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->setProperty(ringProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    control->installEventFilter(this);
    // Lives as long as the control, whichever parent the two have by then.
    connect(control, &QObject::destroyed, this, &QObject::deleteLater);
}

QRectF FocusRing::faceRect() const
{
    return face_ ? face_() : QRectF(control_->rect());
}

// The control's parent, or the first ancestor above it whose rectangle holds the whole ring; never
// past a window, nor past the content of a scroll area, which moves when it scrolls.
QWidget* FocusRing::host() const
{
    QWidget* at = control_->parentWidget();
    if (!at) return nullptr;
    const QRect face = faceRect().toAlignedRect();
    const QRect ring = QRect(control_->pos() + face.topLeft(), face.size()).adjusted(-reach, -reach, reach, reach);
    for (QWidget* candidate = at; candidate; candidate = candidate->parentWidget()) {
        const QRect mapped(candidate == at ? ring.topLeft() : at->mapTo(candidate, ring.topLeft()), ring.size());
        const QWidget* above = candidate->parentWidget();
        const bool scrolled = above && qobject_cast<QAbstractScrollArea*>(above->parentWidget()) &&
                              static_cast<QAbstractScrollArea*>(above->parentWidget())->viewport() == above;
        if (candidate->rect().contains(mapped) || candidate->isWindow() || scrolled || !above) return candidate;
    }
    return at;
}

void FocusRing::follow()
{
    if (!control_) return;
    QWidget* shownIn = host();
    if (parentWidget() != shownIn) {
        setParent(shownIn);
        if (showing_ && parentWidget()) show();
    }
    // The ancestors between the control and the ring's own parent carry the control along.
    for (QWidget* at = control_->parentWidget(); at && at != shownIn; at = at->parentWidget()) at->installEventFilter(this);
    const QRect face = faceRect().toAlignedRect();
    const QPoint origin = control_->parentWidget() && shownIn ? control_->parentWidget()->mapTo(shownIn, control_->pos())
                                                              : control_->pos();
    setGeometry(QRect(origin + face.topLeft(), face.size()).adjusted(-reach, -reach, reach, reach));
    if (showing_) raise();
    update();
}

void FocusRing::setShowing(bool showing)
{
    showing_ = showing;
    // Hiding asks nothing of the control: it may be part way through its destruction.
    if (!showing) {
        hide();
        return;
    }
    follow();
    setVisible(parentWidget() && control_ && control_->isVisible());
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_) {
        // An ancestor between the control and the ring moved it, or hid it.
        if (showing_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) follow();
        if (event->type() == QEvent::Hide) hide();
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        setShowing(fromKeyboard(static_cast<QFocusEvent*>(event)->reason()));
        break;
    case QEvent::FocusOut:
        setShowing(false);
        break;
    case QEvent::Hide:
        hide();
        break;
    case QEvent::Show:
    case QEvent::EnabledChange:
        setShowing(showing_ && control_->hasFocus() && control_->isEnabled());
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        follow();
        break;
    case QEvent::ShortcutOverride:
        // Accepted: the key press comes to the focused control instead of becoming a shortcut.
        if (isActivationKey(control_, returnPresses_, *static_cast<QKeyEvent*>(event))) event->accept();
        break;
    case QEvent::KeyPress:
        if (QAbstractButton* button = pressable(control_);
            button && returnPresses_ && isPlainReturn(*static_cast<QKeyEvent*>(event)) && button->isEnabled()) {
            button->click();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!control_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face =
        faceRect().translated(reach - std::floor(faceRect().left()), reach - std::floor(faceRect().top()));
    const double out = gap + width / 2;
    const QRectF ring = face.adjusted(-out, -out, out, out);
    painter.setPen(QPen(Studio::red.accent.resolve(Theme::appearanceOf(control_)), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::continuousRect(ring, radius_ + out));
}

} // namespace talvix

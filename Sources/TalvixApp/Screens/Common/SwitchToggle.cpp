/*
 * Paints a checkable button as a capsule with a round knob. QAbstractButton keeps the checked
 * state and handles clicks; paintEvent reads that state and the current appearance on each
 * repaint, so no drawing state is stored here.
 */
#include "TalvixApp/Screens/Common/SwitchToggle.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

SwitchToggle::SwitchToggle(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    FocusRing::attach(this, sizeHint().height() / 2.0);
}

void SwitchToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF track(rect());
    painter.fillPath(Studio::capsule(track), (isChecked() ? Studio::red.accent : Studio::line2).resolve(appearance));
    // At 26 by 15 the knob is 12 across, with a 1.5 gap above and below. Its left edge is 1.5 when
    // off and 26 - 12 - 1.5 = 12.5 when on.
    const double knob = track.height() - 3;
    const double left = isChecked() ? track.right() - knob - 1.5 : track.left() + 1.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Studio::red.on.resolve(appearance));
    painter.drawEllipse(QRectF(left, track.top() + 1.5, knob, knob));
}

} // namespace talvix

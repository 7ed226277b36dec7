/*
 * Enables or disables a widget and keeps an opacity effect on it while it is disabled.
 */
#include "TalvixApp/Studio/DisabledLook.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace talvix {

void setEnabledLook(QWidget& control, bool enabled)
{
    control.setEnabled(enabled);
    if (enabled) {
        control.setGraphicsEffect(nullptr);
        return;
    }
    // Disabling twice keeps the effect already in place.
    if (qobject_cast<QGraphicsOpacityEffect*>(control.graphicsEffect())) return;
    auto* dim = new QGraphicsOpacityEffect(&control);
    dim->setOpacity(0.45);
    control.setGraphicsEffect(dim);
}

} // namespace talvix

#pragma once

class QWidget;

namespace talvix {

// Enables or disables a control of the design system, which draws no disabled look of its own:
// a disabled one is shown at reduced opacity.
void setEnabledLook(QWidget& control, bool enabled);

} // namespace talvix

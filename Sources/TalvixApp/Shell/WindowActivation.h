#pragma once

class QWidget;

namespace talvix {

// The title of every main window; the settings window and dialogs are titled otherwise.
inline constexpr const char* mainWindowTitle = "Kelmar";

// Brings the first window titled exactly "Kelmar" that can be a main window forward: out of the
// minimised state, raised and active. Returns it, or null when there is none (every main window
// was closed) and the caller should open one.
QWidget* bringMainWindowForward();

} // namespace talvix

#pragma once

#include <QWidget>

#include "TalvixCore/Studio/WindowPlacement.h"

namespace talvix {

class CrawlModel;

// The settings window, "Kelmar Settings": the settings screen in a window of its own. Escape and
// Ctrl+W close it, as they close other settings windows of the desktop. Each time it is shown
// it is centred on the screen of the window it was opened from, wholly on that screen's work area.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr WindowPlacement::Size preferredSize{640, 520};

    // `opener` (may be null) is the window whose screen it opens on; it is not its parent.
    SettingsWindow(CrawlModel& model, QWidget* opener);

    // Places the window for `opener`, shows it and brings it to the front.
    void present(QWidget* opener);
};

} // namespace talvix

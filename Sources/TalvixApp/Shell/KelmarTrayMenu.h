#pragma once

#include <QMenu>

namespace talvix {

// The menu of the tray item: "Open Kelmar", a separator, "Quit Kelmar" (Ctrl+Q).
class KelmarTrayMenu : public QMenu {
    Q_OBJECT
public:
    explicit KelmarTrayMenu(QWidget* parent = nullptr);

signals:
    // Bring a main window forward, or open one when every main window was closed.
    void openRequested();
    void quitRequested();
};

} // namespace talvix

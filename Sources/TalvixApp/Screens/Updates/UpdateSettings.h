#pragma once

#include <QWidget>

class QTimer;

namespace talvix {

class StudioButton;
class StyledText;
class SwitchToggle;
class Updates;

// The "Updates" section of the settings window's General tab: automatic checks, automatic
// downloads, the last check and "Check Now". Empty (and of no size) when updates are not
// available.
class UpdateSettings : public QWidget {
    Q_OBJECT
public:
    explicit UpdateSettings(Updates& updates, QWidget* parent = nullptr);

    SwitchToggle* checksToggle() const { return checks_; }
    SwitchToggle* installsToggle() const { return installs_; }
    StudioButton* checkNowButton() const { return checkNow_; }
    // "Not checked yet", or "Last checked " and when, relative to now.
    QString lastCheckText() const;

private:
    void refresh();

    Updates& updates_;
    SwitchToggle* checks_ = nullptr;   // child widget
    SwitchToggle* installs_ = nullptr; // child widget
    StyledText* lastCheck_ = nullptr;  // child widget
    StudioButton* checkNow_ = nullptr; // child widget
    QTimer* clock_ = nullptr;          // child object: keeps "3 minutes ago" current
};

} // namespace talvix

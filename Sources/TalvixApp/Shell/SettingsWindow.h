#pragma once

#include <QSize>
#include <QWidget>

namespace talvix {

class CrawlModel;
class SettingsView;

// The settings window, "Kelmar Settings": the settings over the application's model in a window
// that follows the chosen appearance like every window. It opens tall enough for a tab's groups
// to be read without scrolling where the screen has the room, and the user can make it larger or
// smaller down to 620 × 560 points. Escape and Ctrl+W close it, as they close other settings
// windows of the desktop. Each time it is shown it is centred on the screen of the window it was
// opened from, wholly on that screen's work area. Its settings are kept as they are changed: a
// logo still being read when it closes is kept too, the window hidden until the logo is in.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize windowSize{620, 560};
    static constexpr QSize openingSize{620, 840};

    // `opener` (may be null) is the window whose screen it opens on; it is not its parent.
    explicit SettingsWindow(CrawlModel& model, QWidget* opener = nullptr);

    SettingsView* view() const { return view_; }
    // Places the window for `opener` (may be null), shows it and brings it to the front.
    void present(QWidget* opener);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SettingsView* view_ = nullptr; // child widget
    bool presented_ = false;
};

} // namespace talvix

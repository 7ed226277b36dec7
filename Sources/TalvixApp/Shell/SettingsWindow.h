#pragma once

#include <QWidget>

namespace talvix {

class CrawlModel;
class SettingsView;

// The settings window: the settings over the application's model in a window of a fixed 620 ×
// 560 points that follows the chosen appearance like every window. Escape and Ctrl+W close it;
// it opens centred over the window it was asked from.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize windowSize{620, 560};

    explicit SettingsWindow(CrawlModel& model, QWidget* parent = nullptr);

    SettingsView* view() const { return view_; }
    // Shows the window (centred over `over` the first time) and brings it forward.
    void present(const QWidget* over);

private:
    SettingsView* view_ = nullptr; // child widget
    bool placed_ = false;
};

} // namespace talvix

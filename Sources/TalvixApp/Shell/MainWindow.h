#pragma once

#include <QMainWindow>

namespace talvix {

class CrawlModel;
class MainMenus;
class StudioRoot;

// One main window, titled "Kelmar": the window root bound to the application's model, with the
// menu bar. Opens at 1280 × 800 and goes no smaller than 1120 × 720.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(CrawlModel& model, QWidget* parent = nullptr);

    StudioRoot* root() const { return root_; }
    MainMenus* menus() const { return menus_; }

signals:
    void settingsRequested();
    void quitRequested();

private:
    StudioRoot* root_ = nullptr; // child widget
    MainMenus* menus_ = nullptr; // child object
};

} // namespace talvix

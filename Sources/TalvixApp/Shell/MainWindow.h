#pragma once

#include <QMainWindow>

#include "TalvixCore/Foundation/Design/WindowPlacement.h"

class QTimer;

namespace talvix {

class CloseWhileCrawling;
class CrawlModel;
class MainMenus;
class Preferences;
class StudioRoot;

// One main window, titled "Kelmar": the window root bound to the application's model, with the
// menu bar. It goes no smaller than 1120 × 720, or than its screen's work area where that is
// smaller, and opens where it was last (kept wholly on the work area), else centred at 1280 × 800;
// closed maximised, it opens maximised.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr WindowPlacement::Size designedMinimum{1120, 720};
    static constexpr WindowPlacement::Size preferredSize{1280, 800};

    explicit MainWindow(CrawlModel& model, QWidget* parent = nullptr);

    StudioRoot* root() const { return root_; }
    MainMenus* menus() const { return menus_; }
    CloseWhileCrawling* closing() const { return closing_; }
    // The work area of the window's screen, less the window's own frame where it is known.
    WindowPlacement::Frame workArea() const;

signals:
    void settingsRequested();
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitMinimum();
    void keepOnScreen();
    void restoreFrame();
    void rememberFrame();

    Preferences& preferences_;
    StudioRoot* root_ = nullptr; // child widget
    MainMenus* menus_ = nullptr; // child object
    QTimer* remember_ = nullptr; // child object
    CloseWhileCrawling* closing_ = nullptr; // child object
    QRect placed_;
    bool followsScreen_ = false;
};

} // namespace talvix

#pragma once

#include "TalvixApp/Shell/SingleInstance.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

namespace talvix {

class CrawlModel;
class MainWindow;
class SettingsWindow;
class TrayItem;

// The application: its start-up, its windows (main windows, the settings window) and its tray
// item, all bound to one application model. The model, and with it the crawl database, is built
// the first time a window needs it, so a launch that hands off to a running copy ends before it
// opens anything.
class TalvixApp : public QObject {
    Q_OBJECT
public:
    // Needs the application object.
    TalvixApp();
    ~TalvixApp() override;

    // The start-up sequence, then the event loop; the process's exit status (0 after a hand-off).
    int run();

    // The one model of the process, built on first use.
    CrawlModel& model();
    bool modelBuilt() const { return model_ != nullptr; }

    // Brings a main window forward, or opens one when none is left.
    QWidget* openMainWindow();
    void showSettings();

private:
    // The screenshot tour's start-up: its own window and script, then the event loop.
    int runTour();

    SingleInstance instance_;
    std::unique_ptr<CrawlModel> model_;
    TrayItem* tray_ = nullptr; // child object
    std::vector<QPointer<QWidget>> windows_;
    QPointer<SettingsWindow> settings_;
};

} // namespace talvix

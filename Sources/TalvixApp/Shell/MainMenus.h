#pragma once

#include "TalvixApp/Shell/ShellCommands.h"

#include <QObject>

#include <map>

class QAction;
class QMenuBar;

namespace talvix {

class CrawlModel;

// The menu bar of a main window: "File" (New Crawl, Settings…, Check for Updates… where updates
// are available, Quit Kelmar), "Crawl" and "Go", each command enabled by the state of the open
// crawl, and acting on the model. "Back" (Alt+Left) returns to the screen shown before.
class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(CrawlModel& model, QMenuBar& bar);

    QAction* action(ShellCommand command) const { return actions_.at(command); }

signals:
    void settingsRequested();
    void quitRequested();

private:
    void run(ShellCommand command);
    void refreshEnabled();
    CrawlFacts facts() const;

    CrawlModel& model_;
    std::map<ShellCommand, QAction*> actions_; // owned by their menus
};

} // namespace talvix

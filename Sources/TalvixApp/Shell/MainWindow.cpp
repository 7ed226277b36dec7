#include "TalvixApp/Shell/MainWindow.h"

#include "TalvixApp/Shell/MainMenus.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/WindowActivation.h"

#include <QMenuBar>

namespace talvix {

MainWindow::MainWindow(CrawlModel& model, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QString::fromLatin1(mainWindowTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(1120, 720);
    resize(1280, 800);
    root_ = new StudioRoot(model, this);
    setCentralWidget(root_);
    menus_ = new MainMenus(model, *menuBar());
    connect(root_, &StudioRoot::settingsRequested, this, &MainWindow::settingsRequested);
    connect(menus_, &MainMenus::settingsRequested, this, &MainWindow::settingsRequested);
    connect(menus_, &MainMenus::quitRequested, this, &MainWindow::quitRequested);
}

} // namespace talvix

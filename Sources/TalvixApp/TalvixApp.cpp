#include "TalvixApp/TalvixApp.h"

#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/PreviewImages.h"

#include "TalvixApp/Dev/MapBenchView.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/LiveCrawl/SpiderVoiceNarrator.h"
#include "TalvixApp/Screens/Updates/Updates.h"
#include "TalvixApp/Shell/AppearanceChoice.h"
#include "TalvixApp/Shell/DockIconAppearance.h"
#include "TalvixApp/Shell/InstallerDisk.h"
#include "TalvixApp/Shell/MainWindow.h"
#include "TalvixApp/Shell/SettingsWindow.h"
#include "TalvixApp/Shell/TrayItem.h"
#include "TalvixApp/Shell/WindowActivation.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixApp/Web/SpeedLab/HelperSpeedLoader.h"
#include "TalvixApp/Web/WebEnginePageRenderer.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace talvix {

TalvixApp::TalvixApp() : instance_(SingleInstance::defaultSocketPath()) {}

TalvixApp::~TalvixApp()
{
    // Windows bound to the model go before it.
    for (const QPointer<QWidget>& window : windows_)
        delete window.data();
    delete settings_.data();
}

int TalvixApp::run()
{
    if (ScreenTour::enabled()) return runTour();
    if (!SingleInstance::handOffSkipped() && instance_.handOffIfRunning()) {
        std::fprintf(stderr, "%s\n", SingleInstance::handedOffNotice.data());
        return 0;
    }
    connect(&instance_, &SingleInstance::activationRequested, this, [this] { openMainWindow(); });

    DockIconAppearance::shared();
    Updates::shared().setCrawlActivity([this] { return model_ && model_->active(); });
    Updates::shared().start();
    InstallerDisk::ejectAfterInstall();

    Studio::registerFonts();
    tray_ = new TrayItem(this);
    connect(tray_, &TrayItem::openRequested, this, [this] { openMainWindow(); });
    connect(tray_, &TrayItem::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    // The map benchmark takes the main window's place and leaves the crawl database alone.
    if (const auto benchAddress = MapBenchView::requestedAddress()) windows_.push_back(MapBenchView::openWindow(*benchAddress));
    else openMainWindow();
    return QApplication::exec();
}

int TalvixApp::runTour()
{
    // No hand-off, dock icon, updates or disk ejection: the tour is a window of its own, off every
    // screen, driven by its script.
    Studio::registerFonts();
    ScreenTour::launch(model());
    const int status = QApplication::exec();
    ScreenTour::close();
    for (const QPointer<QWidget>& window : windows_)
        delete window.data();
    windows_.clear();
    // The store closes its files before the tour's folder goes.
    model_.reset();
    ScreenTour::removeFolder();
    return status;
}

CrawlModel& TalvixApp::model()
{
    if (!model_) {
        ModelServices services;
        services.makeRenderer = [] { return std::make_shared<WebEnginePageRenderer>(2); };
        services.speed = HelperSpeedLoader::factory();
        services.reduceMotion = Theme::instance().reduceMotion();
        services.makeNarrator = [] { return std::make_unique<SpiderVoiceNarrator>(); };
        ModelEnvironment environment = ModelEnvironment::process();
        if (ScreenTour::enabled()) environment.tourDatabase = ScreenTour::database();
        model_ = std::make_unique<CrawlModel>(environment, std::move(services));
        // Before any screen is built: some of the tour's variables are the developer's outside it.
        model_->setTourDirectives(ScreenTour::directives());
        // Remote pictures keep their bodies beside the database, so a restart does not fetch them all again.
        // The cache's folder is made once the database is open: a start that refuses the folder's file,
        // or fails to convert it, leaves the folder as it found it.
        const QString imageCache = DataLocations::resolve(environment).dataFolder + QStringLiteral("/image-cache");
        if (model_->store()) {
            PreviewImages::shared().useDiskCache(imageCache);
        } else if (!model_->startupError()) {
            auto opened = std::make_shared<QMetaObject::Connection>();
            *opened = connect(model_.get(), &CrawlModel::changed, this, [this, imageCache, opened](ModelField) {
                if (model_->startupError()) disconnect(*opened);
                if (!model_->store()) return;
                disconnect(*opened);
                PreviewImages::shared().useDiskCache(imageCache);
            });
        }
        if (!ScreenTour::enabled()) DockIconAppearance::shared().follow(model_->defaults());
        new AppearanceChoice(model_->defaults(), model_.get());
        connect(model_.get(), &CrawlModel::changed, this, [](ModelField field) {
            if (field == ModelField::session) Updates::shared().crawlActivityChanged();
        });
    }
    return *model_;
}

QWidget* TalvixApp::openMainWindow()
{
    if (QWidget* existing = bringMainWindowForward()) return existing;
    auto* window = new MainWindow(model());
    windows_.push_back(window);
    connect(window, &MainWindow::settingsRequested, this, &TalvixApp::showSettings);
    connect(window, &MainWindow::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void TalvixApp::showSettings()
{
    // It opens on the screen of the main window it was asked from.
    QWidget* opener = qobject_cast<QWidget*>(sender());
    for (const QPointer<QWidget>& window : windows_) {
        if (!opener && window) opener = window;
    }
    if (!settings_) {
        settings_ = new SettingsWindow(model(), opener);
        settings_->setAttribute(Qt::WA_DeleteOnClose);
    }
    settings_->present(opener);
}

} // namespace talvix

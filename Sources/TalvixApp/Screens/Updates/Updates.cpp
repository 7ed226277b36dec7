/*
 * Decides whether this process may update itself, and if so builds, starts and owns the update
 * engine on behalf of the GUI. `start` copies the setup into the engine's own, hands over the
 * driver and the preferences, and keeps the engine only once it runs. The setters and the check
 * command do nothing until then, and the getters answer false or nothing. News about the can-check
 * flag comes back through the event loop to `deliverCanCheck`, and `changed` tells listeners to
 * read the state again.
 */
#include "TalvixApp/Screens/Updates/Updates.h"

#include "TalvixApp/Screens/Updates/UpdateBuildConstants.h"
#include "TalvixCore/Dev/Tour/TourEnvironment.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Updates/InstallLayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <syslog.h>
#include <unistd.h>

namespace talvix {

namespace {

Updates* sharedInstance = nullptr;

void logStartFailure(const std::string& reason)
{
    const std::string line = "Kelmar updates couldn’t start: " + reason;
    std::fprintf(stderr, "%s\n", line.c_str());
    ::syslog(LOG_WARNING, "%s", line.c_str());
}

} // namespace

UpdatesSetup UpdatesSetup::process()
{
    // The callbacks are evaluated at each call, not here, so the tour state and program path are
    // never stale.
    UpdatesSetup setup;
    setup.publicKey = std::string(UpdateBuildConstants::publicKey());
    setup.feedAddress = std::string(UpdateBuildConstants::feedAddress());
    setup.tourEnabled = [] { return TourEnvironment::process().tourEnabled(); };
    setup.program = [] {
        // With an error code, a link that cannot be read gives an empty path instead of an
        // exception.
        std::error_code error;
        return std::filesystem::read_symlink("/proc/self/exe", error);
    };
    setup.preferencesFile = UpdatePreferences::defaultFile();
    // Queued, so whoever asks to quit returns first and the quit runs from the application's event
    // loop.
    setup.quit = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    return setup;
}

Updates& Updates::shared()
{
    // The application object owns the service; its destructor clears the pointer again.
    if (!sharedInstance) sharedInstance = new Updates(UpdatesSetup::process(), qApp);
    return *sharedInstance;
}

// The driver is built from `setup_`, not from the parameter, which has been moved from by then.
// This relies on `setup_` being declared before `driver_`.
Updates::Updates(UpdatesSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), driver_(setup_.openPage)
{
    dueCheck_ = new QTimer(this);
    dueCheck_->setInterval(dueCheckInterval);
    connect(dueCheck_, &QTimer::timeout, this, [this] {
        if (engine_) engine_->checkIfDue();
    });
}

Updates::~Updates()
{
    // The engine goes first, while the members its callbacks reach still exist.
    engine_.reset();
    // An instance built directly must not clear the pointer to the shared one.
    if (sharedInstance == this) sharedInstance = nullptr;
}

bool Updates::isAvailable() const
{
    if (setup_.tourEnabled && setup_.tourEnabled()) return false;
    if (setup_.publicKey.empty()) return false;
    if (!setup_.program) return false;
    return InstallLayout::ofProgram(setup_.program(), ::getuid()).has_value();
}

void Updates::start()
{
    // A second call after a successful start changes nothing. After a failed one `engine_` is
    // still null, so a later call tries again and reuses `preferences_`.
    if (!isAvailable() || engine_) return;
    const auto running = InstallLayout::ofProgram(setup_.program(), ::getuid());
    if (!running) return;
    if (!preferences_) preferences_ = std::make_unique<UpdatePreferences>(setup_.preferencesFile);

    UpdateEngineSetup engineSetup;
    engineSetup.feedAddress = setup_.feedAddress;
    engineSetup.publicKey = setup_.publicKey;
    engineSetup.layout = running->layout;
    engineSetup.runningBuild = UpdateVersion::parse(running->build).value();
    engineSetup.userAgent = "Kelmar/" + QCoreApplication::applicationVersion().toStdString();
    engineSetup.post = [guard = QPointer(this)](std::function<void()> task) {
        // From the engine's thread; the service outlives the engine, whose thread is joined first.
        QMetaObject::invokeMethod(guard.data(), std::move(task), Qt::QueuedConnection);
    };
    engineSetup.feedOverride = &Updates::feedAddressOverride;
    engineSetup.crawlActive = [this] { return crawlActive_ && crawlActive_(); };
    engineSetup.quit = setup_.quit;
    // Held locally until `start` returns, so a failed engine is destroyed here and never shows
    // through `updater`.
    auto engine = std::make_unique<UpdateEngine>(std::move(engineSetup), driver_, *preferences_);
    try {
        engine->start();
    } catch (const TalvixError& error) {
        logStartFailure(error.what());
        return;
    }
    engine_ = std::move(engine);
    emit changed();

    // Only the exact value "1" counts; "true" or "0" does nothing.
    if (qEnvironmentVariable("KELMAR_UPDATE_CHECK_NOW") == QLatin1String("1")) engine_->checkForUpdates();

    engine_->onCanCheckChanged([this](bool value) {
        QMetaObject::invokeMethod(
            this, [this, value] { deliverCanCheck(value); }, Qt::QueuedConnection);
    });
    // Read after the callback is registered, because the callback reports changes only and the
    // starting value would otherwise never arrive.
    const bool initial = engine_->canCheck();
    QMetaObject::invokeMethod(
        this, [this, initial] { deliverCanCheck(initial); }, Qt::QueuedConnection);

    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (engine_) engine_->installAtQuit();
    });
    // The repeating timer first fires after 60 * 60 * 1000 ms, a full hour, so the single shot
    // covers the time before with a check after ten seconds.
    dueCheck_->start();
    QTimer::singleShot(10'000, this, [this] {
        if (engine_) engine_->checkIfDue();
    });
}

void Updates::deliverCanCheck(bool value)
{
    // Repeated values are dropped here, so listeners hear only real changes.
    if (value == canCheck_) return;
    canCheck_ = value;
    emit changed();
}

bool Updates::checksAutomatically() const
{
    return engine_ && engine_->checksAutomatically();
}

void Updates::setChecksAutomatically(bool on)
{
    if (!engine_) return;
    engine_->setChecksAutomatically(on);
    emit changed();
}

bool Updates::installsAutomatically() const
{
    return engine_ && engine_->downloadsAutomatically();
}

void Updates::setInstallsAutomatically(bool on)
{
    if (!engine_) return;
    engine_->setDownloadsAutomatically(on);
    emit changed();
}

std::optional<Date> Updates::lastCheck() const
{
    return engine_ ? engine_->lastCheck() : std::nullopt;
}

void Updates::checkForUpdates()
{
    if (engine_) engine_->checkForUpdates();
}

void Updates::setCrawlActivity(std::function<bool()> active)
{
    crawlActive_ = std::move(active);
    crawlActivityChanged();
}

void Updates::crawlActivityChanged()
{
    // With no callback set no crawl counts as active, and a restart is allowed.
    driver_.flow().setRestartAllowed(!(crawlActive_ && crawlActive_()));
}

std::optional<std::filesystem::path> Updates::relaunchCommand() const
{
    return engine_ ? engine_->relaunchCommand() : std::nullopt;
}

std::optional<std::filesystem::path> Updates::pendingRelaunch()
{
    return sharedInstance ? sharedInstance->relaunchCommand() : std::nullopt;
}

std::optional<std::string> Updates::feedAddressOverride()
{
    // A variable set to an empty text still counts as an override; only an unset one gives none.
    if (!qEnvironmentVariableIsSet("KELMAR_UPDATE_FEED")) return std::nullopt;
    return qEnvironmentVariable("KELMAR_UPDATE_FEED").toStdString();
}

} // namespace talvix

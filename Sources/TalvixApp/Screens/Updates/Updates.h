#pragma once

// The meta-object compiler cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include "TalvixApp/Screens/Updates/UpdateDriver.h"
#include "TalvixApp/Screens/Updates/UpdatePreferences.h"
#include "TalvixCore/Screens/Updates/UpdateEngine.h"
#endif

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace talvix {

// What the update service is built from; `process()` gives this process's own.
struct UpdatesSetup {
    std::string publicKey;   // the built-in key; empty turns updates off
    std::string feedAddress; // the configured feed
    std::function<bool()> tourEnabled;
    std::function<std::filesystem::path()> program; // the running program, links resolved
    QString preferencesFile;
    std::function<void()> quit; // ends the application
    std::function<void(const QUrl&)> openPage;

    static UpdatesSetup process();
};

// The application's one link to the update engine: whether updates are offered at all, starting
// the engine with the update window's driver, the menu command's and the settings section's
// state, the daily check, the install at quit and the relaunch after it. GUI thread only.
class Updates : public QObject {
    Q_OBJECT
public:
    // The one service of the process, made on first use.
    static Updates& shared();
    explicit Updates(UpdatesSetup setup, QObject* parent = nullptr);
    ~Updates() override;

    // Only with the tour off, a built-in key, and the program running from a per-user release
    // install (`InstallLayout::ofProgram`); read afresh every time.
    static bool available() { return shared().isAvailable(); }
    bool isAvailable() const;

    // Starts the engine once; a failure is logged, not shown. KELMAR_UPDATE_CHECK_NOW=1 checks at
    // once after a successful start.
    void start();
    UpdateEngine* updater() const { return engine_.get(); }
    UpdateDriver& driver() { return driver_; }

    // False until the engine's first answer has come through the event loop.
    bool canCheck() const { return canCheck_; }
    bool checksAutomatically() const;
    void setChecksAutomatically(bool on);
    bool installsAutomatically() const;
    void setInstallsAutomatically(bool on);
    std::optional<Date> lastCheck() const;
    // A check the user asked for; nothing without an engine.
    void checkForUpdates();

    // Whether a crawl runs or is paused now: the engine never restarts then, and "Restart Now"
    // waits. Tell `crawlActivityChanged` whenever the answer may have changed.
    void setCrawlActivity(std::function<bool()> active);
    void crawlActivityChanged();

    std::optional<std::filesystem::path> relaunchCommand() const;
    // The shared service's relaunch command, without making the service.
    static std::optional<std::filesystem::path> pendingRelaunch();

    // The feed to use instead of the configured one: KELMAR_UPDATE_FEED, read afresh, as given.
    static std::optional<std::string> feedAddressOverride();
    // The program to start `hourly` checks with: every hour, and once shortly after the start.
    static constexpr int dueCheckInterval = 60 * 60 * 1000;

signals:
    // The engine was set, the can-check flag or a setting changed.
    void changed();

private:
    void deliverCanCheck(bool value);

    UpdatesSetup setup_;
    UpdateDriver driver_;
    std::unique_ptr<UpdatePreferences> preferences_;
    std::function<bool()> crawlActive_;
    bool canCheck_ = false;
    QTimer* dueCheck_ = nullptr; // child object
    // Declared last: it stops its thread before the driver and the preferences go.
    std::unique_ptr<UpdateEngine> engine_;
};

} // namespace talvix

#pragma once

#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Screens/Updates/InstallLayout.h"
#include "TalvixCore/Screens/Updates/UpdateArchive.h"
#include "TalvixCore/Screens/Updates/UpdateSettingsStore.h"
#include "TalvixCore/Screens/Updates/UpdateUserDriver.h"
#include "TalvixCore/Screens/Updates/UpdateVersion.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talvix {

// What the update engine is built with.
struct UpdateEngineSetup {
    std::string feedAddress; // the configured feed (https)
    std::string publicKey;   // Base64 of the raw Ed25519 key that archives are verified against
    InstallLayout layout{{}};
    UpdateVersion runningBuild;
    std::string userAgent = "Kelmar";
    UpdateArchiveLimits limits;
    // Runs a task later on the owner's thread (queued, never inline). Called from any thread.
    std::function<void(std::function<void()>)> post;
    // Asked at every check: a feed address to use instead of the configured one. Plain http is
    // allowed only when this names a loopback feed (tests).
    std::function<std::optional<std::string>()> feedOverride;
    // While a crawl runs or is paused the engine neither quits nor relaunches.
    std::function<bool()> crawlActive;
    // Ends the application; the relaunch command runs once it has ended.
    std::function<void()> quit;
    std::function<Date()> now = [] { return Date::now(); };
};

// The application's update layer: checks the feed, offers the newest build, downloads its archive
// (exact length), checks its Ed25519 signature before unpacking it, unpacks it beside the running
// build and makes it current, at quit or with a relaunch. Reports every step to its user driver.
//
// Lives on its owner's thread (the GUI thread), which never waits on the network or the disk:
// transfers, verification, unpacking and the switch run on the engine's own thread, and their
// results come back through `post`. The driver and the settings store are used on the owner's
// thread only and must outlive the engine.
class UpdateEngine {
public:
    UpdateEngine(UpdateEngineSetup setup, UpdateUserDriver& driver, UpdateSettingsStore& settings);
    // Cancels the work in flight and waits for the engine's thread.
    ~UpdateEngine();
    UpdateEngine(const UpdateEngine&) = delete;
    UpdateEngine& operator=(const UpdateEngine&) = delete;

    // Starts the engine once (later calls do nothing); asks the driver whether to check
    // automatically when that was never decided. Throws TalvixError::update when the public key
    // is not a valid key.
    void start();
    bool started() const;

    // A check the user asked for: reported from its start; when an update already waits for the
    // user's answer, it is brought forward instead.
    void checkForUpdates();
    // A check nobody watches: it shows nothing unless it finds an update to offer, and downloads
    // that silently when automatic downloads are on.
    void checkInBackground();
    // Checks in the background when automatic checks are on and a day has passed since the last.
    void checkIfDue();

    // Whether a check the user asks for would start now; the observer hears of every change.
    bool canCheck() const;
    void onCanCheckChanged(std::function<void(bool)> observer);

    bool checksAutomatically() const;
    void setChecksAutomatically(bool on);
    bool downloadsAutomatically() const;
    void setDownloadsAutomatically(bool on);
    std::optional<Date> lastCheck() const;

    // The application is quitting: stops the work in flight and makes a downloaded, verified
    // build current, without relaunching.
    void installAtQuit();
    // The program to start once the application has ended, after the user chose to restart.
    std::optional<std::filesystem::path> relaunchCommand() const;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

} // namespace talvix

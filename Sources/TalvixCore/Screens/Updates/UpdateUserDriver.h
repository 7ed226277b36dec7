#pragma once

#include "TalvixCore/Screens/Updates/UpdateItem.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace talvix {

// The user's answer to an offered or ready update.
enum class UpdateChoice { skip = 0, install = 1, dismiss = 2 };

// How far an offered update has come already.
enum class UpdateStage { notDownloaded, downloaded, installing };

// The answer to the question whether to check automatically at all.
struct UpdatePermission {
    bool automaticChecks = false;
    bool sendSystemProfile = false; // nothing is ever sent; kept so the answer is explicit
};

// Release notes fetched from an item's notes link.
struct DownloadedNotes {
    std::string bytes;
    std::optional<std::string> mimeType;
};

// What the update engine tells the user interface, step by step, and the answers it waits for.
// Every call comes on the user interface's thread; the callbacks handed over may be called from
// there once (later calls do nothing) and never block.
class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;

    // Whether to check automatically, asked once, before the first scheduled check.
    virtual void permissionRequested(std::function<void(UpdatePermission)> reply) = 0;
    // The user asked for a check; `cancel` stops it.
    virtual void checkStarted(std::function<void()> cancel) = 0;
    virtual void updateFound(const UpdateItem& item, UpdateStage stage, std::function<void(UpdateChoice)> reply) = 0;
    virtual void releaseNotesDownloaded(const DownloadedNotes& notes) = 0;
    virtual void releaseNotesFailed(const std::string& error) = 0;
    // Nothing newer (after a check the user asked for); `acknowledge` ends it.
    virtual void noUpdateFound(const std::string& reason, std::function<void()> acknowledge) = 0;
    virtual void updaterError(const std::string& error, std::function<void()> acknowledge) = 0;
    virtual void downloadStarted(std::function<void()> cancel) = 0;
    virtual void expectedLength(std::uint64_t length) = 0;
    virtual void dataReceived(std::uint64_t length) = 0;
    // The archive's signature is being checked and the archive unpacked.
    virtual void extractionStarted() = 0;
    virtual void extractionProgress(double fraction) = 0;
    virtual void readyToInstall(std::function<void(UpdateChoice)> reply) = 0;
    virtual void installing(bool applicationTerminated, std::function<void()> retryTerminating) = 0;
    virtual void installedAndRelaunched(bool relaunched, std::function<void()> acknowledge) = 0;
    // The user asked for a check while an update waits for an answer: show it again.
    virtual void bringIntoFocus() = 0;
    // The update in hand is over (answered, cancelled or failed).
    virtual void dismissInstallation() = 0;
};

} // namespace talvix

#pragma once

// The meta-object compiler cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include "TalvixApp/Screens/Updates/UpdateFlow.h"
#include "TalvixCore/Screens/Updates/UpdateUserDriver.h"
#endif

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

namespace talvix {

class UpdateView;

// The update engine's user driver: turns each report into a phase of its flow, wraps the engine's
// answers into the flow's operations, and owns the one reusable "Software Update" window that
// shows the flow. GUI thread only.
class UpdateDriver : public QObject, public UpdateUserDriver {
    Q_OBJECT
public:
    // `openPage` opens a web page in the user's browser (the desktop's handler by default).
    explicit UpdateDriver(std::function<void(const QUrl&)> openPage = {}, QObject* parent = nullptr);
    ~UpdateDriver() override;

    UpdateFlow& flow() { return flow_; }
    const std::optional<UpdateRelease>& release() const { return release_; }
    // The window, once shown.
    UpdateView* window() const;

    void permissionRequested(std::function<void(UpdatePermission)> reply) override;
    void checkStarted(std::function<void()> cancel) override;
    void updateFound(const UpdateItem& item, UpdateStage stage, std::function<void(UpdateChoice)> reply) override;
    void releaseNotesDownloaded(const DownloadedNotes& notes) override;
    void releaseNotesFailed(const std::string& error) override;
    void noUpdateFound(const std::string& reason, std::function<void()> acknowledge) override;
    void updaterError(const std::string& error, std::function<void()> acknowledge) override;
    void downloadStarted(std::function<void()> cancel) override;
    void expectedLength(std::uint64_t length) override;
    void dataReceived(std::uint64_t length) override;
    void extractionStarted() override;
    void extractionProgress(double fraction) override;
    void readyToInstall(std::function<void(UpdateChoice)> reply) override;
    void installing(bool applicationTerminated, std::function<void()> retryTerminating) override;
    void installedAndRelaunched(bool relaunched, std::function<void()> acknowledge) override;
    void bringIntoFocus() override;
    void dismissInstallation() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(UpdatePhase phase, bool focus);
    void close();
    void setDownloading();
    std::function<void(UpdateChoice)> chooseAndReply(std::function<void(UpdateChoice)> reply);
    std::function<void()> cancelAndHide(std::function<void()> cancel);
    std::function<void()> hideAndAcknowledge(std::function<void()> acknowledge);

    UpdateFlow flow_;
    QPointer<UpdateView> window_; // top-level, owned here
    std::optional<UpdateRelease> release_;
    std::optional<std::int64_t> expected_;
    std::int64_t received_ = 0;
    std::function<void()> onClose_ = [] {};
    std::function<void(const QUrl&)> openPage_;
};

} // namespace talvix

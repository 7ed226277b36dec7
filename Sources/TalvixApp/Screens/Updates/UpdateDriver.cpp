/*
 * Turns the update engine's reports into phases of one window and hands the user's answers back
 * through the callbacks that come with them. Reports that need an answer put a wrapped callback
 * into flow_ for the window's buttons and set onClose_ to what the close button should do.
 * updateFound() stores release_, from which the download, extraction and install phases are built;
 * without it those reports show nothing. Progress reports only change the phase, so they never
 * bring back a window the user has hidden.
 */
#include "TalvixApp/Screens/Updates/UpdateDriver.h"

#include "TalvixApp/Screens/Updates/UpdateView.h"
#include "TalvixCore/Screens/Updates/InlineMarkdown.h"
#include "TalvixCore/Screens/Updates/ReleaseNotesText.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace talvix {

using namespace UpdatePhases;

UpdateDriver::UpdateDriver(std::function<void(const QUrl&)> openPage, QObject* parent)
    : QObject(parent),
      openPage_(openPage ? std::move(openPage) : [](const QUrl& url) { QDesktopServices::openUrl(url); })
{
}

UpdateDriver::~UpdateDriver()
{
    // The window is made without a parent, so nothing else deletes it, and it was given flow_, so
    // it must go before the members do.
    delete window_.data();
}

UpdateView* UpdateDriver::window() const
{
    return window_;
}

// ---- Stored operations: each holds the driver weakly ----

std::function<void(UpdateChoice)> UpdateDriver::chooseAndReply(std::function<void(UpdateChoice)> reply)
{
    // The reply is made even when the driver is gone, so the engine still gets its answer.
    return [self = QPointer(this), reply](UpdateChoice choice) {
        if (self) {
            // Only the first press reaches the engine.
            self->flow_.setChoose([](UpdateChoice) {});
            // Installing leaves the window up for the phases that follow; any other choice ends
            // the conversation.
            if (choice != UpdateChoice::install) self->close();
        }
        reply(choice);
    };
}

std::function<void()> UpdateDriver::cancelAndHide(std::function<void()> cancel)
{
    return [self = QPointer(this), cancel] {
        cancel();
        if (self) self->close();
    };
}

std::function<void()> UpdateDriver::hideAndAcknowledge(std::function<void()> acknowledge)
{
    return [self = QPointer(this), acknowledge] {
        // The window is hidden first: were the acknowledgement to bring a new report at once,
        // hiding afterwards would hide that one.
        if (self) self->close();
        acknowledge();
    };
}

// ---- Window ----

void UpdateDriver::show(UpdatePhase phase, bool focus)
{
    // The phase is set before the window is made, so a new view finds it in flow_ from the start.
    flow_.setPhase(std::move(phase));
    if (!window_) {
        window_ = new UpdateView(flow_);
        window_->setWindowFlag(Qt::Window);
        window_->setWindowTitle(QStringLiteral("Software Update"));
        window_->installEventFilter(this);
        // Centred only when made, so a window the user moved keeps its place.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            window_->move(area.center() - QPoint(window_->width() / 2, window_->height() / 2));
        }
    }
    if (!focus) return;
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void UpdateDriver::close()
{
    // hide() sends no close event, but the old answer is dropped all the same, so it can't run
    // during a later phase.
    onClose_ = [] {};
    if (window_) window_->hide();
}

bool UpdateDriver::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: while the window is being destroyed its children still send events,
    // and comparing with `window_` then casts an object that is no longer an UpdateView.
    if (event->type() == QEvent::Close && watched == window_) {
        // The close button: cancel, dismiss or acknowledge, whatever the phase asks; once.
        auto run = std::exchange(onClose_, [] {});
        run();
    }
    return QObject::eventFilter(watched, event);
}

// ---- Reports ----

void UpdateDriver::permissionRequested(std::function<void(UpdatePermission)> reply)
{
    // Answered at once, without showing a window.
    reply(UpdatePermission{true, false});
}

void UpdateDriver::checkStarted(std::function<void()> cancel)
{
    flow_.setCancel(cancelAndHide(cancel));
    // The plain callback is enough here, since the close button hides the window by itself.
    onClose_ = cancel;
    show(Checking{}, true);
}

void UpdateDriver::updateFound(const UpdateItem& item, UpdateStage stage, std::function<void(UpdateChoice)> reply)
{
    release_ = UpdateRelease::of(item);
    flow_.setChoose(chooseAndReply(reply));
    onClose_ = [reply] { reply(UpdateChoice::dismiss); };
    // The page comes from the feed: only a web address is opened; any other counts as none.
    if (item.informationOnly && item.infoLink && isWebAddress(*item.infoLink)) {
        openPage_(QUrl(QString::fromStdString(*item.infoLink)));
        reply(UpdateChoice::dismiss);
        return;
    }
    // An information-only item without a web address ends up here too, shown like any other
    // update.
    show(Found{*release_, stage != UpdateStage::notDownloaded}, true);
}

void UpdateDriver::releaseNotesDownloaded(const DownloadedNotes& notes)
{
    // Downloaded notes only fill a gap; notes that came with the item are kept.
    if (!release_ || !release_->notes.empty()) return;
    const auto text = ReleaseNotesText::ofDownload(notes.bytes, notes.mimeType);
    if (!text) return;
    release_->notes = *text;
    // The phase holds its own copy of the release, so an open Found phase has to be set again.
    // Later phases copy release_ and get the notes that way.
    if (const auto* found = std::get_if<Found>(&flow_.phase())) flow_.setPhase(Found{*release_, found->downloaded});
}

// Missing notes don't stop an update, so the window stays as it is.
void UpdateDriver::releaseNotesFailed(const std::string&) {}

void UpdateDriver::noUpdateFound(const std::string&, std::function<void()> acknowledge)
{
    flow_.setAcknowledge(hideAndAcknowledge(acknowledge));
    onClose_ = acknowledge;
    show(UpToDate{}, true);
}

void UpdateDriver::updaterError(const std::string& error, std::function<void()> acknowledge)
{
    flow_.setAcknowledge(hideAndAcknowledge(acknowledge));
    onClose_ = acknowledge;
    show(Failed{error}, true);
}

void UpdateDriver::downloadStarted(std::function<void()> cancel)
{
    // Counting starts afresh, or a second download would add to the first one's total.
    received_ = 0;
    expected_.reset();
    flow_.setCancel(cancelAndHide(cancel));
    onClose_ = cancel;
    if (release_) show(Downloading{*release_, 0, std::nullopt}, true);
}

void UpdateDriver::setDownloading()
{
    if (release_) flow_.setPhase(Downloading{*release_, received_, expected_});
}

void UpdateDriver::expectedLength(std::uint64_t length)
{
    // A length of 0 is taken as unknown and passed on as no value.
    expected_ = length == 0 ? std::nullopt : std::optional(static_cast<std::int64_t>(length));
    setDownloading();
}

void UpdateDriver::dataReceived(std::uint64_t length)
{
    // Each report is added to the total: after 300 and then 200 bytes, received_ is 500.
    received_ += static_cast<std::int64_t>(length);
    setDownloading();
}

void UpdateDriver::extractionStarted()
{
    // Extraction brings no cancel callback, so from here on the close button merely closes the
    // window.
    onClose_ = [] {};
    if (release_) flow_.setPhase(Extracting{*release_, 0});
}

void UpdateDriver::extractionProgress(double fraction)
{
    if (release_) flow_.setPhase(Extracting{*release_, fraction});
}

void UpdateDriver::readyToInstall(std::function<void(UpdateChoice)> reply)
{
    flow_.setChoose(chooseAndReply(reply));
    onClose_ = [reply] { reply(UpdateChoice::dismiss); };
    // Without a release nobody was asked: the update waits for the quit rather than restarting
    // the application unannounced.
    if (!release_) {
        // The answer is given right here, so the close button must not give it again.
        onClose_ = [] {};
        reply(UpdateChoice::dismiss);
        return;
    }
    show(Ready{*release_}, true);
}

void UpdateDriver::installing(bool, std::function<void()>)
{
    onClose_ = [] {};
    // Passing false updates the phase without showing or raising the window.
    if (release_) show(Installing{*release_}, false);
}

void UpdateDriver::installedAndRelaunched(bool, std::function<void()> acknowledge)
{
    close();
    acknowledge();
}

void UpdateDriver::bringIntoFocus()
{
    if (!window_ || !window_->isVisible()) return;
    window_->raise();
    window_->activateWindow();
}

void UpdateDriver::dismissInstallation()
{
    close();
    // Forgetting the release keeps later reports from showing an old update, and makes
    // readyToInstall() take its unannounced path until another one is found.
    release_.reset();
}

} // namespace talvix

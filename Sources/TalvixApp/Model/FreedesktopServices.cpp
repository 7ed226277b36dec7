/*
 * Sends desktop requests as asynchronous D-Bus messages and handles their replies, where one
 * matters, in callbacks run by the event loop. Keeping awake is the stateful part: an activity
 * object requests two inhibitors when built and gives them up when destroyed, and its reply
 * handlers share a small state object that can outlive it. Notifications are sent with no interest
 * in the reply, while revealing a file falls back to opening its folder when there is no bus or
 * the call fails.
 */
#include "TalvixApp/Model/FreedesktopServices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace talvix {

namespace {

const QString applicationName = QStringLiteral("Kelmar");

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString loginService = QStringLiteral("org.freedesktop.login1");
const QString loginPath = QStringLiteral("/org/freedesktop/login1");
const QString loginInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString notificationService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationPath = QStringLiteral("/org/freedesktop/Notifications");
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString fileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");

// Calls `method` and hands its reply to `onReply` on the GUI thread, never waiting for it.
template <typename OnReply> void callLater(const QDBusConnection& bus, const QDBusMessage& message, OnReply onReply)
{
    // The watcher has no parent, so it lives until its reply, or an error such as a timeout, has
    // been handled.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [onReply = std::move(onReply)](QDBusPendingCallWatcher* finished) mutable {
                         onReply(*finished);
                         // Deletion is deferred because this runs inside the watcher's own signal.
                         finished->deleteLater();
                     });
}

// The two inhibitors of one activity. Their answers may come after the activity has ended, so
// they share this state with it and let go of whatever arrives late.
struct InhibitorState {
    QDBusConnection session;
    // Set by the activity's destructor; the reply handlers read it to recognise a late answer.
    bool ended = false;
    std::optional<uint> cookie;
    QDBusUnixFileDescriptor sleepLock; // closing the descriptor releases the login manager's lock

    explicit InhibitorState(QDBusConnection bus) : session(std::move(bus)) {}

    void releaseScreenSaver()
    {
        // No cookie means the request is unanswered, was refused or is already released, so there
        // is nothing to send.
        if (!cookie) return;
        auto message = QDBusMessage::createMethodCall(screenSaverService, screenSaverPath, screenSaverService,
                                                      QStringLiteral("UnInhibit"));
        message << *cookie;
        session.send(message);
        // Clearing it keeps a cookie from being given back twice.
        cookie.reset();
    }
};

class BusAwakeActivity final : public AwakeActivity {
public:
    BusAwakeActivity(QDBusConnection session, const QDBusConnection& system, const QString& reason)
        : state_(std::make_shared<InhibitorState>(session))
    {
        if (session.isConnected()) {
            auto message = QDBusMessage::createMethodCall(screenSaverService, screenSaverPath, screenSaverService,
                                                          QStringLiteral("Inhibit"));
            message << applicationName << reason;
            // The handler holds the shared state, not the activity, which may be destroyed before
            // the reply comes.
            callLater(session, message, [state = state_](QDBusPendingCallWatcher& call) {
                QDBusPendingReply<uint> reply = call;
                if (reply.isError()) return;
                state->cookie = reply.value();
                // The destructor found no cookie to release, so a late one is handed back here at
                // once.
                if (state->ended) state->releaseScreenSaver();
            });
        }
        if (system.isConnected()) {
            auto message =
                QDBusMessage::createMethodCall(loginService, loginPath, loginInterface, QStringLiteral("Inhibit"));
            // What to inhibit, who asks, why, and the mode: only idle handling is blocked, so a
            // suspend the user requests is not held off by this lock.
            message << QStringLiteral("idle") << applicationName << reason << QStringLiteral("block");
            callLater(system, message, [state = state_](QDBusPendingCallWatcher& call) {
                QDBusPendingReply<QDBusUnixFileDescriptor> reply = call;
                // A late descriptor is not stored; it closes when the reply holding it goes.
                if (reply.isError() || state->ended) return;
                state->sleepLock = reply.value();
            });
        }
    }

    ~BusAwakeActivity() override
    {
        // Meant for replies still on their way; inhibitors already granted are released by the
        // next two lines.
        state_->ended = true;
        state_->releaseScreenSaver();
        state_->sleepLock = QDBusUnixFileDescriptor();
    }

private:
    std::shared_ptr<InhibitorState> state_;
};

} // namespace

FreedesktopServices::FreedesktopServices()
    : FreedesktopServices(QDBusConnection::sessionBus(), QDBusConnection::systemBus())
{
}

FreedesktopServices::FreedesktopServices(QDBusConnection session, QDBusConnection system, OpenFolder openFolder)
    : session_(std::move(session)), system_(std::move(system)), openFolder_(std::move(openFolder))
{
    // Calling an empty function would throw, so the default is filled in here and reveal needs no
    // check.
    if (!openFolder_)
        openFolder_ = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
}

std::unique_ptr<AwakeActivity> FreedesktopServices::keepAwake(const QString& reason)
{
    return std::make_unique<BusAwakeActivity>(session_, system_, reason);
}

void FreedesktopServices::notify(const QString& title, const QString& body)
{
    if (!session_.isConnected()) return;
    auto message = QDBusMessage::createMethodCall(notificationService, notificationPath, notificationService,
                                                  QStringLiteral("Notify"));
    // No replaced notification (0), no icon, no actions, no hints, the server's own display time.
    message << applicationName << uint(0) << QString() << title << body << QStringList() << QVariantMap() << -1;
    session_.send(message);
}

void FreedesktopServices::reveal(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!session_.isConnected()) {
        openFolder_(folder);
        return;
    }
    auto message =
        QDBusMessage::createMethodCall(fileManagerService, fileManagerPath, fileManagerService, QStringLiteral("ShowItems"));
    // ShowItems takes URIs rather than paths, followed by a startup id, which is left empty.
    message << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()} << QString();
    // No file manager on the bus: the folder is opened instead.
    callLater(session_, message, [openFolder = openFolder_, folder](QDBusPendingCallWatcher& call) {
        // Works on captured copies, so the fallback still runs if this object has been destroyed
        // by then.
        if (call.isError()) openFolder(folder);
    });
}

bool FreedesktopServices::applicationIsActive() const
{
    // The application state belongs to QGuiApplication; under a plain QCoreApplication, or with no
    // application object, the answer is false.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace talvix

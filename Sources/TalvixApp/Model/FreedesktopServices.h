#pragma once

#include "TalvixApp/Model/DesktopServices.h"

#include <QDBusConnection>

#include <functional>

namespace talvix {

// Desktop services over the freedesktop D-Bus interfaces: the screen-saver and login-manager
// inhibitors keep the machine awake, the notification service shows notifications. Every call is
// sent without waiting for its answer; without a bus, or without the service on it, nothing
// happens. The notification service has no permission step: whether notifications appear is the
// desktop's setting. A file is revealed through the file manager's ShowItems; without one the
// file's folder is opened instead.
class FreedesktopServices final : public DesktopServices {
public:
    // Opens a folder (a local path) in whatever the desktop opens folders with.
    using OpenFolder = std::function<void(const QString& folder)>;

    // The session and system buses of this login.
    FreedesktopServices();
    // Given connections (tests run a private bus) and, optionally, how folders are opened.
    FreedesktopServices(QDBusConnection session, QDBusConnection system, OpenFolder openFolder = {});

    std::unique_ptr<AwakeActivity> keepAwake(const QString& reason) override;
    void notify(const QString& title, const QString& body) override;
    bool applicationIsActive() const override;
    void reveal(const QString& path) override;

private:
    QDBusConnection session_;
    QDBusConnection system_;
    OpenFolder openFolder_;
};

} // namespace talvix

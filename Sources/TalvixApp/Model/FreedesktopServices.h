#pragma once

#include "TalvixApp/Model/DesktopServices.h"

#include <QDBusConnection>

namespace talvix {

// Desktop services over the freedesktop D-Bus interfaces: the screen-saver and login-manager
// inhibitors keep the machine awake, the notification service shows notifications. Every call is
// sent without waiting for its answer; without a bus, or without the service on it, nothing
// happens. The notification service has no permission step: whether notifications appear is the
// desktop's setting.
class FreedesktopServices final : public DesktopServices {
public:
    // The session and system buses of this login.
    FreedesktopServices();
    // Given connections (tests run a private bus).
    FreedesktopServices(QDBusConnection session, QDBusConnection system);

    std::unique_ptr<AwakeActivity> keepAwake(const QString& reason) override;
    void notify(const QString& title, const QString& body) override;
    bool applicationIsActive() const override;

private:
    QDBusConnection session_;
    QDBusConnection system_;
};

} // namespace talvix

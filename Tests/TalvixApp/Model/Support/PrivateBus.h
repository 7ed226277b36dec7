#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace talvix::test {

// A D-Bus daemon of the test's own, so desktop-service calls can be watched without a desktop.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return !address_.isEmpty(); }
    // A new connection to the bus under a name of its own.
    QDBusConnection connect(const QString& name) const;

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

} // namespace talvix::test

/*
 * Runs a session dbus-daemon as a child process and opens named connections to the address it
 * prints.
 */
#include "TalvixApp/Model/Support/PrivateBus.h"

namespace talvix::test {

PrivateBus::PrivateBus()
{
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    // A daemon that fails to start leaves the address empty, and running() then answers false.
    if (!daemon_.waitForStarted(5000)) return;
    // The daemon prints its address once it listens.
    while (daemon_.state() == QProcess::Running && !daemon_.canReadLine())
        daemon_.waitForReadyRead(5000);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    // Qt keeps connections by name for the whole process, so each name is dropped here.
    for (const auto& name : names_)
        QDBusConnection::disconnectFromBus(name);
    daemon_.terminate();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect(const QString& name) const
{
    const_cast<QStringList&>(names_).append(name);
    return QDBusConnection::connectToBus(address_, name);
}

} // namespace talvix::test

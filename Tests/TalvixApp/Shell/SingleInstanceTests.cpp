#include "TalvixApp/Shell/SingleInstance.h"

#include "Support/TempDir.h"
#include "TalvixApp/Shell/Support/AppLaunch.h"
#include "TalvixApp/Model/Support/EventLoop.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

namespace talvix {
namespace {

using namespace std::chrono_literals;

QString socketIn(const test::TempDir& folder)
{
    return SingleInstance::socketPathIn(QString::fromStdString(folder.path().string()));
}

// What a stranger's client would do: connect, say something, and see what comes back.
QByteArray sendRaw(const QString& socketPath, const QByteArray& message)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(1000)) return "no connection";
    socket.write(message);
    socket.flush();
    QByteArray answer;
    test::waitUntil([&] {
        answer += socket.readAll();
        return !answer.isEmpty() || socket.state() == QLocalSocket::UnconnectedState;
    }, 3s);
    return answer;
}

TEST(SingleInstance, SecondCopyHandsOffToTheFirst)
{
    test::TempDir runtime;
    SingleInstance first(socketIn(runtime));
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    ASSERT_FALSE(first.handOffIfRunning());
    EXPECT_TRUE(first.listening());

    // The second copy blocks while it waits for the answer, so it runs on its own thread here.
    std::atomic<int> handedOff = -1;
    std::thread second([&] {
        SingleInstance copy(socketIn(runtime));
        handedOff = copy.handOffIfRunning() ? 1 : 0;
    });
    ASSERT_TRUE(test::waitUntil([&] { return handedOff != -1; }, 5s));
    second.join();
    EXPECT_EQ(handedOff, 1);
    EXPECT_EQ(activations.size(), 1);
}

TEST(SingleInstance, OnlyTheActivateMessageIsUnderstood)
{
    test::TempDir runtime;
    SingleInstance first(socketIn(runtime));
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    ASSERT_FALSE(first.handOffIfRunning());

    for (const QByteArray& message : {QByteArray("open /etc/passwd"), QByteArray("activatex"), QByteArray("ACTIVATE")}) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(sendRaw(socketIn(runtime), message).isEmpty());
    }
    EXPECT_EQ(activations.size(), 0);
    EXPECT_EQ(sendRaw(socketIn(runtime), "activate"), "ok");
    EXPECT_EQ(activations.size(), 1);
}

TEST(SingleInstance, LeftoverSocketOfACopyThatDiedDoesNotStopALaunch)
{
    test::TempDir runtime;
    QFile leftover(socketIn(runtime));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstance launch(socketIn(runtime));
    EXPECT_FALSE(launch.handOffIfRunning());
    EXPECT_TRUE(launch.listening());
}

// Each sandbox folder is an application of its own beside the user's: its socket differs from
// the user's and from every other sandbox's, and stays one socket for one folder.
TEST(SingleInstance, ASandboxHasASocketOfItsOwn)
{
    const QString runtime = QStringLiteral("/run/user/1000");
    const QString user = SingleInstance::socketPathIn(runtime);
    const QString first = SingleInstance::socketPathIn(runtime, QStringLiteral("/home/a/trial"));
    EXPECT_EQ(user, runtime + "/org.kelmar.Kelmar.instance");
    EXPECT_NE(first, user);
    EXPECT_EQ(first, SingleInstance::socketPathIn(runtime, QStringLiteral("/home/a/trial")));
    EXPECT_NE(first, SingleInstance::socketPathIn(runtime, QStringLiteral("/home/a/trial2")));
    EXPECT_TRUE(first.startsWith(runtime + "/org.kelmar.Kelmar.sandbox-"));
    // However long the folder's name, the socket's path stays within what a local socket takes.
    EXPECT_LT(SingleInstance::socketPathIn(runtime, "/" + QString(500, u'x')).toUtf8().size(), 108);
}

TEST(SingleInstance, SecondLaunchOfTheApplicationExitsBeforeOpeningItsDataAndSaysSo)
{
    test::TempDir root;
    const auto runtime = test::privateRuntime(root);
    const auto data = root.path() / "data";

    // The copy already running on the same sandbox.
    SingleInstance first(SingleInstance::socketPathIn(QString::fromStdString(runtime.string()),
                                                      QString::fromStdString(data.string())));
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    ASSERT_FALSE(first.handOffIfRunning());

    test::Launch second(root.path(), runtime);
    ASSERT_TRUE(second.process.waitForStarted(5000));
    // The first copy has to answer while the second waits, so the event loop keeps running.
    ASSERT_TRUE(test::waitUntil([&] { return second.process.state() == QProcess::NotRunning; }, 20s));

    const std::string said = second.process.readAllStandardError().toStdString();
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0) << said;
    EXPECT_NE(said.find(SingleInstance::handedOffNotice), std::string::npos) << said;
    EXPECT_EQ(activations.size(), 1);
    EXPECT_FALSE(std::filesystem::exists(data / "crawls.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(data));
}

// A sandboxed copy started while the user's own copy runs (another display, the same runtime
// folder) is its own instance: it opens its data and stays.
TEST(SingleInstance, ASandboxedLaunchRunsBesideTheUsersCopy)
{
    test::TempDir root;
    const auto runtime = test::privateRuntime(root);
    SingleInstance users(SingleInstance::socketPathIn(QString::fromStdString(runtime.string())));
    QSignalSpy activations(&users, &SingleInstance::activationRequested);
    ASSERT_FALSE(users.handOffIfRunning());

    test::Launch sandboxed(root.path(), runtime);
    ASSERT_TRUE(sandboxed.process.waitForStarted(5000));
    EXPECT_TRUE(test::waitUntil([&] { return std::filesystem::exists(root.path() / "data" / "crawls.sqlite"); }, 20s));
    EXPECT_EQ(sandboxed.process.state(), QProcess::Running) << sandboxed.process.readAllStandardError().toStdString();
    EXPECT_EQ(activations.size(), 0);
}

} // namespace
} // namespace talvix

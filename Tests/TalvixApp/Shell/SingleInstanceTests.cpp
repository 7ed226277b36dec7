#include "TalvixApp/Shell/SingleInstance.h"

#include "Support/TempDir.h"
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

TEST(SingleInstance, SecondLaunchOfTheApplicationExitsBeforeOpeningItsData)
{
    test::TempDir root;
    const auto runtime = root.path() / "runtime";
    const auto data = root.path() / "data";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);

    SingleInstance first(SingleInstance::socketPathIn(QString::fromStdString(runtime.string())));
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    ASSERT_FALSE(first.handOffIfRunning());

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    environment.insert("KELMAR_SANDBOX", QString::fromStdString(data.string()));
    environment.insert("HOME", QString::fromStdString(root.path().string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((root.path() / "config").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((root.path() / "share").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("TALVIX_MAP_BENCH_URL");
    environment.remove("TALVIX_TOUR_URL");
    environment.remove("TALVIX_TOUR_COPY");
    second.setProcessEnvironment(environment);
    second.start(TALVIX_APP_BINARY, {});
    ASSERT_TRUE(second.waitForStarted(5000));
    // The first copy has to answer while the second waits, so the event loop keeps running.
    ASSERT_TRUE(test::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 20s));

    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(activations.size(), 1);
    EXPECT_FALSE(std::filesystem::exists(data / "crawls.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(data));
}

} // namespace
} // namespace talvix

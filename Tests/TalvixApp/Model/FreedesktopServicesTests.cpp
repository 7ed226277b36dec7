#include "TalvixApp/Model/FreedesktopServices.h"

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Model/Support/PrivateBus.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <chrono>

namespace talvix {
namespace {

using namespace std::chrono_literals;

// Stand-ins for the desktop's screen saver and notification server, recording what they hear.
class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList reasons;
    QList<uint> released;
public slots:
    // Callers find the slot by its name and argument types, so both must stay as the interface has
    // them, even for an argument that is not used.
    uint Inhibit(const QString&, const QString& reason)
    {
        reasons.append(reason);
        // The cookie. Finding 7 in released later proves that the very cookie handed out here was
        // given back.
        return 7;
    }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

class Notifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList shown;
public slots:
    // The unnamed parameters cannot be dropped: QtDBus matches an incoming call against the full
    // list of argument types.
    uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int)
    {
        shown.append(app + "|" + summary + "|" + body);
        return 1;
    }
};

// Not part of the fixture. One test registers it halfway through, to see the same request without
// and with a file manager.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown.append(uris); }
};

class FreedesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a daemon the tests are skipped, not failed. Once there is one, a name that
        // cannot be registered is a real failure.
        if (!bus.running()) GTEST_SKIP() << "dbus-daemon is not available";
        desktop = bus.connect("desktop");
        ASSERT_TRUE(desktop.registerService("org.freedesktop.ScreenSaver"));
        ASSERT_TRUE(desktop.registerService("org.freedesktop.Notifications"));
        ASSERT_TRUE(
            desktop.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(
            desktop.registerObject("/org/freedesktop/Notifications", &notifications, QDBusConnection::ExportAllSlots));
    }

    test::PrivateBus bus;
    // A connection without a name is unconnected; SetUp replaces it once the bus is known to run.
    QDBusConnection desktop{QString()};
    ScreenSaver screenSaver;
    Notifications notifications;
};

TEST_F(FreedesktopServicesTest, KeepAwakeInhibitsUntilTheActivityEnds)
{
    FreedesktopServices services(bus.connect("app"), QDBusConnection(QString()));
    auto activity = services.keepAwake("Crawling a website");
    ASSERT_TRUE(test::waitUntil([&] { return !screenSaver.reasons.isEmpty(); }));
    EXPECT_EQ(screenSaver.reasons, QStringList{"Crawling a website"});
    // reasons is filled as soon as the slot runs, while its reply is still on the way. Without
    // this wait the activity could end before the cookie is known, which is the case of the next
    // test.
    test::spin(50ms); // let the cookie arrive
    activity.reset();
    ASSERT_TRUE(test::waitUntil([&] { return !screenSaver.released.isEmpty(); }));
    EXPECT_EQ(screenSaver.released, QList<uint>{7});
}

TEST_F(FreedesktopServicesTest, AnActivityEndedBeforeTheAnswerStillReleasesIt)
{
    FreedesktopServices services(bus.connect("app"), QDBusConnection(QString()));
    // The activity dies within this statement, before the event loop can deliver the reply. The
    // cookie must still be released when it comes, or the screen saver would stay inhibited with
    // nobody left to end it.
    services.keepAwake("Crawling a website").reset(); // gone before the cookie comes back
    ASSERT_TRUE(test::waitUntil([&] { return !screenSaver.released.isEmpty(); }));
    EXPECT_EQ(screenSaver.released, QList<uint>{7});
}

TEST_F(FreedesktopServicesTest, NotificationsGoToTheNotificationService)
{
    FreedesktopServices services(bus.connect("app"), QDBusConnection(QString()));
    services.notify("Crawl complete", "example.com: 1,500 pages, 2 issues.");
    ASSERT_TRUE(test::waitUntil([&] { return !notifications.shown.isEmpty(); }));
    EXPECT_EQ(notifications.shown, QStringList{"Kelmar|Crawl complete|example.com: 1,500 pages, 2 issues."});
}

TEST_F(FreedesktopServicesTest, RevealingAFileAsksTheFileManagerElseOpensItsFolder)
{
    QStringList opened;
    // The third argument opens a folder. The test records the folder instead, so no window
    // appears.
    FreedesktopServices services(bus.connect("app"), QDBusConnection(QString()),
                                 [&opened](const QString& folder) { opened.append(folder); });
    services.reveal("/tmp/maps/example.com-site-map.png");
    ASSERT_TRUE(test::waitUntil([&] { return !opened.isEmpty(); })); // no file manager yet
    EXPECT_EQ(opened, QStringList{"/tmp/maps"});

    FileManager fileManager;
    ASSERT_TRUE(desktop.registerService("org.freedesktop.FileManager1"));
    ASSERT_TRUE(desktop.registerObject("/org/freedesktop/FileManager1", &fileManager, QDBusConnection::ExportAllSlots));
    // The same services object must find a file manager that appeared after its first attempt, so
    // the earlier failure may not be remembered.
    services.reveal("/tmp/maps/example.com-site-map.png");
    ASSERT_TRUE(test::waitUntil([&] { return !fileManager.shown.isEmpty(); }));
    // The file manager is given a file URL, while the fallback gets the plain path of the folder.
    EXPECT_EQ(fileManager.shown, QStringList{"file:///tmp/maps/example.com-site-map.png"});
    // Leaves time for a mistaken fallback to arrive. The one entry in opened is from the first
    // half.
    test::spin(50ms);
    EXPECT_EQ(opened.size(), 1);
}

TEST(FreedesktopServices, WithoutABusEverythingIsAQuietNoOp)
{
    QStringList opened;
    FreedesktopServices services{QDBusConnection(QString()), QDBusConnection(QString()),
                                 [&opened](const QString& folder) { opened.append(folder); }};
    const auto started = std::chrono::steady_clock::now();
    auto activity = services.keepAwake("Crawling a website");
    services.notify("Crawl complete", "nobody listens");
    activity.reset();
    // The bound catches a request that blocks while waiting for an answer nobody will send.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_FALSE(services.applicationIsActive()); // a core application is never frontmost
    services.reveal("/tmp/a.png");
    EXPECT_EQ(opened, QStringList{"/tmp"}); // the folder at least
}

} // namespace
} // namespace talvix

#include "FreedesktopServicesTests.moc"

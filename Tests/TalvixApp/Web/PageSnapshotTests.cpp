/*
 * Takes pictures of pages from a local fixture server and checks both the image and the time it
 * took. Each test adjusts a shot's time-out and hands it to a blocking helper, which runs the Qt
 * event loop on the test's own thread until the callback has delivered its result. The cases are a
 * normal page, an address with no listener, a server that stays silent too long and a page with an
 * image that never finishes. The time limits tell an early answer apart from one forced by the
 * time-out.
 */
#include "TalvixApp/Web/PageSnapshot.h"

#include "Support/FixtureServer.h"
#include "WindowWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace talvix {
namespace {

struct Taken {
    std::optional<QImage> image;
    double seconds = 0;
};

// Turns the asynchronous call into a blocking one. The callback writes to these locals by
// reference, so the function must not return before it has run; the loop has no limit of its own
// and relies on the callback coming, with an empty image on failure.
Taken take(const std::string& url, PageSnapshot::Shot shot)
{
    Taken taken;
    bool done = false;
    QElapsedTimer timer;
    timer.start();
    PageSnapshot::take(QUrl(QString::fromStdString(url)), shot, [&](std::optional<QImage> image) {
        taken.image = std::move(image);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Read before the extra event rounds below, so that they do not count towards the time limits.
    taken.seconds = timer.elapsed() / 1000.0;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return taken;
}

// Leaves the picture for a person to look at, in the folder named by the environment variable or
// else in the temporary folder. The result of the save is ignored, so a failed write does not fail
// the test.
void keep(const QImage& image, const char* name)
{
    const QString folder = qEnvironmentVariable("TALVIX_TEST_OUTPUT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name));
}

TEST(PageSnapshot, PicturesTheVisibleAreaAtTheShotsSize)
{
    test::FixtureServer site;
    site.page("/", R"(<html><body style="margin:0;background:#1e6b52">
<h1 style="color:white;font:48px sans-serif;margin:40px">Snapshot</h1><div style="height:4000px"></div></body></html>)");
    site.start();
    test::WindowWatch watch;

    for (const auto& [shot, name] : {std::pair{PageSnapshot::desktop(), "snapshot-desktop.png"},
                                     std::pair{PageSnapshot::phone(), "snapshot-phone.png"}}) {
        auto small = shot;
        small.timeoutSeconds = 5;
        const auto taken = take(site.url("/"), small);
        ASSERT_TRUE(taken.image.has_value()) << name;
        keep(*taken.image, name);
        // The image may hold several pixels per logical pixel, so the size is compared after
        // dividing by its device pixel ratio: 200 pixels at ratio 2 count as 100.
        EXPECT_EQ(taken.image->deviceIndependentSize().toSize(), shot.size) << name;
        // The page's own colour fills the picture: it is not blank.
        EXPECT_EQ(taken.image->pixelColor(10, taken.image->height() - 10), QColor("#1e6b52")) << name;
        // Below the 5 s time-out, so a picture that came only because the time ran out would fail
        // here.
        EXPECT_LT(taken.seconds, 4) << name;
    }
    // Taking the pictures mapped no window.
    EXPECT_FALSE(watch.windowShown);
    EXPECT_FALSE(watch.surfaceWhileShown);
}

TEST(PageSnapshot, AnUnreachableAddressGivesNothingWithoutWaitingForTheTimeOut)
{
    test::FixtureServer closed;
    closed.start();
    // The address is read while the server runs, then the server stops, which leaves a port where
    // nothing listens.
    const std::string address = closed.url("/");
    closed.stop();
    auto shot = PageSnapshot::desktop();
    shot.timeoutSeconds = 10;
    const auto taken = take(address, shot);
    EXPECT_FALSE(taken.image.has_value());
    EXPECT_LT(taken.seconds, 5);
}

TEST(PageSnapshot, AServerThatNeverAnswersGivesNothingRatherThanABlankPicture)
{
    test::FixtureServer site;
    site.server().Get("/silent", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        response.set_content("<p>too late</p>", "text/html");
    });
    site.start();
    auto shot = PageSnapshot::desktop();
    shot.timeoutSeconds = 2;
    const auto taken = take(site.url("/silent"), shot);
    EXPECT_FALSE(taken.image.has_value());
}

TEST(PageSnapshot, APageWhoseResourceNeverCompletesIsPicturedAtTheTimeOut)
{
    test::FixtureServer site;
    site.page("/", R"(<html><body style="margin:0;background:#203040"><img src="/stuck.png"></body></html>)");
    site.server().Get("/stuck.png", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("image/png", [](size_t offset, httplib::DataSink& sink) {
            // The first call sends four bytes, which moves the offset to 4, so later calls send
            // nothing. Returning true without marking the sink as done keeps the response open.
            if (offset == 0) sink.write("\x89PNG", 4);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return true;
        });
    });
    site.start();
    auto shot = PageSnapshot::phone();
    shot.timeoutSeconds = 2;
    const auto taken = take(site.url("/"), shot);
    ASSERT_TRUE(taken.image.has_value());
    EXPECT_EQ(taken.image->pixelColor(5, taken.image->height() - 5), QColor("#203040"));
    EXPECT_GE(taken.seconds, 2.5);
}

} // namespace
} // namespace talvix

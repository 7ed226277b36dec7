/*
 * Tests PreviewImages, which fetches pictures over HTTP, decodes them within bounds and keeps them
 * by the address asked for, and the decodeImage function on its own. The fixture runs a local
 * server whose routes each give one kind of answer, such as usable, oversized, redirected, slow or
 * endless. A load returns at once and its outcome arrives through the event loop, after which
 * image, hasFailed and the signals report it. The request handlers run on the server's threads, so
 * the counters they share with the tests are atomic.
 */
#include "TalvixApp/Model/BoundedImageDecoder.h"
#include "TalvixApp/Model/PreviewImages.h"

#include "Support/FixtureServer.h"
#include "Support/ImageFixtures.h"
#include "TalvixApp/Model/Support/EventLoop.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <thread>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;

// Produces a real file of the given format in memory. The single colour compresses well, so even a
// picture of thousands of pixels a side stays small on the wire.
std::string encoded(QSize size, const char* format)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(0x2B, 0xB6, 0xA0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

std::string pngOf(QSize size)
{
    return encoded(size, "PNG");
}

// A small PNG whose header claims a picture of `width` × `height` pixels.
std::string pngClaiming(std::uint32_t width, std::uint32_t height)
{
    // Starts from a valid picture, so that the claimed size is the only thing wrong with the
    // result.
    std::string png = pngOf({2, 2});
    const std::size_t header = 8 + 4; // signature, chunk length: then "IHDR" and its data
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the highest byte first, so the shifts run 24, 16, 8, 0: 100000
        // becomes 00 01 86 A0. Width follows the four letters of the chunk type, and height
        // follows width.
        png[header + 4 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[header + 8 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk type and its 13 bytes of data and is stored right behind them,
    // at header + 17. With the old one the file could be refused as damaged and the claimed size
    // would go untested.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + header), 4 + 13);
    for (int i = 0; i < 4; ++i) png[header + 17 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

class PreviewImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.page("/icon.png", pngOf({16, 16}), "image/png");
        server.page("/text", "not a picture", "text/plain");
        server.page("/bomb.png", pngClaiming(100000, 100000), "image/png");
        // Exactly bodyLimit bytes, the smallest body that is refused.
        server.page("/huge", std::string(PreviewImages::bodyLimit, 'x'), "image/png");
        // A real picture padded with zeros to one byte below the limit. The padding follows the
        // end of the PNG data, so the picture still decodes.
        server.page("/almost", pngOf({4, 4}) + std::string(PreviewImages::bodyLimit - 1 - pngOf({4, 4}).size(), '\0'),
                    "image/png");
        server.page("/wide.png", pngOf({3000, 1000}), "image/png");
        // A share picture of 5000 × 4000 pixels, small on the wire: 80 MB decoded whole.
        server.page("/share.jpg", encoded({5000, 4000}, "JPEG"), "image/jpeg");
        for (int i = 0; i < 3; ++i)
            server.page("/tile-" + std::to_string(i) + ".png", pngOf({100, 100}), "image/png");
        server.server().Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.status = 301;
            response.set_header("Location", server.url("/icon.png"));
        });
        // The address asked for is a web address and only the target is not, so the scheme has to
        // be checked again at the redirect.
        server.server().Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "file:///etc/hosts");
        });
        server.server().Get("/agent.png", [this](const httplib::Request& request, httplib::Response& response) {
            agent = request.get_header_value("User-Agent");
            ++agentRequests;
            response.set_content(pngOf({8, 8}), "image/png");
        });
        server.server().Get("/slow.png", [](const httplib::Request&, httplib::Response& response) {
            // Far longer than the bound given to preload in its test, so the picture is surely
            // still on its way when that runs out.
            std::this_thread::sleep_for(1500ms);
            response.set_content(pngOf({8, 8}), "image/png");
        });
        server.server().Get("/cached.png", [this](const httplib::Request&, httplib::Response& response) {
            ++cachedRequests;
            // Declares the body fresh for an hour, so a cache may answer from its copy without
            // asking the server again.
            response.set_header("Cache-Control", "max-age=3600");
            response.set_content(pngOf({8, 8}), "image/png");
        });
        // A body that never ends: chunks follow one another until the reader goes away.
        server.server().Get("/endless.png", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "image/png",
                [this](std::size_t, httplib::DataSink& sink) {
                    static const std::string chunk(64 * 1024, 'x');
                    // The write fails once the reader has gone. Returning false ends the body, and
                    // only chunks that were written are counted.
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                    endlessSent += chunk.size();
                    return true;
                },
                [this](bool) { endlessStopped = true; });
        });
        server.server().Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            ++missingRequests;
            response.status = 404;
        });
        // Comes last, so every route is in place before the first request.
        server.start();
    }

    // Loads `path` and waits until the cache is done with it.
    std::optional<QImage> fetch(const std::string& address)
    {
        // load only starts the request, and waitUntil runs the event loop that lets it finish. The
        // 20 seconds are a ceiling for slow machines, not a delay. A failed load gives an empty
        // result.
        images.load(address);
        EXPECT_TRUE(test::waitUntil([&] { return !images.isLoading(address); }, 20s));
        return images.image(address);
    }

    test::FixtureServer server;
    PreviewImages images;
    std::atomic<int> missingRequests = 0;
    std::atomic<int> agentRequests = 0;
    std::atomic<int> cachedRequests = 0;
    std::atomic<std::size_t> endlessSent = 0;
    std::atomic<bool> endlessStopped = false;
    std::string agent;
};

TEST_F(PreviewImagesTest, KeepsAPictureAndAnnouncesIt)
{
    // The spy has to be in place before the load, or the signal would be missed.
    QSignalSpy added(&images, &PreviewImages::imageAdded);
    const auto image = fetch(server.url("/icon.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(16, 16));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().first().toString().toStdString(), server.url("/icon.png"));
    // Cached: a second load fetches nothing and announces nothing.
    images.load(server.url("/icon.png"));
    // Known at once, without running the event loop: a cached address starts no request.
    EXPECT_FALSE(images.isLoading(server.url("/icon.png")));
    EXPECT_EQ(added.size(), 1);
}

TEST_F(PreviewImagesTest, DropsWhatIsNoUsablePictureAndSaysItFailed)
{
    QSignalSpy failed(&images, &PreviewImages::imageFailed);
    // Each path fails for a reason of its own: no picture, too many pixels claimed, a body at the
    // limit, and status 404.
    for (const std::string path : {"/text", "/bomb.png", "/huge", "/missing"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(fetch(server.url(path)));
        EXPECT_TRUE(images.hasFailed(server.url(path)));
        // takeFirst empties the spy again, so each round looks at its own signal.
        EXPECT_EQ(failed.takeFirst().first().toString().toStdString(), server.url(path));
    }
    EXPECT_TRUE(fetch(server.url("/icon.png")));
    EXPECT_FALSE(images.hasFailed(server.url("/icon.png")));
    // Having no address is not a failure.
    EXPECT_FALSE(images.hasFailed(std::nullopt));
}

TEST_F(PreviewImagesTest, AFailedAddressCanBeAskedForAgain)
{
    EXPECT_FALSE(fetch(server.url("/missing")));
    images.load(server.url("/missing"));
    EXPECT_FALSE(images.hasFailed(server.url("/missing"))) << "failed no more while asked again";
    EXPECT_FALSE(fetch(server.url("/missing")));
    // Two requests for three loads: the failure is not kept as an answer, and the load inside the
    // second fetch joins the request already under way.
    EXPECT_EQ(missingRequests, 2);
}

TEST_F(PreviewImagesTest, ALargeSharePictureIsDecodedAtAReducedScale)
{
    const auto share = fetch(server.url("/share.jpg"));
    ASSERT_TRUE(share);
    // The longer side is brought to 2048 and the other follows: 4000 × 2048 / 5000 = 1638.4, which
    // gives 1638.
    EXPECT_EQ(share->size(), QSize(2048, 1638));
}

TEST_F(PreviewImagesTest, FetchesOnlyWebAddresses)
{
    // In turn no address, an empty one, one without scheme or host, and two whose schemes are not
    // of the web.
    const std::vector<std::optional<std::string>> addresses{
        std::nullopt, "", "/favicon.ico", "file:///etc/hosts", "ftp://127.0.0.1/icon.png"};
    for (const auto& address : addresses) {
        images.load(address);
        if (address) {
            EXPECT_FALSE(images.isLoading(*address)) << *address;
        }
        EXPECT_FALSE(images.image(address));
    }
}

TEST_F(PreviewImagesTest, BodiesJustBelowTheCapAndRedirectsKeepTheAddressAsked)
{
    // 7,999,999 bytes are read (a picture with trailing bytes), 8,000,000 are not.
    EXPECT_TRUE(fetch(server.url("/almost")));
    EXPECT_FALSE(fetch(server.url("/huge")));
    const auto moved = fetch(server.url("/moved"));
    ASSERT_TRUE(moved);
    // The picture is kept under the address asked for, since that is the one a caller looks up.
    // The target of the redirect stays unknown to the cache.
    EXPECT_TRUE(images.image(server.url("/moved")));
    EXPECT_FALSE(images.image(server.url("/icon.png")));
    // A redirect off the web is not followed.
    EXPECT_FALSE(fetch(server.url("/to-file")));
}

TEST_F(PreviewImagesTest, AnEndlessBodyIsCutOffAtTheCap)
{
    // No length is announced: only the running total can stop it.
    EXPECT_FALSE(fetch(server.url("/endless.png")));
    // fetch returns when the reader gives up; the server notices only at its next failed write, so
    // this needs a wait of its own.
    EXPECT_TRUE(test::waitUntil([&] { return endlessStopped.load(); }, 10s)) << "the server is still sending";
    // What the sockets held when the reader went away aside, nothing more was sent.
    EXPECT_LT(endlessSent.load(), 5 * static_cast<std::size_t>(PreviewImages::bodyLimit));
}

TEST_F(PreviewImagesTest, OneRequestForTwoLoadsWithTheDefaultAgent)
{
    images.load(server.url("/agent.png"));
    images.load(server.url("/agent.png"));
    EXPECT_TRUE(fetch(server.url("/agent.png")));
    // The second load and the one inside fetch come while the first is pending, so all three share
    // one request.
    EXPECT_EQ(agentRequests, 1);
    EXPECT_EQ(agent, CrawlSettings().userAgent);
}

TEST_F(PreviewImagesTest, LargePicturesAreScaledAndTheBudgetForgetsTheLeastRead)
{
    const auto wide = fetch(server.url("/wide.png"));
    ASSERT_TRUE(wide);
    // 1000 × 2048 / 3000 is 682.67, and the fraction is cut off.
    EXPECT_EQ(wide->size(), QSize(2048, 682));
    PreviewImages small;
    // A tile of 100 × 100 pixels at 4 bytes each takes 40,000 bytes, so the budget of 80,000 holds
    // two of them.
    small.setPixelBudget(2 * 100 * 100 * 4);
    const auto load = [&](int i) {
        const auto address = server.url("/tile-" + std::to_string(i) + ".png");
        small.load(address);
        // Waiting for each tile fixes the order in which they arrive, which decides the one to be
        // forgotten.
        EXPECT_TRUE(test::waitUntil([&] { return !small.isLoading(address); }, 20s));
        return address;
    };
    const auto first = load(0);
    const auto second = load(1);
    EXPECT_TRUE(small.image(first)); // read: now the most recent
    load(2);
    EXPECT_TRUE(small.image(first));
    // Tile 0 was read after tile 1 arrived, so tile 1 is the least recently read when tile 2 needs
    // room. Without that read tile 0 would have gone.
    EXPECT_FALSE(small.image(second));
    EXPECT_LE(small.pixelBytes(), 2 * 100 * 100 * 4);
}

TEST_F(PreviewImagesTest, PreloadWaitsAtMostItsBound)
{
    bool done = false;
    images.preload({std::nullopt}, [&] { done = true; });
    // The callback has run before preload returned, without any turn of the event loop.
    EXPECT_TRUE(done); // nothing to wait for
    done = false;
    // Three waits of 10 ms are about 30 ms, while the server takes 1500 ms to answer.
    images.preload({server.url("/slow.png")}, [&] { done = true; }, 3, 10);
    EXPECT_FALSE(done);
    EXPECT_TRUE(test::waitUntil([&] { return done; }, 5s));
    // The bound ends the waiting and not the request, so the picture can still arrive later.
    EXPECT_TRUE(images.isLoading(server.url("/slow.png"))); // still on its way after three waits
    done = false;
    // Up to 400 waits of 10 ms, about four seconds, leave room for the picture to arrive first.
    images.preload({server.url("/icon.png")}, [&] { done = true; }, 400, 10);
    EXPECT_TRUE(test::waitUntil([&] { return done; }, 20s));
    EXPECT_TRUE(images.image(server.url("/icon.png")));
}

TEST_F(PreviewImagesTest, TheDiskCacheKeepsFetchedBodiesForTheNextRun)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("kelmar-image-cache-test"));
    // The folder has a fixed name, so leftovers of an interrupted run could be there and would
    // satisfy the check for stored files below.
    QDir(folder).removeRecursively();
    images.useDiskCache(folder);
    EXPECT_TRUE(fetch(server.url("/cached.png")));
    EXPECT_FALSE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The next run's cache starts empty in memory and answers a fresh body from the disk.
    PreviewImages next;
    next.useDiskCache(folder);
    next.load(server.url("/cached.png"));
    EXPECT_TRUE(test::waitUntil([&] { return !next.isLoading(server.url("/cached.png")); }, 20s));
    ASSERT_TRUE(next.image(server.url("/cached.png")));
    EXPECT_EQ(next.image(server.url("/cached.png"))->size(), QSize(8, 8));
    // The handler ran for the first object only, so the second got its body from the disk.
    EXPECT_EQ(cachedRequests, 1);
    QDir(folder).removeRecursively();
}

// 5000 × 4000 pixels take 80 MB whole: beyond 64 MB, unless the format decodes them smaller.
TEST(BoundedImageDecoder, APictureTooLargeWholeIsDecodedSmallerWhenItsFormatCan)
{
    // An empty decoded means that the picture is refused.
    struct Case {
        const char* format;
        int maxSide;
        std::optional<QSize> decoded;
    };
    for (const Case& c :
         {Case{"JPEG", 2048, QSize(2048, 1638)}, Case{"JPEG", 0, std::nullopt}, Case{"PNG", 2048, std::nullopt}}) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.maxSide));
        // The limit is 64 MB. A maxSide of 0 sets no bound, so the JPEG would be decoded whole and
        // is refused like the PNG, which has no reduced decoding.
        const auto picture = decodeImage(QByteArray::fromStdString(encoded({5000, 4000}, c.format)), 64, c.maxSide);
        EXPECT_EQ(picture ? std::optional(picture->size()) : std::nullopt, c.decoded);
    }
}

TEST(BoundedImageDecoder, RefusesPicturesBeyondTheAllocationLimit)
{
    EXPECT_TRUE(decodeImage(QByteArray::fromStdString(pngOf({64, 64}))));
    // The claimed size would take 100000 × 100000 × 4 bytes, or 40 GB, so the header alone is
    // reason enough to refuse.
    EXPECT_FALSE(decodeImage(QByteArray::fromStdString(pngClaiming(100000, 100000))));
    // 2048 × 2048 × 4 bytes is 16 MB: within 64 MB, beyond 8 MB.
    const QByteArray large = QByteArray::fromStdString(pngOf({2048, 2048}));
    EXPECT_TRUE(decodeImage(large, 64));
    EXPECT_FALSE(decodeImage(large, 8));
    EXPECT_FALSE(decodeImage(QByteArray()));
}

// Qt's limit counts the picture it fills. Besides it, the decoder of a multi-scan JPEG holds every
// coefficient, 128 MB for 8000 x 8000 grey pixels, though it decodes them at an eighth.
TEST(BoundedImageDecoder, RefusesAJPEGWhoseCoefficientsPassTheLimit)
{
    const QByteArray progressive = QByteArray::fromStdString(test::progressiveGreyJPEG(8000, 8000));
    // At an eighth the picture has just 1000 × 1000 pixels, well within 64 MB. A limit on the
    // finished picture alone would let this file through, so the coefficients have to be counted
    // too.
    EXPECT_FALSE(decodeImage(progressive, 64, 512));
    // The same bytes under a limit that has room for the 128 MB, which shows that the refusal
    // above was for memory and not for the format.
    const auto within = decodeImage(progressive, 256, 512);
    ASSERT_TRUE(within);
    EXPECT_EQ(within->size(), QSize(512, 512));
}

// A drawing is drawn as large as it may be shown, keeping its own size as its pixel ratio; a raster
// picture keeps its pixels.
TEST(BoundedImageDecoder, DrawsADrawingAtTheSizeItMayBeShown)
{
    // Draws a circle as high as the picture, in its middle; half the height serves as both centre
    // and radius.
    const auto drawing = [](int width, int height) {
        return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                              "<circle cx='%3' cy='%4' r='%4' fill='#c43a50'/></svg>")
            .arg(width).arg(height).arg(width / 2).arg(height / 2)
            .toUtf8();
    };
    // pixels is the size of the bitmap, own the size the drawing gives itself. At 2048 the longer
    // side of a drawing still stops at 1024, so 24 × 24 grows to 1024 × 1024 and 3000 × 1500
    // shrinks to 1024 × 512. A maxSide of 0 leaves the drawing at its own size.
    const struct {
        QByteArray bytes;
        int maxSide;
        QSize pixels;
        QSize own;
    } cases[] = {
        {drawing(24, 24), 2048, {1024, 1024}, {24, 24}},
        {drawing(200, 100), 2048, {1024, 512}, {200, 100}},
        {drawing(3000, 1500), 2048, {1024, 512}, {3000, 1500}},
        {drawing(24, 24), 512, {512, 512}, {24, 24}},
        {drawing(24, 24), 0, {24, 24}, {24, 24}},
        {QByteArray::fromStdString(pngOf({64, 64})), 2048, {64, 64}, {64, 64}},
    };
    for (const auto& c : cases) {
        const auto picture = decodeImage(c.bytes, 64, c.maxSide);
        ASSERT_TRUE(picture) << c.own.width();
        EXPECT_EQ(picture->size(), c.pixels) << c.own.width() << " at most " << c.maxSide;
        // Divides the pixels by the pixel ratio, 1024 / 24 or about 42.67 in the first case, and
        // toSize rounds away what the fraction leaves over.
        EXPECT_EQ(picture->deviceIndependentSize().toSize(), c.own) << c.own.width() << " at most " << c.maxSide;
    }
}

} // namespace
} // namespace talvix

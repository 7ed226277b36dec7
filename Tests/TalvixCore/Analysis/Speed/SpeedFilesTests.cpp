/*
 * Checks how SpeedFiles fetches a page, describes an answer, estimates compressed sizes, reads
 * cache lifetimes and re-encodes pictures, and how an inspection combines these steps for the
 * files of a page. The redirect and inspection tests run against local servers started inside the
 * test, while the others hand in answers, headers or picture bytes built in memory. The small
 * builders at the top and between the sections make inputs of exact size, so limits can be tested
 * one unit apart. A fixture server gets its routes before it is started, and addresses are taken
 * from it afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <zlib.h>

#include "Support/FixtureServer.h"
#include "Support/ImageFixtures.h"
#include "Support/RawSocketServer.h"
#include "TalvixCore/Analysis/Speed/HTTPDate.h"
#include "TalvixCore/Analysis/Speed/SpeedFiles.h"

namespace talvix {
namespace {

using Clock = std::chrono::steady_clock;
const std::string agent = "Kelmar speed test";

URL url(const std::string& text)
{
    // The parse result is dereferenced unchecked, so the text has to be a valid address.
    return *URL::parse(text);
}

// Gives the same text for the same size, so a test can build it twice and compare results. The
// lines repeat apart from their numbers, which makes the text compress well.
std::string script(std::size_t size)
{
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += "function f" + std::to_string(line) + "(a) { return a * " + std::to_string(line % 17) + "; }\n";
    // The loop stops after a whole line and so usually overshoots. Cutting back to the exact size
    // is what lets the 1,400 and 1,401 byte cases sit on either side of a limit.
    text.resize(size);
    return text;
}

// Varies the figures the tests care about and fixes the rest. The sent argument is the size
// measured in the page; 0 stands for no measurement, and the size then comes from the answer
// itself.
SpeedReading::Resource resource(const std::string& address, const std::string& type, std::int64_t sent = 0,
                                int status = 200)
{
    return {address, type, 0, 100, sent, 0, status, "http/1.1"};
}

// ---- page ----

TEST(SpeedFilesPage, FollowsRedirectsByHand)
{
    test::FixtureServer server;
    server.redirect("/start", "/moved", 301);
    // The target has no leading slash, so it must be resolved against /moved, which gives /final.
    server.redirect("/moved", "final", 302);
    server.page("/final", "<html></html>");
    server.start();
    const auto page = SpeedFiles::page(url(server.url("/start")), agent);
    EXPECT_EQ(page.url.string(), server.url("/final"));
    // The list holds the addresses that were left, in order. The address finally reached is in
    // page.url and not repeated here.
    EXPECT_EQ(page.redirects, (std::vector<std::string>{server.url("/start"), server.url("/moved")}));
    EXPECT_EQ(page.result.status, 200);
    EXPECT_EQ(page.result.data, "<html></html>");
}

TEST(SpeedFilesPage, StopsAfterTenRedirects)
{
    test::FixtureServer server;
    // Eleven redirects lead from /r0 to /r11. Ten are followed, leaving /r0 to /r9 behind, so the
    // chain ends at /r10 and its own 302 is the result. /r11 has no route because it must not be
    // requested.
    for (int hop = 0; hop < 11; ++hop)
        server.redirect("/r" + std::to_string(hop), "/r" + std::to_string(hop + 1), 302);
    server.start();
    const auto page = SpeedFiles::page(url(server.url("/r0")), agent);
    EXPECT_EQ(page.redirects.size(), 10u);
    EXPECT_EQ(page.url.string(), server.url("/r10"));
    EXPECT_EQ(page.result.status, 302);
}

TEST(SpeedFilesPage, ALocationOfAnotherSchemeEndsTheChain)
{
    test::FixtureServer server;
    server.redirect("/start", "/local", 301);
    // The first hop is an ordinary one, so the test shows that the scheme is checked on later hops
    // too. The chain ends at the redirecting address, and that answer is returned with its
    // location header intact.
    server.redirect("/local", "file:///etc/passwd", 302);
    server.start();
    const auto page = SpeedFiles::page(url(server.url("/start")), agent);
    EXPECT_EQ(page.url.string(), server.url("/local"));
    EXPECT_EQ(page.redirects, std::vector<std::string>{server.url("/start")});
    EXPECT_EQ(page.result.status, 302);
    EXPECT_EQ(page.result.header("location"), "file:///etc/passwd");
}

// ---- describe, zip, keep ----

HTTPResult answer(int status, std::string body, HTTPHeaders headers, bool truncated = false)
{
    // Fields are set by name, so the helper does not depend on their order in HTTPResult. A
    // truncated result stands for a body that was cut off at the size limit.
    HTTPResult result;
    result.status = status;
    result.data = std::move(body);
    result.headers = std::move(headers);
    result.truncated = truncated;
    return result;
}

TEST(SpeedFilesDescribe, CompressionAndEstimates)
{
    const auto zippedScript = SpeedFiles::zip(script(20000));
    // The table below dereferences this value, so a missing estimate has to end the test here.
    ASSERT_TRUE(zippedScript);
    // The expected size comes from the first source available: the in-page size (777), then the
    // stated length of a compressed answer (5,000), then the estimate for a compressed body, and
    // otherwise the body's own length. A zipped estimate is expected just for uncompressed text
    // with status 200 that is complete and longer than 1,400 bytes; other cases expect none.
    const struct {
        const char* name;
        HTTPResult result;
        std::int64_t sent;
        std::int64_t bytes;
        bool compressed;
        std::optional<std::int64_t> zipped;
    } cases[] = {
        {"gzip script with a length",
         answer(200, script(20000),
                {{"content-type", "application/javascript"}, {"content-encoding", "gzip"}, {"content-length", "5000"}}),
         0, 5000, true, std::nullopt},
        {"gzip script without a length",
         answer(200, script(20000), {{"content-type", "application/javascript"}, {"content-encoding", "GZIP"}}), 0,
         *zippedScript, true, std::nullopt},
        {"in-page size wins",
         answer(200, script(20000), {{"content-type", "text/javascript"}, {"content-encoding", "br"}}), 777, 777, true,
         std::nullopt},
        {"uncompressed script", answer(200, script(20000), {{"content-type", "text/javascript; charset=utf-8"}}), 0,
         20000, false, zippedScript},
        {"identity is no coding",
         answer(200, script(20000), {{"content-type", "text/javascript"}, {"content-encoding", "identity"}}), 0, 20000,
         false, zippedScript},
        {"1,400-byte stylesheet", answer(200, script(1400), {{"content-type", "text/css"}}), 0, 1400, false,
         std::nullopt},
        {"1,401-byte stylesheet", answer(200, script(1401), {{"content-type", "text/css"}}), 0, 1401, false,
         SpeedFiles::zip(script(1401))},
        {"svg is text", answer(200, script(3000), {{"content-type", "image/svg+xml"}}), 0, 3000, false,
         SpeedFiles::zip(script(3000))},
        {"not found", answer(404, script(20000), {{"content-type", "text/html"}}), 0, 20000, false, std::nullopt},
        {"cut at the limit", answer(200, script(20000), {{"content-type", "text/css"}}, true), 0, 20000, false,
         std::nullopt},
        {"a font is no text", answer(200, script(20000), {{"content-type", "font/woff2"}}), 0, 20000, false,
         std::nullopt},
    };
    for (const auto& c : cases) {
        // The kind is "script" in all cases, even for the stylesheet, SVG and font, so it is the
        // content type that decides whether a body counts as text. No case has a caching header or
        // a shown picture, hence keep 0 and no smaller size.
        const auto file = SpeedFiles::describe(c.result, "https://a.test/x", "script", c.sent, nullptr);
        EXPECT_EQ(file.bytes, c.bytes) << c.name;
        EXPECT_EQ(file.compressed, c.compressed) << c.name;
        EXPECT_EQ(file.zipped, c.zipped) << c.name;
        EXPECT_EQ(file.status, c.result.status) << c.name;
        EXPECT_EQ(file.keep, 0) << c.name;
        EXPECT_EQ(file.smaller, std::nullopt) << c.name;
    }
}

TEST(SpeedFilesZip, RawDeflateSize)
{
    // Empty text has no estimate at all, which differs from an estimate of 0.
    EXPECT_EQ(SpeedFiles::zip(""), std::nullopt);
    const std::string text = script(50000);
    const auto size = SpeedFiles::zip(text);
    ASSERT_TRUE(size);
    EXPECT_LT(*size, 10000);
    // A raw stream is the zlib stream at the same level without its 2-byte header and 4-byte checksum.
    uLongf wrapped = compressBound(static_cast<uLong>(text.size()));
    // The buffer has the worst-case size from compressBound, so compress2 cannot run out of room.
    // The variable wrapped goes in as the capacity and comes back as the number of bytes written.
    std::string buffer(wrapped, '\0');
    // Level 5 has to match the level behind SpeedFiles::zip, or the two sizes could not be
    // compared byte for byte.
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(buffer.data()), &wrapped, reinterpret_cast<const Bytef*>(text.data()),
                        static_cast<uLong>(text.size()), 5),
              Z_OK);
    EXPECT_EQ(*size, static_cast<std::int64_t>(wrapped) - 6);
}

TEST(SpeedFilesKeep, CacheLifetimes)
{
    // A fixed current time makes the lifetimes taken from expiry dates exact to the second.
    const Date now = Date::fromUnixSeconds(1'700'000'000); // Tue, 14 Nov 2023 22:13:20 GMT
    // Cache-Control comes before Expires: "max-age=1h" cannot be read and gives 0 although Expires
    // lies an hour ahead, while "public" without a max-age falls through to Expires and gives
    // 3600. The directives no-cache and no-store win over max-age in either order and in any case,
    // and the first of two max-age values counts. A negative max-age is passed on as it is, but an
    // expiry date in the past gives 0.
    const struct {
        HTTPHeaders headers;
        std::int64_t keep;
    } cases[] = {
        {{{"cache-control", "public, max-age=3600"}}, 3600},
        {{{"cache-control", "no-cache, max-age=3600"}}, 0},
        {{{"cache-control", "max-age=3600, NO-STORE"}}, 0},
        {{{"cache-control", " max-age=\"600\" , max-age=5"}}, 600},
        {{{"cache-control", "max-age=+60"}}, 60},
        {{{"cache-control", "max-age=-60"}}, -60},
        {{{"cache-control", "max-age="}}, 0},
        {{{"cache-control", "max-age=1h"}, {"expires", "Tue, 14 Nov 2023 23:13:20 GMT"}}, 0},
        {{{"cache-control", "public"}, {"expires", "Tue, 14 Nov 2023 23:13:20 GMT"}}, 3600},
        {{{"expires", "Tue, 14 Nov 2023 22:13:21 GMT"}}, 1},
        {{{"expires", "Tue, 14 Nov 2023 22:13:20 GMT"}}, 0},
        {{{"expires", "Mon, 01 Jan 2001 00:00:00 GMT"}}, 0},
        {{{"expires", "0"}}, 0},
        {{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedFiles::keep(c.headers, now), c.keep) << ::testing::PrintToString(c.headers);
    // Counted from the real clock by default: an hour ahead is about an hour.
    const auto inAnHour = Date::now().addingSeconds(3600.5).unixSeconds();
    // The header holds whole seconds, so the fraction is dropped here. Together with the time that
    // passes before the call this moves the result slightly, which the tolerance of 2 seconds
    // absorbs.
    const std::time_t when = static_cast<std::time_t>(inAnHour);
    std::tm parts{};
    // The header has to state the time in GMT, so the parts are taken in UTC and not in the local
    // zone.
    gmtime_r(&when, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    EXPECT_NEAR(static_cast<double>(SpeedFiles::keep({{"expires", text}})), 3600, 2);
}

TEST(HTTPDate, ReadsOnlyTheFixedForm)
{
    // The two accepted samples cover both zone names, GMT and UTC, and a leap day in its last
    // second.
    EXPECT_EQ(HTTPDate::parse("Sun, 06 Nov 1994 08:49:37 GMT"), Date::fromUnixSeconds(784111777));
    EXPECT_EQ(HTTPDate::parse("Thu, 29 Feb 2024 23:59:59 UTC"), Date::fromUnixSeconds(1709251199));
    // Each sample departs from the fixed form or range in some way: a one-digit day, the two older
    // HTTP date layouts, a lower-case month, a missing or different zone, hour 24, 30 February, a
    // trailing space, nothing at all, and second 60. They must give no date, not a corrected one.
    for (const char* text : {"Sun, 6 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                             "Sun Nov  6 08:49:37 1994", "Sun, 06 nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37",
                             "Sun, 06 Nov 1994 08:49:37 PST", "Sun, 06 Nov 1994 24:00:00 GMT",
                             "Fri, 30 Feb 2024 10:00:00 GMT", "Sun, 06 Nov 1994 08:49:37 GMT ", "",
                             "Sun, 06 Nov 1994 08:49:60 GMT"})
        EXPECT_EQ(HTTPDate::parse(text), std::nullopt) << text;
}

// ---- shrink ----

SpeedReading::Picture shownAt(double width, double height)
{
    // The picture's own size stays 0 and just the shown size is set, so shrink has to learn the
    // real size from the image data.
    return {"https://a.test/p", 0, 0, width, height, 0, false, true};
}

TEST(SpeedFilesShrink, ReencodesForTheShownSize)
{
    const std::string photo = test::jpegPicture(2000, 1000, 95);
    // The ratio r is twice the shown size over the real size: 2 x 400 / 2000 = 0.4, and 2 x 900 /
    // 2000 = 0.9 for the larger one.
    const auto small = shownAt(400, 200); // r = 0.4: the longer side becomes 800 pixels
    const auto large = shownAt(900, 450); // r = 0.9: kept at full size
    const auto shrunk = SpeedFiles::shrink(photo, &small);
    ASSERT_TRUE(shrunk.smaller);
    EXPECT_TRUE(shrunk.shrunk);
    // At 800 x 400 the picture has 16 percent of its former pixels, so a third of the bytes is a
    // loose bound that does not depend on the exact encoder output.
    EXPECT_LT(*shrunk.smaller, static_cast<std::int64_t>(photo.size()) / 3);
    const auto kept = SpeedFiles::shrink(photo, &large);
    ASSERT_TRUE(kept.smaller); // quality 80 alone saves bytes on a quality-95 picture
    EXPECT_FALSE(kept.shrunk);
    EXPECT_GT(*kept.smaller, *shrunk.smaller);
    // A shown size too large to justify resizing must give the same result as no shown size,
    // because both re-encode at full size.
    EXPECT_EQ(SpeedFiles::shrink(photo, nullptr), kept);
    // An already lean picture gains nothing.
    const std::string lean = test::jpegPicture(400, 200, 40);
    EXPECT_EQ(SpeedFiles::shrink(lean, nullptr), SpeedFiles::Shrunk{});
}

TEST(SpeedFilesShrink, PNGWithAndWithoutAlpha)
{
    // Without alpha a PNG photo becomes a much smaller JPEG at its own size.
    const std::string opaque = test::pngPicture(600, 400, false);
    const auto asJPEG = SpeedFiles::shrink(opaque, nullptr);
    ASSERT_TRUE(asJPEG.smaller);
    EXPECT_FALSE(asJPEG.shrunk);
    EXPECT_LT(*asJPEG.smaller, static_cast<std::int64_t>(opaque.size()) / 4);
    // With alpha it stays a PNG, smaller only when resized.
    const std::string transparent = test::pngPicture(600, 400, true);
    // Shown at 60 x 40, the 600 x 400 picture has a ratio of 2 x 60 / 600 = 0.2, well below the
    // point where resizing begins.
    const auto icon = shownAt(60, 40);
    const auto resized = SpeedFiles::shrink(transparent, &icon);
    ASSERT_TRUE(resized.smaller);
    EXPECT_TRUE(resized.shrunk);
    EXPECT_EQ(SpeedFiles::shrink(transparent, nullptr).shrunk, false);
}

TEST(SpeedFilesShrink, RefusesWhatItShouldNotDecode)
{
    // The tiny shown size would make shrinking worthwhile for any large picture, so an empty
    // result below comes from a refusal and not from a lack of gain.
    const auto tiny = shownAt(20, 20);
    // Several entries break one limit while keeping the others. 7072 x 7072 is 50,013,184 pixels
    // with both sides allowed; 20,001 x 100 is about 2 million pixels with one side too long. The
    // interlaced PNG has 36 million pixels, below the pixel limit, but at 8 bytes each it needs
    // 288 MB at once.
    const struct {
        const char* name;
        std::string data;
    } refused[] = {
        {"empty", ""},
        {"not an image", "GIF89a but not really"},
        {"a one-pixel side", test::jpegPicture(1, 50)},
        {"a canvas of 30,000 x 30,000", test::blankPNG(30000, 30000)},
        {"just over 50 million pixels", test::blankPNG(7072, 7072)},
        {"a side of 20,001", test::blankPNG(20001, 100)},
        {"an SVG (loader not allowed)",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="4000"><rect width="4000" height="4000"/></svg>)"},
        {"a TIFF (its strips are not bounded by its header)", test::tiffPicture(600, 400)},
        {"36 million pixels held whole in 288 MB (interlaced)", test::interlacedPNG(6000, 6000, 4, 16)},
    };
    for (const auto& c : refused)
        EXPECT_EQ(SpeedFiles::shrink(c.data, &tiny), SpeedFiles::Shrunk{}) << c.name;
    // At the limits pictures are decoded and shrunk.
    const auto strip = shownAt(20, 10);
    // The side of 20,000 is exactly the longest allowed, and the total is just 1 million pixels.
    const auto wide = SpeedFiles::shrink(test::jpegPicture(20000, 50), &strip);
    EXPECT_TRUE(wide.smaller);
    EXPECT_TRUE(wide.shrunk);
    // 7000 x 7000 is 49 million pixels, just under the limit that 7072 x 7072 exceeds.
    const auto square = SpeedFiles::shrink(test::blankPNG(7000, 7000), &tiny);
    EXPECT_TRUE(square.smaller);
    EXPECT_TRUE(square.shrunk);
}

// ---- inspect ----

TEST(SpeedFilesInspect, PicksOwnFilesAndUsualStaticFiles)
{
    test::FixtureServer server;
    // The handler runs on the server's threads while the test thread waits in inspect, so the
    // counter has to be atomic.
    std::atomic<int> fetched{0};
    std::mutex mutex;
    std::vector<std::string> paths;
    // The route matches any path, so a request for a file that should have been skipped is
    // answered and shows up in the count.
    server.server().Get(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(mutex);
            paths.push_back(request.path);
        }
        ++fetched;
        response.set_header("Cache-Control", "max-age=600");
        response.set_content(script(3000), "text/css");
    });
    server.start();
    const std::string site = server.url("");
    // The same server under another host name: the inspection sees a different site, yet the
    // requests still arrive here and are counted.
    const std::string other = "http://localhost:" + std::to_string(server.port());
    SpeedReading reading;
    reading.resources = {
        resource(site + "/own.php", "css", 1234),
        resource(site + "/own.php", "css"),         // listed twice: fetched once
        resource(site + "/api", "fetch"),           // not one of the four kinds
        resource(other + "/lib.js", "script"),      // another site's static file
        resource(other + "/widget", "script"),      // another site, no listed extension
        resource(other + "/font.WOFF2?v=1", "link"), // extensions compare in lower case
        resource("data:text/css,a", "css"),
        resource("ftp://127.0.0.1/x.css", "css"),
    };
    // The page's answer is handed in ready-made. Its entry is built from these headers without a
    // request, which is why three fetches stand against four files.
    HTTPResult page = answer(200, "<html></html>", {{"content-type", "text/html"}, {"content-encoding", "gzip"}});
    const auto files = SpeedFiles::inspect(reading, url(site + "/"), page, agent);
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].url, site + "/");
    EXPECT_EQ(files[0].kind, "page");
    EXPECT_EQ(files[0].compressed, true);
    // The page comes first, but the order of the other files is not relied on, so their addresses
    // are compared as a set.
    std::set<std::string> checked;
    for (std::size_t index = 1; index < files.size(); ++index) {
        checked.insert(files[index].url);
        EXPECT_EQ(files[index].keep, 600);
        // The fixture server compresses text: the size sent is the compressed one.
        EXPECT_EQ(files[index].compressed, true);
        EXPECT_LT(files[index].bytes, 3000);
        EXPECT_FALSE(files[index].zipped);
    }
    EXPECT_EQ(checked, (std::set<std::string>{site + "/own.php", other + "/lib.js", other + "/font.WOFF2?v=1"}));
    EXPECT_EQ(fetched, 3);
    const auto own = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.url == site + "/own.php"; });
    EXPECT_EQ(own->bytes, 1234); // the in-page size wins
}

TEST(SpeedFilesInspect, KeepsTwoHundredFiles)
{
    test::FixtureServer server;
    server.server().Get(R"(/f/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("a{}", "text/css");
    });
    server.start();
    SpeedReading reading;
    // The 250 addresses all differ, so removing duplicates cannot lower the count. 200 are kept,
    // and the page's own entry makes 201.
    for (int index = 0; index < 250; ++index)
        reading.resources.push_back(resource(server.url("/f/" + std::to_string(index) + ".css"), "css"));
    const auto files = SpeedFiles::inspect(reading, url(server.url("/")), answer(200, "", {}), agent);
    EXPECT_EQ(files.size(), 201u);
}

TEST(SpeedFilesInspect, RedirectsFailuresAndPictures)
{
    test::FixtureServer server;
    // Five redirects lead from /hop0.css to /hop5.css, and four is the most a file may use.
    // /moved.css joins at /hop4.css and so reaches the same file after two.
    for (int hop = 0; hop < 5; ++hop)
        server.redirect("/hop" + std::to_string(hop) + ".css", "/hop" + std::to_string(hop + 1) + ".css", 302);
    server.page("/hop5.css", script(3000), "text/css");
    server.redirect("/moved.css", "/hop4.css", 301);
    server.redirect("/local.css", "file:///etc/passwd", 302);
    const std::string photo = test::jpegPicture(2000, 1000, 95);
    server.page("/photo.jpg", photo, "image/jpeg");
    server.start();
    // This server reads the request and sends nothing back, so the fetch fails after a connection
    // was made.
    test::RawSocketServer broken([](test::RawConnection& connection) { connection.readRequestHead(); });
    SpeedReading reading;
    // The sizes 900 and 321 and the unusual status 203 match nothing the servers send, so finding
    // them in the result proves that the in-page figures were kept.
    reading.resources = {resource(server.url("/hop0.css"), "css", 900, 200),
                         resource(server.url("/moved.css"), "css"),
                         resource(server.url("/local.css"), "css"),
                         resource(broken.url("/gone.css"), "css", 321, 203),
                         resource(server.url("/photo.jpg"), "img")};
    // The photo is listed at two shown sizes, 100 and 400 wide, and the larger must win so that it
    // stays sharp in both places. The 1,900 wide entry has another address; if it were counted,
    // the photo would not be resized.
    reading.pictures = {{server.url("/photo.jpg"), 2000, 1000, 100, 50, 0, false, true},
                        {server.url("/photo.jpg"), 2000, 1000, 400, 200, 900, false, true},
                        {server.url("/other.jpg"), 2000, 1000, 1900, 950, 0, false, true}};
    const auto files = SpeedFiles::inspect(reading, url(server.url("/")), answer(200, "", {}), agent);
    std::map<std::string, SpeedFile> byURL;
    for (const auto& file : files)
        byURL[file.url] = file;
    // Five resources and the page itself.
    ASSERT_EQ(byURL.size(), 6u);

    // The fifth redirect is one too many: the in-page figures stand.
    const auto& tooFar = byURL.at(server.url("/hop0.css"));
    EXPECT_EQ(tooFar.bytes, 900);
    EXPECT_EQ(tooFar.status, 200);
    // No value means that nothing was measured. That differs from false, which the redirect below
    // gets because its answer did arrive.
    EXPECT_EQ(tooFar.compressed, std::nullopt);
    EXPECT_EQ(tooFar.keep, std::nullopt);
    // Two redirects are followed to the file.
    EXPECT_EQ(byURL.at(server.url("/moved.css")).status, 200);
    EXPECT_EQ(byURL.at(server.url("/moved.css")).compressed, true);
    // A location of another scheme is not followed: the redirect itself is described.
    const auto& local = byURL.at(server.url("/local.css"));
    EXPECT_EQ(local.status, 302);
    EXPECT_EQ(local.compressed, false);
    EXPECT_EQ(local.keep, 0);
    // A fetch that fails keeps the in-page status and size and measures nothing.
    const auto& gone = byURL.at(broken.url("/gone.css"));
    EXPECT_EQ(gone.status, 203);
    EXPECT_EQ(gone.bytes, 321);
    EXPECT_EQ(gone.compressed, std::nullopt);
    EXPECT_EQ(gone.keep, std::nullopt);
    // The widest picture of the address decides the size: 400 x 200, so 800 pixels wide.
    const auto& picture = byURL.at(server.url("/photo.jpg"));
    EXPECT_EQ(picture.bytes, static_cast<std::int64_t>(photo.size()));
    EXPECT_TRUE(picture.shrunk);
    const auto alone = shownAt(400, 200);
    // Shrinking the photo alone for 400 x 200 must give the same number, which shows which of the
    // listed pictures was used.
    EXPECT_EQ(picture.smaller, SpeedFiles::shrink(photo, &alone).smaller);
}

TEST(SpeedFilesInspect, StoppingReturnsWhatWasGathered)
{
    test::FixtureServer server;
    // Lets the slow handlers leave their loop early once the timing has been checked.
    std::atomic<bool> finishing{false};
    server.server().Get(R"(/fast/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("a{}", "text/css");
    });
    server.server().Get(R"(/slow/.*)", [&](const httplib::Request&, httplib::Response& response) {
        // Without the flag a slow answer takes 100 x 20 ms, about 2 seconds, far beyond the moment
        // of stopping.
        for (int step = 0; step < 100 && !finishing; ++step)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        response.set_content("a{}", "text/css");
    });
    server.start();
    SpeedReading reading;
    for (int index = 0; index < 3; ++index)
        reading.resources.push_back(resource(server.url("/fast/" + std::to_string(index) + ".css"), "css"));
    for (int index = 0; index < 12; ++index)
        reading.resources.push_back(resource(server.url("/slow/" + std::to_string(index) + ".css"), "css"));
    std::stop_source stop;
    std::vector<SpeedFile> files;
    Clock::time_point stopped;
    // The inspection blocks, so it needs its own thread for the test to stop it midway. It writes
    // files, which may be read here only after the join.
    std::jthread inspection([&] {
        files = SpeedFiles::inspect(reading, url(server.url("/")), answer(200, "", {}), agent, stop.get_token());
    });
    // Long enough for the three fast files to finish, and short enough that the slow ones are
    // still being answered.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    stopped = Clock::now();
    stop.request_stop();
    inspection.join();
    // The slow answers would need well over a second more, so returning within 800 ms shows that
    // inspect gives up running requests instead of waiting for them.
    EXPECT_LT(Clock::now() - stopped, std::chrono::milliseconds(800));
    finishing = true;
    // The page and the three fast files; the unfinished slow files are left out entirely.
    ASSERT_EQ(files.size(), 4u);
    for (std::size_t index = 1; index < files.size(); ++index)
        EXPECT_NE(files[index].url.find("/fast/"), std::string::npos);
}

} // namespace
} // namespace talvix

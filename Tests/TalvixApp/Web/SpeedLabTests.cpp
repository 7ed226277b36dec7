/*
 * Runs page speed loads through the real helper program against a local server, and checks the
 * readings, the stored result and the failure paths. The fixture serves the pages and records what
 * the browser sent, while its load helper runs the event loop until a loader reports success or
 * failure. The first test compares the sampler's figures with the entries the page collected from
 * the browser itself. Others run a whole check into a temporary store, look at missing files,
 * destroy a loader in mid-load and use programs that end at once or do not exist.
 */
#include "TalvixApp/Model/DesktopServices.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Web/SpeedLab/HelperSpeedLoader.h"

#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

#include "Support/FixtureServer.h"
#include "Support/PublishedSpeedScore.h"
#include "Support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

namespace talvix {
namespace {

using namespace std::chrono_literals;

// Stands in for the desktop, so a check shows no notice and opens nothing. keepAwake still returns
// a real object, so the caller has something to hold for the length of its work.
class QuietDesktop final : public DesktopServices {
public:
    std::unique_ptr<AwakeActivity> keepAwake(const QString&) override { return std::make_unique<AwakeActivity>(); }
    void notify(const QString&, const QString&) override {}
    bool applicationIsActive() const override { return false; }
    void reveal(const QString&) override {}
};

// A page that paints at once, then keeps its main thread busy for 300 ms, pushes its text down
// with a banner at 1 s, shows an alert, and posts what the browser's own long-task and
// layout-shift entries and its colour scheme say.
constexpr auto labPage = R"(<!doctype html><html><head><meta name="viewport" content="width=device-width">
<title>Lab</title><style>body{margin:0;font:16px sans-serif} p,h1{margin:0;padding:8px 12px} #banner{height:120px}</style>
</head><body><h1>Speed lab fixture</h1>
<p>The first paragraph holds enough words to fill a line or two of the phone's narrow page.</p>
<p>The second paragraph.</p><p>The third paragraph.</p>
<script>
  alert('hello');
  const native = {tasks: [], shifts: [], dark: matchMedia('(prefers-color-scheme: dark)').matches,
                  light: matchMedia('(prefers-color-scheme: light)').matches};
  new PerformanceObserver((list) => { for (const e of list.getEntries()) native.tasks.push([e.startTime, e.duration]); })
    .observe({type: 'longtask', buffered: true});
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) if (!e.hadRecentInput) native.shifts.push([e.startTime, e.value]);
  }).observe({type: 'layout-shift', buffered: true});
  setTimeout(() => { const end = performance.now() + 300; while (performance.now() < end) {} }, 400);
  setTimeout(() => {
    const banner = document.createElement('div');
    banner.id = 'banner';
    document.body.insertBefore(banner, document.body.firstChild);
  }, 1000);
  setTimeout(() => fetch('/report', {method: 'POST', body: JSON.stringify(native)}), 1800);
</script></body></html>)";

// The request handlers run on the server's threads while the test body runs on the main one. The
// headers and the report are therefore guarded by the mutex, and the two endless flags are atomic.
class SpeedLabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        site.server().Get("/lab", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            // Headers are added up over the requests for this page, so a header that must be
            // absent has to be absent from each of them.
            for (const auto& [name, value] : request.headers)
                labHeaders.emplace(name, value);
            response.set_content(labPage, "text/html; charset=utf-8");
        });
        site.server().Get("/missing-files", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<!doctype html><title>Missing</title><link rel=stylesheet href=missing.css>"
                                 "<p>A page whose script and stylesheet are gone.</p><script src=missing.js></script>",
                                 "text/html; charset=utf-8");
        });
        site.server().Post("/report", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            report = request.body;
            response.set_content("ok", "text/plain");
        });
        site.server().Get("/endless", [this](const httplib::Request&, httplib::Response& response) {
            // Streams for ever; it notices when the browser gives up the connection.
            response.set_chunked_content_provider("text/html", [this](std::size_t offset, httplib::DataSink& sink) {
                // The first chunk holds the markup; after that a single space goes out every 50
                // ms. These small writes keep the page loading and let a closed connection show up
                // soon.
                const std::string chunk = offset == 0 ? "<html><body><p>Streaming</p>" : " ";
                endlessStarted = true;
                if (offset > 0) std::this_thread::sleep_for(50ms);
                // A sink that can no longer be written to is the sign that the browser has gone.
                // Returning false ends the stream, which would otherwise have no end.
                if (!sink.is_writable() || !sink.write(chunk.data(), chunk.size())) {
                    endlessClosed = true;
                    return false;
                }
                return true;
            });
        });
        site.start();
    }

    struct Ran {
        std::optional<SpeedLoad> load;
        std::string failure;
        std::vector<QImage> pictures;
    };
    // Runs one load and waits up to 90 s for its outcome, collecting the pictures on the way. A
    // success fills load; a failure leaves it empty and puts the message in failure. Running out
    // of time is recorded as a test failure but does not stop the test here.
    Ran load(HelperSpeedLoader& loader, const std::string& address)
    {
        Ran ran;
        bool done = false;
        loader.run(
            address, [&](QImage picture) { ran.pictures.push_back(std::move(picture)); },
            [&](Outcome<SpeedLoad> outcome) {
                if (outcome.ok())
                    ran.load = std::move(outcome.value());
                else
                    ran.failure = outcome.error();
                done = true;
            });
        EXPECT_TRUE(test::waitUntil([&] { return done; }, 90s));
        return ran;
    }

    test::FixtureServer site;
    std::mutex mutex;
    // The comparator ignores case, so a lookup finds a header however the browser wrote its name.
    std::multimap<std::string, std::string, httplib::detail::ci> labHeaders;
    std::string report;
    std::atomic<bool> endlessStarted = false;
    std::atomic<bool> endlessClosed = false;
    const QString program = QStringLiteral(TALVIX_SPEEDLAB_BINARY);
};

TEST_F(SpeedLabTest, ALoopbackPageLoadsThroughTheThrottledHelper)
{
    HelperSpeedLoader loader(program, SpeedDevice::mobile);
    const auto ran = load(loader, site.url("/lab"));
    ASSERT_TRUE(ran.load) << ran.failure;
    const SpeedLoad& lab = *ran.load;
    const SpeedReading& reading = lab.reading;

    EXPECT_TRUE(reading.visible);
    ASSERT_TRUE(reading.first);
    ASSERT_TRUE(reading.main);
    // The main text is the paragraph and not the heading above it. The 17 characters compared end
    // inside the word "paragraph".
    EXPECT_EQ(reading.main->text.substr(0, 17), "The first paragra");
    EXPECT_TRUE(reading.viewport);
    EXPECT_TRUE(lab.slowed);
    // Counted under the page's own site, its port included.
    EXPECT_GT(lab.hostBytes.at("127.0.0.1:" + std::to_string(site.port())), 0);
    // Through the phone's link the page cannot answer before a connection and a round trip.
    EXPECT_GE(lab.timings.answer, 0.25);
    EXPECT_GT(lab.timings.first, lab.timings.answer);
    EXPECT_TRUE(lab.timings.loaded);

    // The page changes over more than a second, so a load should yield a run of frames and not
    // just a final one.
    ASSERT_GE(lab.frames.size(), 10u);
    const auto& last = lab.frames.back().jpeg;
    const QImage frame = QImage::fromData(reinterpret_cast<const uchar*>(last.data()), static_cast<int>(last.size()));
    // Here the size is in real pixels. The picture handed to the callback measures 110 by 219.5 in
    // logical units, which is 220 by 439 at a ratio of 2; the half is why that check uses QSizeF.
    EXPECT_EQ(frame.size(), QSize(220, 439));
    // The picture callback must have run once for each frame kept in the load.
    ASSERT_EQ(ran.pictures.size(), lab.frames.size());
    EXPECT_EQ(ran.pictures.back().deviceIndependentSize(), QSizeF(110, 219.5));

    // The server's threads write the headers and the report, so both are read under the same lock.
    std::lock_guard lock(mutex);
    EXPECT_EQ(labHeaders.count("Sec-CH-UA"), 0u);
    EXPECT_EQ(labHeaders.count("Proxy-Authorization"), 0u);
    EXPECT_EQ(labHeaders.find("User-Agent")->second, userAgent(SpeedDevice::mobile));
    ASSERT_FALSE(report.empty()) << "the page posted nothing";
    const auto native = json::parse(report);
    EXPECT_FALSE(native["dark"].get<bool>());
    EXPECT_TRUE(native["light"].get<bool>());

    // The sampler's records and the browser's own entries, through the same arithmetic.
    SpeedReading browser;
    // Taken over from the sampler, so that the two readings do not differ in their first paint,
    // just in where their blocks and shifts come from.
    browser.first = reading.first;
    for (const auto& task : native["tasks"])
        browser.blocks.push_back({task[0].get<double>(), task[1].get<double>()});
    // The browser gives a shift one time, so it fills both leading fields; the value follows, and
    // the two texts stay empty.
    for (const auto& shift : native["shifts"])
        browser.shifts.push_back({shift[0].get<double>(), shift[0].get<double>(), shift[1].get<double>(), "", ""});
    // Without entries from the browser, the comparisons below would measure the sampler against
    // nothing.
    ASSERT_FALSE(browser.blocks.empty());
    ASSERT_FALSE(browser.shifts.empty());
    // The page spins for 300 ms, so a sampler that missed that loop would fall short of 200.
    EXPECT_GT(reading.busy(), 200);
    EXPECT_NEAR(reading.busy(), browser.busy(), 30);
    // The banner moves the text down by 120 px with no user input, so a sampler that missed it
    // would stay near zero.
    EXPECT_GT(reading.jumps(), 0.05);
    EXPECT_NEAR(reading.jumps(), browser.jumps(), 0.05);
}

TEST_F(SpeedLabTest, ACheckScoresItsMedianTimingsAsPublished)
{
    // Declared first and so destroyed last: the check goes before the store it writes to, and the
    // store before the folder that holds its file.
    test::TempDir folder;
    CrawlStore store(folder.file("crawl.sqlite").string());
    Preferences defaults;
    SpeedCheck check(defaults, std::make_shared<QuietDesktop>(), HelperSpeedLoader::factory(program));
    check.setDevice(SpeedDevice::desktop);
    const std::string project = ProjectInfo::key(site.url("/lab"));
    check.start(site.url("/lab"), project, store);
    // The end of the run is not enough, because the rows read below may still be on their way to
    // the store; the pending work must reach zero as well.
    ASSERT_TRUE(test::waitUntil([&] { return !check.running() && check.pendingWork() == 0; }, 150s));
    ASSERT_FALSE(check.problem()) << *check.problem();
    ASSERT_TRUE(check.result());
    const SpeedResult& result = *check.result();
    EXPECT_EQ(result.loads, 3);
    EXPECT_TRUE(result.slowed);
    EXPECT_EQ(result.device, SpeedDevice::desktop);
    // The score is worked out again from the result's own timings by the test support code, and
    // the two may differ by at most one point.
    EXPECT_NEAR(result.score, test::publishedScore(SpeedDevice::desktop, result.timings), 1);
    // The three loads make one stored result, not three, and the frames are found by that result's
    // id.
    EXPECT_EQ(store.speedResults(project, 10).size(), 1u);
    EXPECT_EQ(store.speedFrames(result.id).size(), 8u);
}

TEST_F(SpeedLabTest, APageWhoseFilesAreMissingIsMeasuredWithThem)
{
    HelperSpeedLoader loader(program, SpeedDevice::desktop);
    const auto ran = load(loader, site.url("/missing-files"));
    ASSERT_TRUE(ran.load) << ran.failure;
    // The engine gives a failed file's size as its "unknown", which read as none; the re-check
    // of each file then reports its 404.
    std::map<std::string, std::int64_t> sizes;
    for (const auto& resource : ran.load->reading.resources)
        sizes[resource.url] = resource.sent;
    // These checks must come before the lookups below: indexing a map adds a zero for an unknown
    // key, so a file missing from the reading would pass as one of size 0.
    ASSERT_TRUE(sizes.contains(site.url("/missing.js")));
    ASSERT_TRUE(sizes.contains(site.url("/missing.css")));
    EXPECT_EQ(sizes[site.url("/missing.js")], 0);
    EXPECT_EQ(sizes[site.url("/missing.css")], 0);
}

TEST_F(SpeedLabTest, DestroyingTheLoaderEndsTheHelper)
{
    auto loader = std::make_unique<HelperSpeedLoader>(program, SpeedDevice::desktop);
    bool answered = false;
    int pictures = 0;
    loader->run(
        site.url("/endless"), [&](QImage) { ++pictures; }, [&](Outcome<SpeedLoad>) { answered = true; });
    // A picture and a started stream together show that the helper is in the middle of a load, so
    // destroying the loader really interrupts it.
    ASSERT_TRUE(test::waitUntil([&] { return pictures > 0 && endlessStarted; }, 30s));
    loader.reset();
    // The helper's browser lets go of the connection once its input has closed.
    EXPECT_TRUE(test::waitUntil([&] { return endlessClosed.load(); }, 4s));
    // Runs the event loop a little longer, so that an answer already queued would arrive and be
    // caught. Destroying the loader must not call the outcome callback.
    test::spin(100ms);
    EXPECT_FALSE(answered);
}

TEST_F(SpeedLabTest, AHelperThatEndsOrCannotStartFails)
{
    // The first program starts and ends at once without a result; the second path does not exist,
    // so nothing starts. The two must give different messages.
    const struct {
        QString program;
        std::string prefix;
    } cases[] = {
        {QStringLiteral("/bin/true"), "The page stopped working while it loaded."},
        {QStringLiteral("/nonexistent/kelmar-speedlab"), "The page speed helper could not start: "},
    };
    for (const auto& c : cases) {
        HelperSpeedLoader loader(c.program, SpeedDevice::mobile);
        const auto ran = load(loader, site.url("/lab"));
        EXPECT_FALSE(ran.load);
        // Just the start is compared, because the text after the second prefix gives a reason that
        // can vary.
        EXPECT_EQ(ran.failure.substr(0, c.prefix.size()), c.prefix) << ran.failure;
    }
}

} // namespace
} // namespace talvix

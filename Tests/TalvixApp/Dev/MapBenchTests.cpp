/*
 * Runs the map benchmark against a 23-page local site and checks what it logs, draws and exits
 * with. The fixture starts the site in its set-up, then builds a BenchModel from a map standing in
 * for the environment and from two callbacks that store log lines and the exit status. Tests call
 * run(), turn the event loop until a line or a status arrives, and then read the scene and the
 * picture files. One test starts the real application binary as a child process instead, and the
 * last one drives the benchmark's window.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include <QProcess>

#include "../Map/MapTesting.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/TempDir.h"
#include "TalvixApp/Dev/MapBenchView.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {
namespace {

using namespace std::chrono_literals;
using Variables = std::map<std::string, std::string, std::less<>>;

BenchModel::Environment environmentOf(Variables variables)
{
    // The closure owns its copy of the map, so it can outlive the caller's variables. An absent
    // name gives nullopt, which stays distinct from a variable set to an empty string.
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// A home page, three sections of six pages each and a missing page: 23 pages on the map.
void buildSite(test::CrawlFixtureSite& site)
{
    site.robots("User-agent: *\nAllow: /\n");
    // The count is 1 home page + 3 section pages + 3 × 6 leaf pages + 1 missing page = 23. The
    // home page links to the sections and /gone, and the leaves are reached through their section
    // page.
    std::vector<std::string> home{"/gone"};
    for (const std::string section : {"tents", "stoves", "packs"}) {
        home.push_back("/" + section + "/");
        std::vector<std::string> pages;
        for (int i = 0; i < 6; ++i)
            pages.push_back("/" + section + "/" + std::to_string(i));
        site.html("/" + section + "/", test::CrawlFixtureSite::page(section, pages));
        for (const auto& path : pages)
            site.html(path, test::CrawlFixtureSite::page(path, {"/"}));
    }
    site.html("/", test::CrawlFixtureSite::page("Home", home));
    // The 404 still becomes a node on the map, so it belongs to the 23.
    site.html("/gone", "missing", 404);
    site.start();
}

// The model over the site, with its lines and exit status caught.
class MapBenchTest : public test::StudioTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the site is serving before a test asks for its
        // address.
        StudioTest::SetUp();
        buildSite(site_);
    }

    // Both callbacks capture the fixture, so the model must not outlive it. The tests keep the
    // model in a local variable, which is gone before the fixture is.
    std::unique_ptr<BenchModel> model(Variables variables)
    {
        return std::make_unique<BenchModel>(
            environmentOf(std::move(variables)),
            [this](const std::string& line) {
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            },
            [this](int status) { exit_ = status; });
    }
    // Dereferences without a check, so the site must be started and its address must normalize.
    URL address() const { return *URLNormalizer::normalize(site_.url("/")); }
    // Matches by prefix, so "map snapshot " finds both the success lines and the "map snapshot
    // failed" lines, in the order they were logged.
    std::vector<std::string> lines(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const auto& line : lines_)
            if (line.starts_with(prefix)) found.push_back(line);
        return found;
    }
    bool crawlEnded() const { return !lines("map crawl ").empty(); }

    test::CrawlFixtureSite site_;
    test::TempDir folder_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    // Empty until the model reports a status, which tells "has not exited" apart from exit status
    // 0.
    std::optional<int> exit_;
};

TEST_F(MapBenchTest, ACrawlEndsWithItsLineAFinalSnapshotAndExitZero)
{
    const std::string mid = folder_.file("mid.png").string(), last = folder_.file("final.png").string();
    auto bench = model({{"TALVIX_MAP_SNAPSHOT_MID", mid},
                        {"TALVIX_MAP_SNAPSHOT_MID_AT", "0"},
                        {"TALVIX_MAP_SNAPSHOT", last},
                        {"TALVIX_MAP_FINISHING", "1"},
                        {"TALVIX_MAP_STYLE", "constellation"},
                        {"TALVIX_MAP_COLOR", "status"},
                        {"TALVIX_MAP_THEME", "light"}});
    std::int64_t notified = 0;
    QObject::connect(bench.get(), &BenchModel::revisionChanged, [&](std::int64_t revision) { notified = revision; });
    bench->run(address());
    // Checked before the event loop turns again: the scene is already live when run() returns.
    EXPECT_TRUE(bench->scene().live);
    ASSERT_TRUE(test::waitUntil([&] { return exit_.has_value(); }, 30s));

    EXPECT_EQ(*exit_, 0);
    EXPECT_EQ(bench->scene().style, MapStyle::constellation);
    EXPECT_EQ(bench->scene().colorMode, MapColorMode::status);
    EXPECT_FALSE(bench->scene().live);
    ASSERT_TRUE(bench->scene().finishingSince.has_value());
    EXPECT_EQ(bench->scene().checked, 0.6);
    // The last signal must carry the model's current revision, so a listener that follows the
    // signal is not left behind.
    EXPECT_EQ(notified, bench->revision());
    const int nodes = bench->scene().graph().count();
    EXPECT_EQ(nodes, 23);
    // The mid snapshot came at the first event (the crawl's start), with nothing on the map yet.
    EXPECT_EQ(lines("map snapshot "), (std::vector<std::string>{"map snapshot " + mid + " nodes=0\n",
                                                                "map snapshot " + last + " nodes=23\n"}));
    EXPECT_EQ(lines("map crawl "), std::vector<std::string>{"map crawl completed nodes=23\n"});
    for (const auto& path : {mid, last}) {
        // A missing or unreadable file loads as a null image of size 0 × 0, so the size check also
        // proves that the picture was written.
        const QImage picture(QString::fromStdString(path));
        EXPECT_EQ(picture.size(), QSize(2000, 1440)) << path;
        // The light background fills the corners.
        EXPECT_EQ(picture.pixelColor(2, 2).rgb(), QColor::fromRgbF(0.988f, 0.988f, 0.992f).rgb()) << path;
    }
    // No event is taken after the exit.
    const auto revision = bench->revision();
    // Turns the event loop so that an event still queued would be delivered; without this the
    // comparison below could not fail.
    test::spin(200ms);
    EXPECT_EQ(bench->revision(), revision);
}

TEST_F(MapBenchTest, AFailedSnapshotSaysWhyAndTheBenchmarkStillExits)
{
    // The parent folder is never created, so the file cannot be written.
    const std::string missing = (folder_.path() / "no such folder" / "final.png").string();
    auto bench = model({{"TALVIX_MAP_SNAPSHOT", missing}});
    bench->run(address());
    ASSERT_TRUE(test::waitUntil([&] { return exit_.has_value(); }, 30s));
    const auto failed = lines("map snapshot ");
    // Exactly one line: a failure is not followed by a success line for the same snapshot.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed[0].starts_with("map snapshot failed " + missing + ": ")) << failed[0];
    EXPECT_TRUE(failed[0].ends_with("\n"));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // With no style or finishing variable set, the scene keeps its defaults.
    EXPECT_EQ(bench->scene().finishingSince, std::nullopt);
    EXPECT_EQ(bench->scene().style, MapStyle::rings);
}

TEST_F(MapBenchTest, WithoutAFinalSnapshotTheProcessKeepsRunningAndAnUnreachedMidTakesNone)
{
    const std::string mid = folder_.file("mid.png").string();
    // The threshold of 500 lies far above the 23 nodes this site can give, so the middle snapshot
    // is never due.
    auto bench = model({{"TALVIX_MAP_SNAPSHOT_MID", mid}, {"TALVIX_MAP_SNAPSHOT_MID_AT", "500"}});
    bench->run(address());
    // Waits for the crawl's own line, as no exit status will come; the extra spin then gives a
    // late exit or snapshot time to show itself.
    ASSERT_TRUE(test::waitUntil([&] { return crawlEnded(); }, 30s));
    test::spin(200ms);
    EXPECT_EQ(exit_, std::nullopt);
    // The prefix has no trailing space, and it rules out successful and failed snapshots alike.
    EXPECT_TRUE(lines("map snapshot").empty());
    EXPECT_FALSE(std::filesystem::exists(mid));
}

// The real application: the address in the environment puts the benchmark in the window's place,
// and the final snapshot ends the process.
TEST_F(MapBenchTest, TheApplicationRunsTheBenchmarkAndEndsAfterItsSnapshot)
{
    const auto picture = folder_.file("final.png");
    QProcess application;
    // Starts from this process's environment so that the child keeps what it needs to load, then
    // points its home, runtime, config and data folders into the temporary folder, away from the
    // user's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_.path().string()));
    environment.insert("KELMAR_SANDBOX", QString::fromStdString((folder_.path() / "data").string()));
    environment.insert("HOME", QString::fromStdString(folder_.path().string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder_.path() / "config").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((folder_.path() / "share").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("TALVIX_MAP_BENCH_URL", QString::fromStdString(site_.url("/")));
    environment.insert("TALVIX_MAP_SNAPSHOT", QString::fromStdString(picture.string()));
    application.setProcessEnvironment(environment);
    application.start(TALVIX_APP_BINARY, {});
    ASSERT_TRUE(application.waitForStarted());
    ASSERT_TRUE(test::waitUntil([&] { return application.state() == QProcess::NotRunning; }, 60s));
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    EXPECT_EQ(application.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(application.exitCode(), 0);
    // In the real application the benchmark's lines arrive on standard error.
    const QString errors = QString::fromUtf8(application.readAllStandardError());
    EXPECT_TRUE(errors.contains("map crawl completed nodes=23\n")) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromStdString("map snapshot " + picture.string() + " nodes=23\n")));
    EXPECT_EQ(QImage(QString::fromStdString(picture.string())).size(), QSize(2000, 1440));
    // The benchmark left the crawl database alone.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "data"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "share" / "Kelmar"));
}

TEST(MapBenchView, TheEnvironmentsAddressMustFormOne)
{
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"not an address", std::nullopt},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
    };
    for (const auto& [value, address] : cases) {
        Variables variables;
        // For nullopt the variable is left out of the map altogether, so the absent and the empty
        // case are tested separately.
        if (value) variables["TALVIX_MAP_BENCH_URL"] = *value;
        const auto found = MapBenchView::requestedAddress(environmentOf(variables));
        EXPECT_EQ(found ? std::optional(found->string()) : std::nullopt, address) << value.value_or("(absent)");
    }
}

TEST_F(MapBenchTest, TheWindowShowsTheLiveMapAndItsFrameLines)
{
    // The view starts the crawl without a call to run() from here. Its environment is empty, so no
    // snapshot is asked for and nothing ends the process.
    MapBenchView view(address(), environmentOf({}));
    view.resize(1100, 700);
    EXPECT_EQ(view.minimumSize(), QSize(900, 600));
    EXPECT_EQ(view.canvas()->insets(), (MapInsets{64, 0, 74, 0}));
    test::showOffscreen(view);
    ASSERT_TRUE(test::waitUntil([&] { return view.model().scene().graph().count() == 23; }, 30s));
    // Frames keep coming while the map settles; the probe counts them.
    ASSERT_TRUE(test::waitUntil([&] { return view.model().probe().frames() > 0; }, 5s));
    // The canvas must have drawn from the model's latest revision, not an earlier one.
    EXPECT_EQ(view.canvas()->revision(), view.model().revision());
    // Gives the layout time to settle before the pictures; the shorter spin in the loop lets the
    // view repaint after each change of theme.
    test::spin(1500ms);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::setAppearance(&view, appearance);
        test::spin(300ms);
        test::saveScreenshot(view, "map-bench-" + std::string(toString(appearance)) + ".png");
    }
}

} // namespace
} // namespace talvix

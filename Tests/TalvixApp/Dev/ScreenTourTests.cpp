/*
 * Checks the tool that walks the application through its screens and saves pictures of them. Its
 * scripts are coroutines that sleep on a clock the tests move by hand, so minutes of waiting pass
 * at once and each resumption can be counted. The first tests cover waiting and pausing, the next
 * run two whole tours against a test model, and the rest cover the captures, the PDF files and the
 * log lines. ScreenTour holds its clock and log sink statically, so the fixture installs them
 * before each test and clears them after it.
 */
#include <gtest/gtest.h>

#include "Support/FixtureServer.h"
#include "Support/TempDir.h"
#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Dev/TourScripts.h"
#include "TalvixApp/Model/Support/ManualClock.h"
#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Web/UntrustedWebPage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>

namespace talvix {
namespace {

using test::ManualClock;
using test::TempDir;

// Every test gets a clock of its own and the tour's log lines.
class ScreenTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenTour::setClock(&clock);
        ScreenTour::setLogSink([this](const QString& line) { lines.push_back(line); });
    }
    // The clock and the sink's captured fixture die with this test, so the static pointers to them
    // must be cleared first.
    void TearDown() override
    {
        ScreenTour::setClock(nullptr);
        ScreenTour::setLogSink(nullptr);
    }
    QString path(const std::string& name) const { return QString::fromStdString(folder.file(name).string()); }

    ManualClock clock;
    std::vector<QString> lines;
    TempDir folder;
};

TEST_F(ScreenTourTest, WaitTestsAtOnceThenAfterEverySleepUntilTheDeadline)
{
    int tests = 0;
    // The task runs at once up to its first suspension, so a condition that holds has finished it
    // by the time wait() returns.
    TourTask holding = ScreenTour::wait(5, [&] { return ++tests > 0; });
    EXPECT_TRUE(holding.done()) << "a condition that holds never suspends";
    EXPECT_EQ(clock.pending(), 0u);

    tests = 0;
    TourTask zero = ScreenTour::wait(0, [&] { ++tests; return false; });
    EXPECT_TRUE(zero.done());
    EXPECT_EQ(tests, 1) << "a time-out of 0 still tests once";

    tests = 0;
    bool ready = false;
    TourTask later = ScreenTour::wait(1, [&] { ++tests; return ready; });
    // Tests so far fall at 0, 0.1 and 0.2 seconds, which makes three.
    clock.advance(0.1);
    clock.advance(0.1);
    EXPECT_FALSE(later.done());
    EXPECT_EQ(tests, 3);
    // Setting the flag wakes nothing by itself; the condition is read again when the next 0.1
    // second sleep ends.
    ready = true;
    clock.advance(0.1);
    EXPECT_TRUE(later.done());
    EXPECT_EQ(tests, 4);

    tests = 0;
    TourTask timeout = ScreenTour::wait(0.35, [&] { ++tests; return false; });
    // The step limit keeps a wait that never times out from hanging the test; done() is then
    // checked below.
    for (int step = 0; step < 10 && !timeout.done(); ++step) clock.advance(0.1);
    EXPECT_TRUE(timeout.done());
    EXPECT_EQ(tests, 5) << "at 0, 0.1, 0.2, 0.3 and the first test past 0.35";
}

TEST_F(ScreenTourTest, AScriptResumesAfterItsPauseAndItsAwaitedWait)
{
    std::vector<std::string> steps;
    // The coroutine reaches its captures through the closure object, so the lambda needs a name
    // and must outlive the task. Calling a temporary lambda here would leave the resumed script
    // with dangling references.
    auto script = [&]() -> TourTask {
        steps.push_back("start");
        co_await ScreenTour::pause(1.5);
        steps.push_back("paused");
        co_await ScreenTour::wait(0, [] { return true; });
        steps.push_back("waited");
    };
    TourTask task = script();
    EXPECT_EQ(steps, std::vector<std::string>{"start"});
    clock.advance(1.4);
    EXPECT_FALSE(task.done());
    // This completes the 1.5 seconds. The awaited wait holds on its first test, so the script runs
    // through to its end in the same step.
    clock.advance(0.1);
    EXPECT_TRUE(task.done());
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "paused", "waited"}));
}

// Runs a tour script to its end on the hand-moved clock, letting the model's work come back
// between the steps.
void runToEnd(TourTask& task, test::ShellModel& shell, ManualClock& clock)
{
    // At most 400 steps of 5 seconds, or 2000 seconds on the clock. The model settles before each
    // advance, so that its results are in before a script's time-out can pass. The loop can also
    // end at the limit, so callers must check done() afterwards.
    for (int step = 0; step < 400 && !task.done(); ++step) {
        shell.settle();
        clock.advance(5);
    }
}

// The saved-database tour's page-speed branch leaves its results in the tour database, asked to
// or not.
TEST_F(ScreenTourTest, ThePageSpeedBranchKeepsTheTourDatabase)
{
    test::ShellModel shell(test::seedSmallCrawls);
    const TourEnvironment speed(TourEnvironment::Variables{{"TALVIX_TOUR_SPEED", ""}});
    // Declared after the model and the environment, so the task is destroyed before them.
    TourTask tour = SavedTour::run(shell.model(), speed, path("speed"));
    runToEnd(tour, shell, clock);
    ASSERT_TRUE(tour.done());
    EXPECT_EQ(ScreenTour::exitStatus(), 0);
    EXPECT_TRUE(ScreenTour::keepsFolder());
}

// A demo-site crawl that fails ends the tour early; the tour database stays for a look.
TEST_F(ScreenTourTest, TheDemoSiteTourKeepsItsDatabaseAfterACrawlFails)
{
    test::ShellModel shell;
    // The server is started without any page set up, which is what makes the crawl fail.
    test::FixtureServer demo;
    demo.start();
    TourTask tour =
        SiteShots::run(shell.model(), TourEnvironment(), QString::fromStdString(demo.url("/")), path("site"));
    runToEnd(tour, shell, clock);
    ASSERT_TRUE(tour.done());
    EXPECT_NE(std::find(lines.begin(), lines.end(), QStringLiteral("site crawl 0 failed")), lines.end());
    // A failed crawl is logged but leaves the exit status at 0.
    EXPECT_EQ(ScreenTour::exitStatus(), 0);
    EXPECT_TRUE(ScreenTour::keepsFolder());
}

TEST_F(ScreenTourTest, ShootWritesThePngAndReplacesAnExistingFile)
{
    QLabel window(QStringLiteral("tour"));
    window.resize(320, 200);
    // The old bytes are no PNG, so an image that loads afterwards proves the file was replaced.
    folder.write("shot.png", "old bytes");
    ASSERT_TRUE(ScreenTour::shoot(path("shot.png"), &window));
    const QImage image(path("shot.png"));
    ASSERT_FALSE(image.isNull());
    // The picture is in device pixels: 320 × 200 at ratio 1, 640 × 400 at ratio 2.
    EXPECT_EQ(image.size(), QSize(320, 200) * window.devicePixelRatio());
    EXPECT_EQ(lines, std::vector<QString>{"tour " + path("shot.png")});
}

// A web view draws through the engine's own surface, not the widget painter: the window's grab must
// still carry the page, or every capture of a screen with a web view would show an empty hole.
TEST_F(ScreenTourTest, AShotOfAWindowCarriesItsWebViewsPage)
{
    test::FixtureServer site;
    site.page("/", R"(<html><body style="margin:0;background:#1e6b52"></body></html>)");
    site.start();

    // Declared before the window because a profile must outlive its pages; the window deletes the
    // view and its page first.
    const std::unique_ptr<QWebEngineProfile> profile = makeThrowawayProfile(std::nullopt);
    QWidget window;
    // Lets show() lay out and render the window without putting it on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.setStyleSheet(QStringLiteral("background: #ffffff"));
    auto* layout = new QVBoxLayout(&window);
    // The 40 pixels above the web view show the window's own white background, which is sampled at
    // the end.
    layout->setContentsMargins(0, 40, 0, 0);
    auto* view = new QWebEngineView(&window);
    auto* page = new UntrustedWebPage(profile.get(), view);
    view->setPage(page);
    layout->addWidget(view);
    window.resize(400, 300);
    window.show();

    bool loaded = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    page->load(QUrl(QString::fromStdString(site.url("/"))));
    const QColor pageColour("#1e6b52");
    const QDeadlineTimer deadline(15000);
    QImage shot;
    // The engine hands over its first frame a little after the load ends.
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // If the load fails the loop runs on to the deadline, and the check on the loaded flag
        // then reports it.
        if (!loaded) continue;
        ASSERT_TRUE(ScreenTour::shoot(path("web.png"), &window));
        shot = QImage(path("web.png"));
        // At ratio 1 this samples (200, 200) of the 400 × 300 window, well inside the web area. A
        // shot taken before the engine's first frame misses the colour, and the loop takes
        // another.
        if (shot.pixelColor(shot.width() / 2, shot.height() * 2 / 3) == pageColour) break;
    }
    ASSERT_TRUE(loaded) << "the fixture page did not load";
    ASSERT_FALSE(shot.isNull());
    const qreal ratio = window.devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() * 2 / 3), pageColour) << "the web area is blank";
    // The sample lies 20 logical pixels down, halfway into the strip above the web view; y is
    // scaled because the picture is in device pixels.
    EXPECT_EQ(shot.pixelColor(5, static_cast<int>(20 * ratio)), QColor("#ffffff")) << "the window's own part";
}

TEST_F(ScreenTourTest, AFailedShotSaysWhyAndWritesNothing)
{
    QLabel window(QStringLiteral("tour"));
    window.resize(100, 80);
    // The folder "absent" is never created, and the shot must not create it either.
    const QString missing = path("absent/shot.png");
    EXPECT_FALSE(ScreenTour::shoot(missing, &window));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QStringLiteral("tour failed %1: no folder %2").arg(missing, path("absent")));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ScreenTourTest, WithoutATourWindowTheShotListsTheApplicationsWindows)
{
    // The fallback list is logged only when there is no tour window, so none may be left over from
    // another test.
    ASSERT_EQ(ScreenTour::window(), nullptr);
    QLabel shown(QStringLiteral("shown"));
    shown.show();
    QWidget hidden;
    EXPECT_FALSE(ScreenTour::shoot(path("shot.png")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("tour: no window ([")));
    // The two windows are looked for separately, so the test does not depend on their order in the
    // list.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"QLabel visible=true\""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("\"QWidget visible=false\""))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("])")));
    EXPECT_FALSE(QFile::exists(path("shot.png")));
}

TEST_F(ScreenTourTest, EmptyPdfBytesWriteNoFile)
{
    EXPECT_FALSE(ScreenTour::writePdf(path("dark-report.pdf"), QByteArray()));
    EXPECT_FALSE(QFile::exists(path("dark-report.pdf")));
    EXPECT_TRUE(ScreenTour::writePdf(path("dark-report-white-label.pdf"), QByteArray("%PDF-1.7")));
    EXPECT_EQ(test::readFile(folder.file("dark-report-white-label.pdf")), "%PDF-1.7");
    // The line for a skipped PDF carries the bare file name, the one for a written PDF its full
    // path.
    EXPECT_EQ(lines, (std::vector<QString>{"tour no pdf dark-report.pdf", "tour pdf " + path("dark-report-white-label.pdf")}));
}

TEST_F(ScreenTourTest, APanelSettlesBeforeItsShotAndShowsTheViewAtItsSize)
{
    auto view = std::make_unique<QLabel>(QStringLiteral("panel"));
    TourTask panel = ScreenTour::shootPanel(std::move(view), QSize(540, 200), false, path("panel.png"));
    // Nothing is written by 1.1 seconds, and the task must be done at 1.2, so the panel's pause
    // ends between the two.
    clock.advance(1.1);
    EXPECT_FALSE(QFile::exists(path("panel.png")));
    clock.advance(0.1);
    ASSERT_TRUE(panel.done());
    const QImage image(path("panel.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(540, 200)); // the off-screen platform draws at ratio 1
}

} // namespace
} // namespace talvix

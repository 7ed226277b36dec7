// The screenshot tour's speed: one 1280 x 800 capture of the main window (grab and PNG) over a
// 10,000-page crawl, and the whole saved-crawl tour on a copy of that crawl, run as the tour runs
// (its own process, headless).
//
//   TourBenchmark [pages]

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>

#include "Support/ScreenTiming.h"
#include "Support/SyntheticCrawl.h"
#include "Support/ScreenApplication.h"
#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

using namespace talvix;

namespace {

void line(const char* name, double measured, const char* unit, double bound)
{
    // The bound is an upper limit and a value equal to it still meets it, so this suits only
    // figures where less is better.
    std::printf("target %s: %.1f %s (%.0f) %s\n", name, measured, unit, bound, measured <= bound ? "met" : "missed");
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication(argc, argv);
    const long pages = argc > 1 ? std::atol(argv[1]) : 10000;
    QTemporaryDir work;
    const std::filesystem::path folder = work.path().toStdString();

    const ModelEnvironment environment = bench::environmentIn(folder);
    // The path comes from the same environment the model is given below, so the crawl is stored
    // exactly where the model will look for it.
    const std::string database = DataLocations::resolve(environment).databaseFile.toStdString();
    std::filesystem::create_directories(std::filesystem::path(database).parent_path());
    {
        // The block closes the store before the model opens the same file.
        CrawlStore store(database);
        bench::storeSyntheticCrawl(store, pages);
    }
    std::printf("%ld-page crawl stored\n", pages);

    std::vector<double> captures, grabs;
    {
        // The model and the window also live in a block of their own, so both are gone before the
        // tour's process is pointed at this database.
        CrawlModel model(environment, ModelServices{});
        bench::waitFor([&] { return model.pendingWork() == 0 && !model.sessions().empty(); });
        model.open(model.sessions().front());
        bench::waitFor([&] { return model.report().has_value() && model.pendingWork() == 0; });
        StudioRoot window(model);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.setFixedSize(1280, 800);
        window.show();
        ScreenTour::setLogSink([](const QString&) {});
        const QString shots = work.filePath(QStringLiteral("shots"));
        QDir().mkpath(shots);
        // The process's first capture also loads the image plugin; it is not a capture's cost.
        ScreenTour::shoot(shots + "/warm.png", &window);
        for (const Route::Screen screen : {Route::Screen::overview, Route::Screen::pages, Route::Screen::issues,
                                           Route::Screen::siteMap}) {
            model.setRoute(screen);
            // Changing the route can start work in the model. Waiting for it keeps that work out
            // of the capture, so the five rounds time the same finished screen.
            bench::waitFor([&] { return model.pendingWork() == 0; });
            for (int round = 0; round < 5; ++round) {
                QElapsedTimer timer;
                timer.start();
                ScreenTour::shoot(shots + "/shot.png", &window);
                captures.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                timer.restart();
                // Times the grab alone, right after a full capture of the same screen. The
                // difference between the two means is roughly what encoding and writing the PNG
                // costs. Four screens with five rounds give 20 samples of each.
                const QImage grabbed = window.grab().toImage();
                grabs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
        }
        ScreenTour::setLogSink(nullptr);
    }
    const double worst = *std::max_element(captures.begin(), captures.end());
    const double mean = std::accumulate(captures.begin(), captures.end(), 0.0) / static_cast<double>(captures.size());
    std::printf("capture 1280x800: mean %.1f ms, worst %.1f ms over %zu shots; the grab alone: mean %.1f ms, worst %.1f ms\n",
                mean, worst, captures.size(),
                std::accumulate(grabs.begin(), grabs.end(), 0.0) / static_cast<double>(grabs.size()),
                *std::max_element(grabs.begin(), grabs.end()));
    // Any second argument ends the run here, after the captures and without the long tour; the
    // target lines are then not printed either.
    if (argc > 2) return 0;

    const QString out = work.filePath(QStringLiteral("saved"));
    QDir().mkpath(out);
    QProcess tour;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Chromium, which Qt WebEngine is built on, refuses to start as root with its sandbox on, as
    // happens in many containers. For other users the sandbox stays as it is.
    if (::geteuid() == 0) variables.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    variables.insert(QStringLiteral("TALVIX_TOUR_COPY"), QString::fromStdString(database));
    variables.insert(QStringLiteral("TALVIX_TOUR_DIR"), out);
    tour.setProcessEnvironment(variables);
    // The tour's standard output goes straight through to this one's, while its standard error is
    // kept for the count of failures below.
    tour.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QElapsedTimer timer;
    timer.start();
    tour.start(QStringLiteral(KELMAR_BINARY), {});
    // Waits up to ten minutes, well beyond the 180 s bound, so a slow tour is still measured and
    // reported as missed.
    tour.waitForFinished(10 * 60 * 1000);
    const double savedSeconds = static_cast<double>(timer.elapsed()) / 1000.0;
    const QString log = QString::fromUtf8(tour.readAllStandardError());
    const long long files = QDir(out).entryList(QDir::Files).size();
    std::printf("saved tour: %.1f s, exit %d, %lld files, %lld failed captures\n", savedSeconds, tour.exitCode(), files,
                static_cast<long long>(log.count(QStringLiteral("tour failed"))));

    // The median and the worst capture are held to the same 150 ms, so a single slow shot misses a
    // target even when the usual one is quick.
    line("capture 1280x800 median", bench::median(captures), "ms", 150);
    line("capture 1280x800 worst", worst, "ms", 150);
    line("saved tour on a 10,000-page copy", savedSeconds, "s", 180);
    return 0;
}

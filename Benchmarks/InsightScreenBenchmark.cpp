// The AI-visibility screen over the report benchmark's kept crawl of 100,000 pages (from the
// route to the painted screen), and what arriving pictures cost the GUI thread: twenty large
// pictures fetched from a local server, decoded and announced while the thread's longest single
// piece of work is timed.
//
//   InsightScreenBenchmark [ai|images ...]
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Support/BenchmarkServer.h"
#include "Support/Targets.h"
#include "Support/ReportCrawlModel.h"
#include "Support/ScreenTiming.h"
#include "Support/ScreenApplication.h"
#include "Support/BenchmarkArguments.h"
#include "TalvixApp/Screens/AIVisibility/AIVisibilityView.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace {

using namespace talvix;
namespace fs = std::filesystem;
using bench::millisecondsSince;
using bench::paint;
using bench::waitFor;
using Clock = bench::ScreenClock;

void target(const char* name, double measured, const char* unit, double bound)
{
    bench::printTarget(bench::targetLine(name, measured, "%.3f", unit, bench::boundText("<", bound, "%g", unit),
                                         measured < bound));
}

// Times every event the GUI thread handles while `timing` is set: the longest is what one
// arrival may cost the window's frames.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!timing) return QApplication::notify(receiver, event);
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMilliseconds();
        const int type = event->type(); // the event may be gone once handled
        const char* name = receiver->metaObject()->className();
        const bool handled = QApplication::notify(receiver, event);
        const double took = threadCpuMilliseconds() - cpuBefore;
        longestWall = std::max(longestWall, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (took > longest) {
            longest = took;
            longestEvent = std::string(name) + " event " + std::to_string(type);
        }
        return handled;
    }

    // The processor time this thread has used: on a shared machine the wall time of one event
    // also holds the time the thread waited for a processor.
    static double threadCpuMilliseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    bool timing = false;
    double longest = 0;     // processor time
    double longestWall = 0; // the same event's or another's wall time
    std::string longestEvent;
};

void aiVisibilityOnScreen()
{
    const auto folder = fs::temp_directory_path() / "kelmar-insight-screen-benchmark";
    fs::remove_all(folder);
    {
        CrawlModel model(bench::reportCrawlEnvironment(folder), ModelServices{});
        if (!bench::openReportCrawl(model)) {
            std::printf("the crawl did not open\n");
            return;
        }
        StudioRoot window(model);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(1440, 900);
        window.show();
        paint(window);
        std::vector<double> shown;
        for (int round = 0; round < 3; ++round) {
            model.setRoute(Route::Screen::overview);
            paint(window);
            const auto start = Clock::now();
            model.setRoute(Route::Screen::ai);
            auto* screen = dynamic_cast<AIVisibilityView*>(window.routedArea()->screen());
            if (!screen || !waitFor([&] { return screen->data().has_value(); })) {
                std::printf("the AI-visibility screen did not load\n");
                return;
            }
            paint(window);
            shown.push_back(millisecondsSince(start));
        }
        std::printf("AI visibility on screen: %.1f ms, %.1f ms, %.1f ms\n", shown[0], shown[1], shown[2]);
        target("AI visibility on screen", bench::median(shown), "ms", 1000);
    }
    fs::remove_all(folder);
}

// A photograph-like picture (smooth colour with fine detail), larger than pictures are kept.
std::string largePicture(int index)
{
    QImage image(2400, 1600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 10 + index * 40) % 256, (y / 7) % 256, ((x ^ y) & 15) * 8);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes.toStdString();
}

void arrivingImages(TimedApplication& application)
{
    constexpr int pictures = 20;
    std::vector<std::string> bodies;
    for (int index = 0; index < pictures; ++index)
        bodies.push_back(largePicture(index));
    const bench::BenchmarkServer server([bodies](const std::string& target) -> std::optional<bench::BenchmarkSite::Answer> {
        for (std::size_t index = 0; index < bodies.size(); ++index)
            if (target == "/picture-" + std::to_string(index) + ".jpg") return bench::BenchmarkSite::Answer{200, "image/jpeg", bodies[index]};
        return std::nullopt;
    });
    PreviewImages images;
    // The views read the picture when told of it and ask for a repaint, which paints later.
    int arrived = 0;
    QObject::connect(&images, &PreviewImages::imageAdded, [&](const QString& address) {
        if (images.image(address.toStdString())) ++arrived;
    });
    std::vector<std::string> addresses;
    for (int index = 0; index < pictures; ++index)
        addresses.push_back("http://127.0.0.1:" + std::to_string(server.port()) + "/picture-" + std::to_string(index) + ".jpg");
    application.timing = true;
    const auto start = Clock::now();
    for (const auto& address : addresses)
        images.load(address);
    waitFor([&] {
        return std::none_of(addresses.begin(), addresses.end(), [&](const auto& address) { return images.isLoading(address); });
    });
    application.timing = false;
    std::printf("%d of %d pictures of %zu KB arrived in %.1f ms; the longest work: %s; the longest event in wall "
                "time %.1f ms\n",
                arrived, pictures, bodies.front().size() / 1024, millisecondsSince(start),
                application.longestEvent.c_str(), application.longestWall);
    // That later repaint, for scale: one kept picture drawn into a 600 × 400 card.
    QImage canvas(600, 400, QImage::Format_ARGB32_Premultiplied);
    const auto picture = *images.image(addresses.front());
    const auto drawn = Clock::now();
    {
        QPainter painter(&canvas);
        painter.drawImage(canvas.rect(), picture);
    }
    std::printf("a %d x %d picture drawn into a 600 x 400 card in %.1f ms\n", picture.width(), picture.height(),
                millisecondsSince(drawn));
    target("arriving image, longest GUI-thread work (processor time)", application.longest, "ms", 5);
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication<TimedApplication>(argc, argv);
    Theme::instance().setForcedAppearance(Appearance::light);
    Theme::instance().setReduceMotion(true);
    if (bench::partChosen(argc, argv, "images")) arrivingImages(*application);
    if (bench::partChosen(argc, argv, "ai")) aiVisibilityOnScreen();
    return 0;
}

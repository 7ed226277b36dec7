// Times the results dashboard over stored crawls of 100,000 and 10,000 pages made by the store
// benchmark's synthetic site (60 links a page), opened through the application model as a user
// opens a crawl, in the window content at 1440 × 900 on the offscreen platform: reading the
// dashboard's data off the GUI thread, the first full paint once the report is in the model (both
// levels of detail), a switch of the level, scroll frames, and selecting an issue (its detail,
// then its pages for the map). The crawls are kept in a temporary folder and reused by later
// runs, since making the large one takes minutes.
//   OverviewBenchmark [folder] [size]   (default: <temp>/kelmar-overview-benchmark, both sizes;
//                                        size "100k" or "10k" measures that crawl only)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QDateTime>
#include <QScrollBar>

#include "Support/ScreenTiming.h"
#include "Support/Targets.h"
#include "Support/SyntheticCrawl.h"
#include "Support/ScreenApplication.h"
#include "Support/BenchmarkArguments.h"
#include "TalvixApp/Map/MapCard.h"
#include "TalvixApp/Map/SiteMapCanvas.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Screens/Overview/IssueDetail.h"
#include "TalvixApp/Screens/Overview/IssueList.h"
#include "TalvixApp/Screens/Overview/OverviewView.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteGraph/MapLayout.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;
using bench::environmentIn;
using bench::frame;
using bench::median;
using bench::millisecondsSince;
using bench::paint;
using bench::waitFor;

const std::string session = "bench";

// The stored crawl of `pages` pages in `folder`, made once; a minute of samples as the engine
// takes them, for the summary's trend lines.
void ensureCrawl(const std::filesystem::path& folder, std::int64_t pages)
{
    const auto database = DataLocations::resolve(environmentIn(folder)).databaseFile.toStdString();
    std::filesystem::create_directories(std::filesystem::path(database).parent_path());
    {
        CrawlStore store(database);
        const auto stored = store.session(session);
        if (stored && stored->state == CrawlState::completed) return;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(std::filesystem::path(database).parent_path());
    CrawlStore store(database);
    // The application brings a new file to the current data version at start-up, before any crawl
    // is in it; a file left at version 0 would have its repairs, and the loss of the crawl's stored
    // figures, run when the model first opens it.
    store.recover();
    const auto start = Clock::now();
    bench::storeCompletedCrawl(store, bench::SyntheticCrawl(pages), session);
    for (int second = 1; second <= 600; ++second) {
        MetricSample sample;
        sample.t = second;
        sample.crawled = pages * second / 600;
        sample.issues = pages * second / 300;
        sample.p50 = 0.1 + 0.001 * (second % 50);
        sample.bytesPerSecond = 1'000'000 + 1000.0 * (second % 70);
        store.saveSample(session, sample);
    }
    std::printf("Crawled the synthetic site of %lld pages in %.1f s\n", static_cast<long long>(pages),
                std::chrono::duration<double>(Clock::now() - start).count());
}

// The processor time of the whole process so far, every thread's, in milliseconds: beside the
// wall time it tells a read's own work from a loaded machine's waiting.
double processorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return 1000.0 * static_cast<double>(time.tv_sec) + time.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The processor time of the calling thread so far, in milliseconds: a frame's own work, without
// the waiting for a core that a loaded machine adds to its wall time.
double threadProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * static_cast<double>(now.tv_sec) + now.tv_nsec / 1e6;
}

// The same reads the model makes to open the crawl, each on its own (best of three, warm, with the
// processor time of that read).
void printReadSplit(const std::filesystem::path& folder, const char* size)
{
    CrawlStore store(DataLocations::resolve(environmentIn(folder)).databaseFile.toStdString());
    const CrawlSession stored = *store.session(session);
    const SiteGraph tree = siteGraph(store, session, stored.seed);
    const std::vector<std::pair<const char*, std::function<void()>>> reads{
        {"map rows", [&] { (void)store.mapRows(session); }},
        {"site tree", [&] { (void)siteGraph(store, session, stored.seed); }},
        {"map layout", [&] { (void)MapLayout::compute(tree, MapStyle::rings, 6); }},
        {"session", [&] { (void)store.session(session); }},
        {"samples", [&] { (void)store.samples(session); }},
        {"summary", [&] { (void)store.summary(session); }},
        {"issue groups", [&] { (void)store.issueGroups(session); }},
        {"report", [&] { (void)CrawlReports(store).report(session); }},
    };
    for (const auto& [name, read] : reads) {
        std::vector<double> times, processor;
        for (int round = 0; round < 3; ++round) {
            const auto start = Clock::now();
            const double used = processorMilliseconds();
            read();
            times.push_back(millisecondsSince(start));
            processor.push_back(processorMilliseconds() - used);
        }
        const auto best = std::min_element(times.begin(), times.end()) - times.begin();
        std::printf("  %s read %-13s %8.1f ms (processor %.1f ms)\n", size, name, times[best], processor[best]);
    }
}

// Counts the layout and paint requests the event loop delivers: a frame with none left the
// window as it was.
struct ScreenWork : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::UpdateRequest) ++count;
        return false;
    }
};

struct Figures {
    double read = 0;
    double firstPaintBasic = 0;
    double firstPaintAdvanced = 0;
    double detailSwitch = 0;
    double scrollAverage = 0;
    double scrollWorst = 0;
    double scrollWorstWorked = 0; // the GUI thread's processor time in the slowest frame
    double scrollMostWorked = 0;  // and the most it used in any frame
    double detailOpens = 0;
    double mapHighlight = 0;
};

Figures measure(const std::filesystem::path& folder)
{
    Figures figures;
    ScreenWork screenWork;
    QApplication::instance()->installEventFilter(&screenWork);
    CrawlModel model(environmentIn(folder), ModelServices{});
    // Each open starts from the new-crawl screen, whose tip rotates with the clock and in a
    // random order, and answers the report as it lands. One tip, shown just now, is stored for
    // every run to open from the same screen.
    Preferences& preferences = model.defaults();
    preferences.set(QStringLiteral("tip"), QStringLiteral("compression"));
    preferences.set(QStringLiteral("seenTips"), QStringLiteral("compression"));
    preferences.set(QStringLiteral("tipShownAt"), static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    waitFor([&] { return model.pendingWork() == 0 && !model.sessions().empty(); });
    const CrawlSession stored = model.sessions().front();
    StudioRoot window(model);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1440, 900);
    window.show();
    paint(window);

    // Opens the crawl at `detail` and times the read and the first paint after the report.
    const auto open = [&](Detail detail) {
        model.setRoute(Route::Screen::newCrawl);
        model.setDetail(detail);
        paint(window);
        std::optional<Clock::time_point> reported;
        const auto connection = QObject::connect(&model, &CrawlModel::changed, [&](ModelField field) {
            if (field == ModelField::report && model.report()) reported = Clock::now();
        });
        const auto start = Clock::now();
        model.open(stored);
        waitFor([&] { return reported.has_value(); });
        QObject::disconnect(connection);
        const double read = std::chrono::duration<double, std::milli>(*reported - start).count();
        // The shell builds the dashboard when the route changes, right after the report.
        waitFor([&] { return dynamic_cast<OverviewView*>(window.routedArea()->screen()) != nullptr; });
        paint(window);
        return std::pair{read, std::chrono::duration<double, std::milli>(Clock::now() - *reported).count()};
    };
    std::vector<double> reads, basics, advanceds;
    for (int round = 0; round < 3; ++round) {
        const auto [readBasic, basic] = open(Detail::basic);
        const auto [readAdvanced, advanced] = open(Detail::advanced);
        reads.push_back(readBasic);
        reads.push_back(readAdvanced);
        basics.push_back(basic);
        advanceds.push_back(advanced);
    }
    figures.read = median(reads);
    figures.firstPaintBasic = median(basics);
    figures.firstPaintAdvanced = median(advanceds);

    // A switch lays the new cards out again once they have painted, and paints them once more:
    // it ends with the last frame that still lays out or paints, so none of it is left for the
    // first scroll frame.
    std::vector<double> switches;
    for (int round = 0; round < 6; ++round) {
        const auto start = Clock::now();
        model.setDetail(round % 2 == 0 ? Detail::basic : Detail::advanced);
        double settled = 0;
        for (int pass = 0; pass < 8; ++pass) {
            const int before = screenWork.count;
            frame();
            if (screenWork.count == before) break;
            settled = millisecondsSince(start);
        }
        switches.push_back(settled);
    }
    figures.detailSwitch = median(switches);

    auto* overview = dynamic_cast<OverviewView*>(window.routedArea()->screen());
    QScrollBar* bar = overview->cards().verticalScrollBar();
    std::vector<double> frames, framesWorked;
    for (int step = 0; step < 90; ++step) {
        const auto start = Clock::now();
        const double worked = threadProcessorMilliseconds();
        bar->setValue((step * 37) % std::max(1, bar->maximum()));
        frame();
        frames.push_back(millisecondsSince(start));
        framesWorked.push_back(threadProcessorMilliseconds() - worked);
    }
    figures.scrollWorst = *std::max_element(frames.begin(), frames.end());
    figures.scrollWorstWorked = framesWorked[std::max_element(frames.begin(), frames.end()) - frames.begin()];
    figures.scrollMostWorked = *std::max_element(framesWorked.begin(), framesWorked.end());
    double total = 0;
    for (const double frame : frames)
        total += frame;
    figures.scrollAverage = total / static_cast<double>(frames.size());
    bar->setValue(0);

    // A large map rebuilds its drawing at most every few frames and shows a change that came
    // sooner a little later; the map is current once nothing waits for that.
    SiteMapCanvas& canvas = dynamic_cast<MapCard*>(overview->mapCard())->canvas();
    const auto mapCurrent = [&] { return !canvas.mapPainter().view().rebuildWait(model.scene(), model.mediaTime()); };
    std::vector<double> opens, highlights;
    for (int round = 0; round < 3; ++round) {
        for (const IssueGroup& group : model.groups()) {
            // Each selection starts from the dashboard at rest, as the user sees it when they click:
            // the cleared selection's map drawn, not still waiting to be.
            model.selectIssue(std::nullopt);
            paint(window);
            waitFor(mapCurrent);
            const auto start = Clock::now();
            model.selectIssue(group.type);
            frame();
            opens.push_back(millisecondsSince(start));
            // The highlight counts once the map shows it.
            waitFor([&] { return !model.issuePagesLoading(); });
            frame();
            waitFor(mapCurrent);
            highlights.push_back(millisecondsSince(start));
            if (opens.size() >= 9) break;
        }
    }
    figures.detailOpens = median(opens);
    figures.mapHighlight = median(highlights);
    model.selectIssue(std::nullopt);
    return figures;
}

void target(const char* name, double measured, double bound)
{
    bench::printTarget(
        bench::targetLine(name, measured, "%.1f", "ms", bench::boundText("<=", bound, "%.0f", "ms"), measured <= bound));
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication(argc, argv);
    // The figures are of the dashboard's final frame; growing charts would only repaint it.
    Theme::instance().setReduceMotion(true);
    const std::filesystem::path base = bench::baseFolder(argc, argv, "kelmar-overview-benchmark");

    struct Size {
        const char* name;
        std::int64_t pages;
        double read;
        double paint;
    };
    const std::vector<Size> sizes{{"100k", 100'000, 500, 300}, {"10k", 10'000, 80, 120}};
    std::vector<std::pair<Size, Figures>> results;
    for (const Size& size : sizes) {
        if (argc > 2 && std::string(argv[2]) != size.name) continue;
        const auto folder = base / size.name;
        ensureCrawl(folder, size.pages);
        printReadSplit(folder, size.name);
        const Figures figures = measure(folder);
        std::printf("  %s open: read %.1f ms, first paint %.1f ms (basic) %.1f ms (advanced), detail switch %.1f ms, "
                    "scroll %.1f ms average %.1f ms worst (processor %.1f ms in it, %.1f ms at most), "
                    "issue detail %.1f ms, its pages %.1f ms\n",
                    size.name, figures.read, figures.firstPaintBasic, figures.firstPaintAdvanced, figures.detailSwitch,
                    figures.scrollAverage, figures.scrollWorst, figures.scrollWorstWorked, figures.scrollMostWorked,
                    figures.detailOpens, figures.mapHighlight);
        results.emplace_back(size, figures);
    }
    for (const auto& [size, figures] : results) {
        const std::string at = std::string("-") + size.name;
        target(("overview-read" + at).c_str(), figures.read, size.read);
        target(("overview-first-paint-basic" + at).c_str(), figures.firstPaintBasic, size.paint);
        target(("overview-first-paint-advanced" + at).c_str(), figures.firstPaintAdvanced, size.paint);
        if (size.pages == 100'000) {
            target(("overview-detail-switch" + at).c_str(), figures.detailSwitch, 100);
            target(("overview-scroll-frame-worst" + at).c_str(), figures.scrollWorst, 16);
            target(("overview-issue-detail-frame" + at).c_str(), figures.detailOpens, 16);
            target(("overview-issue-map-highlight" + at).c_str(), figures.mapHighlight - figures.detailOpens, 150);
        }
    }
    return 0;
}

// Times the PDF report of the reports' kept crawl of 100,000 pages (and of a kept 10,000-page
// crawl): gathering, the radial map, the plan, drawing and the navigation, for the full report
// (every affected page listed) and the short one; prints pages, bytes and links of each file,
// each phase's time and the peak resident memory; the full report runs on a thread of its own
// while the GUI thread takes its progress, as the export runner runs it, and the longest GUI
// stall is measured, with the longest a store call waits meanwhile, and the sheet's report
// preview. Screenshots are absent (no web engine here).
//   PDFReportBenchmark [small pages]     (default 10000; 0 skips the small crawl)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <functional>
#include <thread>

#include "Support/KeptCrawls.h"
#include "Support/Targets.h"
#include "Support/ScreenApplication.h"
#include "Support/StoreWait.h"
#include "TalvixApp/Report/ReportCanvas.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixCore/Screens/Export/ExportPreviewText.h"
#include "TalvixCore/Screens/Report/RadialMap.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"

using namespace talvix;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double peakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void target(const std::string& name, double measured, const char* unit, const char* bound, bool met)
{
    bench::printTarget(bench::targetLine(name, measured, "%.3g", unit, bound, met));
}

struct Run {
    double seconds = 0;
    std::size_t pages = 0;
};

// Where a run's progress goes: the GUI thread, as the export runner sends it to the card.
using Progress = std::function<void(const std::string& text, double fraction)>;

Run report(CrawlStore& store, ReportRequest request, bool everyPage, const std::filesystem::path& file,
           const std::string& name, const Progress& progress = {})
{
    request.everyPage = everyPage;
    const auto start = Clock::now();
    auto content = gatherReportContent(store, std::move(request));
    const double gathered = secondsSince(start);
    std::size_t rows = 0;
    for (const auto& [type, list] : content.lists) rows += list.rows.size();

    const ReportShots shots;
    PrintMeasure measure;
    const auto planStart = Clock::now();
    ReportPlan plan(std::move(content), measure);
    measure.attach(plan, shots);
    plan.runAll();
    auto pages = plan.finish();
    const double planned = secondsSince(planStart);

    const auto drawStart = Clock::now();
    ReportCanvas canvas(plan, std::move(pages), shots, file);
    for (std::size_t i = 0; i < canvas.pageCount(); ++i) {
        if (progress) progress("Page " + std::to_string(i + 1), static_cast<double>(i) / canvas.pageCount());
        canvas.draw(i);
    }
    const double drawn = secondsSince(drawStart);
    const auto closeStart = Clock::now();
    const auto count = canvas.pageCount();
    canvas.close();
    const double closed = secondsSince(closeStart);
    const double total = secondsSince(start);
    std::printf("%s: %zu pages, %zu rows, %.1f MB; gather %.2f s, plan %.2f s, draw %.2f s, navigation and save %.2f s, "
                "total %.2f s\n",
                name.c_str(), count, rows, static_cast<double>(std::filesystem::file_size(file)) / 1e6, gathered, planned,
                drawn, closed, total);
    return {total, count};
}

ReportRequest requestFor(CrawlStore& store, const std::string& session)
{
    ReportRequest request;
    request.session = *store.session(session);
    request.report = CrawlReports(store).report(session);
    request.host = "bench.test";
    request.graph = std::make_shared<const SiteGraph>(siteGraph(store, session, request.session.seed));
    return request;
}

// Runs `work` on a thread of its own while the GUI thread turns its event loop with a 1 ms timer
// and takes the progress reports; returns the longest the GUI thread went between two turns.
double longestStall(const std::function<void(const Progress&)>& work)
{
    QObject card;
    std::string shown;
    std::size_t reports = 0;
    QEventLoop loop;
    QTimer ticks;
    ticks.setInterval(1);
    auto last = Clock::now();
    double longest = 0;
    std::size_t turns = 0;
    std::size_t overlong = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - last).count();
        longest = std::max(longest, gap);
        ++turns;
        if (gap >= 16) ++overlong;
        last = now;
    });
    const Progress progress = [&card, &shown, &reports](const std::string& text, double) {
        QMetaObject::invokeMethod(
            &card,
            [&shown, &reports, text] {
                shown = text;
                ++reports;
            },
            Qt::QueuedConnection);
    };
    std::thread run([&] {
        work(progress);
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    ticks.start();
    last = Clock::now();
    loop.exec();
    run.join();
    QCoreApplication::processEvents();
    std::printf("GUI thread: %zu progress reports taken, %zu turns, %zu of them 16 ms or more after the last, longest "
                "%.1f ms\n",
                reports, turns, overlong, longest);
    return longest;
}

// The export sheet's report preview: its lines from the issue groups that the opened crawl holds
// (the store's answer, read when it was opened, timed beside it), shown at once; the page count
// follows from the report's own plan, counted off the GUI thread.
double previewMs(CrawlStore& store, const ReportRequest& request)
{
    const auto queryStart = Clock::now();
    const auto groups = store.issueGroups(request.session.id);
    const double queryMs = secondsSince(queryStart) * 1000;
    const auto start = Clock::now();
    const auto text = reportPreview(request.host, std::nullopt, groups, std::locale::classic());
    const double ms = secondsSince(start) * 1000;
    const auto countStart = Clock::now();
    const auto pages = plannedPages(gatherReportContent(store, request));
    std::printf("report preview: %zu groups, %zu characters in %.3f ms (the groups' query when the crawl opens: %.1f "
                "ms); its %zu pages counted off the GUI thread in %.2f s\n",
                groups.size(), text.size(), ms, queryMs, pages, secondsSince(countStart));
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication<QGuiApplication>(argc, argv);
    const long small = argc > 1 ? std::atol(argv[1]) : 10000;
    const auto folder = std::filesystem::temp_directory_path() / "kelmar-pdf-report-benchmark";
    std::filesystem::create_directories(folder);

    auto store = bench::keptCrawl(bench::reportCrawlPath(), bench::reportSession, 100'000);
    const auto request = requestFor(*store, bench::reportSession);

    const auto mapStart = Clock::now();
    const auto map = RadialMap::make(*request.graph, store->criticalURLs(bench::reportSession));
    const double mapMs = secondsSince(mapStart) * 1000;
    std::printf("radial map: %zu dots of %d pages in %.1f ms\n", map.dots.size(), request.graph->count(), mapMs);

    // The gathering's share that the authority page adds.
    const auto flowStart = Clock::now();
    const auto flow = LinkInsights(*store).authorityFlow(bench::reportSession, 8);
    std::printf("authority flow: %zu sections of %lld pages in %.2f s\n", flow.sections.size(),
                static_cast<long long>(flow.pages), secondsSince(flowStart));

    const double preview = previewMs(*store, request);
    // Saving copies what the report needs of the window's state, the site tree included.
    const auto pressStart = Clock::now();
    ReportRequest pressed = request;
    const double pressMs = secondsSince(pressStart) * 1000;
    std::printf("request taken at the press (tree of %d pages): %.1f ms\n", pressed.graph->count(), pressMs);
    Run full;
    // A crawl of another site saving meanwhile waits for the store as long as any one read of the
    // gathering holds it.
    double storeWait = 0;
    const double stall = longestStall([&](const Progress& progress) {
        storeWait = bench::longestStoreWaitDuring(*store, [&] {
            full = report(*store, std::move(pressed), true, folder / "full-100k.pdf", "full report, 100k", progress);
        });
    });
    const double peakFull = peakMegabytes();
    const auto shortRun = report(*store, request, false, folder / "short-100k.pdf", "short report, 100k");
    Run smallRun;
    if (small > 0) {
        auto smallStore = bench::keptCrawl(folder / "small" / "crawls.sqlite", "small", small);
        smallRun = report(*smallStore, requestFor(*smallStore, "small"), true, folder / "full-small.pdf", "full report, small");
    }
    std::printf("peak resident %.0f MB\n", peakMegabytes());
    target("full report 100k", full.seconds, "s", "< 20 s", full.seconds < 20);
    target("full report peak resident", peakFull, "MB", "< 500 MB", peakFull < 500);
    target("short report 100k", shortRun.seconds, "s", "< 5 s", shortRun.seconds < 5);
    if (small > 0) target("full report " + std::to_string(small), smallRun.seconds, "s", "< 5 s", smallRun.seconds < 5);
    target("radial map 100k", mapMs, "ms", "< 100 ms", mapMs < 100);
    target("GUI-thread stall during the full report", stall, "ms", "< 16 ms", stall < 16);
    target("longest store wait during the full report 100k", storeWait, "ms", "< 50 ms", storeWait < 50);
    target("GUI-thread stall at the press", pressMs, "ms", "< 16 ms", pressMs < 16);
    target("report preview 100k", preview, "ms", "< 100 ms", preview < 100);
    std::error_code ignored;
    std::filesystem::remove(folder / "full-100k.pdf", ignored);
    std::filesystem::remove(folder / "short-100k.pdf", ignored);
    std::filesystem::remove(folder / "full-small.pdf", ignored);
    return 0;
}

// Times the exports of a stored crawl: the pages CSV (basic and all columns), the issues CSV, the
// HTML audit and the fix list with every place, over the report benchmark's kept crawl of 100,000
// pages and a kept crawl of 10,000; how long a crawl's store calls wait while an export runs; and,
// through the application's model over the same crawl, the export sheet's first paint, its
// preview after a change of options and the GUI thread's lateness while an export runs.
//
//   ExportBenchmark [store|small|sheet ...]
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "Support/EventLoopWait.h"
#include "Support/Targets.h"
#include "Support/KeptCrawls.h"
#include "Support/ProcessMemory.h"
#include "Support/ReportCrawlModel.h"
#include "Support/StoreWait.h"
#include "Support/SyntheticCrawl.h"
#include "Support/ScreenApplication.h"
#include "Support/BenchmarkArguments.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Export/ExportSheet.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace {

using namespace talvix;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time does not disturb a measurement. Callers
// multiply by 1,000 where the target is in milliseconds.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The bound is only text for the printed line, and the caller works out met itself. A changed
// limit has to be changed in both.
void target(const char* name, double measured, const char* unit, const char* bound, bool met)
{
    bench::printTarget(bench::targetLine(name, measured, "%.3f", unit, bound, met));
}

// The parts share this one folder and each removes it at its end, so they have to run one after
// the other.
fs::path outputFolder()
{
    const auto folder = fs::temp_directory_path() / "kelmar-export-benchmark-out";
    fs::create_directories(folder);
    return folder;
}

using bench::longestStoreWaitDuring;

// Peak growth of the process's own memory (heap and stacks, not the mapped database) while
// `work` runs, in megabytes.
template <typename Work> double peakGrowthDuring(Work work)
{
    // The peak starts at this value and only rises, so the result is never negative, even when the
    // work frees memory.
    const double before = bench::statusMegabytes("RssAnon");
    std::atomic<bool> done{false};
    double peak = before;
    std::jthread sampler([&] {
        // Samples about every 5 ms, so a shorter spike can go unseen. The flag is atomic because
        // the two threads share it.
        while (!done) {
            peak = std::max(peak, bench::statusMegabytes("RssAnon"));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    done = true;
    // The peak is a plain double written by the sampler, so it may be read only once that thread
    // has ended.
    sampler.join();
    return peak - before;
}

// Exports one stored crawl in each format in turn, timing each and measuring how long other store
// calls wait meanwhile. Pages come first, after an untimed warm-up, then issues, the HTML audit,
// the fix list, and last the previews and row counts.
void exportsOfTheLargeCrawl()
{
    auto store = bench::keptCrawl(bench::reportCrawlPath(), bench::reportSession, 100'000);
    const std::string& session = bench::reportSession;
    const auto out = outputFolder();
    ExportOptions basic;
    basic.rows = ExportOptions::Rows::all;
    ExportOptions all = basic;
    all.allColumns = true;

    store->exportTo(session, "pages", out / "warm.csv", basic); // the system's cache, as a user's second export
    double wait = 0;
    double growth = 0;
    auto start = Clock::now();
    // Three measurements of one export: the store wait inside, the memory growth around it and the
    // time around both. The time and the growth therefore include what the wait measurement itself
    // costs.
    growth = peakGrowthDuring([&] {
        wait = longestStoreWaitDuring(*store, [&] { store->exportTo(session, "pages", out / "pages.csv", basic); });
    });
    const double pagesBasic = secondsSince(start);
    start = Clock::now();
    // Run without the wait measurement, so the longest wait reported for the pages CSV is that of
    // the basic export.
    const double growthAll = peakGrowthDuring([&] { store->exportTo(session, "pages", out / "all.csv", all); });
    const double pagesAll = secondsSince(start);
    std::printf("pages CSV: %lld bytes basic, %lld bytes all columns\n",
                static_cast<long long>(fs::file_size(out / "pages.csv")),
                static_cast<long long>(fs::file_size(out / "all.csv")));
    target("pages CSV, every row, basic, 100,000 pages", pagesBasic, "s", "< 5 s", pagesBasic < 5);
    target("pages CSV, every row, all 19 columns, 100,000 pages", pagesAll, "s", "< 5 s", pagesAll < 5);
    // Judged by the larger growth of the two exports, so neither can hide behind the other.
    target("pages CSV peak resident growth", std::max(growth, growthAll), "MB", "< 50 MB",
           std::max(growth, growthAll) < 50);
    target("longest store wait of a crawl's save during the pages CSV", wait, "ms", "< 50 ms", wait < 50);

    ExportOptions issues;
    issues.includeNotices = true;
    start = Clock::now();
    const double issuesWait =
        longestStoreWaitDuring(*store, [&] { store->exportTo(session, "issues", out / "issues.csv", issues); });
    const double issuesTime = secondsSince(start);
    target("issues CSV, 100,000 pages", issuesTime, "s", "< 5 s", issuesTime < 5);
    target("longest store wait during the issues CSV", issuesWait, "ms", "< 50 ms", issuesWait < 50);

    start = Clock::now();
    const double htmlWait =
        longestStoreWaitDuring(*store, [&] { store->exportTo(session, "html", out / "audit.html", basic); });
    const double html = secondsSince(start);
    target("HTML audit, 100,000 pages", html, "s", "< 0.5 s", html < 0.5);
    target("longest store wait during the HTML audit", htmlWait, "ms", "< 50 ms", htmlWait < 50);

    double fixWait = 0;
    start = Clock::now();
    fixWait = longestStoreWaitDuring(*store, [&] {
        CrawlReports(*store).exportFixList(session, out / "fix-list.md", std::nullopt, FixListOptions{});
    });
    const double fixList = secondsSince(start);
    std::printf("fix list: %lld bytes\n", static_cast<long long>(fs::file_size(out / "fix-list.md")));
    target("fix list with every place, 100,000 pages", fixList, "s", "< 10 s", fixList < 10);
    target("longest store wait during the fix list", fixWait, "ms", "< 50 ms", fixWait < 50);

    // All columns as before, but with the narrower choice of rows instead of every row.
    ExportOptions htmlPages = all;
    htmlPages.rows = ExportOptions::Rows::pages;
    for (const auto& [name, kind, options] : std::vector<std::tuple<std::string, std::string, ExportOptions>>{
             {"pages, every row", "pages", basic}, {"pages, HTML, all columns", "pages", htmlPages},
             {"issues with notices", "issues", issues}}) {
        const auto preview = Clock::now();
        const auto text = store->exportPreview(session, kind, options, 6);
        const double previewTook = secondsSince(preview) * 1000;
        const auto rows = store->exportRowCount(session, kind, options);
        // Counted from the same start as the preview, so it covers both calls. With 40 ms for the
        // preview and 100 ms here, the count took 60 ms.
        const double took = secondsSince(preview) * 1000;
        std::printf("%s: preview %zu bytes in %.1f ms, %lld rows counted in %.1f ms\n", name.c_str(), text.size(),
                    previewTook, static_cast<long long>(rows), took - previewTook);
        target(("table preview and row count, " + name).c_str(), took, "ms", "< 150 ms", took < 150);
    }
    fs::remove_all(out);
}

// Times the two pages CSVs on the small crawl, then sets a writing crawl against repeated exports
// in the same store. The saves alone, before and after, give the scale for the saves during
// exports.
void exportsOfTheSmallCrawl()
{
    const auto path = fs::temp_directory_path() / "kelmar-export-benchmark" / "crawls.sqlite";
    auto store = bench::keptCrawl(path, "small", 10'000);
    const auto out = outputFolder();
    ExportOptions basic;
    basic.rows = ExportOptions::Rows::all;
    ExportOptions all = basic;
    all.allColumns = true;
    store->exportTo("small", "pages", out / "warm.csv", basic);
    auto start = Clock::now();
    store->exportTo("small", "pages", out / "pages.csv", basic);
    const double pagesBasic = secondsSince(start);
    start = Clock::now();
    store->exportTo("small", "pages", out / "all.csv", all);
    const double pagesAll = secondsSince(start);
    target("pages CSV, every row, basic, 10,000 pages", pagesBasic, "s", "< 0.5 s", pagesBasic < 0.5);
    target("pages CSV, every row, all 19 columns, 10,000 pages", pagesAll, "s", "< 0.5 s", pagesAll < 0.5);

    // A crawl saves pages of its own, first alone, then while the pages CSV is written again and
    // again: the difference is what the export costs it.
    // More pages than both runs can save, so that neither runs out.
    const bench::SyntheticCrawl synthetic(40000);
    // The saves go to a session of their own, so the crawl being exported keeps its 10,000 pages
    // while the writer works.
    store->saveSession(CrawlSession("writer", bench::SyntheticCrawl::url(0), Date::now(), CrawlState::running, {}));
    // Kept outside the lambda so that each run goes on where the last one stopped. No page is
    // saved twice, and all three runs draw on the same 40,000.
    std::int64_t next = 0;
    const auto saves = [&](bool exporting) {
        std::atomic<bool> done{false};
        double longest = 0;
        std::int64_t saved = 0;
        std::jthread crawl([&] {
            // The flag is looked at between pages, so a save under way is finished and counted. If
            // the pages ran out, the thread would end early and the run would measure fewer saves.
            for (; next < synthetic.pageCount() && !done; ++next) {
                const auto page = synthetic.page(next, 1);
                store->discover("writer", page.url, 1, false);
                // Discovery and the making of the page lie before the clock. The links and issues
                // are made as arguments of the save, so their making is within the measured time.
                const auto begun = Clock::now();
                store->savePage("writer", page, synthetic.links(next), synthetic.issues(page));
                longest = std::max(longest, secondsSince(begun) * 1000);
                ++saved;
            }
        });
        const auto until = Clock::now() + std::chrono::seconds(3);
        // The time is tested only between exports, so the last export may run past the three
        // seconds, with the saves going on until it ends.
        while (Clock::now() < until) {
            if (exporting)
                store->exportTo("small", "pages", out / "pages.csv", all);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        done = true;
        // The longest save and the count are plain variables of the other thread, so they are read
        // only after it has ended.
        crawl.join();
        std::printf("%lld pages saved in 3 s %s, the longest save %.1f ms\n", static_cast<long long>(saved),
                    exporting ? "during pages CSVs" : "alone", longest);
        return longest;
    };
    // Alone before and after: a save that waits for the log's copy into the database shows in
    // whichever run the copy falls.
    const double before = saves(false);
    const double longestSave = saves(true);
    const double after = saves(false);
    target("longest savePage of a running crawl during pages CSVs", longestSave, "ms", "< 50 ms", longestSave < 50);
    std::printf("(the same saves alone: %.1f ms at most before, %.1f ms after)\n", before, after);
    // The store is let go before the folder with its database is deleted. The database now holds
    // the writer's pages too, and deleting it keeps them out of the next run.
    store.reset();
    fs::remove_all(path.parent_path());
    fs::remove_all(out);
}

using bench::waitFor;

// Measures what a user of the export sheet waits for: the first paint, the preview after each
// change, and the GUI thread's stalls during an export. The steps build on one another, since one
// model and one sheet serve them all.
void sheetOverTheLargeCrawl()
{
    const auto folder = fs::temp_directory_path() / "kelmar-export-benchmark-model";
    // Clears what an earlier run may have left, such as one that returned because the crawl did
    // not open.
    fs::remove_all(folder);
    {
        auto environment = bench::reportCrawlEnvironment(folder);
        const auto starting = Clock::now();
        CrawlModel model(environment, ModelServices{});
        // An older file's first start repairs it and makes its figures again.
        waitFor([&] { return !model.sessions().empty(); });
        std::printf("start-up, the store's repair included: %.2f s\n", secondsSince(starting));
        if (!bench::openReportCrawl(model)) {
            std::printf("the crawl did not open\n");
            return;
        }
        const auto start = Clock::now();
        ExportSheet sheet(model, ExportFormat::pages);
        sheet.resize(sheet.sizeHint());
        sheet.show();
        // Paints at once instead of queuing an update, so the time taken next includes the
        // painting.
        sheet.repaint();
        const double firstPaint = secondsSince(start) * 1000;
        target("export sheet to first paint", firstPaint, "ms", "< 100 ms", firstPaint < 100);
        // The first preview has to be finished before the changes below, or its remaining work
        // would count in the first of them.
        waitFor([&] { return sheet.previewReady(); });

        // The changes add up: the second is made with all columns already chosen, so it previews
        // every row with every column.
        for (const auto& [name, field, value] :
             std::vector<std::tuple<const char*, ExportOptionField, QString>>{
                 {"preview after a key change, pages, all columns", ExportOptionField::allColumns, "true"},
                 {"preview after a key change, pages, every row", ExportOptionField::rows, "all"}}) {
            // What the store alone takes for the first change's preview and count, on the model's
            // own connection.
            const auto probe = Clock::now();
            // These options are the same in both turns, so the second turn's probe still shows the
            // cost of the first change and not of every row.
            ExportOptions htmlAll;
            htmlAll.rows = ExportOptions::Rows::pages;
            htmlAll.allColumns = true;
            model.store()->exportPreview(bench::reportSession, "pages", htmlAll, 6);
            const double previewed = secondsSince(probe) * 1000;
            model.store()->exportRowCount(bench::reportSession, "pages", htmlAll);
            std::printf("the same store calls just before the change: preview %.1f ms, count %.1f ms\n", previewed,
                        secondsSince(probe) * 1000 - previewed);
            std::fflush(stdout);
            const auto changed = Clock::now();
            sheet.choose(field, value);
            // The wait measures the new preview only if the choice has already made the old one
            // not ready; otherwise it would end at once.
            waitFor([&] { return sheet.previewReady(); });
            const double took = secondsSince(changed) * 1000;
            target(name, took, "ms", "< 150 ms", took < 150);
        }
        const auto changed = Clock::now();
        sheet.choose(ExportFormat::issues);
        waitFor([&] { return sheet.previewReady(); });
        const double issues = secondsSince(changed) * 1000;
        target("preview after a key change, issues", issues, "ms", "< 150 ms", issues < 150);

        // The GUI thread's lateness while the runner writes the pages CSV of every row.
        const auto out = outputFolder();
        double late = 0;
        QElapsedTimer beat;
        QTimer ticker;
        ticker.setInterval(4);
        // Lateness is the time since the last tick beyond the 4 ms interval: a tick after 19 ms is
        // 15 ms late. The first tick has nothing to compare with and only starts the clock.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (beat.isValid()) late = std::max(late, static_cast<double>(beat.nsecsElapsed()) / 1e6 - 4);
            beat.restart();
        });
        ExportOptions every;
        every.rows = ExportOptions::Rows::all;
        every.allColumns = true;
        const auto destination = out / "runner.csv";
        // The same ticker with nothing exporting first: on a loaded machine the GUI thread waits
        // for a core too, and that lateness is the machine's, not the export's.
        ticker.start();
        const auto idleUntil = Clock::now() + std::chrono::seconds(2);
        // The ticker fires only while the event loop runs, so the thread must wait here with
        // waitFor and not sleep.
        waitFor([&] { return Clock::now() >= idleUntil; });
        std::printf("GUI thread's longest stall in 2 s with nothing exporting: %.1f ms\n", late);
        late = 0;
        // Makes the next tick start afresh, so the gap since the idle measurement is not taken for
        // a stall of the export.
        beat.invalidate();
        // The destination and options are copied into the work, while the model is held by
        // reference and has to live until the export is done. The wait below sees to that.
        model.runExport("Exporting CSV", destination.string(), [&model, destination, every](const ExportProgress& progress) {
            model.store()->exportTo(bench::reportSession, "pages", destination, every, progress.stopToken());
        });
        waitFor([&] { return model.exportActivity() && model.exportActivity()->saved; });
        ticker.stop();
        target("GUI thread's longest stall during a pages CSV through the runner", late, "ms", "< 16 ms", late < 16);
        fs::remove_all(out);
    }
    // Stands outside the block so that the sheet, the model and the environment are gone before
    // their folder is deleted.
    fs::remove_all(folder);
}

} // namespace

int main(int argc, char** argv)
{
    // Made before the theme and the sheet are touched, and held until main returns, as widgets
    // need a living application.
    const auto application = bench::screenApplication(argc, argv);
    // A fixed appearance and reduced motion keep the sheet's timings comparable from one desktop
    // to another.
    Theme::instance().setForcedAppearance(Appearance::light);
    Theme::instance().setReduceMotion(true);
    // The names are those accepted on the command line, and the chosen parts run in this order
    // whatever order they were given in.
    const std::vector<std::pair<std::string, void (*)()>> parts = {
        {"store", exportsOfTheLargeCrawl}, {"small", exportsOfTheSmallCrawl}, {"sheet", sheetOverTheLargeCrawl}};
    for (const auto& [name, run] : parts)
        if (bench::partChosen(argc, argv, name)) run();
    // A missed target does not change the exit status; it has to be read from the printed lines.
    return 0;
}

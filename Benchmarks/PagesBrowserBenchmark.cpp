// Times the pages browser and the images screen over the store benchmarks' synthetic site: the
// kept finished crawl of 100,000 pages (shared with the report benchmarks) and an unfinished crawl
// of 10,000 pages kept in a folder of its own. Store figures are the reads the pages screen makes
// on the model's background work (a 200-row window decoded into the table's slim rows, with its
// total); screen figures run the real window content at 1440 × 900 on the offscreen platform. The
// live "Load more" runs the screen over a crawl of a generated site of 100,000 pages under way,
// served on the loopback: with 10,000 rows loaded, how long one press holds the store (the longest
// wait of a probe that asks it a one-row question every millisecond, measured on presses made
// while the crawl is paused right after it wrote, since its own saves hold the store too) and the
// window's thread (the longest gap of a 2 ms timer on it, over every press).
//   PagesBrowserBenchmark [folder] [part]   (default: <temp>/kelmar-pages-benchmark, every part;
//                                            part "windows", "images", "live", "screen" or
//                                            "liveload" measures that part only)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>

#include <QDBusConnection>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "Support/KeptCrawls.h"
#include "Support/Targets.h"
#include "Support/ProcessMemory.h"
#include "Support/ScreenTiming.h"
#include "Support/SyntheticCrawl.h"
#include "Support/ScreenApplication.h"
#include "Support/BenchmarkArguments.h"
#include "Support/BenchmarkServer.h"
#include "Support/StoreProbe.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Model/FreedesktopServices.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Model/SavedSettings.h"
#include "TalvixApp/Screens/Pages/PagesView.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Screens/Pages/PageRow.h"
#include "TalvixCore/Screens/Pages/PageSort.h"
#include "TalvixCore/Screens/Pages/PagesViewState.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;
using bench::frame;
using bench::millisecondsSince;
using bench::waitFor;
using Field = PageFilter::Field;

const std::string liveSession = "live";
constexpr std::int64_t livePages = 10'000;
constexpr std::int64_t window = 200;

double best(int rounds, const std::function<void()>& work)
{
    double fastest = 1e12;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        work();
        fastest = std::min(fastest, millisecondsSince(start));
    }
    return fastest;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// The target lines, printed together at the end.
std::vector<std::string> targets;

void target(const std::string& name, double measured, const char* unit, double bound)
{
    targets.push_back(bench::targetLine(name, measured, "%.1f", unit, bench::boundText("<", bound, "%.0f", unit),
                                        measured < bound));
}

// One window as the screen reads it: the rows decoded into slim rows, then the total.
void readWindow(CrawlStore& store, const std::string& session, const PageQuery& query)
{
    std::vector<PageRow> rows;
    for (const auto& page : store.pages(session, query))
        rows.push_back(PageRow::of(page));
    (void)store.pageCount(session, query);
}

// A reload: the first window with its total and the four status-class chip counts.
void readReload(CrawlStore& store, const std::string& session, const PageQuery& query)
{
    readWindow(store, session, query);
    for (const int statusClass : PagesViewState::chipClasses) {
        PageQuery chip;
        chip.resourceType = "HTML";
        chip.statusClasses = {statusClass};
        (void)store.pageCount(session, chip);
    }
}

const std::vector<std::string> sortKeys{"url",  "status", "title", "depth", "response", "links", "outlinks",
                                        "issues", "size", "ttfb",  "type",  "score",    "weight"};

// One complete rule per field, with a value the synthetic pages match in part.
std::vector<PageFilter::Rule> ruleOfEachField()
{
    std::vector<PageFilter::Rule> rules;
    for (const auto& [field, name] : EnumTexts<Field>::entries) {
        switch (PageFilter::kind(field)) {
        case PageFilter::Kind::text: rules.emplace_back(field, PageFilter::Op::contains, "a"); break;
        case PageFilter::Kind::number: rules.emplace_back(field, PageFilter::Op::gt, "1"); break;
        case PageFilter::Kind::flag: rules.emplace_back(field, PageFilter::Op::yes, ""); break;
        case PageFilter::Kind::choice: {
            const std::string value = field == Field::issueType       ? "Missing meta description"
                                      : field == Field::indexability  ? "Potentially indexable"
                                      : field == Field::schemaType    ? "Article"
                                                                      : "text/html";
            rules.emplace_back(field, PageFilter::Op::equals, value);
            break;
        }
        }
        if (field == Field::customValue) {
            rules.back().op = PageFilter::Op::contains;
            rules.back().customName = "price";
        }
    }
    return rules;
}

struct WindowFigures {
    double worstUpTo50k = 0; // ms, over every sort key and offsets 0, 25,000 and 50,000
    std::string worstUpTo50kWhat;
    double worstLast = 0; // ms, the last window of every sort key
    std::string worstLastWhat;
    double worstRule = 0; // ms, the first and the 50,000th window of every rule field but the slow two
    std::string worstRuleWhat;
    double anchorRule = 0;
    double customRule = 0;
};

void note(double measured, const std::string& what, double& worst, std::string& worstWhat)
{
    if (measured > worst) {
        worst = measured;
        worstWhat = what;
    }
}

WindowFigures measureWindows(CrawlStore& store, const std::string& session, const char* size, bool withRules)
{
    WindowFigures figures;
    PageQuery all;
    all.limit = window;
    const std::int64_t total = store.pageCount(session, all);
    for (const auto& key : sortKeys) {
        for (const bool ascending : {true, false}) {
            PageQuery query = all;
            query.sort = key;
            query.ascending = ascending;
            const std::string what = key + (ascending ? " up" : " down");
            for (const std::int64_t offset : {std::int64_t{0}, std::int64_t{25'000}, std::int64_t{50'000}}) {
                if (offset >= total) continue;
                query.offset = offset;
                const double took = best(2, [&] { readWindow(store, session, query); });
                note(took, what + " at " + std::to_string(offset), figures.worstUpTo50k, figures.worstUpTo50kWhat);
            }
            query.offset = std::max<std::int64_t>(0, total - window);
            const double last = best(2, [&] { readWindow(store, session, query); });
            note(last, what, figures.worstLast, figures.worstLastWhat);
            std::printf("  %s window %-14s first %.1f ms, last %.1f ms\n", size, what.c_str(),
                        best(1, [&] {
                            query.offset = 0;
                            readWindow(store, session, query);
                        }),
                        last);
        }
    }
    if (!withRules) return figures;
    for (const auto& rule : ruleOfEachField()) {
        PageQuery query = all;
        query.filter = PageFilter{{rule}, true};
        const std::string what = toString(rule.field);
        const std::int64_t matching = store.pageCount(session, query);
        double worst = best(2, [&] { readWindow(store, session, query); });
        if (matching > window) {
            query.offset = std::min<std::int64_t>(50'000, matching - window);
            worst = std::max(worst, best(2, [&] { readWindow(store, session, query); }));
        }
        std::printf("  %s rule %-18s %7lld pages, worst window %.1f ms\n", size, what.c_str(),
                    static_cast<long long>(matching), worst);
        if (rule.field == Field::anchorIn)
            figures.anchorRule = worst;
        else if (rule.field == Field::customValue)
            figures.customRule = worst;
        else
            note(worst, what, figures.worstRule, figures.worstRuleWhat);
    }
    return figures;
}

// Stores `pages` synthetic pages as a crawl still under way: saved in frontier order, never
// finished, so the lists read the live path.
void ensureLiveCrawl(const std::filesystem::path& database)
{
    {
        CrawlStore store(database.string());
        if (store.session(liveSession)) return;
    }
    std::filesystem::remove_all(database.parent_path());
    std::filesystem::create_directories(database.parent_path());
    CrawlStore store(database.string());
    const bench::SyntheticCrawl site(livePages);
    store.saveSession(CrawlSession(liveSession, bench::SyntheticCrawl::url(0), Date::now(), CrawlState::paused, {}));
    store.discover(liveSession, bench::SyntheticCrawl::url(0), 0, false);
    std::int64_t saved = 0;
    while (const auto next = store.claimNext(liveSession, true)) {
        const auto index = bench::SyntheticCrawl::indexOf(next->page.url);
        const auto record = site.page(index, next->page.depth);
        store.savePage(liveSession, record, site.links(index), site.issues(record),
                       site.offers(index, next->page.depth));
        if (++saved >= livePages) break;
    }
}

struct ScreenFigures {
    double firstPaint = 0;
    double loadedRows = 0;
    double loadingSeconds = 0;
    double rowsMegabytes = 0;
    double scrollP95 = 0;
    double scrollWorst = 0;
};

// The Pages screen on the kept crawl, opened through a model whose data folder links to it.
ScreenFigures measureScreen(const std::filesystem::path& folder)
{
    ScreenFigures figures;
    const auto sandbox = folder / "sandbox";
    std::filesystem::create_directories(sandbox);
    const auto link = sandbox / "crawls.sqlite";
    if (!std::filesystem::exists(link)) std::filesystem::create_symlink(bench::reportCrawlPath(), link);
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder / "share" / "Kelmar").string());
    environment.configLocation = QString::fromStdString((folder / "config").string());
    environment.sandbox = QString::fromStdString(sandbox.string());
    CrawlModel model(environment, ModelServices{});
    waitFor([&] { return model.pendingWork() == 0 && !model.sessions().empty(); });
    const auto stored = std::find_if(model.sessions().begin(), model.sessions().end(),
                                     [](const CrawlSession& session) { return session.id == bench::reportSession; });
    if (stored == model.sessions().end()) return figures;
    StudioRoot root(model);
    root.setAttribute(Qt::WA_DontShowOnScreen);
    root.resize(1440, 900);
    root.show();
    const auto opening = Clock::now();
    model.open(*stored);
    waitFor([&] { return model.report().has_value() && model.pendingWork() == 0; }, 600'000);
    frame();
    std::printf("  screen: the crawl opened in %.1f s\n", millisecondsSince(opening) / 1000);

    std::vector<double> paints;
    for (int round = 0; round < 3; ++round) {
        model.setRoute(Route::Screen::overview);
        waitFor([&] { return model.pendingWork() == 0; });
        frame();
        if (round == 0) {
            // The same reads on the model's own store, on this thread, for the split.
            PageQuery first;
            first.limit = window;
            first.sort = "depth";
            std::printf("  screen: the reload's reads on the model's store %.1f ms\n",
                        best(1, [&] { readReload(*model.store(), bench::reportSession, first); }));
        }
        const auto start = Clock::now();
        model.setRoute(Route::Screen::pages);
        PagesView* pages = nullptr;
        waitFor([&] {
            pages = dynamic_cast<PagesView*>(root.routedArea()->screen());
            return pages && !pages->loads().rows().empty() && !pages->loads().reloading();
        });
        root.repaint();
        paints.push_back(millisecondsSince(start));
        std::printf("  screen: first paint %.1f ms after %llu reloads\n", paints.back(),
                    static_cast<unsigned long long>(pages->loads().generation()));
    }
    figures.firstPaint = percentile(paints, 0.5);

    model.setDetail(Detail::advanced);
    auto* pages = dynamic_cast<PagesView*>(root.routedArea()->screen());
    // The rows are loaded in address order, whose windows the store reads from an index at any
    // offset; the screen's own order (depth) sorts the whole crawl for every window.
    pages->edit([](PagesViewState& view) { view.sort = PageSort{PageSortValue::url, true}; });
    waitFor([&] { return !pages->loads().reloading() && !pages->loads().rows().empty(); }, 600'000);
    frame();
    const auto loading = Clock::now();
    const double before = bench::statusMegabytes("RssAnon");
    while (static_cast<std::int64_t>(pages->loads().rows().size()) < pages->loads().total()) {
        const auto loaded = pages->loads().rows().size();
        pages->loadMore();
        if (!waitFor([&] { return pages->loads().rows().size() > loaded || !pages->offersLoadMore(); }, 30'000)) break;
        if (pages->loads().rows().size() == loaded) break;
        if (loaded % 20'000 == 0) std::printf("  screen: %zu rows loaded\n", loaded);
    }
    frame();
    figures.loadingSeconds = millisecondsSince(loading) / 1000;
    figures.loadedRows = static_cast<double>(pages->loads().rows().size());
    figures.rowsMegabytes = bench::statusMegabytes("RssAnon") - before;

    QScrollBar* bar = pages->table()->verticalScrollBar();
    std::vector<double> frames;
    const int steps = 300;
    for (int step = 0; step < steps; ++step) {
        const auto start = Clock::now();
        // Long jumps through the whole list and short wheel-like steps, alternately.
        const int value = step % 2 == 0 ? static_cast<int>(static_cast<long long>(bar->maximum()) * step / steps)
                                         : bar->value() + 3 * 28;
        bar->setValue(std::min(value, bar->maximum()));
        // What the event loop paints for it: the table's new rows, not the whole window.
        frame();
        frames.push_back(millisecondsSince(start));
    }
    figures.scrollP95 = percentile(frames, 0.95);
    figures.scrollWorst = *std::max_element(frames.begin(), frames.end());
    return figures;
}

struct LoadMoreFigures {
    double storeHeld = 0;  // ms, median over the presses measured
    double windowHeld = 0; // ms, likewise
    std::size_t loaded = 0;
};

constexpr std::int64_t loadedBeforeMeasuring = 10'000;
constexpr std::int64_t liveSitePages = 100'000;

// The Pages screen over a crawl under way, in its first view (HTML pages by depth): its rows are
// loaded press by press to 10,000, then five more presses are measured while the crawl saves.
LoadMoreFigures measureLiveLoadMore(const std::filesystem::path& folder)
{
    LoadMoreFigures figures;
    const auto base = folder / "liveload";
    std::filesystem::remove_all(base);
    const ModelEnvironment environment = bench::environmentIn(base);
    {
        Preferences preferences(DataLocations::resolve(environment).preferencesFile);
        CrawlSettings settings;
        settings.concurrency = 32;
        settings.autoSpeed = false;
        settings.delayMilliseconds = 0;
        settings.requestsPerSecond.reset();
        settings.retries = 0;
        SavedSettings::save(preferences, settings);
    }
    bench::BenchmarkServer server(liveSitePages);
    ModelServices services;
    services.desktop = std::make_shared<FreedesktopServices>(QDBusConnection(QString()), QDBusConnection(QString()));
    CrawlModel model(environment, std::move(services));
    waitFor([&] { return model.pendingWork() == 0; });
    StudioRoot root(model);
    root.setAttribute(Qt::WA_DontShowOnScreen);
    root.resize(1440, 900);
    root.show();
    model.setUrlInput("http://127.0.0.1:" + std::to_string(server.port()) + "/");
    model.start();
    const auto running = [&] { return model.session() && model.session()->state == CrawlState::running; };
    if (!waitFor([&] { return running() && model.pagesCrawled() >= loadedBeforeMeasuring + 2'000; }, 900'000)) {
        std::printf("  liveload: the crawl did not reach %lld pages\n",
                    static_cast<long long>(loadedBeforeMeasuring + 2'000));
        return figures;
    }
    model.setRoute(Route::Screen::pages);
    PagesView* pages = nullptr;
    waitFor([&] {
        pages = dynamic_cast<PagesView*>(root.routedArea()->screen());
        return pages && !pages->loads().rows().empty() && !pages->loads().loading();
    });
    const auto press = [&] {
        pages->loadMore();
        return waitFor([&] { return !pages->loads().loading(); }, 60'000);
    };
    const auto loading = Clock::now();
    while (std::cmp_less(pages->loads().rows().size(), loadedBeforeMeasuring) && pages->offersLoadMore())
        if (!press()) break;
    std::printf("  liveload: %zu rows loaded in %.1f s, %lld pages crawled\n", pages->loads().rows().size(),
                millisecondsSince(loading) / 1000, static_cast<long long>(model.pagesCrawled()));

    bench::StoreProbe probe(*model.store(), model.session()->id, std::chrono::milliseconds(1));
    auto last = Clock::now();
    double gap = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        gap = std::max(gap, std::chrono::duration<double, std::milli>(now - last).count() - 2);
        last = now;
    });
    tick.start();
    struct Press {
        double store = 0;
        double window = 0;
    };
    const auto measured = [&](const char* when) {
        waitFor([] { return false; }, 300); // the probe and the timer under way
        const std::size_t before = pages->loads().rows().size();
        gap = 0;
        last = Clock::now();
        const auto start = Clock::now();
        // The press itself runs on this thread, as a click does.
        pages->loadMore();
        gap = std::max(gap, millisecondsSince(start));
        last = Clock::now();
        waitFor([&] { return !pages->loads().loading(); }, 60'000);
        frame();
        const auto end = Clock::now();
        waitFor([] { return false; }, 20); // the probe's last answer in
        const Press press{probe.longestBetween(start, end), gap};
        std::printf("  liveload: %zu rows loaded -> %zu, %s: store held %.1f ms, window's thread %.1f ms\n", before,
                    pages->loads().rows().size(), when, press.store, press.window);
        return press;
    };
    // Pressed while the crawl saves, the probe's longest wait is mostly the crawl's own (its saves
    // and copies of the log hold the store for 100 ms and more now and then): the store figure is
    // taken from presses made once the crawl is paused, right after it wrote. Resuming would show
    // the live screen instead of this one.
    std::vector<double> storeHeld;
    std::vector<double> windowHeld;
    std::vector<double> storeHeldWriting;
    for (int round = 0; round < 5 && running() && pages->offersLoadMore(); ++round) {
        const Press writing = measured("the crawl saving");
        windowHeld.push_back(writing.window);
        storeHeldWriting.push_back(writing.store);
    }
    if (running()) {
        model.togglePause();
        waitFor([] { return false; }, 2'000); // the fetches under way saved
        for (int round = 0; round < 5 && model.active() && pages->offersLoadMore(); ++round) {
            const Press paused = measured("the crawl paused");
            storeHeld.push_back(paused.store);
            windowHeld.push_back(paused.window);
        }
    }
    tick.stop();
    figures.loaded = pages->loads().rows().size();
    if (!storeHeld.empty() && !storeHeldWriting.empty()) {
        figures.storeHeld = percentile(storeHeld, 0.5);
        figures.windowHeld = percentile(windowHeld, 0.5);
        std::printf("  liveload: store held while the crawl saves (its own holds in it) %.1f ms\n",
                    percentile(storeHeldWriting, 0.5));
    }
    model.stop();
    waitFor([&] { return !model.active() && model.pendingWork() == 0; }, 300'000);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication(argc, argv);
    Theme::instance().setReduceMotion(true);
    const std::filesystem::path folder = bench::baseFolder(argc, argv, "kelmar-pages-benchmark");
    std::filesystem::create_directories(folder);

    const std::string only = argc > 2 ? argv[2] : "";
    const auto measures = [&](const char* part) { return only.empty() || only == part; };

    // The kept finished crawl is opened (and made, the first time) only for the parts that read it.
    std::unique_ptr<CrawlStore> finished;
    if (measures("windows") || measures("images")) {
        finished = bench::keptCrawl(bench::reportCrawlPath(), bench::reportSession, 100'000);
        // The app repairs a file of an earlier version when it first opens it, and the repairs drop
        // the stored figures until the crawl's figures are made again. The kept crawl is brought once
        // to the state in which the app keeps a crawl it finished, so every part measures what a
        // user's finished crawl answers (the screen's model would otherwise list it live).
        finished->recover();
        if (finished->number("SELECT COUNT(*) FROM figure_sessions") == 0) {
            const auto making = Clock::now();
            finished->computeMetrics(bench::reportSession);
            std::printf("  the kept crawl's figures made again in %.1f s\n", millisecondsSince(making) / 1000);
            // What that freed goes back to the system, or the screen's rows would be counted in it.
            malloc_trim(0);
        }
    }
    if (measures("windows")) {
        const WindowFigures big = measureWindows(*finished, bench::reportSession, "100k", true);
        PageQuery first;
        first.limit = window;
        first.sort = "depth";
        const double reload = best(3, [&] { readReload(*finished, bench::reportSession, first); });
        PageQuery ruled = first;
        ruled.filter = PageFilter{{PageFilter::Rule(Field::response, PageFilter::Op::gt, "500")}, true};
        const double ruleApplied = best(3, [&] { readWindow(*finished, bench::reportSession, ruled); });
        std::printf("  100k reload with chip counts %.1f ms, a response-time rule applied %.1f ms\n", reload,
                    ruleApplied);
        std::printf("  slowest: window up to 50,000 %s; last window %s; rule %s\n", big.worstUpTo50kWhat.c_str(),
                    big.worstLastWhat.c_str(), big.worstRuleWhat.c_str());
        target("pages-window-to-50k-100k", big.worstUpTo50k, "ms", 50);
        target("pages-last-window-100k", big.worstLast, "ms", 100);
        target("pages-rule-window-100k", big.worstRule, "ms", 50);
        target("pages-anchor-text-rule-100k", big.anchorRule, "ms", 2000);
        target("pages-custom-rule-100k", big.customRule, "ms", 2000);
        target("pages-reload-with-chips-100k", reload, "ms", 100);
        target("pages-rule-applied-100k", ruleApplied, "ms", 100);
    }
    if (measures("images")) {
        const double audit = best(3, [&] { (void)CrawlReports(*finished).imageAudit(bench::reportSession); });
        target("images-audit-100k", audit, "ms", 1000);
    }
    finished.reset();

    if (measures("live")) {
        const auto liveDatabase = folder / "live" / "crawls.sqlite";
        ensureLiveCrawl(liveDatabase);
        CrawlStore live(liveDatabase.string());
        const WindowFigures small = measureWindows(live, liveSession, "10k unfinished", false);
        std::printf("  slowest unfinished window: %s\n", small.worstLastWhat.c_str());
        target("pages-window-10k-unfinished", std::max(small.worstUpTo50k, small.worstLast), "ms", 100);
    }

    if (measures("screen")) {
        const ScreenFigures screen = measureScreen(folder);
        std::printf("  screen: first paint %.1f ms; %.0f rows loaded in %.1f s, %.1f MB; scroll p95 %.1f ms, worst %.1f "
                    "ms\n",
                    screen.firstPaint, screen.loadedRows, screen.loadingSeconds, screen.rowsMegabytes, screen.scrollP95,
                    screen.scrollWorst);
        target("pages-first-paint-100k", screen.firstPaint, "ms", 200);
        target("pages-scroll-frame-p95-100k", screen.scrollP95, "ms", 16);
        target("pages-loaded-rows-memory-100k", screen.rowsMegabytes, "MB", 100);
    }
    if (measures("liveload")) {
        const LoadMoreFigures live = measureLiveLoadMore(folder);
        std::printf("  liveload: load average %s\n", bench::loadAverage().c_str());
        target("pages-live-load-more-10k-loaded", live.storeHeld, "ms", 50);
        target("pages-live-load-more-10k-loaded-window-thread", live.windowHeld, "ms", 100);
    }
    for (const auto& line : targets)
        std::printf("%s\n", line.c_str());
    return 0;
}

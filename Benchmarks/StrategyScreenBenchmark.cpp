// Times the content-strategy screen on the offscreen platform at 1280 × 800 over the strategies of
// two synthetic content sites of 100,000 pages each (the strategy benchmark's sites, built in
// memory, without the store): the first paint of the Overview once the strategy has arrived,
// every tab switch alone and comparing, search keystrokes in the topic explorer, scroll frames
// and hovers of the funnel tab's largest page list, the longest stall of the GUI thread while the
// two loads and the gap comparison run, and the memory the screen adds to the strategies.
//   StrategyScreenBenchmark [pages]   (default 100000)
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include "Support/ProcessMemory.h"
#include "Support/Targets.h"
#include "Support/SyntheticContentSite.h"
#include "Support/ScreenApplication.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Screens/Common/SearchField.h"
#include "TalvixApp/Screens/Strategy/FunnelTabView.h"
#include "TalvixApp/Screens/Strategy/StrategyReads.h"
#include "TalvixApp/Screens/Strategy/TopicExplorer.h"
#include "TalvixApp/Screens/Strategy/TopicsTabView.h"
#include "TalvixApp/Screens/Strategy/StrategyView.h"
#include "TalvixApp/Studio/RowList.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixCore/Screens/Strategy/FunnelTab.h"
#include "TalvixCore/Screens/Strategy/OverviewTab.h"
#include "TalvixCore/Screens/Strategy/PageTypesTab.h"
#include "TalvixCore/Screens/Strategy/PrioritiesTab.h"
#include "TalvixCore/Screens/Strategy/PublishingTab.h"
#include "TalvixCore/Screens/Strategy/StrategyTabs.h"
#include "TalvixCore/Screens/Strategy/TechnicalTab.h"
#include "TalvixCore/Screens/Strategy/TopicsTab.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The site's strategy as the reports would build it from its stored pages.
std::shared_ptr<const ContentStrategy> strategyOf(const bench::SyntheticContentSite& site, const std::string& host)
{
    std::vector<ContentStrategy::Input> inputs;
    inputs.reserve(static_cast<std::size_t>(site.pageCount()));
    std::vector<std::pair<std::string, std::string>> links;
    for (std::int64_t index = 0; index < site.pageCount(); ++index) {
        if (!site.exists(index)) continue;
        PageRecord page = site.page(index);
        ContentStrategy::Input input;
        input.url = site.url(index);
        input.title = std::move(page.title);
        input.words = page.wordCount;
        input.indexable = page.potentiallyIndexable();
        input.headings = std::move(page.headings);
        if (page.extras) {
            input.published = page.extras->published;
            input.modified = page.extras->modified;
            input.author = page.extras->author;
            input.schemaTypes = page.extras->schemaTypes;
            input.simhash = page.extras->simhash;
        }
        input.lastmod = site.lastmod(index);
        input.linkScore = static_cast<double>(index % 997) / 99.7;
        inputs.push_back(std::move(input));
        // A few of each page's links, enough for the funnel's dead ends.
        const auto out = site.links(index);
        for (std::size_t link = 0; link < std::min<std::size_t>(out.size(), 4); ++link)
            links.emplace_back(site.url(index), out[link].url);
    }
    auto strategy = ContentStrategy::build(inputs, host, site.started(), {}, std::nullopt);
    strategy.addLinks(links);
    return std::make_shared<const ContentStrategy>(std::move(strategy));
}

SiteProfile profileOf(const ContentStrategy& strategy)
{
    SiteProfile profile;
    profile.site = strategy.site;
    for (std::size_t index = 0; index < std::min<std::size_t>(strategy.pages.size(), 10); ++index)
        profile.topLinked.push_back({strategy.pages[index].url, strategy.pages[index].title, 100.0 - index * 7, 900});
    profile.outbound = {{"video.test", 4200}, {"encyclopedia.test", 1800}};
    profile.languages = {{"en", 90'000}};
    profile.health = 77;
    profile.htmlPages = static_cast<std::int64_t>(strategy.pages.size());
    profile.cleanPages = profile.htmlPages / 2;
    profile.warningPages = profile.htmlPages / 3;
    profile.indexable = profile.htmlPages - 40;
    profile.medianResponse = 0.21;
    return profile;
}

// One frame: the queued work of a change, its layout and the painting of what it changed.
// Widgets the screen let go of are deleted, as the event loop does between events, and the
// layout and paint still asked for after that belong to the same change.
void frame(QWidget& window)
{
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

bool waitFor(const std::function<bool()>& done, double limitMs = 300'000)
{
    const auto start = Clock::now();
    while (!done()) {
        if (millisecondsSince(start) > limitMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The longest gap between the ticks of a 5 ms timer: how long the GUI thread was busy at once.
class StallProbe {
public:
    StallProbe()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
            last_ = now;
        });
    }
    void start()
    {
        last_ = Clock::now();
        longest_ = 0;
        timer_.start();
    }
    double stop()
    {
        timer_.stop();
        return longest_;
    }

private:
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// The funnel tab's page list of the stage with the most pages, shown. Each stage's filters build
// the tab afresh (its lists go with it), so the largest stage is remembered by name and selected
// again before its list is taken.
RowList* largestStageList(StrategyView& view, CrawlModel& model, QWidget& window)
{
    const auto show = [&](ContentStrategy::Stage stage) -> RowList* {
        auto filters = view.filters();
        filters.stage = stage;
        view.setFilters(filters);
        model.setStrategyTab("funnel");
        frame(window);
        auto* funnel = dynamic_cast<FunnelTabView*>(view.tabView());
        return funnel ? funnel->stagePages() : nullptr;
    };
    std::optional<ContentStrategy::Stage> largest;
    int largestCount = -1;
    for (const auto stage : {ContentStrategy::Stage::learning, ContentStrategy::Stage::comparing,
                             ContentStrategy::Stage::buying}) {
        const RowList* list = show(stage);
        if (list && list->count() > largestCount) {
            largest = stage;
            largestCount = list->count();
        }
        if (largestCount >= 50'000) break;
    }
    return largest ? show(*largest) : nullptr;
}

// Where a tab switch spends its time: the tab's figures alone, as the core computes them.
void printFigureTimes(const StrategyLoaded& loaded, const StrategyFilters& filters, const char* mode)
{
    const StrategyStyle style{userNumbers(), userDates()};
    const std::vector<std::pair<const char*, std::function<void()>>> builds{
        {"overview", [&] { (void)overviewtab::build(loaded, {}, style); }},
        {"topics", [&] { (void)topicstab::build(loaded, filters, style); }},
        {"funnel", [&] { (void)funneltab::build(loaded, filters, style); }},
        {"publishing", [&] { (void)publishingtab::build(loaded, filters, style); }},
        {"types", [&] { (void)pagetypestab::build(loaded, style); }},
        {"priorities", [&] { (void)prioritiestab::build(loaded, style); }},
        {"technical", [&] { (void)technicaltab::build(loaded, style); }},
    };
    std::printf("  figures %s:", mode);
    for (const auto& [name, build] : builds) {
        const auto start = Clock::now();
        build();
        std::printf(" %s %.1f ms", name, millisecondsSince(start));
    }
    std::printf("\n");
}

void target(const char* name, double measured, const char* unit, double bound)
{
    bench::printTarget(bench::targetLine(name, measured, "%.1f", unit, bench::boundText("<=", bound, "%g", unit),
                                         measured <= bound));
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication(argc, argv);
    // The figures are of settled frames; growing charts would only repaint them.
    Theme::instance().setReduceMotion(true);
    const std::int64_t pages = argc > 1 ? std::stoll(argv[1]) : 100'000;

    const auto built = Clock::now();
    const auto own = strategyOf(bench::SyntheticContentSite("garden.test", pages, 0), "garden.test");
    const auto rival = strategyOf(bench::SyntheticContentSite("rival.test", pages, 1), "rival.test");
    const SiteProfile ownProfile = profileOf(*own);
    const SiteProfile rivalProfile = profileOf(*rival);
    std::printf("  built two strategies of %zu and %zu pages (%zu and %zu topics) in %.1f s\n", own->pages.size(),
                rival->pages.size(), own->topics.size(), rival->topics.size(), millisecondsSince(built) / 1000);

    const auto folder = std::filesystem::temp_directory_path() / "kelmar-strategy-screen-benchmark";
    std::filesystem::remove_all(folder);
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder / "share" / "Kelmar").string());
    environment.configLocation = QString::fromStdString((folder / "config").string());
    {
        std::filesystem::create_directories(folder / "share" / "Kelmar");
        CrawlStore store(DataLocations::resolve(environment).databaseFile.toStdString());
        const auto saved = [&](const std::string& id, const std::string& seed, double started) {
            CrawlSession session(id, seed, Date::fromReferenceSeconds(started), CrawlState::completed, CrawlSettings());
            session.ended = Date::fromReferenceSeconds(started + 60);
            store.saveSession(session);
        };
        saved("own", "https://garden.test/", 700'100'000);
        saved("rival", "https://rival.test/", 700'000'000);
    }
    CrawlModel model(environment, ModelServices{});
    waitFor([&] { return model.pendingWork() == 0 && model.sessions().size() == 2; });
    for (const auto& session : model.sessions())
        if (session.id == "own") model.open(session);
    waitFor([&] { return model.session() && model.pendingWork() == 0; });
    model.setStrategyTab("overview");
    model.setStrategyOther(std::nullopt);

    StrategyReads reads{
        [&](CrawlStore&, const std::string& id, const std::optional<std::string>&) { return id == "own" ? own : rival; },
        [&](CrawlStore&, const std::string& id) { return id == "own" ? ownProfile : rivalProfile; },
    };

    {
        // Where the screen's memory goes: the gaps and the tabs' figures, each kept alive.
        const auto live = [] {
            malloc_trim(0);
            return bench::statusMegabytes("RssAnon");
        };
        const StrategyStyle style{userNumbers(), userDates()};
        const double start = live();
        const auto gaps = std::make_shared<const ContentGaps>(ContentGaps::compare(*own, *rival));
        const double withGaps = live();
        StrategyLoaded alone{own, std::make_shared<const SiteProfile>(ownProfile)};
        const auto figuresAlone = StrategyTabFigures::all(alone, {}, {}, style);
        const double withAlone = live();
        StrategyLoaded both{own, alone.profile, rival, std::make_shared<const SiteProfile>(rivalProfile), gaps};
        const auto figuresBoth = StrategyTabFigures::all(both, {}, {}, style);
        const double withBoth = live();
        std::printf("  live memory: gaps %.0f MB, figures alone %.0f MB, figures comparing %.0f MB\n", withGaps - start,
                    withAlone - withGaps, withBoth - withAlone);
    }
    // Memory the allocator kept after freeing is handed back first, so that the figures are of
    // what is alive.
    malloc_trim(0);
    const double before = bench::statusMegabytes("RssAnon");
    StallProbe stalls;
    // Building the screen asks for the reads; the stalls are counted from there on, while they run.
    const auto constructed = Clock::now();
    StrategyView view(model, false, reads);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(1280, 800);
    view.show();
    std::printf("  the screen is built and shown in %.1f ms\n", millisecondsSince(constructed));
    stalls.start();
    // The answer reaches the GUI thread inside one turn of the event loop, which shows the tab; the
    // figure is that turn and the paint after it.
    double overviewPaint = 0;
    while (!view.loaded().data) {
        const auto turn = Clock::now();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!view.loaded().data) continue;
        view.repaint();
        overviewPaint = millisecondsSince(turn);
    }
    waitFor([&] { return view.loaded().profile != nullptr; });
    frame(view);
    const double loadStallAlone = stalls.stop();

    const auto switchEveryTab = [&] {
        std::vector<double> times;
        for (int round = 0; round < 2; ++round) {
            for (const auto& tab : strategytabs::all) {
                const auto start = Clock::now();
                model.setStrategyTab(std::string(tab.id));
                frame(view);
                times.push_back(millisecondsSince(start));
                if (round == 1) std::printf("    %-10s %6.1f ms\n", std::string(tab.id).c_str(), times.back());
            }
        }
        return times;
    };
    double highest = 0;
    const auto liveNow = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        highest = std::max(highest, bench::statusMegabytes("RssAnon") - before);
        return bench::statusMegabytes("RssAnon");
    };
    std::printf("  memory after the load: %.0f MB\n", liveNow() - before);
    const auto alone = switchEveryTab();
    std::printf("  memory after the tab switches: %.0f MB\n", liveNow() - before);
    printFigureTimes(view.loaded(), view.filters(), "alone");

    model.setStrategyTab("topics");
    frame(view);
    auto* topics = dynamic_cast<TopicsTabView*>(view.tabView());
    {
        std::vector<double> repaints;
        for (int round = 0; round < 10; ++round) {
            const auto start = Clock::now();
            view.repaint();
            repaints.push_back(millisecondsSince(start));
        }
        std::printf("  a repaint of the whole screen on the Topics tab with nothing changed: median %.1f ms\n",
                    median(repaints));
    }
    std::vector<double> keystrokes;
    if (topics && topics->explorer()) {
        const std::string typed = "garden tools";
        for (std::size_t length = 1; length <= typed.size(); ++length) {
            const auto start = Clock::now();
            topics->explorer()->searchField()->setText(QString::fromStdString(typed.substr(0, length)));
            frame(view);
            keystrokes.push_back(millisecondsSince(start));
        }
        {
            // The explorer's figures alone, for the same keystrokes.
            const StrategyStyle style{userNumbers(), userDates()};
            std::vector<double> figures;
            for (std::size_t length = 0; length <= typed.size(); ++length) {
                StrategyFilters filters;
                filters.search = typed.substr(0, length);
                const auto start = Clock::now();
                (void)topicstab::explorer(*own, filters, style);
                figures.push_back(millisecondsSince(start));
            }
            std::printf("  the explorer's figures for a keystroke: median %.2f ms, worst %.2f ms\n", median(figures),
                        worst(figures));
        }
        for (std::size_t length = typed.size(); length-- > 0;) {
            const auto start = Clock::now();
            topics->explorer()->searchField()->setText(QString::fromStdString(typed.substr(0, length)));
            frame(view);
            keystrokes.push_back(millisecondsSince(start));
        }
    }

    std::printf("  each keystroke (typing, then erasing):");
    for (const double time : keystrokes)
        std::printf(" %.1f", time);
    std::printf(" ms\n");
    std::printf("  memory after the search: %.0f MB\n", liveNow() - before);
    RowList* list = largestStageList(view, model, view);
    std::vector<double> scrolls, hovers;
    int unpainted = 0;
    if (list) {
        // A frame is the change and the one paint it asks for, flushed, as the event loop does it.
        // Frames in which the list did not paint are counted, so that a figure never times nothing.
        PaintCounter painted(*list);
        for (int step = 0; step < 120; ++step) {
            const int before = painted.count();
            const auto start = Clock::now();
            list->scrollTo(list->rowHeight() * (((step + 1) * 4217) % std::max(1, list->count())));
            QApplication::processEvents();
            scrolls.push_back(millisecondsSince(start));
            if (painted.count() == before) ++unpainted;
        }
        list->scrollTo(0);
        QApplication::processEvents();
        // The pointer moves over the rows the screen shows (the list runs past its bottom edge).
        const QRect shown = list->visibleRegion().boundingRect();
        const int firstRow = static_cast<int>(std::ceil(shown.top() / list->rowHeight()));
        const int shownRows = std::max(2, static_cast<int>(std::floor(shown.bottom() / list->rowHeight())) - firstRow);
        for (int step = 0; step < 120; ++step) {
            const QPointF point(list->width() / 2.0, list->rowHeight() * (firstRow + (step % shownRows) + 0.5));
            const int before = painted.count();
            const auto start = Clock::now();
            QMouseEvent move(QEvent::MouseMove, point, list->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(list, &move);
            QApplication::processEvents();
            hovers.push_back(millisecondsSince(start));
            if (painted.count() == before) ++unpainted;
        }
    }
    const int listRows = list ? list->count() : 0;
    std::printf("  memory after the list: %.0f MB\n", liveNow() - before);
    model.setStrategyTab("overview");
    frame(view);

    stalls.start();
    model.setStrategyOther("rival");
    waitFor([&] { return view.comparing() && !view.loadingOther(); });
    frame(view);
    const double loadStallComparing = stalls.stop();
    std::printf("  memory comparing: %.0f MB\n", liveNow() - before);
    const auto comparing = switchEveryTab();
    printFigureTimes(view.loaded(), view.filters(), "comparing");
    std::printf("  memory after the switches comparing: %.0f MB\n", liveNow() - before);

    std::printf("  tab switches alone: median %.1f ms, worst %.1f ms; comparing: median %.1f ms, worst %.1f ms\n",
                median(alone), worst(alone), median(comparing), worst(comparing));
    std::printf("  search keystrokes: median %.2f ms, worst %.2f ms; list of %d rows: scroll frame median %.2f ms, "
                "worst %.2f ms; hover median %.2f ms, worst %.2f ms\n",
                median(keystrokes), worst(keystrokes), listRows, median(scrolls), worst(scrolls), median(hovers),
                worst(hovers));
    std::printf("  longest GUI stall: %.1f ms while loading alone, %.1f ms while comparing; the screen added at most %.0f MB "
                "to the two strategies\n",
                loadStallAlone, loadStallComparing, highest);

    target("strategy-tab-switch-alone", worst(alone), "ms", 100);
    target("strategy-tab-switch-comparing", worst(comparing), "ms", 100);
    target("strategy-overview-paint", overviewPaint, "ms", 150);
    target("strategy-search-keystroke", worst(keystrokes), "ms", 16);
    target("strategy-list-scroll-frame", worst(scrolls), "ms", 8);
    target("strategy-hover", worst(hovers), "ms", 4);
    target("strategy-load-stall", std::max(loadStallAlone, loadStallComparing), "ms", 50);
    target("strategy-screen-memory", highest, "MB", 80);
    if (unpainted > 0) std::printf("  note: the list did not paint in %d of its scroll and hover frames\n", unpainted);
    if (listRows < 50'000) std::printf("  note: the largest page list had %d rows, fewer than 50,000\n", listRows);
    std::filesystem::remove_all(folder);
    return 0;
}

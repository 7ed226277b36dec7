// The page inspector, outbound-links and sitemaps screens over a finished crawl of 100,000 pages
// kept in the temporary folder: how soon each screen shows, how long the inspector's eleven reads
// take for a typical page, for a page with broken links and for a hub with 50,000 inlinks, and how
// smoothly the section card, the domain filter and a 20,000-line robots.txt scroll and redraw.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QScrollArea>
#include <QScrollBar>

#include "Support/ScreenTiming.h"
#include "Support/Targets.h"
#include "Support/SyntheticCrawl.h"
#include "Support/ScreenApplication.h"
#include "Support/BenchmarkArguments.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/DataLocations.h"
#include "TalvixApp/Screens/Inspector/InspectorView.h"
#include "TalvixApp/Screens/Outbound/OutboundView.h"
#include "TalvixApp/Screens/SitemapsAndRobots/RobotsPanel.h"
#include "TalvixApp/Screens/SitemapsAndRobots/SitemapsView.h"
#include "TalvixApp/Shell/RoutedArea.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

using namespace talvix;

namespace {

using Clock = std::chrono::steady_clock;
using bench::environmentIn;
using bench::frame;
using bench::median;
using bench::paint;
using bench::waitFor;
// The id that ensureCrawl stores the crawl under and that the direct store reads below ask for;
// the two must agree, or the reads find nothing.
const std::string session = "bench";
constexpr std::int64_t pageCount = 100'000;

double since(Clock::time_point start)
{
    // Wall time in milliseconds, so a figure also holds the time spent waiting for reads on other
    // threads.
    return bench::millisecondsSince(start);
}

// Sorts a copy, so the caller's frames keep their order. The index is rounded down: of 20 frames
// it takes index 19, the slowest, and of 200 it takes index 190. There must be at least one value;
// the scroll loops meet this because they start at position 0 and record that frame.
double percentile95(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 95 / 100)];
}

std::string robotsText(int lines)
{
    std::string text;
    for (int line = 0; line < lines; ++line) {
        switch (line % 5) {
        case 0: text += "User-agent: bot-" + std::to_string(line / 5) + "\n"; break;
        case 1: text += "Disallow: /private/" + std::to_string(line) + "/\n"; break;
        case 2: text += "Allow: /private/" + std::to_string(line) + "/public\n"; break;
        case 3: text += "# section " + std::to_string(line) + "\n"; break;
        default: text += "Sitemap: https://bench.test/sitemap-" + std::to_string(line) + ".xml\n"; break;
        }
    }
    return text;
}

// The crawl, its sitemap files and robots.txt, made once in `folder`.
void ensureCrawl(const std::filesystem::path& folder)
{
    // Resolved from the same environment that main later gives the CrawlModel, so the direct reads
    // and the screens work on one database file.
    const auto database = DataLocations::resolve(environmentIn(folder)).databaseFile.toStdString();
    {
        // The block closes this store before the folder is removed below. The parent folder is
        // made first so that the database file has somewhere to be created.
        std::filesystem::create_directories(std::filesystem::path(database).parent_path());
        CrawlStore store(database);
        const auto stored = store.session(session);
        // A kept crawl is reused only if it is completed and has its site checks. Those are
        // written by the last save in this function, so a run stopped before that point is made
        // again from the start.
        if (stored && stored->state == CrawlState::completed && stored->site) return;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(std::filesystem::path(database).parent_path());
    CrawlStore store(database);
    const auto start = Clock::now();
    bench::SyntheticCrawl site(pageCount, 12);
    site.withOutboundLinks();
    bench::storeCompletedCrawl(store, site, session);
    for (int file = 0; file < 40; ++file) {
        SitemapFile sitemap;
        sitemap.url = "https://bench.test/sitemap-" + std::to_string(file) + ".xml";
        // File 0 is the index, files 1 to 38 are URL sets and file 39 is the unreadable one. The
        // index's 38 entries match the 38 sets, which together hold 95,000 addresses. File 39
        // keeps status 200 with no entries, so it was fetched but could not be read as a sitemap.
        sitemap.kind = file == 0 ? "index" : file == 39 ? "unreadable" : "urlset";
        sitemap.entries = file == 0 ? 38 : file == 39 ? 0 : 2'500;
        sitemap.status = 200;
        sitemap.bytes = file == 0 ? 3'000 : 420'000;
        sitemap.inRobots = file == 0;
        sitemap.source = file == 0 ? "robots.txt" : "sitemap index";
        if (file == 39) sitemap.problem = "Not an XML sitemap";
        store.saveSitemapFile(session, sitemap);
    }
    // The session is read back and then extended, so that saving it keeps what storeCompletedCrawl
    // wrote. value() throws if the session is not there.
    auto finished = store.session(session).value();
    SiteChecks checks;
    checks.robotsText = robotsText(400);
    checks.robotsFindings = {{0, "warning", "A whole-file note."}, {2, "warning", "A line note."}};
    finished.site = checks;
    finished.robotsStatus = "HTTP 200";
    store.saveSession(finished);
    std::printf("Crawled the synthetic site of %lld pages in %.1f s\n", static_cast<long long>(pageCount),
                std::chrono::duration<double>(Clock::now() - start).count());
}

// Prints one verdict in milliseconds. The bound itself does not pass: against 200, a figure of
// 199.9 meets the target and 200.0 misses it.
void target(const char* name, double measured, double bound)
{
    bench::printTarget(
        bench::targetLine(name, measured, "%.1f", "ms", bench::boundText("<", bound, "%.0f", "ms"), measured < bound));
}

// Both figures count from the same route change, so loaded includes the time in painted and is not
// the time added after it.
struct InspectorFigures {
    double painted = 0;
    double loaded = 0;
};

// The screen each measurement comes from. Its own reads are waited out first: left running (the
// AI-visibility scan, the pages list) they would hold the store, and each figure would include the
// rest of that read.
constexpr Route::Screen neutral = Route::Screen::toolkit;

// Called before the clock starts, so leaving the old screen is in no figure. It also makes
// repeated openings real ones: the hub, opened three times running, is reached from another screen
// each time.
void leaveForNeutral(CrawlModel& model, StudioRoot& window)
{
    model.setRoute(neutral);
    paint(window);
    waitFor([&] { return model.pendingWork() == 0; });
}

// Opens one page from the neutral screen and takes two times on one clock: the first once the view
// has left its loading state and been painted, the second once the view says all its reads are in.
// The view is fetched right after setRoute, which relies on the routed area having swapped its
// screen by then.
InspectorFigures openInspector(CrawlModel& model, StudioRoot& window, const std::string& url)
{
    leaveForNeutral(model, window);
    const auto start = Clock::now();
    model.setRoute(Route::inspector(url));
    auto* view = dynamic_cast<InspectorView*>(window.routedArea()->screen());
    InspectorFigures figures;
    waitFor([&] { return view->state() != InspectorView::State::loading; });
    paint(window);
    figures.painted = since(start);
    waitFor([&] { return view->loaded(); });
    figures.loaded = since(start);
    // The figures are still returned for such an address, so this line is the sign that a median
    // includes something other than a page.
    if (view->state() != InspectorView::State::page) std::printf("  (%s is not a page of the crawl)\n", url.c_str());
    return figures;
}

// The links behind each of the page's link findings, as the inspector's issues section reads them.
std::size_t linkEvidence(CrawlStore& store, const std::string& url)
{
    // Counts the rows fetched, asking for at most ten per finding. Issues of other types are
    // passed over, since they have no links behind them.
    std::size_t rows = 0;
    for (const auto& issue : store.issues(session, url, std::nullopt, 0)) {
        const auto& types = CrawlStore::linkFindings();
        if (std::find(types.begin(), types.end(), issue.type) != types.end())
            rows += store.linkInstances(session, issue.type, url, 10, 0).rows.size();
    }
    return rows;
}

// Each of the inspector's store reads on its own, best of three, for one page.
void printReadSplit(const std::filesystem::path& folder, const std::string& url, const char* name)
{
    // A connection of this function's own, read directly on this thread, so the times hold no
    // event loop, model or painting.
    CrawlStore store(DataLocations::resolve(environmentIn(folder)).databaseFile.toStdString());
    // The lambdas hold the store and the address by reference and must not outlive this call. The
    // outbound, host links, sitemap files and issue groups reads do not use the address, so they
    // repeat the same work for each page printed.
    const std::vector<std::pair<const char*, std::function<void()>>> reads{
        {"page", [&] { (void)store.page(session, url); }},
        {"issues", [&] { (void)store.issues(session, url, std::nullopt, 0); }},
        {"links in", [&] { (void)store.links(session, url, true); }},
        {"links out", [&] { (void)store.links(session, url, false); }},
        {"rows in", [&] { (void)store.linkRows(session, url, true, "link", 50'000); }},
        {"rows out", [&] { (void)store.linkRows(session, url, false, "link", 50'000); }},
        {"hreflang", [&] { (void)store.linkRows(session, url, false, "hreflang", 50'000); }},
        {"metric", [&] { (void)store.pageMetric(session, url); }},
        {"outbound", [&] { (void)CrawlReports(store).outbound(session, 5000); }},
        {"host links", [&] { (void)CrawlReports(store).outboundLinks(session, bench::SyntheticCrawl::outboundHost(17), 500); }},
        {"sitemap files", [&] { (void)store.sitemapFiles(session); }},
        {"issue groups", [&] { (void)store.issueGroups(session); }},
        {"link evidence", [&] { (void)linkEvidence(store, url); }},
    };
    for (const auto& [label, read] : reads) {
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            const auto start = Clock::now();
            read();
            times.push_back(since(start));
        }
        // The smallest time leaves out rounds slowed by a cold cache or a busy machine: 12, 5 and
        // 6 ms print as 5.
        std::printf("  %s read %-13s %8.1f ms\n", name, label, *std::min_element(times.begin(), times.end()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last: the window and the scroll area below are widgets,
    // which need a living application for their whole life.
    const auto application = bench::screenApplication(argc, argv);
    Theme::instance().setReduceMotion(true);
    const std::filesystem::path folder = bench::baseFolder(argc, argv, "kelmar-inspector-benchmark");
    ensureCrawl(folder);
    // Five typical pages: addresses of the site that the crawl reached; and pages with broken or
    // redirected links, whose issues list the links behind each finding.
    std::vector<std::string> typical;
    std::vector<std::string> withLinkFindings;
    {
        CrawlStore store(DataLocations::resolve(environmentIn(folder)).databaseFile.toStdString());
        // Steps through the site from page 12,345 in strides of 7,919, skipping addresses the
        // crawl did not reach. If the first five were reached they are 12,345, 20,264, 28,183,
        // 36,102 and 44,021; twelve candidates fit below the page count, so fewer than five may be
        // found.
        for (std::int64_t index = 12'345; typical.size() < 5 && index < pageCount; index += 7'919)
            if (store.page(session, bench::SyntheticCrawl::url(index))) typical.push_back(bench::SyntheticCrawl::url(index));
        for (const char* type : {"Broken internal link", "Redirected internal link"})
            for (const auto& finding : store.findings(session, type, 3))
                withLinkFindings.push_back(finding.url);
    }
    // The code below takes the front of both lists and the medians of their times, so neither may
    // be empty.
    if (typical.empty() || withLinkFindings.empty()) {
        std::printf("The kept crawl holds none of the typical pages, or none with link findings; remove %s and run "
                    "again\n",
                    folder.c_str());
        return 1;
    }
    // The separate reads are timed before the model exists, so none of its background work
    // competes with them for the store.
    printReadSplit(folder, typical.front(), "typical");
    printReadSplit(folder, withLinkFindings.front(), "linked");
    printReadSplit(folder, bench::SyntheticCrawl::url(bench::SyntheticCrawl::hub), "hub");
    // With "reads" as the second argument the run ends here, before any model or window is made.
    if (argc > 2 && std::string(argv[2]) == "reads") return 0;

    CrawlModel model(environmentIn(folder), ModelServices{});
    // The sessions arrive in the background, and front() below needs at least one.
    waitFor([&] { return model.pendingWork() == 0 && !model.sessions().empty(); });
    StudioRoot window(model);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1440, 900);
    window.show();
    paint(window);
    model.open(model.sessions().front());
    // Waits for the report first and then for whatever else opening started, so that no leftover
    // read falls into the first inspector figure.
    waitFor([&] { return model.report().has_value(); });
    waitFor([&] { return model.pendingWork() == 0; });

    // A typical page: a few dozen links each way.
    std::vector<double> painted, loaded;
    for (const auto& url : typical) {
        const auto figures = openInspector(model, window, url);
        painted.push_back(figures.painted);
        loaded.push_back(figures.loaded);
    }
    std::vector<double> linkedLoads;
    for (const auto& url : withLinkFindings)
        linkedLoads.push_back(openInspector(model, window, url).loaded);
    std::vector<double> hubLoads;
    // The hub is opened last on purpose of order: the view stays on it, and the scrolling measured
    // next runs over that page.
    for (int round = 0; round < 3; ++round)
        hubLoads.push_back(openInspector(model, window, bench::SyntheticCrawl::url(bench::SyntheticCrawl::hub)).loaded);
    std::printf(
        "  inspector: painted %.1f ms, typical page loaded %.1f ms, page with link findings loaded %.1f ms, hub "
        "loaded %.1f ms (medians)\n",
        median(painted), median(loaded), median(linkedLoads), median(hubLoads));

    auto* inspector = dynamic_cast<InspectorView*>(window.routedArea()->screen());
    std::vector<double> scrollFrames;
    auto* bar = inspector->scroller()->verticalScrollBar();
    // Moves 60 pixels a frame. The maximum is read again at each step, so the loop follows the
    // content if its height changes while scrolling.
    for (int value = 0; value <= bar->maximum(); value += 60) {
        const auto start = Clock::now();
        bar->setValue(value);
        frame();
        scrollFrames.push_back(since(start));
    }
    std::printf("  section scrolling: %zu frames, p95 %.1f ms\n", scrollFrames.size(), percentile95(scrollFrames));

    // Outbound: the report, one domain's links, and filter keystrokes over its 2,000 domains.
    leaveForNeutral(model, window);
    auto start = Clock::now();
    model.setRoute(Route::Screen::outbound);
    auto* outbound = dynamic_cast<OutboundView*>(window.routedArea()->screen());
    // Both conditions are needed: the report's figures and the links of the domain shown at first
    // load separately, and the figure covers the two together.
    waitFor([&] { return outbound->state() != OutboundView::State::loading && outbound->linksLoaded(); });
    paint(window);
    const double figuresShown = since(start);
    std::vector<double> domainLoads;
    for (const int host : {17, 420, 1234, 1999, 5}) {
        start = Clock::now();
        outbound->select(bench::SyntheticCrawl::outboundHost(host));
        waitFor([&] { return outbound->linksLoaded(); });
        paint(window);
        domainLoads.push_back(since(start));
    }
    std::vector<double> keystrokes;
    const QString typed = QStringLiteral("site-12");
    // Types the text one letter at a time, "s", "si" and so on up to "site-12", which gives seven
    // filterings. The worst of them is reported, since a single slow one is felt while typing.
    for (int length = 1; length <= typed.size(); ++length) {
        start = Clock::now();
        outbound->setSearch(typed.left(length));
        frame();
        keystrokes.push_back(since(start));
    }
    outbound->setSearch({});
    std::printf("  outbound: %zu domains, figures %.1f ms, domain links %.1f ms (median), keystroke %.1f ms (worst)\n",
                outbound->report()->domains.size(), figuresShown, median(domainLoads),
                *std::max_element(keystrokes.begin(), keystrokes.end()));

    // Sitemaps.
    std::vector<double> sitemapLoads;
    for (int round = 0; round < 3; ++round) {
        leaveForNeutral(model, window);
        start = Clock::now();
        model.setRoute(Route::Screen::sitemaps);
        // The screen is asked for again in each round, because the route has left it in between
        // and an older pointer may no longer be valid.
        auto* sitemaps = dynamic_cast<SitemapsView*>(window.routedArea()->screen());
        waitFor([&] { return sitemaps->loaded(); });
        paint(window);
        sitemapLoads.push_back(since(start));
    }
    std::printf("  sitemaps: %.1f ms (median)\n", median(sitemapLoads));

    // A robots.txt of 20,000 lines in its scroll area.
    const std::string bigRobots = robotsText(20'000);
    std::vector<RobotsLintFinding> findings;
    for (int line = 7; line < 20'000; line += 97)
        findings.push_back({line, "warning", "A note about this line."});
    QScrollArea area;
    area.setAttribute(Qt::WA_DontShowOnScreen);
    area.resize(1200, 800);
    area.setWidgetResizable(true);
    area.show();
    // Shows and paints the area while still empty, so the figure below holds building, laying out
    // and painting the panel but not the first showing of its window.
    paint(area);
    start = Clock::now();
    auto* panel = new RobotsPanel(bigRobots, findings);
    // The scroll area takes ownership of the panel and deletes it with itself, so it must not be
    // deleted here.
    area.setWidget(panel);
    paint(area);
    const double robotsPainted = since(start);
    std::vector<double> robotsFrames;
    auto* robotsBar = area.verticalScrollBar();
    // Splits the range into about 300 steps: a maximum of 400,000 gives steps of 1,333 and 301
    // frames. The lower limit of 1 keeps the loop moving when the maximum is under 300.
    for (int value = 0; value <= robotsBar->maximum(); value += std::max(1, robotsBar->maximum() / 300)) {
        start = Clock::now();
        robotsBar->setValue(value);
        frame();
        robotsFrames.push_back(since(start));
    }
    std::printf("  robots.txt: %d lines painted in %.1f ms; %zu scroll frames, p95 %.1f ms, %d lines drawn per frame\n",
                panel->lineCount(), robotsPainted, robotsFrames.size(), percentile95(robotsFrames), panel->paintedLines());

    target("inspector painted after the route", median(painted), 150);
    target("inspector eleven steps, typical page", median(loaded), 300);
    // Issues sends pages with broken links to the inspector, which lists those links with the
    // page: it should be whole within the 200 ms a screen has to show its content.
    target("inspector eleven steps, page with broken links", median(linkedLoads), 200);
    target("inspector eleven steps, hub of 50,000 inlinks", median(hubLoads), 1000);
    target("inspector section scrolling p95 frame", percentile95(scrollFrames), 16);
    target("outbound figures", figuresShown, 1000);
    target("outbound domain links after selection", median(domainLoads), 200);
    target("outbound filter keystroke over 2,000 domains", *std::max_element(keystrokes.begin(), keystrokes.end()), 16);
    target("sitemaps screen", median(sitemapLoads), 200);
    target("robots.txt of 20,000 lines painted", robotsPainted, 200);
    target("robots.txt scrolling p95 frame", percentile95(robotsFrames), 16);
    // Missed targets show only in the printed lines; the exit code 1 is kept for a crawl that has
    // nothing to measure.
    return 0;
}

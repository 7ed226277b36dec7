// Times the drawn site map. Grows a site-shaped tree (30 sections, depth at most 8, 2 % failures)
// from crawl events at 300 pages a second, stepped at 60 Hz, and draws every frame on an
// offscreen 1600 × 1100 image (dark, labels on) at pixel ratios 1 and 2; then measures a
// resting 100,000-page map (first frame, hover, zoom, pan, hit test, layout, memory, the PNG
// picture) and a stored crawl of 100,000 pages read back into its tree.
//   SiteMapBenchmark [growing pages]     (default 20000; 0 skips the growing maps)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "Support/SyntheticCrawl.h"
#include "Support/Targets.h"
#include "Support/ScreenApplication.h"
#include "TalvixApp/Map/MapPainter.h"
#include "TalvixApp/Map/MapPicture.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Screens/Map/MapScene.h"

using namespace talvix;
using bench::target;
using Clock = std::chrono::steady_clock;

namespace {

// At 60 frames a second this adds five pages a frame, and with three events a page about 15 events
// for each frame to apply.
constexpr double pagesPerSecond = 300;
constexpr double frameTime = 1.0 / 60;
// In logical units: at ratio 2 the image behind it has 3200 × 2200 pixels.
const MapSize canvas{1600, 1100};
// Painting and hit testing must be given the same canvas and insets, or a point would be looked up
// against another placement than the one drawn.
const MapInsets insets{74, 0, 84, 0};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One page of the site in crawl order, with what its fetch answers.
struct Page {
    std::string url;
    // Index of the linking page in the same list, always lower than the page's own index; -1 marks
    // the home page.
    int parent = -1;
    int status = 200;
    double responseTime = 0.2;
};

// A site crawled breadth first: the home page links to 30 section pages, and every page down to
// depth 8 links to a few more of its section, larger sections branching more.
std::vector<Page> siteShape(int pages)
{
    // The fixed seed gives the same site on every run. level and section run parallel to site, so
    // every push to one needs a push to the others.
    std::mt19937 random(17);
    std::vector<Page> site{{"https://bench.example/", -1, 200, 0.12}};
    std::vector<int> level{0}, section{-1};
    for (int s = 0; s < 30 && static_cast<int>(site.size()) < pages; ++s) {
        site.push_back({"https://bench.example/s" + std::to_string(s) + "/", 0});
        level.push_back(1);
        section.push_back(s);
    }
    // The list is its own queue: pages are appended while next walks it, which gives breadth-first
    // order. It starts at 1 because the home page already has its children and has no section.
    // Entries are reached by index, as push_back may move the storage.
    for (std::size_t next = 1; next < site.size() && static_cast<int>(site.size()) < pages; ++next) {
        if (level[next] >= 8) continue;
        // Section 0 has weight 30, so its pages get 1 to 8 children; section 29 has weight 1, so
        // its pages get 1 or 2.
        const int weight = 30 - section[next];
        std::uniform_int_distribution<int> fan(1, 2 + weight / 5);
        const int children = fan(random);
        for (int c = 0; c < children && static_cast<int>(site.size()) < pages; ++c) {
            // The size is read before the push, so the number in the address is the page's own
            // index and no two addresses are alike.
            site.push_back({"https://bench.example/s" + std::to_string(section[next]) + "/p" + std::to_string(site.size()),
                            static_cast<int>(next)});
            level.push_back(level[next] + 1);
            section.push_back(section[next]);
        }
    }
    std::uniform_real_distribution<double> odds(0, 1), time(0.05, 1.8);
    for (auto& page : site) {
        page.responseTime = time(random);
        // One draw decides the status, so the bands must rise: below 0.015 is 404 (1.5 %), up to
        // 0.02 is 500 (0.5 %), up to 0.04 is 301 (2 %). A draw of 0.018 gives 500.
        const double draw = odds(random);
        if (draw < 0.015) page.status = 404;
        else if (draw < 0.02) page.status = 500;
        else if (draw < 0.04) page.status = 301;
    }
    return site;
}

struct Timed {
    // Seconds of simulated time, on the same scale as the `now` given to the scene; no wall clock
    // is involved.
    double at;
    CrawlEvent event;
};

// Page i is found at i / 300 s, its fetch starts 0.1 s later and ends 0.25 s after that.
std::vector<Timed> crawlEvents(const std::vector<Page>& site)
{
    std::vector<Timed> events;
    for (std::size_t i = 0; i < site.size(); ++i) {
        // Page 300 is found at 1.0 s, starts at 1.1 s and finishes at 1.35 s.
        const double found = static_cast<double>(i) / pagesPerSecond;
        const auto& page = site[i];
        events.push_back({found, CrawlEvent::discovered(page.url,
                                                        page.parent >= 0 ? std::optional(site[page.parent].url) : std::nullopt,
                                                        0, i == 0 ? DiscoverySource::seed : DiscoverySource::link)});
        events.push_back({found + 0.1, CrawlEvent::fetchStarted(page.url)});
        FetchedPage fetched;
        fetched.url = page.url;
        fetched.state = "done";
        fetched.status = page.status;
        fetched.responseTime = page.responseTime;
        events.push_back({found + 0.35, CrawlEvent::fetchFinished(fetched)});
    }
    // Events were pushed page by page, so times overlap between pages: page 0 finishes long after
    // page 30 is found. A stable sort keeps the pushed order for equal times, and since a parent
    // has the lower index, it is discovered before its children.
    std::stable_sort(events.begin(), events.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    return events;
}

struct FrameTimes {
    std::vector<double> ms;
    // With no samples mean, worst and percentile all give 0 rather than dividing by zero or
    // reading past the end.
    double mean() const { return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size(); }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double percentile(double p) const
    {
        if (ms.empty()) return 0;
        // Sorts a copy, because callers read ms by position in the order the frames were taken.
        auto sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        // Rounds down to a sample that was really measured: with 100 samples, p = 0.95 gives 0.95
        // * 99 = 94.05, so index 94.
        return sorted[static_cast<std::size_t>(p * (sorted.size() - 1))];
    }
};

QImage canvasImage(double ratio)
{
    QImage image(static_cast<int>(canvas.width * ratio), static_cast<int>(canvas.height * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, QPainter takes logical coordinates, so the same canvas and insets serve
    // both ratios.
    image.setDevicePixelRatio(ratio);
    return image;
}

double paintOnce(MapPainter& painter, QImage& image, double now)
{
    // Each frame starts from an opaque background. The fill and the QPainter's setup come before
    // the clock starts, so only paint() is timed.
    std::fill_n(reinterpret_cast<QRgb*>(image.bits()), image.sizeInBytes() / 4, qRgb(0x11, 0x13, 0x18));
    QPainter onto(&image);
    const auto start = Clock::now();
    painter.paint(onto, canvas, insets, now, true, true);
    return millisecondsSince(start);
}

// Every `step`th page of the tree's first `count`: the pages an issue lights.
std::vector<int> everyNth(int count, int step)
{
    std::vector<int> pages;
    // Starts at 1, so the home page is never lit. For 100,000 pages a step of 25 gives 1, 26, …
    // 99976, which is 4,000 pages; a step of 1 gives 99,999.
    for (int i = 1; i < count; i += step)
        pages.push_back(i);
    return pages;
}

// Grows the map to `pages` pages frame by frame and times the frames of its last fifth. With
// `litEvery`, an issue lights every such page found so far, read again each second as the live
// screen reads it.
FrameTimes grow(const std::vector<Page>& site, int pages, double ratio, int litEvery = 0)
{
    // A prefix of the site is a whole tree, since parents come before their children. `pages` must
    // not exceed the site's size.
    const auto events = crawlEvents(std::vector<Page>(site.begin(), site.begin() + pages));
    MapScene scene("https://bench.example/");
    scene.live = true;
    MapPainter painter(scene);
    QImage image = canvasImage(ratio);
    FrameTimes times;
    std::size_t next = 0;
    // 20,000 pages take 66.7 s of simulated time, about 4,000 frames. The loop ends there, so the
    // fetches of roughly the last 105 pages are still open.
    const double end = static_cast<double>(pages) / pagesPerSecond;
    // One second before the start, so that the very first frame already sets the highlight.
    double litAt = -1;
    for (double now = 0; now < end; now += frameTime) {
        // Applies everything due by this frame, stamped with the frame's time and not the event's
        // own.
        while (next < events.size() && events[next].at <= now)
            scene.apply(events[next++].event, now);
        if (litEvery > 0 && now - litAt >= 1) {
            scene.highlight = everyNth(scene.graph().count(), litEvery);
            scene.highlightColor = MapTone::of(Severity::warning);
            // Throughout this benchmark a direct change of highlight, zoom or pan is followed by
            // invalidate() before the next paint; a change of hover is not.
            scene.invalidate();
            litAt = now;
        }
        const double ms = paintOnce(painter, image, now);
        // Every frame is painted but only late ones are kept. For 20,000 pages recording starts at
        // 16,000 in the graph, leaving about 13 s or 800 frames.
        if (scene.graph().count() >= pages * 4 / 5) times.ms.push_back(ms);
    }
    return times;
}

std::size_t heapInUse()
{
    // glibc's count of bytes now allocated through malloc. Temporaries already freed do not count,
    // so the difference of two readings is what stayed alive between them.
    return mallinfo2().uordblks;
}

SiteGraph builtTree(const std::vector<Page>& site)
{
    SiteGraph graph("https://bench.example/");
    for (const auto& page : site) {
        // Adding in list order means a page's parent is in the graph before the page itself.
        const int node = graph.add(page.url, page.parent >= 0 ? std::optional<std::string_view>(site[page.parent].url)
                                                            : std::nullopt,
                                   false);
        // A 404 or 500 passes 1 and false, a 301 passes 0 and false, and a 200 passes 0 and true.
        graph.update(node, "done", page.status, page.responseTime, page.status >= 400 ? 1 : 0,
                     page.status >= 200 && page.status <= 299);
    }
    return graph;
}

void storedTree(const std::vector<Page>& site)
{
    // The process id keeps two runs at the same time out of each other's database.
    const auto folder = std::filesystem::temp_directory_path() / ("site-map-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block closes the store before the folder under it is removed.
        CrawlStore store((folder / "crawls.sqlite").string());
        const std::string session = "bench";
        const bench::SyntheticCrawl synthetic(static_cast<std::int64_t>(site.size()));
        store.serialized([&] {
            // One transaction around all the inserts; otherwise SQLite would commit each of the
            // 100,000 rows on its own.
            store.run("BEGIN");
            for (std::size_t i = 0; i < site.size(); ++i) {
                // The synthetic record fills the remaining fields; address and status are
                // overwritten so that the encoded record agrees with the columns beside it.
                PageRecord record = synthetic.page(static_cast<std::int64_t>(i), 1);
                record.url = site[i].url;
                record.status = site[i].status;
                store.run("INSERT INTO pages(session,url,depth,state,status,duration,data,parent,source) "
                          "VALUES(?,?,1,'done',?,?,?,?,?)",
                          {session, site[i].url, std::to_string(site[i].status), std::to_string(site[i].responseTime),
                           recordtext::encode(record), site[i].parent >= 0 ? site[site[i].parent].url : "",
                           i == 0 ? "seed" : "link"});
            }
            store.run("COMMIT");
        });
        auto start = Clock::now();
        // This read must come before computeMetrics(): the two figures compare the tree before and
        // after that call has run.
        const SiteGraph fromRecords = siteGraph(store, session, site[0].url);
        const double recordsMs = millisecondsSince(start);
        store.computeMetrics(session);
        start = Clock::now();
        const SiteGraph fromRows = siteGraph(store, session, site[0].url);
        const double rowsMs = millisecondsSince(start);
        std::printf("stored tree of %d pages: %.0f ms from the page records, %.0f ms from the map rows\n",
                    fromRows.count(), recordsMs, rowsMs);
        // Speed alone does not meet the target: both ways of reading must also give equal trees.
        target("stored 100k tree ready", rowsMs, "ms", "<= 400 ms", rowsMs <= 400 && fromRecords == fromRows);
    }
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv)
{
    // Made first and kept until main returns, as Qt needs the application object for drawing text.
    const auto application = bench::screenApplication<QGuiApplication>(argc, argv);
    const int growing = argc > 1 ? std::stoi(argv[1]) : 20000;
    const auto site = siteShape(100000);

    // ---- Growing ----
    FrameTimes one, two, lit;
    if (growing > 0) {
        one = grow(site, growing, 1);
        std::printf("growing to %d pages at ratio 1: mean %.2f ms, p95 %.2f ms, worst %.2f ms over %zu frames\n", growing,
                    one.mean(), one.percentile(0.95), one.worst(), one.ms.size());
        two = grow(site, growing, 2);
        std::printf("growing to %d pages at ratio 2: mean %.2f ms, p95 %.2f ms, worst %.2f ms over %zu frames\n", growing,
                    two.mean(), two.percentile(0.95), two.worst(), two.ms.size());
        lit = grow(site, growing, 1, 4);
        std::printf("growing to %d pages at ratio 1, every 4th page lit: mean %.2f ms, p95 %.2f ms, worst %.2f ms over "
                    "%zu frames\n",
                    growing, lit.mean(), lit.percentile(0.95), lit.worst(), lit.ms.size());
    }

    // ---- Layout, events and memory ----
    const SiteGraph small = builtTree(std::vector<Page>(site.begin(), site.begin() + 20000));
    auto start = Clock::now();
    for (int i = 0; i < 20; ++i)
        (void)MapLayout::compute(small, MapStyle::rings, 6);
    const double layout20 = millisecondsSince(start) / 20;
    // The reading brackets the tree, the scene and its first step, so what that step allocates is
    // counted as well.
    const std::size_t heapBefore = heapInUse();
    MapScene scene("https://bench.example/");
    scene.replace(builtTree(site));
    scene.step(0);
    const double treeAndSceneMB = static_cast<double>(heapInUse() - heapBefore) / 1e6;
    start = Clock::now();
    for (int i = 0; i < 5; ++i)
        (void)MapLayout::compute(scene.graph(), MapStyle::rings, 6);
    const double layout100 = millisecondsSince(start) / 5;
    start = Clock::now();
    for (int i = 0; i < 5; ++i)
        (void)MapLayout::compute(scene.graph(), MapStyle::constellation, 6);
    const double constellation100 = millisecondsSince(start) / 5;

    {
        MapScene fed("https://bench.example/");
        const auto events = crawlEvents(site);
        start = Clock::now();
        for (const auto& timed : events)
            fed.apply(timed.event, timed.at);
        // 100,000 pages make 300,000 events, so 300 ms in all would be 1 us each. The events are
        // built before the clock starts.
        const double applyMicros = millisecondsSince(start) * 1000 / static_cast<double>(events.size());
        std::printf("apply: %.3f us per event over %zu events\n", applyMicros, events.size());
        target("apply", applyMicros, "us", "<= 2 us", applyMicros <= 2);
    }

    // ---- 100k at rest ----
    for (double t = 0.05; t < 3; t += 0.05)
        scene.step(t);
    // The loop above has stepped the scene to just under 3 s; the frames below are stamped from
    // there on.
    const double rest = 3;
    QImage image = canvasImage(1);
    MapPainter painter(scene);
    // Kept apart from the later frames because this painter has drawn nothing yet.
    const double first = paintOnce(painter, image, rest);
    FrameTimes hover, zoom, pan;
    // The painter's own view by reference, so hit tests use the view the frames are painted with.
    MapView& view = painter.view();
    for (int i = 0; i < 30; ++i) {
        // The pointer moves from (400, 300) to (1125, 735). Finding the page under it is not part
        // of the hover time; it is measured on its own below.
        const MapPoint at{400 + i * 25.0, 300 + i * 15.0};
        scene.hover = view.nearest(scene, at, canvas, insets, 9);
        hover.ms.push_back(paintOnce(painter, image, rest + 0.01 * i));
    }
    scene.hover.reset();
    for (int i = 0; i < 20; ++i) {
        // Runs from 1 to 1.45 and then again from 1. Each zoom frame still has the pan of the
        // round before, and each pan frame the zoom just set.
        scene.zoom = 1 + 0.05 * (i % 10);
        scene.invalidate();
        zoom.ms.push_back(paintOnce(painter, image, rest + 0.5 + 0.01 * i));
        scene.pan = {i * 3.0, -i * 2.0};
        scene.invalidate();
        pan.ms.push_back(paintOnce(painter, image, rest + 0.7 + 0.01 * i));
    }
    scene.zoom = 1;
    scene.pan = {};
    scene.invalidate();
    // Untimed, so that redrawing after the reset is not charged to the first lit frame.
    paintOnce(painter, image, rest + 1);
    // An issue of 4,000 pages, the most whose rings are fitted, and one of every page: the frame
    // that lights them (the drawing is made again, dimmed, and each lit page's ring fitted), and
    // the frames after it while the 4,000 stay lit. Every page lit is timed for the record: its
    // frame draws each of the 100,000 dots again, lit.
    FrameTimes lighting, lit4k;
    double litAt = rest + 1.1;
    // The order fixes what lighting.ms holds: 0 and 2 are the 4,000 pages, 1 and 3 every page. The
    // second 25 follows a fully lit map, the first an unlit one.
    for (const int step : {25, 1, 25, 1}) {
        scene.highlight = everyNth(scene.graph().count(), step);
        scene.highlightColor = MapTone::of(Severity::warning);
        scene.invalidate();
        lighting.ms.push_back(paintOnce(painter, image, litAt += 0.05));
        for (int i = 0; i < 5 && step > 1; ++i)
            lit4k.ms.push_back(paintOnce(painter, image, litAt += 0.05));
    }
    scene.highlight.reset();
    scene.highlightColor.reset();
    scene.invalidate();
    paintOnce(painter, image, litAt += 0.05);
    FrameTimes nearest;
    for (int i = 0; i < 50; ++i) {
        // Each lookup has its own clock, because the target judges the slowest of the 50 and not
        // their mean.
        const auto begin = Clock::now();
        (void)view.nearest(scene, {200 + i * 20.0, 150 + i * 16.0}, canvas, insets, 9);
        nearest.ms.push_back(millisecondsSince(begin));
    }
    // Covers both drawing the picture and encoding it as PNG.
    start = Clock::now();
    const QImage picture = MapPicture::render(scene, true, rest + 2);
    const QByteArray png = MapPicture::png(picture);
    const double pictureMs = millisecondsSince(start);
    std::printf("100k at rest: first frame %.1f ms, hover mean %.2f worst %.2f ms, zoom worst %.1f ms, pan worst %.1f "
                "ms, nearest mean %.3f worst %.3f ms\n",
                first, hover.mean(), hover.worst(), zoom.worst(), pan.worst(), nearest.mean(), nearest.worst());
    std::printf("100k lit: lighting 4,000, every page, 4,000, every page: %.1f, %.1f, %.1f, %.1f ms; 4,000 lit frames "
                "mean %.2f worst %.2f ms\n",
                lighting.ms[0], lighting.ms[1], lighting.ms[2], lighting.ms[3], lit4k.mean(), lit4k.worst());
    std::printf("layout: %.2f ms at 20k, rings %.2f ms and constellation %.2f ms at 100k; tree and scene %.1f MB; "
                "picture %dx%d, %.1f MB PNG in %.0f ms\n",
                layout20, layout100, constellation100, treeAndSceneMB, picture.width(), picture.height(), png.size() / 1e6,
                pictureMs);

    storedTree(site);

    // Without growing maps the three lists are empty and would report 0 ms, which would meet every
    // bound.
    if (growing > 0) {
        target("growing 20k frame worst (ratio 1)", one.worst(), "ms", "<= 16 ms", one.worst() <= 16);
        target("growing 20k frame mean (ratio 1)", one.mean(), "ms", "<= 12 ms", one.mean() <= 12);
        target("growing 20k frame mean (ratio 2)", two.mean(), "ms", "<= 20 ms", two.mean() <= 20);
        target("growing 20k frame worst (ratio 2)", two.worst(), "ms", "<= 33 ms", two.worst() <= 33);
        target("growing 20k frame mean with every 4th page lit", lit.mean(), "ms", "<= 12 ms", lit.mean() <= 12);
    }
    target("layout 20k", layout20, "ms", "<= 3 ms", layout20 <= 3);
    target("layout 100k", std::max(layout100, constellation100), "ms", "<= 15 ms", std::max(layout100, constellation100) <= 15);
    target("100k first frame", first, "ms", "<= 120 ms", first <= 120);
    target("100k hover", hover.worst(), "ms", "<= 8 ms", hover.worst() <= 8);
    target("100k zoom or pan", std::max(zoom.worst(), pan.worst()), "ms", "<= 33 ms", std::max(zoom.worst(), pan.worst()) <= 33);
    // Only the two 4,000-page frames are judged; the frames with every page lit are just printed.
    const double lighting4k = std::max(lighting.ms[0], lighting.ms[2]);
    target("100k lighting 4,000 pages", lighting4k, "ms", "<= 33 ms", lighting4k <= 33);
    target("100k frame with 4,000 pages lit", lit4k.worst(), "ms", "<= 16 ms", lit4k.worst() <= 16);
    target("nearest 100k", nearest.worst(), "ms", "<= 0.5 ms", nearest.worst() <= 0.5);
    target("tree and scene 100k", treeAndSceneMB, "MB", "<= 40 MB", treeAndSceneMB <= 40);
    // An empty PNG misses the target however fast it came.
    target("100k picture", pictureMs, "ms", "<= 1000 ms", pictureMs <= 1000 && !png.isEmpty());
    return 0;
}

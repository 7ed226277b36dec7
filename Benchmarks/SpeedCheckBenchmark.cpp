// Times the page-speed lab end to end and its screen on realistic sizes: whole checks of a
// 120-KB page of 12 files through the real model, helper and store on both devices, the helper's
// start, the GUI thread's responsiveness meanwhile and the helper's memory; then, beside a
// 100,000-page crawl with 200 saved checks of its project, the screen's first paint with its
// earlier list, opening an earlier check and scrolling a result with every card open.
//   SpeedCheckBenchmark [folder] [lab|screen]     (offscreen unless QT_QPA_PLATFORM names a platform)
// The folder holds the crawl database (made on first use, about 6 minutes, then reused); without
// one a temporary folder is used and removed at the end. "lab" or "screen" runs only that half.
#include "Support/BenchmarkServer.h"
#include "Support/Targets.h"
#include "Support/SpeedSamples.h"
#include "Support/SyntheticCrawl.h"
#include "Support/ScreenApplication.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Model/SpeedCheck.h"
#include "TalvixApp/Screens/PageSpeed/EarlierChecksCard.h"
#include "TalvixApp/Screens/PageSpeed/RowButton.h"
#include "TalvixApp/Screens/PageSpeed/SpeedResultView.h"
#include "TalvixApp/Screens/PageSpeed/PageSpeedView.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixApp/Web/SpeedLab/HelperSpeedLoader.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Filled by target() while the two halves run and printed by main() at the very end, so the
// verdicts stand together below the detailed figures.
std::vector<std::string> targets;

// The bound is only text for the printed line; the verdict is whatever the caller passes as met.
// The two must be changed together, as in "< 15 s" beside wall < 15.
void target(const std::string& name, double measured, const char* unit, const char* bound, bool met)
{
    targets.push_back(bench::targetLine(name, measured, "%.3f", unit, bound, met));
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keeps the event loop turning while it waits, so timers, clicks and results queued to this thread
// are still handled. The condition is tested before the deadline, so one that already holds
// returns true without handling events. The deadline is looked at only between batches of events,
// so a single slow handler can overrun it. Returns false on a timeout.
bool spinUntil(const std::function<bool()>& done, std::chrono::seconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the upper of
// the two middle values: for 4 values it is the third smallest. An empty list gives 0, which would
// pass any upper bound, so callers that may have no values must check for that themselves.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Encodes into memory without touching the disk. A quality of -1 leaves the choice to Qt's default
// for the format.
std::string encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

// A photograph-like picture: soft gradients with grain, which compresses like a photo.
QImage photo(int width, int height, unsigned seed)
{
    // The generator is seeded by the caller, so the same seed and size give the same pixels, and
    // the file sizes stay comparable between runs.
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores one 32-bit value per pixel, which is what lets a scan line be
        // written as QRgb.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = static_cast<int>(random() % 12);
            // Grain runs from 0 to 11. Only red can reach the wrap: at x = 1599 of 1600 its
            // gradient is 254, and a grain of 11 makes 265, which becomes 9. Green stays at or
            // below 210 and blue between 90 and 123.
            row[x] = qRgb((x * 255 / width + grain) % 256, (y * 200 / height + grain) % 256, (90 + grain * 3) % 256);
        }
    }
    return image;
}

// Returns whole words, so the text is at least as long as asked and overshoots by at most 10 bytes
// ("collection" and its space are 11). The seed is fixed, so equal sizes give equal text and the
// page's 30 paragraphs are all the same.
std::string words(std::size_t bytes)
{
    static const char* vocabulary[] = {"summer", "collection", "linen", "shirts", "delivery", "returns", "cotton",
                                       "sizes", "colours", "fabric", "care", "order", "today", "free"};
    std::string text;
    std::mt19937 random(3);
    while (text.size() < bytes) {
        // The 14 is the length of the vocabulary above and must change with it.
        text += vocabulary[random() % 14];
        text += ' ';
    }
    return text;
}

// ---- The fixture page: 12 files, about 120 KB ----

std::map<std::string, bench::BenchmarkSite::Answer> fixturePage()
{
    // The keys are exact request paths. Each must match an address written in the HTML below, or
    // the server's lookup finds nothing for it.
    std::map<std::string, bench::BenchmarkSite::Answer> files;
    std::string html = R"(<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width"><title>Summer collection</title>
<link rel="stylesheet" href="/site.css"><link rel="stylesheet" href="/print.css" media="print">
<script src="/app.js" defer></script></head><body>
<header><img src="/logo.png" width="120" height="40" alt="Shop"></header>
<h1>Summer collection</h1><img src="/hero.jpg" width="400" height="200" alt="Summer">)";
    for (int icon = 1; icon <= 6; ++icon)
        html += "<img src=\"/icon-" + std::to_string(icon) + ".png\" width=\"32\" height=\"32\" alt=\"\">";
    // Thirty paragraphs of about 600 bytes give some 18 KB of text, enough to make the page much
    // taller than one screen.
    for (int paragraph = 0; paragraph < 30; ++paragraph)
        html += "<p>" + words(600) + "</p>";
    html += "</body></html>";
    files["/"] = {200, "text/html; charset=utf-8", html};
    // The banner rule gives its height to the element that the script below inserts; without it
    // the empty div would take no room and push nothing down.
    std::string css = "body{margin:0;font:16px sans-serif;color:#222}p{margin:12px 16px;line-height:1.5}"
                      "#banner{height:90px;background:#c43a50}";
    // Pads the sheet with rules that match nothing on the page. Each class is named after the
    // current length, which grows every round, so no name repeats.
    while (css.size() < 15'000)
        css += ".rule-" + std::to_string(css.size()) + "{padding:1px 2px;margin:0 0 1px;color:#333}";
    files["/site.css"] = {200, "text/css", css};
    // Nearly all spaces, and linked for print only, so it costs a request and bytes but does not
    // style the page on screen.
    files["/print.css"] = {200, "text/css", std::string(5'000, ' ') + "body{color:#000}"};
    // Two timers give the check something to measure. After 200 ms the first keeps the main thread
    // busy for 300 ms; after 1000 ms the second puts a 90-pixel banner at the top of the body,
    // which shifts everything below it.
    std::string js = "setTimeout(function(){var end=performance.now()+300;while(performance.now()<end){}},200);"
                     "setTimeout(function(){var b=document.createElement('div');b.id='banner';"
                     "document.body.insertBefore(b,document.body.firstChild);},1000);";
    while (js.size() < 10'000)
        js += "var unused" + std::to_string(js.size()) + "=" + std::to_string(js.size()) + ";";
    files["/app.js"] = {200, "application/javascript", js};
    // The HTML shows this picture at 400 by 200, a quarter of its width and height, so it carries
    // 16 times the pixels its box needs at one pixel per point.
    files["/hero.jpg"] = {200, "image/jpeg", encoded(photo(1600, 800, 1), "JPEG", 50)};
    files["/logo.png"] = {200, "image/png", encoded(photo(60, 20, 2), "PNG")};
    // Runs over the same 1 to 6 as the HTML's icon loop. Seeds 11 to 16 keep the icons different
    // from one another and from the hero and the logo.
    for (int icon = 1; icon <= 6; ++icon)
        files["/icon-" + std::to_string(icon) + ".png"] = {200, "image/png", encoded(photo(24, 24, 10 + icon), "PNG")};
    return files;
}

// ---- Helper memory ----

// Resident set sizes of the running helpers and everything they started, sampled on a thread.
class HelperMemory {
public:
    HelperMemory()
        : sampler_([this](std::stop_token stop) {
              // Looks at the processes about every 20 ms, plus the time a sample takes, so a
              // shorter peak can go unseen.
              while (!stop.stop_requested()) {
                  sample();
                  std::this_thread::sleep_for(20ms);
              }
          })
    {
    }
    // The kernel reports kilobytes; both peaks are divided by 1024. The counters are atomic, so
    // they can be read while the sampler is still running.
    double peakHelperMB() const { return static_cast<double>(helper_.load()) / 1024; }
    double peakTreeMB() const { return static_cast<double>(tree_.load()) / 1024; }

private:
    // A line such as "VmRSS:   2048 kB" gives 2048: the label's 6 characters are cut off, and
    // stoll skips the blanks and stops before the unit. A process that has ended, or has no such
    // line, counts as 0.
    static std::int64_t residentKB(int pid)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
        return 0;
    }
    // First takes a snapshot of every process with its parent and name, then walks down from each
    // helper in that snapshot.
    void sample()
    {
        std::map<int, int> parents;
        std::map<int, std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
            std::ifstream stat(entry.path() / "stat");
            std::string text;
            // A process can end between the listing and this read. The text is then empty, no
            // closing bracket is found and the entry is skipped.
            std::getline(stat, text);
            // The name stands in brackets and may itself contain blanks or brackets, so the last
            // closing one is what ends it. From "42 (my app) S 7" the name is "my app", and the
            // text two characters after the bracket yields state S and parent 7.
            const auto close = text.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream rest(text.substr(close + 2));
            char state = 0;
            int parent = 0;
            rest >> state >> parent;
            const int pid = std::stoi(name);
            parents[pid] = parent;
            names[pid] = text.substr(text.find('(') + 1, close - text.find('(') - 1);
        }
        const int self = ::getpid();
        std::int64_t helper = 0, tree = 0;
        for (const auto& [pid, parent] : parents) {
            // Only direct children of this process count. Linux cuts the name in this file to 15
            // characters; the one compared here has exactly 15, so a longer name would never match
            // in full.
            if (parent != self || names[pid] != "kelmar-speedlab") continue;
            // If several helpers run at once, the largest one is kept, not their sum.
            helper = std::max(helper, residentKB(pid));
            // The helper and its descendants.
            std::int64_t sum = 0;
            std::vector<int> open{pid};
            // Walks the process tree with a stack: each process taken off adds its own size and
            // puts its children on. Memory shared between processes is counted in each of them, so
            // the sum can exceed what they really occupy together.
            while (!open.empty()) {
                const int at = open.back();
                open.pop_back();
                sum += residentKB(at);
                for (const auto& [child, of] : parents)
                    if (of == at) open.push_back(child);
            }
            tree = std::max(tree, sum);
        }
        // Comparing and then storing are two separate steps, which is enough because the sampler
        // thread is the only writer.
        if (helper > helper_) helper_ = helper;
        if (tree > tree_) tree_ = tree;
    }

    std::atomic<std::int64_t> helper_{0};
    std::atomic<std::int64_t> tree_{0};
    // Must stay the last member. The counters are then ready before the thread starts, and on
    // destruction the thread is stopped and joined before they go away.
    std::jthread sampler_;
};

// ---- A loader that notes when its helper's first picture came ----

class TimedLoader final : public SpeedLoader {
public:
    TimedLoader(SpeedDevice device, std::vector<double>& starts)
        : inner_(QStringLiteral(KELMAR_SPEEDLAB_BINARY), device), starts_(starts)
    {
    }
    void run(const std::string& address, Frame frame, Done done) override
    {
        const auto started = Clock::now();
        // Held by a shared pointer because the callback may be copied; all copies must see the
        // same flag, so that each run adds at most one start time.
        auto first = std::make_shared<bool>(true);
        inner_.run(
            address,
            [this, started, first, frame](QImage picture) {
                // The helper takes its first picture right after it asked for the page.
                if (*first) starts_.push_back(secondsSince(started));
                *first = false;
                frame(std::move(picture));
            },
            std::move(done));
    }

private:
    HelperSpeedLoader inner_;
    // Refers to the caller's list, which must outlive the loader.
    std::vector<double>& starts_;
};

// Puts all three locations below the given folder, so the lab half, which passes a subfolder, and
// the screen half, which passes the folder itself, work on separate data.
ModelEnvironment environmentIn(const std::filesystem::path& folder)
{
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((folder / "share").string());
    environment.configLocation = QString::fromStdString((folder / "config").string());
    environment.sandbox = QString::fromStdString((folder / "data").string());
    return environment;
}

void labFigures(const std::filesystem::path& folder)
{
    const auto files = fixturePage();
    std::int64_t total = 0;
    for (const auto& [path, answer] : files)
        total += static_cast<std::int64_t>(answer.body.size());
    std::printf("the lab page: %zu files, %.1f KB, the hero %zu bytes\n", files.size(), total / 1000.0,
                files.at("/hero.jpg").body.size());
    // The server's callback keeps its own copy of the files and answers only the exact paths among
    // them.
    bench::BenchmarkServer site([files](const std::string& target) -> std::optional<bench::BenchmarkSite::Answer> {
        const auto found = files.find(target);
        if (found == files.end()) return std::nullopt;
        return found->second;
    });
    const std::string origin = "http://127.0.0.1:" + std::to_string(site.port());

    const auto environment = environmentIn(folder / "lab");
    {
        // Stores one finished session for the model to open. The store is closed at the end of
        // this block, before the model starts on the same database.
        std::filesystem::create_directories(folder / "lab" / "data");
        CrawlStore store(DataLocations::resolve(environment).databaseFile.toStdString());
        store.saveSession(CrawlSession("lab", origin + "/", Date::now(), CrawlState::completed, CrawlSettings()));
    }
    // Declared before the model, so it is destroyed after it and the loaders' references into it
    // stay valid.
    std::vector<double> starts;
    ModelServices services;
    services.speed = [&starts](SpeedDevice device) { return std::make_unique<TimedLoader>(device, starts); };
    CrawlModel model(environment, std::move(services));
    // Sessions are loaded in the background; front() below needs at least one of them.
    spinUntil([&] { return model.pendingWork() == 0 && !model.sessions().empty(); }, 60s);
    model.open(model.sessions().front());
    spinUntil([&] { return model.pendingWork() == 0 && model.session(); }, 60s);

    // The GUI thread's probe: a 16-ms timer whose every lateness is kept.
    double worstLate = 0;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // A tick that comes 41 ms after the previous one is 25 ms late. An early tick gives a
        // negative number, which the maximum ignores. The first tick of a run has nothing to
        // compare with and only starts the clock.
        if (sinceTick.isValid()) worstLate = std::max(worstLate, sinceTick.nsecsElapsed() / 1e6 - 16);
        sinceTick.restart();
    });

    // Created before the first check and kept to the end of the function, so its peaks cover all
    // runs on both devices.
    HelperMemory memory;
    for (const auto device : {SpeedDevice::mobile, SpeedDevice::desktop}) {
        model.speed().setDevice(device);
        std::vector<double> walls;
        for (int run = 0; run < 3; ++run) {
            // Forgets the last tick of the previous run; otherwise the pause between runs would be
            // counted as lateness.
            sinceTick.invalidate();
            probe.start(16);
            const auto started = Clock::now();
            model.checkSpeed(origin + "/");
            // Waits for the remaining background work as well as for the check itself, so the
            // measured time covers both. This wait is also what lets the probe's timer fire.
            const bool ended =
                spinUntil([&] { return !model.speed().running() && model.speed().pendingWork() == 0; }, 180s);
            probe.stop();
            walls.push_back(secondsSince(started));
            if (!ended || model.speed().problem() || !model.speed().result()) {
                std::printf("  the %s check failed: %s\n", toString(device).data(),
                            model.speed().problem().value_or("it did not end").c_str());
                continue;
            }
            const auto& result = *model.speed().result();
            std::printf("  %s check %d: %.2f s, score %d, %lld files, %lld bytes, main %.2f s, busy %.0f ms, "
                        "jumps %.2f\n",
                        toString(device).data(), run + 1, walls.back(), result.score,
                        static_cast<long long>(result.files), static_cast<long long>(result.bytes),
                        result.timings.main, result.timings.busy * 1000, result.timings.jumps);
        }
        const double wall = median(walls);
        if (device == SpeedDevice::mobile)
            target("one check on mobile", wall, "s", "< 15 s", wall < 15);
        else
            target("one check on desktop", wall, "s", "< 12 s", wall < 12);
    }
    const double start = median(starts);
    std::printf("  helper start to first request: median of %zu, worst %.3f s\n", starts.size(),
                starts.empty() ? 0 : *std::max_element(starts.begin(), starts.end()));
    // The median of no values is 0, so an empty list has to be ruled out before the bound can
    // count as met.
    target("helper start to first request", start, "s", "< 1 s", !starts.empty() && start < 1);
    target("16-ms GUI probe lateness", worstLate, "ms", "< 50 ms", worstLate < 50);
    std::printf("  helper peak RSS alone %.0f MB, with its web engine processes %.0f MB\n", memory.peakHelperMB(),
                memory.peakTreeMB());
    target("helper peak RSS with its renderer", memory.peakTreeMB(), "MB", "< 600 MB", memory.peakTreeMB() < 600);
}

// ---- The screen beside a large crawl ----

std::string jpeg(const QImage& image)
{
    return encoded(image, "JPEG", 75);
}

// A filmstrip picture of a phone page `step` eighths loaded, as the lab stores it.
std::string framePicture(int step, unsigned seed)
{
    QImage page = photo(220, 439, seed);
    QPainter painter(&page);
    // Whitens everything from 60 rows per step downwards. Step 0 is a blank page and step 7 leaves
    // the last 19 of 439 rows white; the part of the rectangle below the picture is clipped.
    painter.fillRect(QRect(0, 60 * step, 220, 439), Qt::white);
    painter.end();
    return jpeg(page);
}

// The index sets the address, the date and the picture seeds. Dates lie a minute apart, so higher
// indexes are newer, and seeds of index * 8 + frame (8 to 15 for index 1) never repeat, so no two
// checks share a picture.
SpeedResult savedCheck(const std::string& site, int index)
{
    const SpeedAdvice advice = bench::heavyAdvice(index);
    std::vector<SpeedFrame> frames;
    for (int frame = 0; frame < 8; ++frame)
        frames.push_back({0.4 * (frame + 1), framePicture(frame, static_cast<unsigned>(index * 8 + frame))});
    return SpeedResult(site + "section-" + std::to_string(index % 24) + "/page-" + std::to_string(index),
                       SpeedDevice::mobile, Date::fromReferenceSeconds(700000000.0 + index * 60.0), 3,
                       SpeedTimings{0.1, 1.2, 2.4, 2.9, 0.3, 0.05, 3.1}, site + "hero.jpg", 120, 2345678, advice,
                       true, std::move(frames));
}

void screenFigures(const std::filesystem::path& folder)
{
    const auto environment = environmentIn(folder);
    const std::string database = DataLocations::resolve(environment).databaseFile.toStdString();
    const std::string seed = bench::SyntheticCrawl::url(0);
    const std::string project = ProjectInfo::key(seed);
    {
        std::filesystem::create_directories(std::filesystem::path(database).parent_path());
        // Must be read before the store opens on this path, since the file may exist from then on.
        const bool made = !std::filesystem::exists(database);
        CrawlStore store(database);
        if (made) {
            const auto started = Clock::now();
            bench::storeSyntheticCrawl(store, 100000);
            std::printf("  stored a 100,000-page crawl in %.1f s\n", secondsSince(started));
        }
        // Reuses the saved checks of an earlier run. If fewer than 200 are there, say 150 from a
        // run that was cut short, they are deleted and all 200 are written afresh. The limit of
        // 300 leaves room to see the full count.
        if (store.speedResults(project, 300).size() < 200) {
            store.deleteSpeed(project);
            for (int index = 0; index < 200; ++index)
                store.saveSpeed(savedCheck(seed, index), project);
        }
        std::printf("  %lld pages, %zu saved checks of %s\n",
                    static_cast<long long>(store.number("SELECT COUNT(*) FROM pages")),
                    store.speedResults(project, 300).size(), project.c_str());
    }

    CrawlModel model(environment, ModelServices{});
    spinUntil([&] { return model.pendingWork() == 0 && !model.sessions().empty(); }, 120s);
    model.open(model.sessions().front());
    // The store is dereferenced just below, so the session has to be open first; a crawl of this
    // size gets a longer limit than the lab's single page.
    spinUntil([&] { return model.pendingWork() == 0 && model.session(); }, 300s);
    CrawlStore& store = *model.store();
    SpeedCheck& speed = model.speed();
    // Points the model's SpeedCheck at a project that has no saved checks. Without this, the
    // second and later views could find the earlier list already loaded, and their first paint
    // would not include reading it.
    const auto forget = [&] {
        speed.show("elsewhere.test", "https://elsewhere.test/", store);
        spinUntil([&] { return speed.pendingWork() == 0; }, 30s);
    };

    std::vector<double> firstPaints;
    for (int run = 0; run < 7; ++run) {
        forget();
        // The time covers building the view, loading its data and drawing it. The view dies at the
        // end of each round, so every run starts with a new one.
        const auto started = Clock::now();
        PageSpeedView view(model);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(1200, 900);
        view.show();
        spinUntil([&] { return view.earlierCard() && view.resultView() && speed.pendingWork() == 0; }, 30s);
        // Draws the whole widget into a picture, so the painting is finished before the clock is
        // read.
        view.grab();
        firstPaints.push_back(secondsSince(started) * 1000);
    }
    const double firstPaint = median(firstPaints);
    std::printf("  first paint: median of %zu, worst %.1f ms\n", firstPaints.size(),
                *std::max_element(firstPaints.begin(), firstPaints.end()));
    target("first paint with the earlier list", firstPaint, "ms", "< 150 ms", firstPaint < 150);

    // This one view serves both the openings and the scrolling below.
    PageSpeedView view(model);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(1200, 900);
    view.show();
    spinUntil([&] { return view.earlierCard() && view.resultView() && speed.pendingWork() == 0; }, 30s);
    std::vector<double> openings;
    for (int run = 0; run < 11; ++run) {
        const std::string before = speed.result()->id;
        const auto started = Clock::now();
        // Eleven runs click rows 0 to 10, a different one each time, so the list has to show at
        // least 11 rows.
        view.earlierCard()->rows()[static_cast<std::size_t>(run % 12)]->click();
        // The old result stays in the view until the new one replaces it, so the wait also
        // compares IDs; without that it could end before anything had changed.
        spinUntil([&] { return speed.pendingWork() == 0 && view.resultView() && view.resultView()->resultID() != before; },
                  30s);
        view.grab();
        openings.push_back(secondsSince(started) * 1000);
    }
    const double opening = median(openings);
    std::printf("  opening an earlier check: median of %zu, worst %.1f ms\n", openings.size(),
                *std::max_element(openings.begin(), openings.end()));
    target("opening an earlier check", opening, "ms", "< 100 ms", opening < 100);

    // toggleCard flips a card, so those already open are left out, or they would be closed.
    for (const auto& suggestion : speed.result()->suggestions)
        if (!view.openCards().count(suggestion.id)) view.toggleCard(suggestion.id);
    // Lets the opened cards take their place in the layout, so the scroll range read below covers
    // their full height.
    QCoreApplication::processEvents();
    view.grab();
    QScrollBar* bar = view.scroll()->verticalScrollBar();
    std::vector<double> frames;
    for (int y = 0; y <= bar->maximum(); y += 40) {
        const auto started = Clock::now();
        bar->setValue(y);
        // repaint() draws at once, where update() would only queue the drawing and leave it
        // outside the measured time.
        view.scroll()->viewport()->repaint();
        frames.push_back(secondsSince(started) * 1000);
    }
    // Sorted so that the worst frame is last and the 95th percentile can be read by position: with
    // 200 frames it is index 190. The target is held against the worst frame, not the median.
    std::sort(frames.begin(), frames.end());
    const double worst = frames.empty() ? 0 : frames.back();
    std::printf("  scrolling %d points in %zu steps: median %.2f ms, 95th %.2f ms, worst %.2f ms\n", bar->maximum(),
                frames.size(), median(frames), frames.empty() ? 0 : frames[frames.size() * 95 / 100], worst);
    target("scrolling a result with every card open", worst, "ms a frame", "< 16 ms", worst < 16);
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = bench::screenApplication(argc, argv);
    // Set before any view exists, so animations do not stretch the timed paints.
    Theme::instance().setReduceMotion(true);
    std::filesystem::path folder;
    bool temporary = false;
    if (argc > 1) {
        folder = argv[1];
    } else {
        // The process number keeps the folders of two runs at the same time apart.
        folder = std::filesystem::temp_directory_path() / ("speed-check-benchmark-" + std::to_string(::getpid()));
        temporary = true;
    }
    std::filesystem::create_directories(folder);

    // Any other word, or none, runs both halves. The choice is the second argument, so it can only
    // be given together with a folder.
    const std::string only = argc > 2 ? argv[2] : "";
    if (only != "screen") {
        std::printf("speed checks through the helper\n");
        labFigures(folder);
    }
    if (only != "lab") {
        std::printf("the page-speed screen\n");
        screenFigures(folder);
    }

    // Both halves have returned by now, so their models and stores are closed. A folder named by
    // the user is kept for the next run.
    if (temporary) std::filesystem::remove_all(folder);
    for (const auto& line : targets)
        std::printf("%s\n", line.c_str());
    return 0;
}

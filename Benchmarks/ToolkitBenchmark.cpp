// Times the toolkit screen and the settings window on large crawls: the screen's first paint and
// its pane over 100,000 stored pages, the memory of the page list, a keystroke in each pane, the
// sitemap maker over 500,000 pages and its save, the robots tester on a 1,000-line robots.txt, a
// 10,000-line redirect map and 10,000 results, a redirect check of 1,000 loopback pairs, and the
// settings window's first paint, its Storage tab with 1,000 crawls and a rule keystroke with 100
// rules. The stored crawls are kept in a temporary folder and reused by later runs.
//
//   ToolkitBenchmark [toolkit|sitemap|panes|check|settings ...]
// (every part without arguments)
#include "Support/FixtureServer.h"
#include "Support/Targets.h"
#include "Support/SyntheticCrawl.h"
#include "Support/TempDir.h"
#include "Support/ScreenApplication.h"
#include "Support/BenchmarkArguments.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/SwitchToggle.h"
#include "TalvixApp/Screens/Common/TextBox.h"
#include "TalvixApp/Screens/Common/TextField.h"
#include "TalvixApp/Screens/Settings/CustomRulesSettings.h"
#include "TalvixApp/Screens/Settings/RuleEditor.h"
#include "TalvixApp/Screens/Settings/SettingsView.h"
#include "TalvixApp/Screens/Toolkit/FilePreview.h"
#include "TalvixApp/Screens/Toolkit/LLMSTxtMaker.h"
#include "TalvixApp/Screens/Toolkit/RedirectMapPane.h"
#include "TalvixApp/Screens/Toolkit/RedirectResultsList.h"
#include "TalvixApp/Screens/Toolkit/RobotsResultsList.h"
#include "TalvixApp/Screens/Toolkit/RobotsTesterPane.h"
#include "TalvixApp/Screens/Toolkit/SitemapMaker.h"
#include "TalvixApp/Screens/Toolkit/ToolkitView.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Shell/SettingsWindow.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"
#include "TalvixCore/Insights/SiteReports/RedirectMap.h"
#include "TalvixCore/Screens/Toolkit/ToolkitScreen.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <QApplication>

#include "Support/EventLoopWait.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <mutex>
#include <thread>

namespace {

using namespace talvix;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both the code that writes a kept crawl and the code that opens it use this id. With another
// value the stores of earlier runs no longer match, and storedCrawl builds them again.
const std::string crawlID = "bench";

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Prints two decimals for counts as well, so 100 comes out as "100.00", where bench::target would
// print a whole number without them.
void target(const char* name, double measured, const char* unit, const char* bound, bool met)
{
    bench::printTarget(bench::targetLine(name, measured, "%.2f", unit, bound, met));
}

std::size_t heapInUse()
{
    // glibc counts the blocks it maps on their own, usually the large ones, in hblkhd and not in
    // uordblks. A big page list could be missed without the sum of both.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

using bench::waitFor;

// The median of `runs` timings of `work`, in milliseconds.
template <typename Work> double medianOf(int runs, Work work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        // The work gets the number of its run, so that a caller can type a different text or
        // alternate between two states and no run repeats the one before it.
        work(run);
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    // With 21 runs this is index 10, with ten timings on either side; an even number of runs gives
    // the upper of the two middle ones. `runs` must be at least 1.
    return times[times.size() / 2];
}

// A stored crawl of `pages` synthetic pages (about 95 % of them indexable), saved from several
// threads so their commits are shared. Made once and kept.
fs::path storedCrawl(std::int64_t pages)
{
    // The page count names the folder, so the stores of 100,000 and of 500,000 pages are kept side
    // by side and neither replaces the other.
    const auto folder = fs::temp_directory_path() / "kelmar-toolkit-benchmark" / std::to_string(pages);
    const auto file = folder / "crawls.sqlite";
    {
        if (fs::exists(file)) {
            // This store lives only inside the block: it is closed again before the folder is
            // removed below. A store counts as reusable only when its session is marked completed,
            // so one left behind by an interrupted run, still marked running, is thrown away and
            // rebuilt.
            CrawlStore store(file.string());
            const auto session = store.session(crawlID);
            if (session && session->state == CrawlState::completed) return folder;
        }
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto start = Clock::now();
    CrawlStore store(file.string());
    // Saved as running before the first page and as completed after the last. That order is what
    // makes the state a reliable sign of a full store for the next run.
    CrawlSession session(crawlID, bench::SyntheticCrawl::url(0), Date::now(), CrawlState::running, {});
    SiteChecks site;
    site.robotsText = "User-agent: *\nDisallow: /cart/\n";
    session.site = site;
    store.saveSession(session);
    const bench::SyntheticCrawl synthetic(pages);
    std::atomic<std::int64_t> next = 0;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < 8; ++writer) {
        writers.emplace_back([&] {
            // The shared counter hands each index to exactly one writer, without a lock. A writer
            // stops at the first index it draws that is not below `pages`, so the counter ends a
            // little above it.
            for (std::int64_t index = next++; index < pages; index = next++) {
                // The first page is the start at depth 0 and the others cycle through depths 1 to
                // 5: index 7 gives 1 + 7 % 5 = 3.
                const int depth = index == 0 ? 0 : 1 + static_cast<int>(index % 5);
                store.discover(crawlID, bench::SyntheticCrawl::url(index), depth, false);
                store.savePage(crawlID, synthetic.page(index, depth), {}, {});
            }
        });
    }
    // Destroying the jthreads joins them. This has to come before the session is marked completed,
    // or a run stopped in between could leave a store that looks full but lacks pages.
    writers.clear();
    session.state = CrawlState::completed;
    session.ended = Date::now();
    store.saveSession(session);
    std::printf("Stored a synthetic crawl of %lld pages in %.1f s\n", static_cast<long long>(pages),
                millisecondsSince(start) / 1000);
    return folder;
}

// A folder of 1,000 small stored crawls.
fs::path storedCrawls(int count)
{
    const auto folder = fs::temp_directory_path() / "kelmar-toolkit-benchmark" / ("sessions-" + std::to_string(count));
    const auto file = folder / "crawls.sqlite";
    // The number of sessions is the sign of a full store here: a run that stopped after 600 of
    // 1,000 is rebuilt. The temporary store is gone once the condition is evaluated, so the file
    // is closed before its folder is removed.
    if (fs::exists(file) && CrawlStore(file.string()).sessions().size() == static_cast<std::size_t>(count))
        return folder;
    fs::remove_all(folder);
    fs::create_directories(folder);
    CrawlStore store(file.string());
    for (int index = 0; index < count; ++index) {
        // The dates lie one hour apart, so no two crawls share one and the order by date is the
        // order of the index.
        CrawlSession session("crawl-" + std::to_string(index), "https://site-" + std::to_string(index) + ".example/",
                             Date::fromReferenceSeconds(700'000'000 + index * 3600.0), CrawlState::completed, {});
        store.saveSession(session);
    }
    return folder;
}

// The desktop of a benchmark: nothing is shown, opened or kept awake.
class QuietDesktop final : public DesktopServices {
public:
    std::unique_ptr<AwakeActivity> keepAwake(const QString&) override { return std::make_unique<AwakeActivity>(); }
    void notify(const QString&, const QString&) override {}
    bool applicationIsActive() const override { return false; }
    void reveal(const QString&) override {}
};

ModelServices quietServices()
{
    // The services not set here keep their defaults.
    ModelServices services;
    services.desktop = std::make_shared<QuietDesktop>();
    services.reduceMotion = true;
    return services;
}

ModelEnvironment environmentIn(const fs::path& data, const test::TempDir& scratch)
{
    // The sandbox is the folder with the kept crawls.sqlite, while the app data and configuration
    // folders lie in the scratch folder. A run therefore starts without the settings of the
    // machine's user or of an earlier run.
    ModelEnvironment environment;
    environment.appDataLocation = QString::fromStdString((scratch.path() / "share").string());
    environment.configLocation = QString::fromStdString((scratch.path() / "config").string());
    environment.sandbox = QString::fromStdString(data.string());
    return environment;
}

// A model over a stored crawl, with that crawl open.
std::unique_ptr<CrawlModel> openModel(const fs::path& data, const test::TempDir& scratch)
{
    auto model = std::make_unique<CrawlModel>(environmentIn(data, scratch), quietServices());
    // The session list has to be read before the crawl can be looked up in it, hence one wait
    // before the loop and another after it.
    waitFor([&] { return !model->sessions().empty() && model->pendingWork() == 0; });
    for (const auto& session : model->sessions()) {
        if (session.id == crawlID) model->open(session);
    }
    // Waits until the crawl is open and no work is pending, so that the callers' timings do not
    // include the model's own loading.
    waitFor([&] { return model->session() && !model->opening() && model->pendingWork() == 0; });
    return model;
}

// Answers the folder question at once with a fixed path, so a save runs through without a dialog
// that nobody could close. The two file questions are answered as if cancelled.
class FolderAnswer final : public FileChooser {
public:
    explicit FolderAnswer(QString folder) : folder_(std::move(folder)) {}
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> openFile(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&, const QString&) override
    {
        return folder_;
    }

private:
    QString folder_;
};

void toolkitOverAHundredThousand()
{
    const auto data = storedCrawl(100'000);
    test::TempDir scratch;
    auto model = openModel(data, scratch);

    // The route to the screen's first paint, then the pane with the pages read.
    const auto heapBefore = heapInUse();
    // The clock is started once and read twice: the pane's time includes the first paint's. With
    // 30 ms to the first paint and 500 ms more until the pages are in, the pane counts as 530 ms.
    auto start = Clock::now();
    auto view = std::make_unique<ToolkitView>(*model);
    view->resize(1100, 760);
    // Qt lays the widget out and treats it as visible but puts no window on the screen. repaint()
    // then paints at once instead of queueing an update, so the paint falls inside the timing.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    view->repaint();
    const double firstPaint = millisecondsSince(start);
    waitFor([&] { return view->loaded(); });
    view->repaint();
    const double paneShown = millisecondsSince(start);
    // Read after the second repaint, so the figure holds the widgets and what they built to paint
    // as well as the pages. It is also read before the block below loads a second copy of the
    // list, which would otherwise be counted.
    const double listMB = static_cast<double>(heapInUse() - heapBefore) / (1024.0 * 1024.0);
    std::printf("Loaded %zu indexable pages\n", view->pages().size());
    {
        // Where the pane's time goes: the store's query, then grouping the pages for llms.txt.
        CrawlStore reader((data / "crawls.sqlite").string());
        const auto queryStart = Clock::now();
        const auto pages = CrawlReports(reader).indexablePages(crawlID, Toolkit::pageLimit);
        const double query = millisecondsSince(queryStart);
        const auto groupStart = Clock::now();
        const auto sections = LLMSTxt::group(pages);
        std::printf("  of which: the query %.0f ms, grouping the pages %.0f ms\n", query,
                    millisecondsSince(groupStart));
    }
    target("toolkit route to first paint", firstPaint, "ms", "<= 50 ms", firstPaint <= 50);
    target("toolkit pane shown over 100,000 pages", paneShown, "ms", "<= 1200 ms", paneShown <= 1200);
    target("toolkit page list and pane", listMB, "MB", "<= 64 MB", listMB <= 64);

    // The cast gives null for any other kind of pane. No tab is set in this part, so it relies on
    // the llms.txt maker being the pane a new model starts with.
    auto* maker = qobject_cast<LLMSTxtMaker*>(view->pane());
    QLineEdit* name = maker->nameField()->edit();
    // A keystroke, then the repaint of what it changed (the event loop paints the areas the
    // edit marked).
    const double keystroke = medianOf(21, [&](int run) {
        const QString typed = QStringLiteral("Bench Site ") + QString::number(run);
        name->setText(typed);
        // QLineEdit emits textEdited only for a user's input, not for setText, so the signal is
        // sent by hand to reach the slots that a real keystroke would.
        emit name->textEdited(typed);
        QApplication::processEvents();
    });
    target("llms.txt keystroke and repaint over 100,000 pages", keystroke, "ms", "<= 16 ms", keystroke <= 16);
}

void sitemapOverHalfAMillion()
{
    const auto data = storedCrawl(500'000);
    test::TempDir scratch;
    auto model = openModel(data, scratch);
    auto view = std::make_unique<ToolkitView>(*model);
    // The tab is chosen before the view is shown, so the sitemap maker is the pane that the cast
    // below finds.
    model->setToolkitTab("sitemap");
    view->resize(1100, 760);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    const auto start = Clock::now();
    waitFor([&] { return view->loaded(); });
    view->repaint();
    std::printf("Read %zu indexable pages (cap 500,000) and showed the sitemap maker in %.0f ms\n",
                view->pages().size(), millisecondsSince(start));
    auto* maker = qobject_cast<SitemapMaker*>(view->pane());
    const double repaint = medianOf(21, [&](int) {
        // Nothing resets the switch afterwards: the save further down runs with the setting that
        // the last of these 21 clicks leaves.
        maker->lastmodToggle()->click();
        QApplication::processEvents();
    });
    target("sitemap pane change and repaint at 500,000 pages", repaint, "ms", "<= 16 ms", repaint <= 16);

    test::TempDir out;
    // Has to be in place before save() asks for a folder, and stays in scope until the save has
    // finished.
    FileChooser::Override answer(std::make_shared<FolderAnswer>(QString::fromStdString(out.path().string())));
    bool finished = false;
    bool written = false;
    // Connected before save() is called, so the signal cannot be missed however early it comes. It
    // reports a failed write too, with false, and that also ends the loop below.
    QObject::connect(maker, &SitemapMaker::writeFinished, [&](bool ok) {
        finished = true;
        written = ok;
    });
    // The GUI thread's longest wait while the files are written.
    auto saveStart = Clock::now();
    maker->save();
    double longestGap = 0;
    auto last = Clock::now();
    while (!finished) {
        // Returns when no event is left or after about 5 ms, so a much longer gap means that a
        // single handler or paint held the thread. `last` is first taken after save() has
        // returned: the time inside that call counts towards the save's seconds but not towards
        // the gap.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    const double saveSeconds = millisecondsSince(saveStart) / 1000;
    std::printf("Saved %zu files (%s), longest GUI-thread gap %.1f ms\n", maker->plan().files,
                written ? "written" : "failed", longestGap);
    // A failed write misses the target however quickly it failed.
    target("sitemap save of 500,000 pages", saveSeconds, "s", "<= 4 s", written && saveSeconds <= 4);
}

void robotsAndRedirectPanes()
{
    test::TempDir scratch;
    auto model = std::make_unique<CrawlModel>(environmentIn(scratch.path() / "data", scratch), quietServices());
    waitFor([&] { return model->pendingWork() == 0; });

    // The pane gets an empty page list, so the URLs it tests are the 200 set below.
    auto pages = std::make_shared<const std::vector<IndexablePage>>();
    RobotsTesterPane robots(*model, pages);
    robots.resize(1100, 700);
    robots.setAttribute(Qt::WA_DontShowOnScreen);
    robots.show();
    QString robotsText;
    for (int line = 0; line < 1000; ++line) {
        if (line % 50 == 0) robotsText += QStringLiteral("User-agent: %1\n").arg(line % 100 ? "*" : "GPTBot");
        robotsText += QStringLiteral("Disallow: /section-%1/*?private=%2\n").arg(line % 37).arg(line);
    }
    QString urls;
    for (int index = 0; index < 200; ++index)
        urls += QStringLiteral("https://bench.test/section-%1/page-%2\n").arg(index % 40).arg(index);
    robots.setURLs(urls);
    robots.setRobots(robotsText);
    QPlainTextEdit* robotsEditor = robots.robotsEditor()->editor();
    robotsEditor->moveCursor(QTextCursor::End);
    // One typed character at the end of the file, as the editor receives it.
    // Every typed character changes the results here (a rule gains and loses a line), so the
    // results are laid out and painted afresh each time, beside the editor.
    const double robotsRepaint = medianOf(21, [&](int run) {
        robotsEditor->insertPlainText(run % 2 ? QStringLiteral("\n") : QStringLiteral("Disallow: /section-1/\n"));
        QApplication::processEvents();
    });
    target("robots results for 200 URLs x 14 agents on 1,000 lines", robotsRepaint, "ms", "<= 16 ms",
           robotsRepaint <= 16);
    std::string map;
    for (int index = 0; index < 10'000; ++index)
        map += "https://old.example.com/p/" + std::to_string(index) + ", https://new.example.com/p/" +
               std::to_string(index) + "\n";
    // The pane is built on the model's own redirect check, so the text set on the check below is
    // what the pane's editor holds when the typing starts.
    RedirectMapPane redirects(*model, model->redirects());
    redirects.resize(1100, 700);
    redirects.setAttribute(Qt::WA_DontShowOnScreen);
    redirects.show();
    model->redirects().setText(map);
    QPlainTextEdit* mapEditor = redirects.editor()->editor();
    mapEditor->moveCursor(QTextCursor::End);
    const double parse = medianOf(21, [&](int) {
        // The map ends with a line break, so the typed characters form one extra line at its end,
        // from "x" up to 21 of them, and the 10,000 pairs above stay as they are.
        mapEditor->insertPlainText(QStringLiteral("x"));
        QApplication::processEvents();
    });
    target("10,000-line redirect map re-parsed on a keystroke", parse, "ms", "<= 16 ms", parse <= 16);
    std::vector<RedirectMap::Result> results;
    for (int index = 0; index < 10'000; ++index) {
        const auto from = URLNormalizer::normalize("https://old.example.com/p/" + std::to_string(index)).value();
        const auto to = URLNormalizer::normalize("https://new.example.com/p/" + std::to_string(index)).value();
        // Every third result is a chain, 3,334 of the 10,000, so the rows scrolled past are of two
        // kinds. The results are made by hand and no request is sent.
        const auto verdict = index % 3 == 0 ? RedirectMap::Verdict::chain : RedirectMap::Verdict::correct;
        results.push_back({{from, to}, {{from.string(), 301}, {to.string(), 200}}, verdict, std::nullopt});
    }
    RedirectResultsList list;
    list.resize(700, 500);
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.show();
    std::vector<std::size_t> all(results.size());
    for (std::size_t index = 0; index < all.size(); ++index)
        all[index] = index;
    // The list is given a pointer to the results and the indexes of the rows to show. `results` is
    // declared before `list` and so outlives it.
    list.setRows(&results, all, "");
    QApplication::processEvents();
    QScrollBar* bar = list.verticalScrollBar();
    const int frames = 600;
    const auto start = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        // Each frame jumps 97 steps on and wraps around at the end of the range. The lower limit
        // of 1 avoids a division by zero should the bar have no range.
        bar->setValue((frame * 97) % std::max(1, bar->maximum()));
        // Painted at once for every frame; queued updates would be merged by Qt, and the frames
        // counted would not all have been painted.
        list.viewport()->repaint();
    }
    const double fps = frames / (millisecondsSince(start) / 1000);
    target("10,000 redirect results scrolling", fps, "fps", ">= 60 fps", fps >= 60);
}

void redirectCheckPace()
{
    test::FixtureServer server;
    std::mutex mutex;
    std::vector<Clock::time_point> hits;
    server.server().Get(R"(/p/(\d+))", [&](const httplib::Request&, httplib::Response& response) {
        {
            // The server answers on threads of its own, so the list of arrival times is guarded
            // here and again when it is read at the end.
            const std::lock_guard lock(mutex);
            hits.push_back(Clock::now());
        }
        response.set_content("ok", "text/plain");
    });
    server.start();
    test::TempDir scratch;
    auto model = std::make_unique<CrawlModel>(environmentIn(scratch.path() / "data", scratch), quietServices());
    waitFor([&] { return model->pendingWork() == 0; });
    std::string map;
    for (int index = 0; index < 1000; ++index)
        map += server.url("/p/" + std::to_string(index)) + " " + server.url("/p/" + std::to_string(index)) + "\n";
    RedirectCheck& check = model->redirects();
    check.setText(map);
    check.start("Kelmar benchmark");
    waitFor([&] { return !check.running(); });
    const std::lock_guard lock(mutex);
    const double span = std::chrono::duration<double>(hits.back() - hits.front()).count();
    // A thousand requests have 999 intervals between them: spread over 19.98 s they make 50 a
    // second. One request alone has no span and gives 0.
    const double rate = span > 0 ? static_cast<double>(hits.size() - 1) / span : 0;
    std::printf("Checked %zu pairs with %zu requests in %.1f s\n", check.results().size(), hits.size(), span);
    // The pace must lie within the band on both sides, and all 1,000 pairs must have a result, so
    // a check that ended early cannot pass on its pace.
    target("redirect check of 1,000 loopback pairs", rate, "requests/s", "50 +- 1 requests/s",
           check.results().size() == 1000 && rate >= 49 && rate <= 51);
}

void settingsWindow()
{
    const auto data = storedCrawls(1000);
    test::TempDir scratch;
    auto model = std::make_unique<CrawlModel>(environmentIn(data, scratch), quietServices());
    waitFor([&] { return model->sessions().size() == 1000 && model->pendingWork() == 0; });

    const double firstPaint = medianOf(5, [&](int) {
        // A new window for each run, since only a window's first paint is wanted. It is destroyed
        // at the end of the run, so building it and taking it down are both in the time.
        SettingsWindow window(*model);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.present(nullptr);
        window.repaint();
    });
    target("settings window first paint (1,000 stored crawls)", firstPaint, "ms", "<= 150 ms", firstPaint <= 150);

    SettingsWindow window(*model);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.present(nullptr);
    window.repaint();
    const double storage = medianOf(11, [&](int run) {
        // Even runs go to tab 4 and odd runs back to tab 0, so each run is a real change of tab
        // and not a repaint of the one already shown.
        window.view()->setCurrentTab(run % 2 ? 0 : 4);
        window.repaint();
    });
    target("storage tab with 1,000 crawls shown", storage, "ms", "<= 100 ms", storage <= 100);

    CrawlSettings settings = model->settings();
    for (int index = 0; index < 100; ++index)
        settings.customRules.push_back(CustomRule("Rule " + std::to_string(index), CustomRule::Kind::contains, "x"));
    // The rules are stored before tab 2 is opened, because the editor taken below is number 50 and
    // exists only once there are that many rules.
    model->setSettings(settings);
    window.view()->setCurrentTab(2);
    window.repaint();
    QLineEdit* name = window.view()->custom()->editors()[50]->nameField()->edit();
    const double keystroke = medianOf(21, [&](int run) {
        const QString typed = QStringLiteral("Rule fifty ") + QString::number(run);
        name->setText(typed);
        // Events are not processed here, unlike in the keystrokes of the other panes: the time is
        // that of the slots called directly, without the repaint that follows.
        emit name->textEdited(typed);
    });
    target("rule keystroke with its save at 100 rules", keystroke, "ms", "<= 5 ms", keystroke <= 5);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes first because Qt needs its application object before any widget is made.
    const auto application = bench::screenApplication(argc, argv);
    Theme::instance().setForcedAppearance(Appearance::light);
    Theme::instance().setReduceMotion(true);
    const std::vector<std::pair<std::string, void (*)()>> parts = {{"toolkit", toolkitOverAHundredThousand},
                                                                   {"sitemap", sitemapOverHalfAMillion},
                                                                   {"panes", robotsAndRedirectPanes},
                                                                   {"check", redirectCheckPace},
                                                                   {"settings", settingsWindow}};
    for (const auto& [name, run] : parts)
        if (bench::partChosen(argc, argv, name)) run();
    // The exit code is 0 even when targets are missed; the result is in the printed lines.
    return 0;
}

/*
 * Fills a CrawlStore with invented scan histories, opens a saved one in a ShellModel and writes
 * pictures of a widget. Both seed functions go through scan, which saves the session before its
 * pages. The scan's index decides how many pages there are and which carry findings or error
 * statuses, with nothing random, so a test can rely on the same history in each run. Each page
 * passes through savePage, which has the store discover the URL before the page is saved under it.
 */
#include "HistoryFixtures.h"

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QThread>
#include <gtest/gtest.h>

#include "TalvixApp/Shell/Support/ShellModel.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::test {

namespace {

constexpr double firstScan = 760'000'000; // in 2025
constexpr double week = 7 * 86'400;

std::filesystem::path outputFolder()
{
    const char* named = std::getenv("TALVIX_TEST_OUTPUT_DIR");
    // An unset and an empty variable both fall back to the folder compiled in as a macro; the
    // pointer is tested first so that a null is not dereferenced.
    std::filesystem::path folder = named && *named ? named : TALVIX_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}

void savePage(CrawlStore& store, const std::string& session, const std::string& url, int status,
              const std::vector<std::pair<std::string, Severity>>& findings)
{
    PageRecord page(url, 1);
    page.state = "done";
    page.status = status;
    page.finalStatus = status;
    page.finalURL = url;
    page.contentType = "text/html; charset=utf-8";
    page.responseTime = 0.12 + 0.01 * static_cast<double>(url.size() % 7);
    std::vector<SEOIssue> issues;
    for (const auto& [type, severity] : findings)
        issues.emplace_back(type, severity, "Content", url, "Why it matters.", "", "Fix it.");
    store.discover(session, url, 1, false);
    store.savePage(session, page, {}, issues);
}

void scan(CrawlStore& store, const std::string& id, const std::string& seed, double started, CrawlState state,
          int index)
{
    CrawlSession session(id, seed, Date::fromReferenceSeconds(started), state, CrawlSettings());
    session.ended = Date::fromReferenceSeconds(started + 600);
    store.saveSession(session);
    const std::string origin = seed.substr(0, seed.size() - 1);
    const int pages = 30 + 4 * index;
    for (int page = 0; page < pages; ++page) {
        const std::string url = origin + (page == 0 ? "/" : "/products/item-" + std::to_string(page));
        std::vector<std::pair<std::string, Severity>> findings;
        // The step grows with the index, so this finding thins out while the page count rises:
        // index 0 marks pages 1, 4, 7 up to 28, ten of 30, and index 5 marks 1, 9, 17 up to 49,
        // seven of 50.
        if (page % (3 + index) == 1) findings.push_back({"Missing meta description", Severity::warning});
        if (page % 9 == 2 && index < 4) findings.push_back({"Missing title", Severity::critical});
        if (page % 11 == 3) findings.push_back({"Title too long", Severity::warning});
        if (page % 5 == 4 && index > 2) findings.push_back({"Duplicate title", Severity::warning});
        if (page % 13 == 5) findings.push_back({"Thin content", Severity::info});
        // Pages 6, 23 and 40 answer 404 where a scan is long enough to reach them, except at index
        // 3, so the errors vanish there and return at index 4. Page 8 answers 500 at index 5
        // alone.
        const int status = (page % 17 == 6 && index != 3) ? 404 : (page == 8 && index == 5 ? 500 : 200);
        savePage(store, id, url, status, findings);
    }
}

} // namespace

void seedWwwPair(CrawlStore& store)
{
    scan(store, gardenScan, "https://garden.example/", firstScan, CrawlState::completed, 0);
    scan(store, wwwGardenScan, "https://www.garden.example/", firstScan + week, CrawlState::completed, 1);
}

std::string shopScan(int index)
{
    return "shop-" + std::to_string(index);
}

void seedShopHistory(CrawlStore& store)
{
    scan(store, blogScan, "https://blog.example/", firstScan - week, CrawlState::completed, 1);
    // Half a week after shop-2 starts, so by start time this scan falls between shop-2 and shop-3.
    scan(store, wwwShopScan, "https://www.shop.example/", firstScan + 2.5 * week, CrawlState::stopped, 2);
    for (int index = 0; index < 6; ++index)
        scan(store, shopScan(index), "https://shop.example/", firstScan + index * week, CrawlState::completed, index);
}

void openScan(ShellModel& shell, const std::string& id)
{
    for (const auto& session : shell.model().sessions()) {
        if (session.id != id) continue;
        shell.model().open(session);
        shell.settle();
        return;
    }
    // Reached when no session has this id; the failure is non-fatal, so the calling test runs on
    // without the crawl opened.
    ADD_FAILURE() << "no saved crawl " << id;
}

void captureBothAppearances(QWidget& widget, const std::string& name, const std::function<void(QImage&)>& picture)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Theme::instance().setForcedAppearance(appearance);
        // Twenty rounds with 5 ms pauses give the widget at least 100 ms to handle the change of
        // appearance before it is grabbed.
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        QImage image = widget.grab().toImage();
        if (picture) picture(image);
        const auto path = outputFolder() / (name + (appearance == Appearance::light ? "-light.png" : "-dark.png"));
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG")) << path;
    }
    // Leaves light forced, whatever was in force before the call.
    Theme::instance().setForcedAppearance(Appearance::light);
}

} // namespace talvix::test

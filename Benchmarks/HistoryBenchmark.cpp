// Times the history and comparison of saved crawls on realistic sizes:
// - one project of 50 crawls of 10,000 pages: one saved through the synthetic crawl, 49 derived
//   from it in SQL with a few percent of statuses and findings changed (kept in the temporary
//   folder for later runs); on it the trend of each crawl, the History screen's whole load (24
//   trends and the issue trends of the newest 8), the saved crawls' page counts, and deleting one
//   crawl of 10,000 pages with its links, then compacting the file;
// - the reports' crawl of 100,000 pages with a second one derived from it, compared (the later
//   one's figures scanned, then both read from their kept reports).
//   HistoryBenchmark [folder] [history|compare]    (default: the temporary folder, both parts)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "Support/KeptCrawls.h"
#include "Support/Targets.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Screens/History/CrawlTrends.h"
#include "TalvixCore/Screens/History/HistoryFigures.h"
#include "TalvixCore/Screens/History/ScanChoice.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t historyPages = 10'000;
constexpr int historyCrawls = 50;
constexpr std::int64_t reportPages = 100'000;
const std::string firstCrawl = "history-00";
const std::string doomedCrawl = "history-doomed";
const std::string laterReport = "bench-later";

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, secondsOf(work));
    return best;
}

std::string crawlID(int index)
{
    char id[32];
    std::snprintf(id, sizeof id, "history-%02d", index);
    return id;
}

void target(const char* name, double measured, const char* unit, double bound)
{
    bench::printTarget(bench::targetLine(name, measured, "%.1f", unit, bench::boundText("<", bound, "%.0f", unit),
                                         measured < bound));
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The process's peak resident memory since the last reset, in megabytes.
double peakResidentMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The columns of `table`, and what each is derived from: the crawl id for `session`, the given
// expressions for other columns, the column itself for the rest.
std::string derivedColumns(CrawlStore& store, const std::string& table,
                           const std::map<std::string, std::string>& expressions, std::string* names)
{
    std::string select;
    for (const auto& column : store.rows("SELECT name FROM pragma_table_info(?)", {table})) {
        const std::string& name = column[0];
        if (!names->empty()) {
            *names += ",";
            select += ",";
        }
        *names += name;
        const auto derived = expressions.find(name);
        select += name == "session" ? "?1" : derived != expressions.end() ? derived->second : name;
    }
    return select;
}

// Copies the rows of crawl `from` in `table` (a table or view with a `session` column) as crawl
// `to`, keeping those `keep` (an SQL test that may use ?2, a number per derived crawl, and `n`, the
// row's number in the crawl) lets through.
void copyRows(CrawlStore& store, const std::string& table, const std::string& from, const std::string& to, int salt,
              const std::string& keep = "1", const std::map<std::string, std::string>& expressions = {})
{
    std::string names;
    const std::string select = derivedColumns(store, table, expressions, &names);
    store.run("INSERT OR IGNORE INTO " + table + "(" + names + ") SELECT " + select + " FROM (SELECT *,row_number() OVER () AS n FROM " +
                  table + " WHERE session=?3) WHERE (" + keep + ")",
              {to, std::to_string(salt), from});
}

// A few percent of each derived crawl differ: 3 % of the statuses flip between 200 and 404, 3 %
// of the findings are gone and 2 % of the pages have a new one.
const std::string flippedStatus =
    "CASE WHEN (n*7919+?2*104729)%100<3 THEN CASE WHEN status=200 THEN 404 ELSE 200 END ELSE status END";
const std::string keptFinding = "(n*7919+?2*104729)%100>=3";

void deriveFindings(CrawlStore& store, const std::string& from, const std::string& to, int salt)
{
    copyRows(store, "issues", from, to, salt, keptFinding);
    store.run("INSERT OR IGNORE INTO issues(session,url,type,severity,category,explanation,evidence,fix) SELECT "
              "?1,url,'Benchmark finding','warning','Content','Why it matters.','','Fix it.' FROM (SELECT "
              "url,row_number() OVER () AS n FROM pages WHERE session=?3) WHERE (n*104729+?2*7919)%100<2",
              {to, std::to_string(salt), from});
}

// What the store's finishing rules do after every crawl, for crawls derived without them.
void refreshStatistics(CrawlStore& store)
{
    store.rows("PRAGMA analysis_limit=1000");
    store.run("ANALYZE");
}

void saveCompleted(CrawlStore& store, const std::string& id, double dayOffset)
{
    CrawlSession session(id, bench::SyntheticCrawl::url(0),
                         Date::fromReferenceSeconds(760'000'000 + dayOffset * 86'400), CrawlState::completed, {});
    session.ended = session.started.addingSeconds(900);
    store.saveSession(session);
}

// Every finished crawl has its stored figures, which the derived rows lack (as do the crawls a
// kept store derived before): they are made as finishing a crawl makes them.
void storeFigures(CrawlStore& store)
{
    int made = 0;
    const double took = secondsOf([&] {
        for (const auto& row : store.rows("SELECT s.id FROM sessions s WHERE s.id LIKE 'history-%' AND NOT EXISTS(SELECT "
                                          "1 FROM figure_sessions f JOIN crawls c ON c.key=f.crawl WHERE c.id=s.id)")) {
            store.computeMetrics(row[0]);
            ++made;
        }
    });
    if (made > 0) std::printf("Stored the figures of %d derived crawls in %.1f s\n", made, took);
}

// The project of 50 crawls; the first is the synthetic crawl with links, the rest pages and
// findings only.
std::unique_ptr<CrawlStore> historyStore(const std::filesystem::path& folder)
{
    auto store = bench::keptCrawl(folder / "kelmar-history-benchmark" / "crawls.sqlite", firstCrawl, historyPages);
    int kept = 0;
    for (const auto& session : store->sessions())
        if (session.state == CrawlState::completed && session.id.rfind("history-", 0) == 0) ++kept;
    if (kept >= historyCrawls) {
        storeFigures(*store);
        refreshStatistics(*store);
        return store;
    }
    const double took = secondsOf([&] {
        saveCompleted(*store, firstCrawl, 0);
        for (int index = 1; index < historyCrawls; ++index) {
            const std::string id = crawlID(index);
            store->serialized([&] {
                store->run("DELETE FROM pages WHERE session=?", {id});
                store->run("DELETE FROM issues WHERE session=?", {id});
                copyRows(*store, "pages", firstCrawl, id, index, "1", {{"status", flippedStatus}});
                deriveFindings(*store, firstCrawl, id, index);
            });
            saveCompleted(*store, id, index);
        }
        storeFigures(*store);
        refreshStatistics(*store);
    });
    std::printf("Derived %d crawls of %lld pages in %.1f s\n", historyCrawls - 1, static_cast<long long>(historyPages),
                took);
    return store;
}

// The tables (or the views of their rows by crawl id) that hold a crawl's rows, as deleting a
// crawl empties them.
std::vector<std::string> crawlTables(CrawlStore& store)
{
    std::vector<std::string> tables;
    for (const auto& row : store.rows("SELECT m.name FROM sqlite_master m WHERE m.type IN ('table','view') AND "
                                      "EXISTS(SELECT 1 "
                                      "FROM pragma_table_info(m.name) c WHERE c.name='session')"))
        tables.push_back(row[0]);
    return tables;
}

void deriveWhole(CrawlStore& store, const std::string& from, const std::string& to, int salt)
{
    store.serialized([&] {
        for (const auto& table : crawlTables(store)) {
            store.run("DELETE FROM " + table + " WHERE session=?", {to});
            // 1 % of the pages are gone and as many answer at a new address.
            if (table == "pages")
                copyRows(store, table, from, to, salt, "(n*31+?2)%100!=7", {{"status", flippedStatus}});
            else if (table == "issues")
                deriveFindings(store, from, to, salt);
            else
                copyRows(store, table, from, to, salt);
        }
        copyRows(store, "pages", from, to, salt, "(n*31+?2)%100=7", {{"url", "url||'?moved'"}});
    });
}

void historyFigures(const std::filesystem::path& folder)
{
    auto store = historyStore(folder);
    const auto sessions = store->sessions();
    const auto open = std::find_if(sessions.begin(), sessions.end(),
                                   [](const CrawlSession& s) { return s.id == crawlID(historyCrawls - 1); });
    const auto scans = ScanChoice::scans(*open, sessions);
    CrawlTrends trends(*store);

    // The first reading of a crawl comes from disk or the system's cache; the target is set for
    // the warm one (the best of three), the first is printed beside it.
    double slowest = 0, firstTotal = 0;
    int measured = 0;
    for (const auto& session : sessions) {
        if (session.id.rfind("history-", 0) != 0) continue;
        firstTotal += secondsOf([&] { trends.trend(session); });
        slowest = std::max(slowest, bestOf(3, [&] { trends.trend(session); }));
        ++measured;
    }
    std::printf("trend: first reading %.1f ms on average, warm %.1f ms for the slowest of %d crawls\n",
                1000 * firstTotal / measured, 1000 * slowest, measured);

    std::size_t issueTypes = 0;
    const double load = bestOf(3, [&] {
        const auto rows = trends.trends(scans);
        issueTypes = trends.issueTrends(HistoryFigures::matrixIDs(rows)).size();
    });
    std::printf("History load: %zu trends and %zu issue types in %.1f ms\n", scans.size(), issueTypes, 1000 * load);

    std::size_t counted = 0;
    const double counts = bestOf(3, [&] { counted = store->htmlPageCounts().size(); });
    std::printf("htmlPageCounts: %zu crawls in %.1f ms\n", counted, 1000 * counts);

    deriveWhole(*store, firstCrawl, doomedCrawl, 99);
    saveCompleted(*store, doomedCrawl, historyCrawls);
    refreshStatistics(*store);
    const auto links = store->number("SELECT COUNT(*) FROM links WHERE session=?", {doomedCrawl});
    const double deletion = secondsOf([&] { store->deleteSession(doomedCrawl); });
    std::printf("deleteSession: a crawl of %lld pages and %lld links in %.2f s\n", static_cast<long long>(historyPages),
                static_cast<long long>(links), deletion);
    // Compacting writes a temporary copy of the file and, in write-ahead mode, every page once more
    // into the log: it needs about twice the file's size free.
    const auto file = folder / "kelmar-history-benchmark" / "crawls.sqlite";
    const auto bytes = std::filesystem::file_size(file);
    const auto free = std::filesystem::space(file.parent_path()).available;
    if (free > 2.2 * static_cast<double>(bytes)) {
        const double compaction = secondsOf([&] { store->compact(); });
        std::printf("compact: %.1f s for a file of %.0f MB\n", compaction, static_cast<double>(bytes) / 1e6);
    } else {
        std::printf("compact: not timed, it needs about %.0f MB free and %.0f MB are\n", 2.2 * bytes / 1e6,
                    static_cast<double>(free) / 1e6);
    }

    target("trend per crawl (warm, slowest of 50)", 1000 * slowest, "ms", 200);
    target("History load (24 trends, issue trends over 8)", 1000 * load, "ms", 2000);
    target("htmlPageCounts", 1000 * counts, "ms", 200);
    target("delete one crawl of 10,000 pages", 1000 * deletion, "ms", 3000);
}

void comparisonFigures()
{
    auto store = bench::keptCrawl(bench::reportCrawlPath(), bench::reportSession, reportPages);
    if (!store->session(laterReport)) {
        // A finished crawl has its links by target and page figures, which the derived rows lack.
        const double took = secondsOf([&] {
            deriveWhole(*store, bench::reportSession, laterReport, 7);
            store->computeMetrics(laterReport);
        });
        saveCompleted(*store, laterReport, 1);
        std::printf("Derived a second crawl of %lld pages in %.1f s\n", static_cast<long long>(reportPages), took);
    } else if (store->number("SELECT COUNT(*) FROM figure_sessions f JOIN crawls c ON c.key=f.crawl WHERE c.id=?",
                             {laterReport}) == 0) {
        // As for the earlier crawl: a file whose stored figures a repair dropped has them made again.
        const double took = secondsOf([&] { store->computeMetrics(laterReport); });
        std::printf("Made the second crawl's stored figures again in %.1f s (once)\n", took);
    }
    // The later crawl is compared without a kept report, so that its figures are scanned (as for a
    // crawl still running, or one whose report a later change dropped); the earlier one has its own.
    const auto dropLaterReport = [&] {
        store->run("DELETE FROM crawl_reports WHERE crawl=(SELECT key FROM crawls WHERE id=?)", {laterReport});
    };
    dropLaterReport();
    refreshStatistics(*store);
    CrawlReports reports(*store);
    resetPeakResident();
    const double before = peakResidentMB();
    const double report = bestOf(2, [&] { reports.report(laterReport); });
    std::printf("report of one crawl of %lld pages: %.2f s, peak resident %.0f MB (from %.0f MB)\n",
                static_cast<long long>(reportPages), report, peakResidentMB(), before);

    LinkInsights insights(*store);
    CrawlComparison result;
    resetPeakResident();
    const double cold = secondsOf([&] { result = insights.compare(bench::reportSession, laterReport, 500); });
    const double warm = bestOf(2, [&] { result = insights.compare(bench::reportSession, laterReport, 500); });
    const double peak = peakResidentMB();
    std::printf("compare: %lld added, %lld removed, %lld status changes, %lld new and %lld fixed findings; first "
                "%.2f s, best warm %.2f s, peak resident %.0f MB\n",
                static_cast<long long>(result.addedCount), static_cast<long long>(result.removedCount),
                static_cast<long long>(result.statusChangedCount), static_cast<long long>(result.newFindings),
                static_cast<long long>(result.fixedFindings), cold, warm, peak);
    // Two finished crawls both have their reports kept: the comparison's own walks are then all it reads.
    reports.keepReport(laterReport);
    const double bothKept = bestOf(2, [&] { result = insights.compare(bench::reportSession, laterReport, 500); });
    dropLaterReport();
    std::printf("compare with both reports kept: best warm %.2f s\n", bothKept);
    target("compare two crawls of 100,000 pages", 1000 * warm, "ms", 2000);
    target("compare peak resident", peak, "MB", 400);
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    // Each line as it is printed: making the kept crawls takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("load average: %s\n", loadAverage().c_str());
    const std::string part = argc > 2 ? argv[2] : "";
    if (part != "compare") historyFigures(folder);
    if (part != "history") comparisonFigures();
    std::printf("load average: %s\n", loadAverage().c_str());
    return 0;
}

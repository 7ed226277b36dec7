/*
 * Times a store's finishing pass and the reads behind the application's screens, and prints each
 * figure as it is known. Finishing is timed once, since it does its work on the crawl itself,
 * while each read is run once untimed and then three times, of which the fastest counts. The
 * measured values are also returned, so that a caller can judge them against its bounds and print
 * the verdicts with `printTarget`.
 */
#include "Support/StoreReadFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "Support/ProcessorTime.h"
#include "Support/SyntheticCrawl.h"
#include "Support/Targets.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix::bench {

namespace {

// Runs `work` once and answers the wall time in seconds, on a steady clock so that a change of the
// system time cannot distort it.
double timed(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double timeFinalize(CrawlStore& store, const std::string& session, const std::string& seed)
{
    // A running total, so the cost is the difference after the work. It can exceed the wall time:
    // 4 s of processor time in 2 s means that about two threads were busy.
    const double processorBefore = processorSeconds();
    const double finishing = timed([&] { store.finalize(session, seed); });
    // The processor time of every thread, which a busy machine disturbs less than the wall time.
    std::printf("finalize (site-wide rules and link metrics): %.2f s, %.2f s of processor time; load average %s\n",
                finishing, processorSeconds() - processorBefore, loadAverage().c_str());
    // The engine keeps the finished crawl's report right after (a step of the finishing work of
    // its own, not part of the figure above).
    const double keeping = timed([&] { CrawlReports(store).keepReport(session); });
    // The answer leaves the report out: with 3 s of finishing and 1 s of keeping, 4 s is printed
    // but 3 s returned.
    std::printf("keeping the report: %.2f s (finishing in all %.2f s)\n", keeping, finishing + keeping);
    return finishing;
}

// Compares nothing itself: `bound` is only text, and the caller decides `met`.
void printTarget(const std::string& name, double measured, const std::string& unit, const std::string& bound, bool met)
{
    std::printf("target %s: %.2f %s (%s) %s\n", name.c_str(), measured, unit.c_str(), bound.c_str(),
                met ? "met" : "missed");
}

std::vector<QueryTime> timeScreenQueries(CrawlStore& store, const std::string& session, std::int64_t pages)
{
    struct Query {
        std::string name;
        std::function<void()> run;
    };
    // Makes a list query from a function that adjusts the default one. Each run starts from a new
    // `PageQuery`, so changes do not pile up, and its time covers both the window of rows and the
    // total count. The store and session are held by reference, so the result must not outlive
    // this call.
    const auto listing = [&](auto change) {
        return [&store, &session, change] {
            PageQuery query;
            query.limit = 500;
            change(query);
            store.pages(session, query);
            store.pageCount(session, query);
        };
    };
    // Built with the synthetic site's own address rule, so the crawl must come from
    // `SyntheticCrawl` with this many pages for the page to be found.
    const std::string middle = SyntheticCrawl::url(pages / 2);
    // The order here is the order of the printed and returned times. The offset of 50000 is fixed,
    // so that window holds rows only in a crawl with more pages than that.
    const std::vector<Query> queries = {
        {"summary", [&] { store.summary(session); }},
        {"issue groups", [&] { store.issueGroups(session); }},
        {"pages window (url)", listing([](PageQuery&) {})},
        {"pages window (offset 50000)", listing([](PageQuery& q) { q.offset = 50000; })},
        {"pages window (sort by inlinks)", listing([](PageQuery& q) {
             q.sort = "links";
             q.ascending = false;
         })},
        {"pages window (sort by score)", listing([](PageQuery& q) { q.sort = "score"; })},
        {"pages window (search)", listing([](PageQuery& q) { q.search = "page-4242"; })},
        {"pages window (HTML, 2xx, issues)", listing([](PageQuery& q) {
             q.resourceType = "HTML";
             q.statusClasses = {2};
             q.hasIssues = true;
         })},
        {"pages window (preset broken)", listing([](PageQuery& q) { q.status = "broken"; })},
        {"pages window (filter)", listing([](PageQuery& q) {
             PageFilter filter;
             filter.rules = {PageFilter::Rule(PageFilter::Field::words, PageFilter::Op::gt, "1000"),
                             PageFilter::Rule(PageFilter::Field::title, PageFilter::Op::contains, "blog")};
             q.filter = filter;
         })},
        {"page", [&] { store.page(session, middle); }},
        {"neighbourhood of one page", [&] { store.neighborhood(session, middle, false, 50); }},
        {"links of one page", [&] { store.linkRows(session, middle, true, "link", 200); }},
        {"issues page", [&] { store.issues(session, std::nullopt, std::nullopt, 0); }},
        {"broken link instances", [&] { store.linkInstances(session, "Broken internal link", std::nullopt, 100, 0); }},
        {"broken links by target (20)", [&] { store.linkInstancesByTarget(session, "Broken internal link", 20); }},
    };
    double slowest = 0;
    std::string slowestName;
    std::vector<QueryTime> times;
    for (const auto& query : queries) {
        query.run(); // warm the page cache as a screen's first visit does
        // In seconds, and high enough that the first timed run replaces it; 0.0123 is printed and
        // returned as 12.3 ms.
        double best = 1e9;
        for (int i = 0; i < 3; ++i)
            best = std::min(best, timed(query.run));
        std::printf("  %-34s %8.2f ms\n", query.name.c_str(), best * 1000);
        times.push_back({query.name, best * 1000});
        // On a tie the earlier query keeps the place.
        if (best > slowest) {
            slowest = best;
            slowestName = query.name;
        }
    }
    std::printf("slowest screen query: %s, %.2f ms\n", slowestName.c_str(), slowest * 1000);
    return times;
}

} // namespace talvix::bench

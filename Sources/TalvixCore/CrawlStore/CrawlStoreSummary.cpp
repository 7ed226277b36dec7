/*
 * Works out one session's totals, timings and breakdowns from the stored pages and issues, all
 * under a single Operation on the store. One grouped query gives the counts by state, and
 * single-value queries give the rest of the totals. The grouped queries go through distribution,
 * which pairs each label with its count in the order SQLite returned the rows.
 */
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

namespace {

std::vector<Distribution> distribution(const std::vector<std::vector<std::string>>& rows)
{
    std::vector<Distribution> result;
    result.reserve(rows.size());
    for (const auto& row : rows)
        result.push_back(Distribution{row[0], storetext::wholeNumber(row[1])});
    return result;
}

} // namespace

CrawlSummary CrawlStore::summary(const std::string& session)
{
    const Operation operation(*this);
    const std::vector<std::string> arguments{session};
    CrawlSummary summary;
    // A state outside the four named below still counts towards discovered. A state with no pages
    // returns no row and leaves its field as it was.
    for (const auto& row : rows("SELECT state,COUNT(*) FROM pages WHERE session=? GROUP BY state", arguments)) {
        const auto count = storetext::wholeNumber(row[1]);
        summary.discovered += count;
        if (row[0] == "queued") summary.queued = count;
        if (row[0] == "fetching") summary.fetching = count;
        if (row[0] == "blocked") summary.blocked = count;
        // Two states feed this total, so it adds, where the fields above take the one row of their
        // state.
        if (row[0] == "done" || row[0] == "error") summary.crawled += count;
    }
    // One condition with OR, so a page with status 500 and state 'error' counts once. A 'done'
    // page with status 404 is in both crawled and failed.
    summary.failed = number("SELECT COUNT(*) FROM pages WHERE session=? AND (status>=400 OR state='error')", arguments);
    summary.successful = number("SELECT COUNT(*) FROM pages WHERE session=? AND status BETWEEN 200 AND 299", arguments);
    summary.redirects = number("SELECT COUNT(*) FROM issues WHERE session=? AND type='Redirect'", arguments);
    summary.indexable = number("SELECT COUNT(*) FROM pages WHERE session=? AND indexable=1", arguments);
    summary.critical = number("SELECT COUNT(*) FROM issues WHERE session=? AND severity='critical'", arguments);
    summary.warnings = number("SELECT COUNT(*) FROM issues WHERE session=? AND severity='warning'", arguments);
    summary.maxDepth = number("SELECT COALESCE(MAX(depth),0) FROM pages WHERE session=?", arguments);
    // AVG over no rows is NULL, which COALESCE turns into 0. An aggregate without GROUP BY gives
    // exactly one row, so [0][0] exists even for an empty session.
    summary.average = storetext::number(
        rows("SELECT COALESCE(AVG(duration),0) FROM pages WHERE session=? AND status>0", arguments)[0][0]);
    // The median averages the middle row or rows. With 5 timed pages, LIMIT 1 OFFSET 2 takes the
    // third; with 4, LIMIT 2 OFFSET 1 takes the second and third. With none, the outer COALESCE
    // gives 0. The session is bound once for each of the three subqueries.
    summary.median = storetext::number(
        rows("SELECT COALESCE(AVG(duration),0) FROM (SELECT duration FROM pages WHERE session=? AND status>0 ORDER BY "
             "duration LIMIT 2-(SELECT COUNT(*) FROM pages WHERE session=? AND status>0)%2 OFFSET (SELECT "
             "MAX(0,(COUNT(*)-1)/2) FROM pages WHERE session=? AND status>0))",
             {session, session, session})[0][0]);
    // Integer division makes the class: 404/100 is 4, giving '4xx'. Status 0 has no class, so
    // those pages are listed under their state.
    summary.statuses = distribution(rows("SELECT CASE WHEN status=0 THEN state ELSE CAST(status/100 AS TEXT)||'xx' "
                                         "END,COUNT(*) FROM pages WHERE session=? GROUP BY 1 ORDER BY 1",
                                         arguments));
    // Grouped and sorted by the number, not the label, so depth 10 follows 9 instead of coming
    // before 2; negative depths come first.
    summary.depths = distribution(rows("SELECT CASE WHEN depth<0 THEN 'Sitemap only' ELSE CAST(depth AS TEXT) "
                                       "END,COUNT(*) FROM pages WHERE session=? GROUP BY depth ORDER BY depth",
                                       arguments));
    // The first matching arm wins, so each needs only its upper bound: 0.5 fails the first two and
    // lands in the third.
    summary.times = distribution(
        rows("SELECT CASE WHEN duration<0.2 THEN '<200 ms' WHEN duration<0.5 THEN '200\u2013500 ms' WHEN duration<1 "
             "THEN '0.5\u20131 s' WHEN duration<2 THEN '1\u20132 s' ELSE '>2 s' END,COUNT(*) FROM pages WHERE "
             "session=? AND status>0 GROUP BY 1",
             arguments));
    return summary;
}

} // namespace talvix

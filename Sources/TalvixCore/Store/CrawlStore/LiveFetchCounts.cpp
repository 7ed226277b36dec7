/*
 * Keeps fetch and URL counts per crawl in memory and adjusts them as rows are found and saved.
 * `of` reads them from the stored pages when none hold, while `found` and `saved` only change
 * counts that still hold. `read` and `saved` both go through `count`, so stored and live answers
 * are tallied by one rule.
 */
#include "TalvixCore/Store/CrawlStore/LiveFetchCounts.h"

#include <string>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/DiscoverySource.h"
#include "TalvixCore/Foundation/Records/FetchedPage.h"
#include "TalvixCore/Store/CrawlStore/KeptCounts.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"

namespace talvix {

void LiveFetchCounts::count(Counts& counts, int status, std::string_view contentType, std::int64_t fetches)
{
    if (!CrawlFigures::isResponse(status)) return;
    counts.statuses[status] += fetches;
    if (FetchedPage::isHTMLType(contentType)) {
        counts.html += fetches;
        counts.htmlStatuses[status] += fetches;
    } else {
        // By content type alone, unlike `isFile`, which goes by how the row was found: an image
        // whose source is not `resource` counts here and still as a URL.
        counts.files += fetches;
    }
    if (CrawlFigures::isHTMLPage(status, contentType)) counts.htmlPages += fetches;
}

// As `read` tells them apart: by the source the row was found from.
bool LiveFetchCounts::isFile(std::string_view source)
{
    return source == toString(DiscoverySource::resource);
}

LiveFetchCounts::Counts* LiveFetchCounts::holding(sqlite::Connection& db, std::int64_t crawl)
{
    // `[]` would add an empty entry for an unknown crawl, so it runs only once `holds` has agreed.
    return keptcounts::holds(crawls_, db, crawl) ? &crawls_[crawl].counts : nullptr;
}

LiveFetchCounts::Counts LiveFetchCounts::read(sqlite::Connection& db, std::int64_t crawl)
{
    Counts counts;
    const std::string key = std::to_string(crawl);
    // A row that is queued or being fetched has not finished; a resumed crawl puts the rows it had
    // in hand back in the queue.
    auto statement =
        db.prepare("SELECT p.status,COALESCE(json_extract(r.data,'$.contentType'),''),COUNT(*) FROM page_rows p JOIN "
                   "page_records r ON r.address=p.address WHERE p.crawl=? AND p.state NOT IN ('queued','fetching') "
                   "AND p.status>0 GROUP BY 1,2",
                   {key});
    while (statement.step())
        count(counts, static_cast<int>(statement.integer(0)), statement.text(1), statement.integer(2));
    // The rows by state, and the files' among them, each from an index of its own.
    for (const bool files : {false, true}) {
        auto states = db.prepare(std::string("SELECT state NOT IN ('queued','fetching'),COUNT(*) FROM page_rows WHERE "
                                             "crawl=?") +
                                     (files ? " AND source='resource'" : "") + " GROUP BY state",
                                 {key});
        while (states.step()) {
            // The second pass takes the files out again: 10 rows with 3 files give 10 - 3 = 7 URLs
            // found.
            const auto rows = (files ? -1 : 1) * states.integer(1);
            counts.urlsFound += rows;
            if (states.integer(0) == 1) counts.urlsChecked += rows;
        }
    }
    return counts;
}

const LiveFetchCounts::Counts& LiveFetchCounts::of(sqlite::Connection& db, std::int64_t crawl)
{
    if (const auto* kept = holding(db, crawl)) return *kept;
    auto& kept = crawls_[crawl];
    // Taken before the read, so a commit by another connection in between makes the counts look
    // old and be read again, not pass as current.
    kept.version = keptcounts::othersVersion(db);
    kept.counts = read(db, crawl);
    return kept.counts;
}

void LiveFetchCounts::found(sqlite::Connection& db, std::int64_t crawl, std::string_view source)
{
    if (isFile(source)) return;
    if (auto* counts = holding(db, crawl)) ++counts->urlsFound;
}

void LiveFetchCounts::saved(sqlite::Connection& db, std::int64_t crawl, std::string_view source, int status,
                            std::string_view contentType)
{
    auto* counts = holding(db, crawl);
    // Nothing to adjust: the next `of` reads this page from its row.
    if (!counts) return;
    // `urlsFound` stays, as the row was counted when it entered the frontier. A file's answer is
    // still counted below.
    if (!isFile(source)) ++counts->urlsChecked;
    count(*counts, status, contentType, 1);
}

void LiveFetchCounts::drop(std::int64_t crawl)
{
    crawls_.erase(crawl);
}

void LiveFetchCounts::forget()
{
    crawls_.clear();
}

} // namespace talvix

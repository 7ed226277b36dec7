#include "TalvixCore/Store/CrawlStore/LiveFetchCounts.h"

#include <string>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/FetchedPage.h"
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
        counts.files += fetches;
    }
    if (CrawlFigures::isHTMLPage(status, contentType)) counts.htmlPages += fetches;
}

bool LiveFetchCounts::holds(sqlite::Connection& db, std::int64_t crawl)
{
    const auto found = crawls_.find(crawl);
    if (found == crawls_.end()) return false;
    if (found->second.version == db.dataStamp().second) return true;
    crawls_.erase(found);
    return false;
}

LiveFetchCounts::Counts LiveFetchCounts::read(sqlite::Connection& db, std::int64_t crawl)
{
    Counts counts;
    // A row that is queued or being fetched has not finished; a resumed crawl puts the rows it had
    // in hand back in the queue.
    auto statement =
        db.prepare("SELECT p.status,COALESCE(json_extract(r.data,'$.contentType'),''),COUNT(*) FROM page_rows p JOIN "
                   "page_records r ON r.address=p.address WHERE p.crawl=? AND p.state NOT IN ('queued','fetching') "
                   "AND p.status>0 GROUP BY 1,2",
                   {std::to_string(crawl)});
    while (statement.step())
        count(counts, static_cast<int>(statement.integer(0)), statement.text(1), statement.integer(2));
    return counts;
}

const LiveFetchCounts::Counts& LiveFetchCounts::of(sqlite::Connection& db, std::int64_t crawl)
{
    if (holds(db, crawl)) return crawls_[crawl].counts;
    auto& kept = crawls_[crawl];
    kept.version = db.dataStamp().second;
    kept.counts = read(db, crawl);
    return kept.counts;
}

void LiveFetchCounts::saved(sqlite::Connection& db, std::int64_t crawl, int status, std::string_view contentType)
{
    if (!holds(db, crawl)) return;
    count(crawls_[crawl].counts, status, contentType, 1);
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

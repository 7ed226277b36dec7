#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/ReadSnapshot.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"

namespace talvix {

FetchLog CrawlStore::fetchLog(const std::string& session, std::int64_t limit)
{
    const Operation operation(*this);
    auto& db = connection();
    const auto key = crawlKey(session);
    const std::string crawl = std::to_string(key);
    FetchLog log;
    // A snapshot reads its own state: the counts kept and the saves numbered are the writer's.
    const bool snapshot = ReadSnapshot::active(*this);
    log.through = snapshot ? 0 : pagesWritten_;
    const auto counts = snapshot ? LiveFetchCounts::read(db, key) : fetchCounts_.of(db, key);
    log.statusCounts = counts.statuses;
    log.html = counts.html;
    log.files = counts.files;
    log.htmlStatusCounts = counts.htmlStatuses;
    log.htmlPages = counts.htmlPages;
    log.urlsFound = counts.urlsFound;
    log.urlsChecked = counts.urlsChecked;
    if (limit <= 0) return log;
    // A row that is queued or being fetched has not finished; a resumed crawl puts the rows it had
    // in hand back in the queue.
    const std::string finished = "p.crawl=? AND p.state NOT IN ('queued','fetching')";
    // The newest are picked from the narrow rows first: only they have their records read.
    auto statement = db.prepare(
        "WITH newest AS MATERIALIZED (SELECT p.crawl,p.address,p.url,p.depth,p.state,p.status,p.duration,p.source,"
        "p.fetch_started+p.duration AS ended FROM page_rows p WHERE " +
            finished +
            " ORDER BY ended DESC,p.rowid DESC LIMIT ?) SELECT n.url,n.depth,n.state,n.status,n.duration,n.source,"
            "n.ended,json_extract(r.data,'$.finalStatus'),COALESCE(json_extract(r.data,'$.contentType'),''),"
            "json_extract(r.data,'$.ttfb'),json_extract(r.data,'$.bytes'),json_extract(r.data,'$.outbound'),"
            "(SELECT COUNT(*) FROM issue_rows i WHERE i.crawl=n.crawl AND i.page=n.address AND i.severity!='info') "
            "FROM newest n JOIN page_records r ON r.address=n.address ORDER BY n.ended DESC",
        {crawl});
    statement.bindInteger(2, limit);
    while (statement.step()) {
        FetchLog::Line line;
        FetchedPage& page = line.page;
        page.url = statement.text(0);
        page.depth = static_cast<int>(statement.integer(1));
        page.state = statement.text(2);
        page.status = static_cast<int>(statement.integer(3));
        page.responseTime = statement.real(4);
        page.file = statement.text(5) == "resource";
        line.ended = statement.real(6);
        page.finalStatus = static_cast<int>(statement.integer(7));
        page.contentType = statement.text(8);
        if (!statement.isNull(9)) page.ttfb = statement.real(9);
        page.bytes = statement.integer(10);
        page.outbound = statement.integer(11);
        page.issueCount = statement.integer(12);
        log.newest.push_back(std::move(line));
    }
    return log;
}

} // namespace talvix

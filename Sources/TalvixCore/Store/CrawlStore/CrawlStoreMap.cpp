// The rows the site map is rebuilt from. A page row names its parent by address id and its
// findings live apart, so reading the map from the page rows looks up two other tables for every
// page; a finished crawl therefore keeps a narrow copy of them, written once with its stored
// figures.
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix {

void CrawlStore::forEachMapRow(const std::string& session, const std::function<void(const MapRowView&)>& visit)
{
    const Operation operation(*this);
    const auto crawl = std::to_string(crawlKey(session));
    const bool narrow = crawlNumber(storesql::mapRowsKept("?1"), session) > 0;
    auto statement = connection().prepare(storesql::mapRowsQuery("?", narrow), {crawl});
    MapRowView row;
    while (statement.step()) {
        row.url = statement.bytes(0);
        const std::string_view parent = statement.bytes(1);
        row.parent = parent.empty() ? std::nullopt : std::optional<std::string_view>(parent);
        row.state = statement.bytes(2);
        row.status = statement.integer(3);
        row.duration = statement.real(4);
        row.issues = statement.integer(5);
        row.isResource = statement.integer(6) != 0;
        row.htmlPage = statement.integer(7) != 0;
        visit(row);
    }
}

std::vector<CrawlStore::MapRow> CrawlStore::mapRows(const std::string& session)
{
    std::vector<MapRow> result;
    forEachMapRow(session, [&result](const MapRowView& row) {
        result.push_back(MapRow{.url = std::string(row.url),
                                .parent = row.parent ? std::optional<std::string>(*row.parent) : std::nullopt,
                                .state = std::string(row.state),
                                .status = row.status,
                                .duration = row.duration,
                                .issues = row.issues,
                                .isResource = row.isResource,
                                .htmlPage = row.htmlPage});
    });
    return result;
}

void CrawlStore::storeMapRows(const std::string& crawl, const std::string& counts)
{
    auto& db = connection();
    db.run("DELETE FROM map_rows WHERE crawl=?", {crawl});
    // The page figures of this crawl are written in the same transaction, with the same finding
    // counts as the map's.
    db.run("INSERT INTO map_rows(crawl,seq,url,parent,state,status,duration,issues,resource) " +
               storesql::mapRowsOf("p.crawl=?", counts),
           {crawl});
}

void CrawlStore::refreshMapIssues(const std::string& crawl, const std::string& page)
{
    connection().run("UPDATE map_rows SET issues=(SELECT COUNT(*) FROM issue_rows i WHERE i.crawl=?1 AND i.page=?2 AND "
                     "i.severity!='info') "
                     "WHERE crawl=?1 AND seq=(SELECT rowid FROM page_rows WHERE address=?2)",
                     {crawl, page});
}

} // namespace talvix

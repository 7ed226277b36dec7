// The rows the site map is rebuilt from. A page's parent and discovery source are stored after
// its whole record, so reading them from the page table reads every record of the crawl; a
// finished crawl therefore keeps a narrow copy of them, written once with its stored figures.
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"

namespace talvix {

void CrawlStore::forEachMapRow(const std::string& session, const std::function<void(const MapRowView&)>& visit)
{
    const Operation operation(*this);
    const bool narrow = figuresStored(session) &&
                        number("SELECT EXISTS(SELECT 1 FROM map_rows WHERE session=?)", {session}) > 0;
    auto statement = connection().prepare(
        narrow ? "SELECT url,parent,state,status,duration,issues,resource FROM map_rows WHERE session=? ORDER BY seq"
               : "SELECT p.url,p.parent,p.state,p.status,p.duration,(SELECT COUNT(*) FROM issues i WHERE "
                 "i.session=p.session AND i.url=p.url),p.source='resource'\nFROM pages p WHERE p.session=? ORDER BY "
                 "p.rowid",
        {session});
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
                                .isResource = row.isResource});
    });
    return result;
}

void CrawlStore::storeMapRows(const std::string& session)
{
    auto& db = connection();
    db.run("DELETE FROM map_rows WHERE session=?", {session});
    // The page figures of this crawl are written just before, in the same transaction: their
    // finding counts are the map's.
    db.run("INSERT INTO map_rows(session,seq,url,parent,state,status,duration,issues,resource) "
           "SELECT p.session,p.rowid,p.url,p.parent,p.state,p.status,p.duration,COALESCE(f.issues,0),"
           "p.source='resource' FROM pages p LEFT JOIN page_figures f ON f.session=p.session AND f.url=p.url "
           "WHERE p.session=?",
           {session});
}

void CrawlStore::refreshMapIssues(const std::string& session, const std::string& url)
{
    run("UPDATE map_rows SET issues=(SELECT COUNT(*) FROM issues i WHERE i.session=?1 AND i.url=?2) WHERE "
        "session=?1 AND seq=(SELECT rowid FROM pages WHERE session=?1 AND url=?2)",
        {session, url});
}

} // namespace talvix

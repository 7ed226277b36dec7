#include "TalvixCore/Store/CrawlStore/StoredIssueGroups.h"

#include <cstdint>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix::storedgroups {

const std::string& live()
{
    // Counted by set of texts along their index, then summed by type; a type whose findings differ
    // in severity or category shows its last pair in (severity, category) order.
    static const std::string sql =
        "SELECT type,severity,category,total FROM (SELECT k.type AS type,k.severity AS severity,k.category AS "
        "category,SUM(c.n) OVER (PARTITION BY k.type) AS total,ROW_NUMBER() OVER (PARTITION BY k.type ORDER BY "
        "k.severity DESC,k.category DESC) AS last FROM (SELECT kind,COUNT(*) AS n FROM finding_rows WHERE crawl=? GROUP "
        "BY kind) c JOIN finding_kinds k ON k.id=c.kind) WHERE last=1 ORDER BY " +
        storesql::severityRank("severity") + ",total DESC,type";
    return sql;
}

const std::string& kept()
{
    static const std::string sql =
        "SELECT type,severity,category,count FROM issue_group_rows WHERE crawl=? ORDER BY place";
    return sql;
}

bool stored(sqlite::Connection& db, const std::string& crawl)
{
    return !db.rows("SELECT 1 FROM issue_group_crawls WHERE crawl=?", {crawl}).empty();
}

void store(sqlite::Connection& db, const std::string& crawl)
{
    db.run("DELETE FROM issue_group_rows WHERE crawl=?", {crawl});
    // The groups' own order, as the live statement gives it, is their place.
    std::int64_t place = 0;
    for (const auto& row : db.rows(live(), {crawl}))
        db.run("INSERT INTO issue_group_rows(crawl,place,type,severity,category,count) VALUES(?,?,?,?,?,?)",
               {crawl, std::to_string(place++), row[0], row[1], row[2], row[3]});
    db.run("INSERT OR REPLACE INTO issue_group_crawls VALUES(?)", {crawl});
}

} // namespace talvix::storedgroups

/*
 * Maintains issue_order, a table whose key keeps findings sorted by crawl, rank, type, place and
 * url. insert fills it from a caller's query and then gives the findings without stored figures
 * their real place. complete replaces a table that has no place column and refills it through the
 * same insert.
 */
#include "TalvixCore/CrawlStore/IssueOrder.h"

#include "TalvixCore/CrawlStore/AddressPlaces.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"

namespace talvix::issueorder {

const std::string& tableSQL()
{
    // Place and text complement each other in the key: rows with figures carry an empty url, and
    // the others keep theirs, which tells apart rows that share a place.
    static const std::string sql =
        "CREATE TABLE IF NOT EXISTS issue_order(crawl INTEGER NOT NULL, rank INTEGER NOT NULL, type TEXT NOT NULL, "
        "place INTEGER NOT NULL, url TEXT NOT NULL, page INTEGER NOT NULL, PRIMARY KEY(crawl,rank,type,place,url)) "
        "WITHOUT ROWID;";
    return sql;
}

void insert(sqlite::Connection& db, const std::string& source, const std::vector<std::string>& arguments,
            const std::optional<std::string>& crawl)
{
    // Findings on addresses without figures go in at place -1 with their text, and are moved to
    // their place after: one pass over the findings, and a walk of the few set apart.
    db.run("INSERT INTO issue_order SELECT s.crawl,s.rank,s.type,COALESCE(f.place,-1),CASE WHEN f.place IS NULL THEN "
           "a.url ELSE '' END,s.page FROM (" +
               source +
               ") s JOIN addresses a ON a.id=s.page LEFT JOIN page_figures f ON f.crawl=s.crawl AND "
               "f.address=s.page ORDER BY 1,2,3,4,5",
           arguments);
    // Crawl leads the key, so naming it limits the search to that crawl's rows; without it the
    // whole table is searched.
    const auto apart =
        crawl ? db.rows("SELECT crawl,rank,type,url,page FROM issue_order WHERE crawl=? AND place=-1", {*crawl})
              : db.rows("SELECT crawl,rank,type,url,page FROM issue_order WHERE place=-1");
    for (const auto& row : apart) {
        // Url is needed to pick the row, since all rows set apart share place -1. The new row
        // keeps its text.
        db.run("DELETE FROM issue_order WHERE crawl=? AND rank=? AND type=? AND place=-1 AND url=?",
               {row[0], row[1], row[2], row[3]});
        db.run("INSERT INTO issue_order VALUES(?,?,?,?,?,?)",
               {row[0], row[1], row[2], addressplaces::placeBefore(db, row[0], row[3]), row[3], row[4]});
    }
}

void complete(sqlite::Connection& db)
{
    // A table that already has the column is left alone, so calling this again changes nothing.
    for (const auto& row : db.rows("PRAGMA table_info(issue_order)"))
        if (row.size() > 1 && row[1] == "place") return;
    // The drop, the new table and its rows commit together. The drop has to come first, because
    // tableSQL creates only IF NOT EXISTS and would keep the former table.
    sqlite::Transaction transaction(db);
    db.run("DROP TABLE issue_order");
    db.run(tableSQL());
    insert(db,
           "SELECT crawl," + storesql::severityRank("severity") +
               " AS rank,type,page FROM issue_rows WHERE crawl IN (SELECT crawl FROM figure_sessions)",
           {}, std::nullopt);
    transaction.commit();
}

} // namespace talvix::issueorder

/*
 * Builds the table that keeps a crawl's findings in list order, so that paging through them is a
 * walk along the primary key. The types of a crawl are numbered first, then each finding is
 * written with its type's number and its address's place, and findings whose address has no place
 * are re-keyed one by one. Types looked up later go through the same numbering, by an exact match
 * or by the nearest type before. An older form of the table is dropped and filled again through
 * the same insert.
 */
#include "TalvixCore/Store/CrawlStore/IssueOrder.h"

#include "TalvixCore/Store/CrawlStore/AddressPlaces.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix::issueorder {

const std::string& tableSQL()
{
    // The key holds the whole sort order and the tables have no rowid, so rows lie on disk in list
    // order. The page is outside the key: it is only carried along.
    static const std::string sql =
        "CREATE TABLE IF NOT EXISTS issue_order_types(crawl INTEGER NOT NULL, place INTEGER NOT NULL, type TEXT NOT "
        "NULL, PRIMARY KEY(crawl,place), UNIQUE(crawl,type)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS issue_order(crawl INTEGER NOT NULL, rank INTEGER NOT NULL, type_place INTEGER NOT "
        "NULL, type TEXT NOT NULL, place INTEGER NOT NULL, url TEXT NOT NULL, page INTEGER NOT NULL, "
        "PRIMARY KEY(crawl,rank,type_place,type,place,url)) WITHOUT ROWID;";
    return sql;
}

void insert(sqlite::Connection& db, const std::string& source, const std::string& types,
            const std::vector<std::string>& arguments, const std::optional<std::string>& crawl)
{
    // Numbering starts at 1 in each crawl: types b, a and d get the places 2, 1 and 3. This must
    // run before the findings go in, since they take their type's place by a join.
    db.run("INSERT INTO issue_order_types SELECT crawl,row_number() OVER (PARTITION BY crawl ORDER BY type),type FROM "
           "(" +
               types + ")",
           arguments);
    // Findings on addresses without figures go in at place -1 with their text, and are moved to
    // their place after: one pass over the findings, and a walk of the few set apart. The findings
    // come first (CROSS JOIN): from the few types, the planner would walk the findings per type.
    db.run("INSERT INTO issue_order SELECT s.crawl,s.rank,t.place,'',COALESCE(f.place,-1),CASE WHEN f.place IS NULL "
           "THEN a.url ELSE '' END,s.page FROM (" +
               source +
               ") s CROSS JOIN issue_order_types t ON t.crawl=s.crawl AND t.type=s.type CROSS JOIN addresses a ON "
               "a.id=s.page "
               "LEFT JOIN temp.address_places f ON f.address=s.page ORDER BY 1,2,3,5,6",
           arguments);
    const std::string apartRows = "SELECT crawl,rank,type_place,url,page FROM issue_order WHERE place=-1";
    // The rows are gathered before the loop, which deletes from and inserts into the same table.
    // Without a crawl the search covers every crawl in it.
    const auto apart = crawl ? db.rows(apartRows + " AND crawl=?", {*crawl}) : db.rows(apartRows);
    for (const auto& row : apart) {
        db.run("DELETE FROM issue_order WHERE crawl=? AND rank=? AND type_place=? AND type='' AND place=-1 AND url=?",
               {row[0], row[1], row[2], row[3]});
        // The text stays in the key beside the place before it, so an address between places 4 and
        // 5 is kept as 4 with its text and sorts after the row of place 4, whose text is empty.
        db.run("INSERT INTO issue_order VALUES(?,?,?,'',?,?,?)",
               {row[0], row[1], row[2], addressplaces::placeBefore(db, row[0], row[3]), row[3], row[4]});
    }
}

std::pair<std::string, std::string> typeKey(sqlite::Connection& db, const std::string& crawl,
                                            const std::string& type)
{
    const auto exact = db.rows("SELECT place FROM issue_order_types WHERE crawl=? AND type=?", {crawl, type});
    if (!exact.empty()) return {exact[0][0], ""};
    // With a, b and d at places 1, 2 and 3, type c gives (2, "c"), after (2, "") and before (3,
    // ""). A type before all others, or a crawl without types, gives place 0.
    const auto before =
        db.rows("SELECT COALESCE(MAX(place),0) FROM issue_order_types WHERE crawl=? AND type<?", {crawl, type});
    return {before[0][0], type};
}

std::string typeText(const std::string& row)
{
    // An empty type means that the place alone names it, so the text is looked up by crawl and
    // place. The row alias is pasted into the SQL as it is.
    return "CASE WHEN " + row + ".type='' THEN (SELECT n.type FROM issue_order_types n WHERE n.crawl=" + row +
           ".crawl AND n.place=" + row + ".type_place) ELSE " + row + ".type END";
}

void complete(sqlite::Connection& db)
{
    // The column type_place marks the current form, so a second call changes nothing.
    for (const auto& row : db.rows("PRAGMA table_info(issue_order)"))
        if (row.size() > 1 && row[1] == "type_place") return;
    sqlite::Transaction transaction(db);
    db.run("DROP TABLE issue_order");
    db.run("DELETE FROM issue_order_types");
    db.execute(tableSQL());
    const std::string source = "SELECT crawl," + storesql::severityRank("severity") +
                               " AS rank,type,page FROM issue_rows WHERE crawl IN (SELECT crawl FROM figure_sessions)";
    // The places must be collected before the insert, which joins them from a temporary table.
    addressplaces::collect(db, std::nullopt);
    insert(db, source, "SELECT DISTINCT crawl,type FROM (" + source + ")", {}, std::nullopt);
    transaction.commit();
}

} // namespace talvix::issueorder

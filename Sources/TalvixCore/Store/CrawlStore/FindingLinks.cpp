/*
 * Keeps the links behind link findings in finding_links, with a number for the finding's type and
 * for each end. `insert` takes the numbers of the ends from temp.address_places, which must be
 * filled before it runs. `complete` rebuilds a table that has no source_place column and sends its
 * rows through the same `insert`.
 */
#include "TalvixCore/Store/CrawlStore/FindingLinks.h"

#include <algorithm>

#include "TalvixCore/Store/CrawlStore/AddressPlaces.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix::findinglinks {

const std::string& tableSQL()
{
    static const std::string sql =
        "CREATE TABLE IF NOT EXISTS finding_links(crawl INTEGER NOT NULL, type INTEGER NOT NULL, source_place INTEGER NOT "
        "NULL, source_url TEXT NOT NULL, target_place INTEGER NOT NULL, target_url TEXT NOT NULL, anchor TEXT NOT "
        "NULL, source INTEGER NOT NULL, page INTEGER NOT NULL, PRIMARY KEY(crawl,type,source_place,source_url,"
        "target_place,target_url,anchor)) WITHOUT ROWID;";
    return sql;
}

const std::vector<std::string>& types()
{
    // Rows store positions in this list, so changing the order would give stored rows another
    // type; a new type can only go at the end.
    static const std::vector<std::string> types = {"Broken internal link", "Broken image reference",
                                                   "Redirected internal link"};
    return types;
}

std::string codeOf(const std::string& type)
{
    const auto& all = types();
    // A type not in the list gives the list's length, 3, a code that `codeSQL` never yields.
    return std::to_string(std::find(all.begin(), all.end(), type) - all.begin());
}

std::string codeSQL(const std::string& column)
{
    std::string sql = "CASE " + column;
    for (const auto& type : types())
        sql += " WHEN " + storesql::literals({type}) + " THEN " + codeOf(type);
    return sql + " END";
}

// The selection is sorted by all seven key columns, so a WITHOUT ROWID table takes the rows in its
// own order. An end without a place keeps its address text, which is part of the key, so several
// such ends do not collide at -1.
void insert(sqlite::Connection& db, const std::string& with, const std::string& source,
            const std::vector<std::string>& arguments, const std::optional<std::string>& crawl)
{
    // Ends without figures go in at place -1 with their text, and are moved to their place
    // after: one pass over the links, and a walk of the few set apart.
    db.run(with +
               " INSERT INTO finding_links SELECT x.crawl,x.type,COALESCE(fs.place,-1),CASE WHEN fs.place IS NULL "
               "THEN x.source_url ELSE '' END,COALESCE(ft.place,-1),CASE WHEN ft.place IS NULL THEN x.target_url "
               "ELSE '' END,x.anchor,x.source,x.page FROM (" +
               source +
               ") x LEFT JOIN temp.address_places fs ON fs.address=x.source LEFT JOIN temp.address_places ft ON "
               "ft.address=x.page ORDER BY 1,2,3,4,5,6,7",
           arguments);
    const std::string columns = "crawl,type,source_place,source_url,target_place,target_url,anchor,source,page";
    const std::string apartRows = " FROM finding_links WHERE (source_place=-1 OR target_place=-1)";
    const auto apart = crawl ? db.rows("SELECT " + columns + apartRows + " AND crawl=?", {*crawl})
                             : db.rows("SELECT " + columns + apartRows);
    for (auto row : apart) {
        // Runs before `row` changes, as it must find the row by its old key, with -1 still in it.
        db.run("DELETE FROM finding_links WHERE crawl=? AND type=? AND source_place=? AND source_url=? AND "
               "target_place=? AND target_url=? AND anchor=?",
               {row[0], row[1], row[2], row[3], row[4], row[5], row[6]});
        // Only the end at -1 is replaced; the address text stays in the row beside its new place.
        if (row[2] == "-1") row[2] = addressplaces::placeBefore(db, row[0], row[3]);
        if (row[4] == "-1") row[4] = addressplaces::placeBefore(db, row[0], row[5]);
        db.run("INSERT INTO finding_links(" + columns + ") VALUES(?,?,?,?,?,?,?,?,?)", row);
    }
}

void complete(sqlite::Connection& db)
{
    // Column 1 of table_info is the column's name. A missing table gives no rows, and the rename
    // below would then fail, so finding_links must exist before this call.
    for (const auto& row : db.rows("PRAGMA table_info(finding_links)"))
        if (row.size() > 1 && row[1] == "source_place") return;
    sqlite::Transaction transaction(db);
    // Frees the name first: the CREATE TABLE IF NOT EXISTS that follows would otherwise leave the
    // old table as it is.
    db.run("ALTER TABLE finding_links RENAME TO former_finding_links");
    db.run(tableSQL());
    addressplaces::collect(db, std::nullopt);
    // The former rows hold the source as text, so its id is looked up in addresses; a row whose
    // source is not there is not carried over. CROSS JOIN makes SQLite walk the former rows first.
    insert(db, "",
           "SELECT f.crawl AS crawl," + codeSQL("f.type") +
               " AS type,s.id AS source,f.page AS page,f.anchor AS anchor,f.source AS "
           "source_url,f.target AS target_url FROM former_finding_links f CROSS JOIN addresses s ON s.crawl=f.crawl AND "
           "s.url=f.source",
           {}, std::nullopt);
    db.run("DROP TABLE former_finding_links");
    transaction.commit();
}

} // namespace talvix::findinglinks

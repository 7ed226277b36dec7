#include "TalvixCore/Store/CrawlStore/FindingRows.h"

#include <string>

#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"

namespace talvix::findingrows {

namespace {

const std::string former = "former_issue_rows";

} // namespace

void setAsideFormer(sqlite::Connection& db)
{
    if (!db.hasTable("issue_rows")) return;
    sqlite::Transaction transaction(db);
    // The new indexes and triggers take these names, and a rename would point the view over the
    // findings at the table set aside.
    for (const auto& row : db.rows("SELECT type,name FROM sqlite_schema WHERE tbl_name='issue_rows' AND type IN "
                                   "('index','trigger') AND sql IS NOT NULL"))
        db.run("DROP " + row[0] + " \"" + row[1] + "\"");
    db.run("DROP VIEW IF EXISTS issues");
    db.run("ALTER TABLE issue_rows RENAME TO " + former);
    transaction.commit();
}

void restoreFormer(sqlite::Connection& db)
{
    if (!db.hasTable(former)) return;
    sqlite::Transaction transaction(db);
    // The findings move unchanged: what was kept of their crawls (reports, issue groups) still
    // holds, though every row written takes it out.
    db.run("CREATE TEMP TABLE kept_reports AS SELECT * FROM crawl_reports");
    db.run("CREATE TEMP TABLE kept_groups AS SELECT * FROM issue_group_crawls");
    db.run("INSERT OR IGNORE INTO finding_kinds(type,severity,category,explanation,fix) SELECT type,severity,category,"
           "explanation,fix FROM " +
           former + " GROUP BY type,severity,category,explanation,fix");
    db.run("INSERT OR REPLACE INTO finding_rows(crawl,page,type,kind,evidence) SELECT x.crawl,x.page,(SELECT MIN(t.id) "
           "FROM finding_kinds t WHERE t.type=x.type),k.id,x.evidence FROM " +
           former +
           " x JOIN finding_kinds k ON k.type=x.type AND k.severity=x.severity AND k.category=x.category AND "
           "k.explanation=x.explanation AND k.fix=x.fix");
    db.run("DROP TABLE " + former);
    db.run("INSERT OR IGNORE INTO crawl_reports SELECT * FROM temp.kept_reports");
    db.run("INSERT OR IGNORE INTO issue_group_crawls SELECT * FROM temp.kept_groups");
    db.run("DROP TABLE temp.kept_reports");
    db.run("DROP TABLE temp.kept_groups");
    // The finishing rules' statistics named the former table; the planner reads these instead, so
    // that a count by severity starts from the sets rather than from every finding.
    if (db.hasTable("sqlite_stat1")) {
        db.run("DELETE FROM sqlite_stat1 WHERE tbl IN (?,'issue_rows')", {former});
        db.execute("PRAGMA analysis_limit=1000;ANALYZE finding_rows;ANALYZE finding_kinds");
    }
    transaction.commit();
}

} // namespace talvix::findingrows

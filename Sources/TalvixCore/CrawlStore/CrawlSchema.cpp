#include "TalvixCore/CrawlStore/CrawlSchema.h"

#include <algorithm>

namespace talvix::schema {

const std::string& script()
{
    static const std::string text =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA foreign_keys=ON;"
        "PRAGMA cache_size=-12000;"
        "CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY, seed TEXT NOT NULL, data TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS pages(session TEXT NOT NULL, url TEXT NOT NULL, depth INTEGER NOT NULL, "
        "state TEXT NOT NULL DEFAULT 'queued', status INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL DEFAULT '', "
        "description TEXT NOT NULL DEFAULT '', hash TEXT NOT NULL DEFAULT '', duration REAL NOT NULL DEFAULT 0, "
        "indexable INTEGER NOT NULL DEFAULT 0, sitemap INTEGER NOT NULL DEFAULT 0, data TEXT, "
        "PRIMARY KEY(session,url));"
        "CREATE INDEX IF NOT EXISTS page_titles ON pages(session,title);"
        "CREATE INDEX IF NOT EXISTS page_descriptions ON pages(session,description);"
        "CREATE INDEX IF NOT EXISTS page_hashes ON pages(session,hash);"
        "CREATE TABLE IF NOT EXISTS links(session TEXT NOT NULL, source TEXT NOT NULL, target TEXT NOT NULL, "
        "anchor TEXT NOT NULL, kind TEXT NOT NULL, PRIMARY KEY(session,source,target,anchor,kind)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS issues(session TEXT NOT NULL, url TEXT NOT NULL, type TEXT NOT NULL, "
        "severity TEXT NOT NULL, category TEXT NOT NULL, explanation TEXT NOT NULL, evidence TEXT NOT NULL, "
        "fix TEXT NOT NULL, PRIMARY KEY(session,url,type));"
        "CREATE INDEX IF NOT EXISTS issue_types ON issues(session,type,severity);"
        "CREATE TABLE IF NOT EXISTS activity(id INTEGER PRIMARY KEY, session TEXT NOT NULL, message TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS metrics(session TEXT NOT NULL, t REAL NOT NULL, data TEXT NOT NULL, "
        "PRIMARY KEY(session,t));"
        "CREATE TABLE IF NOT EXISTS external(session TEXT NOT NULL, url TEXT NOT NULL, status INTEGER NOT NULL, "
        "error TEXT NOT NULL DEFAULT '', PRIMARY KEY(session,url));"
        "CREATE TABLE IF NOT EXISTS page_metrics(session TEXT NOT NULL, url TEXT NOT NULL, "
        "link_score REAL NOT NULL DEFAULT 0, weight INTEGER NOT NULL DEFAULT 0, requests INTEGER NOT NULL DEFAULT 0, "
        "PRIMARY KEY(session,url));"
        "CREATE TABLE IF NOT EXISTS sitemap_files(session TEXT NOT NULL, url TEXT NOT NULL, status INTEGER NOT NULL, "
        "kind TEXT NOT NULL, entries INTEGER NOT NULL, bytes INTEGER NOT NULL, problem TEXT NOT NULL, "
        "in_robots INTEGER NOT NULL, source TEXT NOT NULL, PRIMARY KEY(session,url));"
        "CREATE TABLE IF NOT EXISTS sitemap_urls(session TEXT NOT NULL, url TEXT NOT NULL, sitemap TEXT NOT NULL, "
        "lastmod TEXT NOT NULL, PRIMARY KEY(session,url,sitemap));"
        "CREATE TABLE IF NOT EXISTS map_rows(session TEXT NOT NULL, seq INTEGER NOT NULL, url TEXT NOT NULL, "
        "parent TEXT NOT NULL, state TEXT NOT NULL, status INTEGER NOT NULL, duration REAL NOT NULL, "
        "issues INTEGER NOT NULL, resource INTEGER NOT NULL, PRIMARY KEY(session,seq)) WITHOUT ROWID;";
    return text;
}

namespace {

bool hasColumn(sqlite::Connection& connection, const std::string& table, const std::string& column)
{
    const auto rows = connection.rows("PRAGMA table_info(" + table + ")");
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.size() > 1 && row[1] == column; });
}

void addColumn(sqlite::Connection& connection, const std::string& table, const std::string& column,
               const std::string& definition)
{
    try {
        if (!hasColumn(connection, table, column))
            connection.run("ALTER TABLE " + table + " ADD COLUMN " + column + " " + definition);
    } catch (...) {
        // The operations that need the column fail later with SQLite's own message.
    }
}

} // namespace

void repairColumns(sqlite::Connection& connection)
{
    // Stored figures of an older form are dropped whole: they are rebuilt when a crawl finishes,
    // and until then the page list counts live.
    try {
        if (hasColumn(connection, "page_figures", "url") && !hasColumn(connection, "page_figures", "words"))
            connection.execute("DROP TABLE page_figures;DROP TABLE IF EXISTS figure_sessions;");
    } catch (...) {
        // Left as they are, the figures fail the listing with SQLite's own message.
    }
    addColumn(connection, "pages", "fetch_started", "REAL NOT NULL DEFAULT 0");
    addColumn(connection, "pages", "parent", "TEXT NOT NULL DEFAULT ''");
    addColumn(connection, "pages", "source", "TEXT NOT NULL DEFAULT ''");
    addColumn(connection, "page_metrics", "rank", "REAL NOT NULL DEFAULT 0");
    addColumn(connection, "links", "rel", "TEXT NOT NULL DEFAULT ''");
}

const std::string& tuning()
{
    // synchronous=NORMAL: in write-ahead mode a commit survives a crash of the process without an
    // fsync per commit; only a power loss can take the newest commits with it.
    static const std::string text =
        "PRAGMA synchronous=NORMAL;"
        // A crawl's commits each carry thousands of index pages; checkpointing after every one
        // (the default threshold is 1,000 pages) copied and synced them again and again. A store
        // on a file hands its checkpoints to a thread of their own instead.
        "PRAGMA wal_autocheckpoint=16384;"
        // Statement and savepoint journals stay in memory: every page saves inside a savepoint,
        // and on disk each of those journals was a file of its own written and deleted again.
        "PRAGMA temp_store=MEMORY;"
        // The hot interior and leaf pages of the link indexes stay cached across commits. The
        // file is not memory-mapped: mapped pages count as the crawl's resident memory.
        "PRAGMA cache_size=-65536;"
        // Claim order: effective depth then insertion order, read straight from one index.
        "CREATE INDEX IF NOT EXISTS claim_order ON pages(session,state,(CASE WHEN depth<0 THEN 999999 ELSE depth END));"
        "CREATE INDEX IF NOT EXISTS claim_resources ON pages(session,state,(CASE WHEN depth<0 THEN 999999 ELSE depth "
        "END)) WHERE source='resource';"
        // Inbound-link counts per listed page without visiting the table. It also serves every
        // lookup by target, so the two narrower indexes on (session,target,kind) that older
        // files carry only cost each saved link two more random index writes.
        "CREATE INDEX IF NOT EXISTS link_sources ON links(session,target,kind,source);"
        "DROP INDEX IF EXISTS incoming;"
        // claim_order and page_summary both begin with (session,state): an index on
        // (session,state,depth) as well was one more random write for every claim and save.
        "DROP INDEX IF EXISTS frontier;"
        "DROP INDEX IF EXISTS link_targets;"
        // Every figure of the crawl summary from one index.
        "CREATE INDEX IF NOT EXISTS page_summary ON pages(session,state,status,indexable,depth,duration);"
        "CREATE INDEX IF NOT EXISTS sitemap_listing ON sitemap_urls(session,sitemap);"
        // The summary's critical and warning counts, which a live crawl's screen asks for again
        // and again, as index ranges instead of a pass over every finding.
        "CREATE INDEX IF NOT EXISTS issue_severities ON issues(session,severity);"
        // Each page's worst finding for the history's trend figures, from the index alone instead
        // of a table row per finding: a crawl of 10,000 pages in 82 instead of 177 ms.
        "CREATE INDEX IF NOT EXISTS issue_pages ON issues(session,url,severity);"
        // Search and the status and state filters of the page list read this instead of the
        // table, whose rows carry each page's whole record.
        "CREATE INDEX IF NOT EXISTS page_listing ON pages(session,url,status,state,title);"
        // Every saved page prunes its crawl's activity lines: without it, a scan of every crawl's lines.
        "CREATE INDEX IF NOT EXISTS activity_session ON activity(session,id);"
        // A finished crawl's per-page link counts, score, HTML test, status, finding and word counts, so
        // the page list sorts and filters by them from an index instead of counting links and
        // findings or reading records, and counts its HTML, status and has-issues selections
        // from this narrow table alone. They hold for the sessions in figure_sessions only: any
        // page written afterwards (a page's links are written with it) takes its session out, and
        // a finding written after the crawl's end updates its page's counts.
        "CREATE TABLE IF NOT EXISTS page_figures(session TEXT NOT NULL, url TEXT NOT NULL, inbound INTEGER NOT NULL, "
        "outbound INTEGER NOT NULL, score REAL NOT NULL, html INTEGER NOT NULL, status INTEGER NOT NULL, "
        "issues INTEGER NOT NULL, flagged INTEGER NOT NULL, words INTEGER NOT NULL, PRIMARY KEY(session,url)) WITHOUT "
        "ROWID;"
        "CREATE INDEX IF NOT EXISTS figures_by_issues ON page_figures(session,issues);"
        "CREATE INDEX IF NOT EXISTS figures_by_inbound ON page_figures(session,inbound);"
        "CREATE INDEX IF NOT EXISTS figures_by_outbound ON page_figures(session,outbound);"
        "CREATE INDEX IF NOT EXISTS figures_by_score ON page_figures(session,score);"
        // The order of a finished crawl's issue list, so a window of it is a walk of this key
        // instead of a sort of every finding; kept right by the writers of findings after the end.
        "CREATE TABLE IF NOT EXISTS issue_order(session TEXT NOT NULL, rank INTEGER NOT NULL, type TEXT NOT NULL, "
        "url TEXT NOT NULL, PRIMARY KEY(session,rank,type,url)) WITHOUT ROWID;"
        // The links behind a finished crawl's findings about internal links, in the order of their
        // list, and their counts per target: the lists would otherwise join every link to a
        // failing page with its source's finding, and sort them, before the first row. A session
        // has them while it has its row in finding_totals.
        "CREATE TABLE IF NOT EXISTS finding_links(session TEXT NOT NULL, type TEXT NOT NULL, source TEXT NOT NULL, "
        "target TEXT NOT NULL, anchor TEXT NOT NULL, PRIMARY KEY(session,type,source,target,anchor)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS finding_targets(session TEXT NOT NULL, type TEXT NOT NULL, target TEXT NOT NULL, "
        "links INTEGER NOT NULL, PRIMARY KEY(session,type,target)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS finding_totals(session TEXT PRIMARY KEY) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS figure_sessions(session TEXT PRIMARY KEY) WITHOUT ROWID;"
        "CREATE TRIGGER IF NOT EXISTS figures_stale_on_insert AFTER INSERT ON pages BEGIN DELETE FROM figure_sessions "
        "WHERE session=NEW.session; END;"
        "CREATE TRIGGER IF NOT EXISTS figures_stale_on_write AFTER UPDATE OF data ON pages BEGIN DELETE FROM "
        "figure_sessions WHERE session=NEW.session; END;"
        "CREATE TRIGGER IF NOT EXISTS figures_stale_on_delete AFTER DELETE ON pages BEGIN DELETE FROM figure_sessions "
        "WHERE session=OLD.session; END;";
    return text;
}

} // namespace talvix::schema

/*
 * Copies a database that repeats text keys into a new file with numbered crawls and addresses,
 * then puts that file in the old one's place. The new file gets the current schema and attaches
 * the old one, and a list of named steps moves the data across with INSERT ... SELECT. Crawls and
 * addresses must come first, because the later steps turn session ids and address texts into their
 * numbers by joining those two tables. The steps are chosen by which tables and columns the old
 * file has. Any exception on the way removes the new file and is thrown again as a database error.
 */
#include "TalvixCore/Store/CrawlStore/LayoutConversion.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "TalvixCore/Store/CrawlStore/AddressPlaces.h"
#include "TalvixCore/Store/CrawlStore/CrawlSchema.h"
#include "TalvixCore/Store/CrawlStore/LinkTargets.h"
#include "TalvixCore/Store/CrawlStore/FindingLinks.h"
#include "TalvixCore/Store/CrawlStore/IssueOrder.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoredFigures.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

namespace {

// The former layout's tables, each converted by a step below; any other table (projects, speed
// checks, tables of later versions) is copied as it is.
const std::set<std::string> formerTables = {
    "sessions",      "pages",           "links",          "issues",          "activity",     "metrics",
    "external",      "page_metrics",    "sitemap_files",  "sitemap_urls",    "page_figures", "issue_order",
    "finding_links", "finding_targets", "finding_totals", "figure_sessions", "map_rows"};

// The database being converted, attached as `old`: which of its tables and columns exist. Files
// of the first versions lack some columns, and some of the tables.
class Former {
public:
    explicit Former(sqlite::Connection& db) : db_(db)
    {
        // The names are read once, here, so the attached database must already be there under the
        // name `old`. Later table checks then need no query.
        for (const auto& row : db.rows("SELECT name FROM old.sqlite_schema WHERE type='table'"))
            tables_.insert(row[0]);
    }

    bool has(const std::string& table) const { return tables_.contains(table); }

    bool hasColumn(const std::string& table, const std::string& column)
    {
        // A missing table counts as having no columns, so callers may ask without testing for the
        // table first.
        if (!has(table)) return false;
        // The names come from the set above, never from the file.
        for (const auto& row : db_.rows("PRAGMA old.table_info(" + table + ")"))
            if (row.size() > 1 && row[1] == column) return true;
        return false;
    }

    // `alias.column`, or `fallback` when the table has no such column.
    std::string column(const std::string& table, const std::string& alias, const std::string& name,
                       const std::string& fallback)
    {
        // The fallback is pasted in as SQL, so a text needs its own quotes: "''" stands for an
        // empty text and "0" for a number.
        return hasColumn(table, name) ? alias + "." + name : fallback;
    }

    const std::set<std::string>& tables() const { return tables_; }

private:
    sqlite::Connection& db_;
    std::set<std::string> tables_;
};

// An identifier of the file's own as a quoted SQL name.
std::string quoted(const std::string& name)
{
    // A quote inside the name is doubled, as SQL requires: a"b becomes "a""b".
    std::string result = "\"";
    for (const char character : name) {
        if (character == '"') result += '"';
        result += character;
    }
    return result + "\"";
}

// A part of the conversion that runs later, with the name shown in its progress line.
struct Step {
    std::string name;
    std::function<void()> run;
};

// First builds the list of steps, then runs it in order, so the total in the progress lines is
// known from the start. The steps refer to the local helpers and to the arguments, so they must
// run before this function returns. The caller holds the transaction around it.
void convert(sqlite::Connection& db, Former& old, const LayoutConversion::Progress& progress)
{
    // The crawl's key and an address's id, as a join of an old row `x` whose session and address
    // columns are named.
    const auto crawlOf = [](const std::string& alias) { return " JOIN crawls c ON c.id=" + alias + ".session"; };
    // Reads c.key, so it has to follow the crawl join in the statement. It is an inner join: an
    // old row whose text is not among the crawl's addresses is left out, which is why each column
    // joined this way is collected beforehand.
    const auto addressOf = [](const std::string& name, const std::string& column) {
        return " JOIN addresses " + name + " ON " + name + ".crawl=c.key AND " + name + ".url=" + column;
    };
    // Adds the distinct addresses of one column. A row already present is ignored, so an address
    // keeps the id it got from the first table that named it. A file without the table or column
    // adds nothing.
    const auto collect = [&](const std::string& table, const std::string& column, const std::string& extra = "") {
        if (!old.hasColumn(table, column)) return;
        // The pages in the order they entered the frontier; the other tables have no such order.
        db.run("INSERT OR IGNORE INTO addresses(crawl,url) SELECT c.key,x." + column + " FROM old." + table + " x" +
               crawlOf("x") + " WHERE x." + column + " IS NOT NULL" + extra +
               (table == "pages" ? " ORDER BY x.rowid" : ""));
    };

    std::vector<Step> steps;
    steps.push_back({"crawls", [&] {
                         // Taken in the old row order, so that the new keys follow the order in
                         // which the crawls were stored.
                         db.run("INSERT INTO sessions SELECT id,seed,data FROM old.sessions ORDER BY rowid");
                         db.run("INSERT INTO crawls(id) SELECT id FROM old.sessions ORDER BY rowid");
                         // Rows may belong to a session that has no row of its own in sessions.
                         // Such a session still gets a crawl key, or the inner joins of the later
                         // steps would drop its rows.
                         for (const auto& table : formerTables) {
                             if (table == "sessions" || !old.hasColumn(table, "session")) continue;
                             db.run("INSERT OR IGNORE INTO crawls(id) SELECT DISTINCT session FROM old." + table);
                         }
                     }});
    steps.push_back({"addresses", [&] {
                         // The pages first, in the order they entered the frontier: ids then follow the
                         // order in which the pages were found, as a crawl assigns them.
                         collect("pages", "url");
                         // A page without a parent has an empty text there, which must not become
                         // an address.
                         collect("pages", "parent", " AND x.parent<>''");
                         collect("links", "source");
                         collect("links", "target");
                         for (const auto& [table, column] :
                              std::vector<std::pair<std::string, std::string>>{{"issues", "url"},
                                                                               {"external", "url"},
                                                                               {"page_metrics", "url"},
                                                                               {"sitemap_files", "url"},
                                                                               {"sitemap_urls", "url"},
                                                                               {"sitemap_urls", "sitemap"}})
                             collect(table, column);
                     }});
    if (old.has("pages")) {
        steps.push_back({"pages", [&] {
                             // The parent becomes an address id. An empty text, or a file without
                             // that column, is turned into NULL, which matches no address, so the
                             // page's parent is NULL. The old row order is kept, so pages stay in
                             // frontier order.
                             db.run("INSERT INTO page_rows(crawl,address,url,depth,state,status,title,description,hash,"
                                    "duration,indexable,sitemap,fetch_started,parent,source) SELECT c.key,a.id,x.url,"
                                    "x.depth,x.state,x.status,x.title,x.description,x.hash,x.duration,x.indexable,"
                                    "x.sitemap," +
                                    old.column("pages", "x", "fetch_started", "0") +
                                    ",(SELECT b.id FROM addresses b WHERE b.crawl=c.key AND b.url=NULLIF(" +
                                    old.column("pages", "x", "parent", "''") + ",''))," +
                                    old.column("pages", "x", "source", "''") + " FROM old.pages x" + crawlOf("x") +
                                    addressOf("a", "x.url") + " ORDER BY x.rowid");
                         }});
        steps.push_back({"page records", [&] {
                             // The records go to a table of their own, written in the order of
                             // their address ids. A page without data gets no record.
                             db.run("INSERT INTO page_records(address,data) SELECT a.id,x.data FROM old.pages x" +
                                    crawlOf("x") + addressOf("a", "x.url") + " WHERE x.data IS NOT NULL ORDER BY a.id");
                         }});
    }
    if (old.has("links")) {
        steps.push_back({"links", [&] {
                             // In key order: appended, not written at random places.
                             db.run("INSERT OR IGNORE INTO link_rows(crawl,source,target,kind,anchor,rel) SELECT "
                                    "c.key,s.id,t.id," +
                                    storesql::kindCodeSQL("x.kind") + ",x.anchor," +
                                    old.column("links", "x", "rel", "''") + " FROM old.links x" + crawlOf("x") +
                                    addressOf("s", "x.source") + addressOf("t", "x.target") + " ORDER BY 1,2,3,4,5");
                         }});
    }
    if (old.has("issues")) {
        steps.push_back({"findings", [&] {
                             db.run("INSERT OR IGNORE INTO issue_rows SELECT c.key,a.id,x.type,x.severity,x.category,"
                                    "x.explanation,x.evidence,x.fix FROM old.issues x" +
                                    crawlOf("x") + addressOf("a", "x.url") + " ORDER BY 1,2,3");
                         }});
    }
    if (old.has("activity")) {
        steps.push_back({"activity", [&] {
                             // The messages keep their old ids, and with them their order.
                             db.run("INSERT INTO activity_rows(id,crawl,message) SELECT x.id,c.key,x.message FROM "
                                    "old.activity x" +
                                    crawlOf("x") + " ORDER BY x.id");
                         }});
    }
    if (old.has("metrics")) {
        steps.push_back({"samples", [&] {
                             db.run("INSERT OR IGNORE INTO metric_rows SELECT c.key,x.t,x.data FROM old.metrics x" +
                                    crawlOf("x") + " ORDER BY 1,2");
                         }});
    }
    if (old.has("external")) {
        steps.push_back({"external links", [&] {
                             db.run("INSERT OR IGNORE INTO external_rows SELECT c.key,a.id,x.status,x.error FROM "
                                    "old.external x" +
                                    crawlOf("x") + addressOf("a", "x.url") + " ORDER BY 1,2");
                         }});
    }
    if (old.has("page_metrics")) {
        steps.push_back({"link metrics", [&] {
                             // A file whose metrics have no rank column gets rank 0 for each page.
                             db.run("INSERT OR IGNORE INTO page_metric_rows SELECT c.key,a.id,x.link_score,x.weight,"
                                    "x.requests," +
                                    old.column("page_metrics", "x", "rank", "0") + " FROM old.page_metrics x" +
                                    crawlOf("x") + addressOf("a", "x.url") + " ORDER BY 1,2");
                         }});
    }
    // Both tables share one step, and either may be missing, so each is tested again inside it.
    if (old.has("sitemap_files") || old.has("sitemap_urls")) {
        steps.push_back(
            {"sitemaps", [&] {
                 if (old.has("sitemap_files"))
                     db.run("INSERT OR IGNORE INTO sitemap_file_rows SELECT c.key,a.id,x.status,x.kind,"
                            "x.entries,x.bytes,x.problem,x.in_robots,x.source FROM old.sitemap_files x" +
                            crawlOf("x") + addressOf("a", "x.url") + " ORDER BY x.rowid");
                 // An entry names two addresses, the page listed and the sitemap listing it. Both
                 // columns were collected in the addresses step.
                 if (old.has("sitemap_urls"))
                     db.run("INSERT OR IGNORE INTO sitemap_entry_rows SELECT c.key,a.id,m.id,x.lastmod FROM "
                            "old.sitemap_urls x" +
                            crawlOf("x") + addressOf("a", "x.url") + addressOf("m", "x.sitemap") + " ORDER BY 1,2,3");
             }});
    }
    // Stored figures of an older form are left behind: a crawl's figures are made again when it
    // finishes, and until then its page list counts live.
    if (old.hasColumn("page_figures", "words") && old.has("figure_sessions")) {
        steps.push_back(
            {"stored figures", [&] {
                 // The former figures' counts, with the values the list reads of each page taken
                 // from the converted rows.
                 db.run("CREATE TEMP TABLE former_figures AS SELECT c.key AS crawl,a.id AS address,x.url AS url,"
                        "x.inbound AS inbound,x.outbound AS outbound,x.score AS score,x.html AS html,x.status AS "
                        "status,x.issues AS issues,x.flagged AS flagged,x.words AS words FROM old.page_figures x" +
                        crawlOf("x") + addressOf("a", "x.url"));
                 // The helper takes its input as a table name, so the joined rows are first put in
                 // a temporary table, which is dropped as soon as they are used.
                 storedfigures::fill(db, "temp.former_figures", "1");
                 db.run("DROP TABLE temp.former_figures");
                 // Places are numbered among the stored figures, so this comes after the figures
                 // are filled and before the issue order, which reads the places.
                 addressplaces::collect(db, std::nullopt);
                 if (old.has("issue_order")) {
                     // The column names crawl, rank, type and page are the ones the insert reads
                     // from its source. The same query, reduced to distinct crawls and types,
                     // supplies the numbering.
                     const std::string order = "SELECT c.key AS crawl,x.rank AS rank,x.type AS type,a.id AS page "
                                               "FROM old.issue_order x" +
                                               crawlOf("x") + addressOf("a", "x.url");
                     issueorder::insert(db, order, "SELECT DISTINCT crawl,type FROM (" + order + ")", {},
                                        std::nullopt);
                 }
                 // These three tables are carried over together or not at all.
                 if (old.has("finding_links") && old.has("finding_targets") && old.has("finding_totals")) {
                     findinglinks::insert(db, "",
                                          "SELECT c.key AS crawl," + findinglinks::codeSQL("x.type") +
                                              " AS type,s.id AS source,a.id AS page,x.anchor AS anchor,x.source AS "
                                              "source_url,x.target AS target_url FROM old.finding_links x" +
                                              crawlOf("x") + addressOf("a", "x.target") +
                                              addressOf("s", "x.source"),
                                          {}, std::nullopt);
                     db.run("INSERT INTO finding_targets SELECT c.key,x.type,x.target,a.id,x.links FROM "
                            "old.finding_targets x" +
                            crawlOf("x") + addressOf("a", "x.target") + " ORDER BY 1,2,3");
                     db.run("INSERT INTO finding_totals SELECT c.key FROM old.finding_totals x" + crawlOf("x"));
                 }
                 // Must come before the map rows below and the step for links by target, as both
                 // pick their crawls from this table.
                 db.run("INSERT INTO figure_sessions(crawl) SELECT c.key FROM old.figure_sessions x" + crawlOf("x"));
                 // The map's narrow rows are made again from the converted rows: their order is the
                 // new page rows'.
                 db.run("INSERT INTO map_rows " +
                        storesql::mapRowsOf("p.crawl IN (SELECT crawl FROM figure_sessions)"));
             }});
        steps.push_back({"links by target", [&] {
                             // One crawl at a time, so that what is read for one is released
                             // before the next is read.
                             for (const auto& row : db.rows("SELECT crawl FROM figure_sessions ORDER BY crawl")) {
                                 const auto crawl = std::stoll(row[0]);
                                 writeLinkTargetSets(db, crawl, readLinkTargetSets(db, crawl));
                             }
                             db.run("INSERT INTO target_crawls SELECT crawl FROM figure_sessions");
                         }});
    }
    steps.push_back({"other tables", [&] {
                         for (const auto& table : old.tables()) {
                             // SQLite reserves names that begin with sqlite_ for its own tables
                             // and refuses to create them by statement.
                             if (formerTables.contains(table) || table.starts_with("sqlite_")) continue;
                             const auto made = db.rows("SELECT sql FROM old.sqlite_schema WHERE type='table' AND "
                                                       "name=?",
                                                       {table});
                             if (made.empty() || made[0][0].empty()) continue;
                             // The table is made by its own stored statement, so its columns match
                             // the old ones in number and order, as SELECT * needs.
                             db.execute(made[0][0]);
                             db.run("INSERT INTO main." + quoted(table) + " SELECT * FROM old." + quoted(table));
                             // Indexes that SQLite makes for PRIMARY KEY and UNIQUE have no stored
                             // SQL and came with the table. The others are built after the rows
                             // are in, which costs less than updating them row by row.
                             for (const auto& index : db.rows("SELECT sql FROM old.sqlite_schema WHERE type='index' "
                                                              "AND tbl_name=? AND sql IS NOT NULL",
                                                              {table}))
                                 db.execute(index[0]);
                         }
                     }});

    for (std::size_t index = 0; index < steps.size(); ++index) {
        // The line is sent before the step runs, so it names the work under way. Counting starts
        // at 1: the first of 12 steps reads "(1 of 12)".
        if (progress)
            progress("Updating the crawl database: " + steps[index].name + " (" + std::to_string(index + 1) + " of " +
                     std::to_string(steps.size()) + ")");
        steps[index].run();
    }
}

// Removes a database with the log and journal files SQLite may leave beside it. A file that is
// missing or cannot be removed is passed over without an error.
void removeDatabase(const std::filesystem::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

} // namespace

bool LayoutConversion::needed(const std::string& path)
{
    std::error_code error;
    // An empty file is turned away here because SQLite would open it as a valid database without
    // tables.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0) return false;
    try {
        sqlite::Connection connection(path);
        return schema::hasFormerLayout(connection);
    } catch (const std::exception&) {
        return false;
    }
}

void LayoutConversion::run(const std::string& path, const Progress& progress)
{
    const std::filesystem::path converted = path + ".converting";
    // A run that was cut short may have left its file behind, and the new one must start from
    // nothing.
    removeDatabase(converted);
    try {
        {
            sqlite::Connection db(converted.string());
            db.execute(schema::script());
            // A file nobody reads until it is complete: one rollback journal beside it, synced once
            // when the conversion commits.
            db.execute("PRAGMA journal_mode=DELETE;PRAGMA synchronous=NORMAL;PRAGMA threads=4");
            db.run("ATTACH DATABASE ? AS old", {path});
            Former old(db);
            {
                auto version = db.prepare("PRAGMA old.user_version");
                const auto value = version.step() ? version.integer(0) : 0;
                // A number read from the file itself.
                db.execute("PRAGMA user_version=" + std::to_string(value));
            }
            // An immediate transaction takes the write lock on the attached file too, so no other
            // program can change the old data while it is being copied.
            db.run("BEGIN IMMEDIATE");
            convert(db, old, progress);
            db.run("COMMIT");
            // SQLite refuses to detach a database inside a transaction, and refuses the change to
            // WAL there as well, so both wait for the commit.
            db.run("DETACH DATABASE old");
            db.execute("PRAGMA journal_mode=WAL");
        }
        // The old file's log, if any is left, must not be read as the new file's.
        {
            sqlite::Connection former(path);
            // Moves what the log still holds into the old file and cuts the log to zero bytes.
            // When another connection is in the way, SQLite reports that in a result row and not
            // as an error, so the log's size is tested below.
            former.execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        std::error_code error;
        if (std::filesystem::exists(path + "-wal", error) && std::filesystem::file_size(path + "-wal", error) > 0)
            throw TalvixError::database("another program still writes to it");
        // The side files go before the rename, because SQLite finds a log by the database's name
        // and would take a leftover one for the new file's. A missing file is no error here.
        std::filesystem::remove(path + "-wal", error);
        std::filesystem::remove(path + "-shm", error);
        // The last step, and within one directory, so the path names either the whole old file or
        // the whole new one. This form throws on failure, which leads to the cleanup below.
        std::filesystem::rename(converted, path);
    } catch (const std::exception& failure) {
        removeDatabase(converted);
        // The store's own errors carry a message for the user, which is put into the new one. For
        // any other exception its what() text is used.
        const auto* stored = dynamic_cast<const TalvixError*>(&failure);
        throw TalvixError::database("The crawl database could not be brought to its new layout (" +
                                    std::string(stored ? stored->message() : failure.what()) +
                                    "). The file was left as it was.");
    }
}

} // namespace talvix

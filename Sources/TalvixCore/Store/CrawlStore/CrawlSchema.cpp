#include "TalvixCore/Store/CrawlStore/CrawlSchema.h"

#include "TalvixCore/Store/CrawlStore/FindingLinks.h"
#include "TalvixCore/Store/CrawlStore/IssueOrder.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

#include <vector>

namespace talvix::schema {

namespace {

// Trigger fragments over the view row `row` (NEW or OLD): the crawl key and address ids its text
// columns name, created first where a write needs them.
std::string crawlOf(const std::string& row)
{
    return "(SELECT key FROM crawls WHERE id=" + row + ".session)";
}

std::string addressOf(const std::string& row, const std::string& column)
{
    return "(SELECT a.id FROM addresses a JOIN crawls c ON c.key=a.crawl WHERE c.id=" + row +
           ".session AND a.url=" + row + "." + column + ")";
}

// Conflict-free on purpose: an outer INSERT OR REPLACE would otherwise replace the crawl's row
// with one under a new key.
std::string ensureCrawl()
{
    return "INSERT INTO crawls(id) SELECT NEW.session WHERE NOT EXISTS(SELECT 1 FROM crawls WHERE id=NEW.session);";
}

std::string ensureAddress(const std::string& column)
{
    return "INSERT INTO addresses(crawl,url) SELECT c.key,NEW." + column +
           " FROM crawls c WHERE c.id=NEW.session AND " +
           "NOT EXISTS(SELECT 1 FROM addresses a WHERE a.crawl=c.key AND a.url=NEW." + column + ");";
}

const std::string tables =
    "CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY, seed TEXT NOT NULL, data TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS crawls(key INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS addresses(id INTEGER PRIMARY KEY, crawl INTEGER NOT NULL, url TEXT NOT NULL, "
    "UNIQUE(crawl,url));"
    // The frontier and the fetched pages, in the order they entered the frontier (rowid). The
    // address is kept as text too: the page list walks pages in address order, and pages are few
    // beside their links. The record's JSON lives apart, so that these rows stay narrow.
    "CREATE TABLE IF NOT EXISTS page_rows(crawl INTEGER NOT NULL, address INTEGER NOT NULL UNIQUE, url TEXT NOT "
    "NULL, depth INTEGER NOT NULL, state TEXT NOT NULL DEFAULT 'queued', status INTEGER NOT NULL DEFAULT 0, title "
    "TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '', hash TEXT NOT NULL DEFAULT '', duration REAL NOT "
    "NULL DEFAULT 0, indexable INTEGER NOT NULL DEFAULT 0, sitemap INTEGER NOT NULL DEFAULT 0, fetch_started REAL NOT "
    "NULL DEFAULT 0, parent INTEGER, source TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS page_records(address INTEGER PRIMARY KEY, data TEXT NOT NULL);"
    // A page's links sit together, and a crawl's pages are saved roughly in the order their
    // addresses got ids: link rows are appended, not written at random places.
    "CREATE TABLE IF NOT EXISTS link_rows(crawl INTEGER NOT NULL, source INTEGER NOT NULL, target INTEGER NOT NULL, "
    "kind INTEGER NOT NULL, anchor TEXT NOT NULL, rel TEXT NOT NULL DEFAULT '', "
    "PRIMARY KEY(crawl,source,target,kind,anchor)) WITHOUT ROWID;"
    // A crawl's links by target, written in one sorted pass when the crawl finishes: an index kept
    // on every saved link cost one random write per link, and a crawl of 100,000 pages saved at a
    // third of the speed. Each (source, target, kind) once. They hold for the crawls in
    // target_crawls: a link written afterwards takes its crawl out. One row per target and kind
    // with its sources packed (see LinkSources.h); the view gives one row per link.
    "CREATE TABLE IF NOT EXISTS link_target_sets(crawl INTEGER NOT NULL, target INTEGER NOT NULL, kind INTEGER NOT "
    "NULL, sources BLOB NOT NULL, PRIMARY KEY(crawl,target,kind)) WITHOUT ROWID;"
    "CREATE VIEW IF NOT EXISTS link_targets AS SELECT t.crawl AS crawl,t.target AS target,t.kind AS kind,s.source AS "
    "source FROM link_target_sets t CROSS JOIN link_sources(t.sources) s;"
    "CREATE TABLE IF NOT EXISTS target_crawls(crawl INTEGER PRIMARY KEY);"
    // A finding's texts but its evidence repeat for every page of its type: each such set is kept
    // once, and a finding names it by id. Its `type` is the id of the first set of the finding's
    // type, so that a page holds one finding of each type whatever its texts. Findings of a crawl
    // by set are what the groups, the severity counts and the lists by type read.
    "CREATE TABLE IF NOT EXISTS finding_kinds(id INTEGER PRIMARY KEY, type TEXT NOT NULL, severity TEXT NOT NULL, "
    "category TEXT NOT NULL, explanation TEXT NOT NULL, fix TEXT NOT NULL, "
    "UNIQUE(type,severity,category,explanation,fix));"
    "CREATE TABLE IF NOT EXISTS finding_rows(crawl INTEGER NOT NULL, page INTEGER NOT NULL, type INTEGER NOT NULL, "
    "kind INTEGER NOT NULL, evidence TEXT NOT NULL, PRIMARY KEY(crawl,page,type)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS activity_rows(id INTEGER PRIMARY KEY, crawl INTEGER NOT NULL, message TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS metric_rows(crawl INTEGER NOT NULL, t REAL NOT NULL, data TEXT NOT NULL, "
    "PRIMARY KEY(crawl,t));"
    "CREATE TABLE IF NOT EXISTS external_rows(crawl INTEGER NOT NULL, address INTEGER NOT NULL, status INTEGER NOT "
    "NULL, error TEXT NOT NULL DEFAULT '', PRIMARY KEY(crawl,address)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS page_metric_rows(crawl INTEGER NOT NULL, address INTEGER NOT NULL, link_score REAL "
    "NOT NULL DEFAULT 0, weight INTEGER NOT NULL DEFAULT 0, requests INTEGER NOT NULL DEFAULT 0, rank REAL NOT NULL "
    "DEFAULT 0, PRIMARY KEY(crawl,address)) WITHOUT ROWID;"
    // Read in the order the files were saved (rowid); a replaced row moves to the end.
    "CREATE TABLE IF NOT EXISTS sitemap_file_rows(crawl INTEGER NOT NULL, address INTEGER NOT NULL, status INTEGER NOT "
    "NULL, kind TEXT NOT NULL, entries INTEGER NOT NULL, bytes INTEGER NOT NULL, problem TEXT NOT NULL, in_robots "
    "INTEGER NOT NULL, source TEXT NOT NULL, PRIMARY KEY(crawl,address));"
    "CREATE TABLE IF NOT EXISTS sitemap_entry_rows(crawl INTEGER NOT NULL, address INTEGER NOT NULL, sitemap INTEGER "
    "NOT NULL, lastmod TEXT NOT NULL, PRIMARY KEY(crawl,address,sitemap)) WITHOUT ROWID;"
    // A finished crawl's per-page link counts, score, HTML test, status, finding and word counts,
    // and every other value the page list sorts or filters by (the page row's columns, the facts
    // of the record its sorts and rules read), so that a list of a finished crawl sorts, filters
    // and counts from this table and its indexes instead of counting links and findings or
    // reading records. `place` is the page's place in address order: the rows lie in the list's
    // default order, so a window or count that tests values of the rows reads them in sequence,
    // and it orders equal figures in every index as the list does in a few bytes per entry. They hold for the crawls in figure_sessions
    // only: any page written afterwards (a page's links are written with it) takes its crawl out,
    // and a finding written after the crawl's end updates its page's counts. The facts keep the
    // values as computed, without a column type that could convert them. The primary key is the
    // first constraint: walks of the rows name its index (storedfigures::rowWalk).
    "CREATE TABLE IF NOT EXISTS page_figures(crawl INTEGER NOT NULL, address INTEGER NOT NULL, url TEXT NOT NULL, "
    "inbound INTEGER NOT NULL, outbound INTEGER NOT NULL, score REAL NOT NULL, html INTEGER NOT NULL, status INTEGER "
    "NOT NULL, issues INTEGER NOT NULL, flagged INTEGER NOT NULL, words INTEGER NOT NULL, place INTEGER NOT NULL, "
    "depth INTEGER NOT NULL, state TEXT NOT NULL, duration REAL NOT NULL, indexable, sitemap, title, "
    "bytes, ttfb, content_type, weight, title_pixels, description_pixels, text_ratio, images, "
    "schema_count, content_encoding, questions, rendered, redirected, open_graph, "
    "hreflang, https, noindex, PRIMARY KEY(crawl,place), UNIQUE(crawl,address)) WITHOUT ROWID;"
    // The figures' long texts and lists, keyed by crawl and place as (crawl<<32)+place: apart from
    // the rows, a walk for a number or a yes/no fact and every index build read half the pages.
    "CREATE TABLE IF NOT EXISTS page_figure_texts(key INTEGER PRIMARY KEY, description, h1, canonicals, schema_list, "
    "custom, robots);"
    // The links behind a finished crawl's findings about internal links, in the order of their
    // list (the addresses as text), and their counts per target: the lists would otherwise join
    // every link to a failing page with its source's finding, and sort them, before the first row.
    // A crawl has them while it has its row in finding_totals.
    "CREATE TABLE IF NOT EXISTS finding_targets(crawl INTEGER NOT NULL, type TEXT NOT NULL, target TEXT NOT NULL, page "
    "INTEGER NOT NULL, links INTEGER NOT NULL, PRIMARY KEY(crawl,type,target)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS finding_totals(crawl INTEGER PRIMARY KEY);"
    // The anchors of the links to each page of a finished crawl, joined in the anchor rule's order,
    // written with the stored figures: the rule would otherwise read every link to every page.
    // Keyed by the page's address id, which is unique across crawls; a row per page of the figures.
    "CREATE TABLE IF NOT EXISTS page_anchors(address INTEGER PRIMARY KEY, anchors TEXT NOT NULL);"
    // `version`: the definitions the crawl's figures were made by (dataversion::figureDefinitions).
    // Builds that knew no stamp name only the crawl when they write, and so leave 0.
    "CREATE TABLE IF NOT EXISTS figure_sessions(crawl INTEGER PRIMARY KEY, version INTEGER NOT NULL DEFAULT 0);"
    // Finished crawls whose figures an older file's repair dropped, until they are made again.
    "CREATE TABLE IF NOT EXISTS figure_rebuilds(crawl INTEGER PRIMARY KEY);"
    // A finished crawl's site map rows in frontier order (seq is the page row's rowid), with the
    // parent as text and the finding count, so the map is rebuilt by one walk of this key instead
    // of a lookup of each page's parent and figures. They hold while its figures do.
    "CREATE TABLE IF NOT EXISTS map_rows(crawl INTEGER NOT NULL, seq INTEGER NOT NULL, url TEXT NOT NULL, parent TEXT "
    "NOT NULL, state TEXT NOT NULL, status INTEGER NOT NULL, duration REAL NOT NULL, issues INTEGER NOT NULL, resource "
    "INTEGER NOT NULL, PRIMARY KEY(crawl,seq)) WITHOUT ROWID;"
    // What the duplicate search reads of a finished crawl's fetched HTML records (each page whose
    // record decodes), as the records hold it: the search would otherwise decode every record's
    // JSON. The simhash is the 64-bit fingerprint's bit pattern as a signed integer. Title and
    // description are NULL when they are the page row's: the row holds the same texts (a tenth of
    // the file's text otherwise). They hold for the crawls in content_crawls, which lose their
    // row with their stored figures.
    "CREATE TABLE IF NOT EXISTS content_facts(crawl INTEGER NOT NULL, address INTEGER NOT NULL, words INTEGER NOT "
    "NULL, simhash INTEGER NOT NULL, title TEXT, description TEXT, PRIMARY KEY(crawl,address)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS content_crawls(crawl INTEGER PRIMARY KEY);"
    // A finished crawl's hyperlinks per target (linking pages, and link rows, which count a page's
    // links with different anchors apart), each target linked at least once, counted while the
    // link metrics walk every link: the report would otherwise count millions of link rows again.
    // They hold for the crawls in link_count_crawls, which lose their row with the stored figures
    // or the links by target.
    "CREATE TABLE IF NOT EXISTS target_link_counts(crawl INTEGER NOT NULL, target INTEGER NOT NULL, sources INTEGER "
    "NOT NULL, links INTEGER NOT NULL, PRIMARY KEY(crawl,target)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS link_count_crawls(crawl INTEGER PRIMARY KEY);"
    // The facts of each page record of a finished crawl that the report scans read, as the record
    // gave them (`storesql::recordFacts`; the columns have no type, so each value is kept as
    // computed), keyed by the page's address id: a few hundred bytes instead of a record of
    // kilobytes of JSON to parse. They hold for the crawls in report_fact_crawls, which lose their
    // row with the stored figures (any page or record written).
    "CREATE TABLE IF NOT EXISTS page_report_facts(address INTEGER PRIMARY KEY, facts, extras, images_type, images, "
    "alt);"
    "CREATE TABLE IF NOT EXISTS report_fact_crawls(crawl INTEGER PRIMARY KEY);"
    // A finished crawl's issue groups as the live statement gave them when its figures were
    // stored, in their order: the statement counts every finding of the crawl. They hold for the
    // crawls in issue_group_crawls, which lose their row when any finding of theirs is written.
    "CREATE TABLE IF NOT EXISTS issue_group_rows(crawl INTEGER NOT NULL, place INTEGER NOT NULL, type TEXT NOT NULL, "
    "severity TEXT NOT NULL, category TEXT NOT NULL, count INTEGER NOT NULL, PRIMARY KEY(crawl,place)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS issue_group_crawls(crawl INTEGER PRIMARY KEY);"
    // A finished crawl's summary as the live passes gave it when its figures and issue groups were
    // stored: kind 0 for its figures in their fixed order, 1 to 3 for the rows of its status, time
    // and depth distributions. It holds while the crawl has both its figures and its groups.
    "CREATE TABLE IF NOT EXISTS summary_rows(crawl INTEGER NOT NULL, place INTEGER NOT NULL, kind INTEGER NOT NULL, "
    "label TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY(crawl,place)) WITHOUT ROWID;"
    // A finished crawl's report figures, kept when the crawl is done (`CrawlReports::keepReport`),
    // so that opening it reads one row instead of every page, link and finding again. `format`
    // names the encoding and the way the figures were worked out: a row of another format is
    // worked out afresh. A row holds only while its crawl's figures and link targets do, and until
    // a finding or page metric of the crawl is written.
    "CREATE TABLE IF NOT EXISTS crawl_reports(crawl INTEGER PRIMARY KEY, format INTEGER NOT NULL, data TEXT NOT "
    "NULL);";

const std::string indexes =
    // Claim order: effective depth then insertion order, read straight from one index.
    "CREATE INDEX IF NOT EXISTS claim_order ON page_rows(crawl,state,(CASE WHEN depth<0 THEN 999999 ELSE depth END));"
    "CREATE INDEX IF NOT EXISTS claim_resources ON page_rows(crawl,state,(CASE WHEN depth<0 THEN 999999 ELSE depth "
    "END)) WHERE source='resource';"
    // Every figure of the crawl summary from one index.
    "CREATE INDEX IF NOT EXISTS page_summary ON page_rows(crawl,state,status,indexable,depth,duration);"
    // Windows in address order, search and the status and state filters of the page list read
    // this instead of the table; the address id leads on to the page's figures and findings.
    "CREATE INDEX IF NOT EXISTS page_listing ON page_rows(crawl,url,status,state,title,address);"
    // The duplicate rules read titles, descriptions and hashes once, when a crawl finishes, and
    // group them there: an index of each cost every saved page three random writes, and a
    // fortieth of the file.
    "CREATE INDEX IF NOT EXISTS finding_sets ON finding_rows(crawl,kind);"
    // Counts and lists by severity start from the few sets of that severity.
    "CREATE INDEX IF NOT EXISTS finding_kinds_by_severity ON finding_kinds(severity);"
    // Every saved page prunes its crawl's activity lines: without it, a scan of every crawl's lines.
    "CREATE INDEX IF NOT EXISTS activity_crawl ON activity_rows(crawl,id);"
    "CREATE INDEX IF NOT EXISTS sitemap_listing ON sitemap_entry_rows(crawl,sitemap);"
    // A finished crawl's list window for every sort key is a walk of one of these, and its counts
    // by type, status class and findings a range of the selection index alone.
    "CREATE INDEX IF NOT EXISTS figures_by_selection ON page_figures(crawl,html,status,flagged);"
    // The rows' own order by name: a window may not be answered by another index and a sort.
    "CREATE INDEX IF NOT EXISTS figures_by_place ON page_figures(crawl,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_status ON page_figures(crawl,status,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_title ON page_figures(crawl,title,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_depth ON page_figures(crawl,depth,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_response ON page_figures(crawl,duration,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_issues ON page_figures(crawl,issues,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_inbound ON page_figures(crawl,inbound,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_outbound ON page_figures(crawl,outbound,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_score ON page_figures(crawl,score,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_size ON page_figures(crawl,bytes,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_ttfb ON page_figures(crawl,ttfb,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_type ON page_figures(crawl,content_type,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_weight ON page_figures(crawl,weight,place);"
    // Descending windows keep equal values in address order: walked backwards, the indexes above
    // give them in reverse, and SQLite sorted every run of equal values up to the window (most of
    // the crawl for keys with few values, such as the type or the outbound count).
    "CREATE INDEX IF NOT EXISTS figures_by_status_down ON page_figures(crawl,status DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_title_down ON page_figures(crawl,title DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_depth_down ON page_figures(crawl,depth DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_response_down ON page_figures(crawl,duration DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_issues_down ON page_figures(crawl,issues DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_inbound_down ON page_figures(crawl,inbound DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_outbound_down ON page_figures(crawl,outbound DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_score_down ON page_figures(crawl,score DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_size_down ON page_figures(crawl,bytes DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_ttfb_down ON page_figures(crawl,ttfb DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_type_down ON page_figures(crawl,content_type DESC,place);"
    "CREATE INDEX IF NOT EXISTS figures_by_weight_down ON page_figures(crawl,weight DESC,place);";

// A finished crawl's stored figures and link targets hold until one of its pages is written.
const std::string staleness =
    "CREATE TRIGGER IF NOT EXISTS figures_stale_on_insert AFTER INSERT ON page_rows BEGIN DELETE FROM figure_sessions "
    "WHERE crawl=NEW.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS figures_stale_on_delete AFTER DELETE ON page_rows BEGIN DELETE FROM figure_sessions "
    "WHERE crawl=OLD.crawl; END;"
    // The stored figures copy the page row's listed columns too.
    "CREATE TRIGGER IF NOT EXISTS figures_stale_on_update AFTER UPDATE OF depth,state,status,title,description,"
    "duration,indexable,sitemap ON page_rows WHEN EXISTS(SELECT 1 FROM figure_sessions WHERE crawl=NEW.crawl) BEGIN "
    "DELETE FROM figure_sessions WHERE crawl=NEW.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS figures_stale_on_record AFTER INSERT ON page_records BEGIN DELETE FROM "
    "figure_sessions WHERE crawl=(SELECT crawl FROM addresses WHERE id=NEW.address); END;"
    "CREATE TRIGGER IF NOT EXISTS figures_stale_on_rewrite AFTER UPDATE OF data ON page_records BEGIN DELETE FROM "
    "figure_sessions WHERE crawl=(SELECT crawl FROM addresses WHERE id=NEW.address); END;"
    // The content facts are written with the figures and go stale with them.
    "CREATE TRIGGER IF NOT EXISTS content_stale AFTER DELETE ON figure_sessions BEGIN DELETE FROM content_crawls "
    "WHERE crawl=OLD.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS link_counts_stale_with_figures AFTER DELETE ON figure_sessions BEGIN DELETE FROM "
    "link_count_crawls WHERE crawl=OLD.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS report_facts_stale AFTER DELETE ON figure_sessions BEGIN DELETE FROM "
    "report_fact_crawls WHERE crawl=OLD.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS link_counts_stale_with_targets AFTER DELETE ON target_crawls BEGIN DELETE FROM "
    "link_count_crawls WHERE crawl=OLD.crawl; END;"
    // The kept report goes with them. Findings written after the end keep the stored figures right
    // one by one, but the report counts them all, so any change of one drops it; a crawl's links
    // are written with its pages.
    "CREATE TRIGGER IF NOT EXISTS report_stale_with_figures AFTER DELETE ON figure_sessions BEGIN DELETE FROM "
    "crawl_reports WHERE crawl=OLD.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS report_stale_with_targets AFTER DELETE ON target_crawls BEGIN DELETE FROM "
    "crawl_reports WHERE crawl=OLD.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS report_stale_on_finding AFTER INSERT ON finding_rows BEGIN DELETE FROM crawl_reports "
    "WHERE crawl=NEW.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS report_stale_on_finding_update AFTER UPDATE ON finding_rows BEGIN DELETE FROM "
    "crawl_reports WHERE crawl IN (OLD.crawl,NEW.crawl); END;"
    "CREATE TRIGGER IF NOT EXISTS report_stale_on_finding_delete AFTER DELETE ON finding_rows BEGIN DELETE FROM "
    "crawl_reports WHERE crawl=OLD.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS groups_stale_on_finding AFTER INSERT ON finding_rows BEGIN DELETE FROM "
    "issue_group_crawls WHERE crawl=NEW.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS groups_stale_on_finding_update AFTER UPDATE ON finding_rows BEGIN DELETE FROM "
    "issue_group_crawls WHERE crawl IN (OLD.crawl,NEW.crawl); END;"
    "CREATE TRIGGER IF NOT EXISTS groups_stale_on_finding_delete AFTER DELETE ON finding_rows BEGIN DELETE FROM "
    "issue_group_crawls WHERE crawl=OLD.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS report_stale_on_metric AFTER INSERT ON page_metric_rows BEGIN DELETE FROM "
    "crawl_reports WHERE crawl=NEW.crawl; END;"
    "CREATE TRIGGER IF NOT EXISTS report_stale_on_metric_update AFTER UPDATE ON page_metric_rows BEGIN DELETE FROM "
    "crawl_reports WHERE crawl IN (OLD.crawl,NEW.crawl); END;"
    "CREATE TRIGGER IF NOT EXISTS report_stale_on_metric_delete AFTER DELETE ON page_metric_rows BEGIN DELETE FROM "
    "crawl_reports WHERE crawl=OLD.crawl; END;";

std::string pagesView()
{
    const std::string page = addressOf("OLD", "url");
    return "CREATE VIEW IF NOT EXISTS pages AS SELECT c.id AS session,p.url AS url,p.depth AS depth,p.state AS state,"
           "p.status AS status,p.title AS title,p.description AS description,p.hash AS hash,p.duration AS duration,"
           "p.indexable AS indexable,p.sitemap AS sitemap,(SELECT r.data FROM page_records r WHERE "
           "r.address=p.address) AS data,p.fetch_started AS fetch_started,COALESCE((SELECT a.url FROM addresses a "
           "WHERE a.id=p.parent),'') AS parent,p.source AS source FROM page_rows p JOIN crawls c ON c.key=p.crawl;"
           "CREATE TRIGGER IF NOT EXISTS pages_insert INSTEAD OF INSERT ON pages BEGIN " +
           ensureCrawl() + ensureAddress("url") +
           "INSERT INTO addresses(crawl,url) SELECT c.key,NEW.parent FROM crawls c WHERE c.id=NEW.session AND "
           "COALESCE(NEW.parent,'')<>'' AND NOT EXISTS(SELECT 1 FROM addresses a WHERE a.crawl=c.key AND "
           "a.url=NEW.parent);"
           "INSERT INTO page_rows(crawl,address,url,depth,state,status,title,description,hash,duration,indexable,"
           "sitemap,fetch_started,parent,source) SELECT c.key,a.id,NEW.url,NEW.depth,COALESCE(NEW.state,'queued'),"
           "COALESCE(NEW.status,0),COALESCE(NEW.title,''),COALESCE(NEW.description,''),COALESCE(NEW.hash,''),"
           "COALESCE(NEW.duration,0),COALESCE(NEW.indexable,0),COALESCE(NEW.sitemap,0),COALESCE(NEW.fetch_started,0),"
           "(SELECT b.id FROM addresses b WHERE b.crawl=c.key AND b.url=NEW.parent),COALESCE(NEW.source,'') FROM "
           "crawls c JOIN addresses a ON a.crawl=c.key AND a.url=NEW.url WHERE c.id=NEW.session;"
           "INSERT INTO page_records(address,data) SELECT " +
           addressOf("NEW", "url") +
           ",NEW.data WHERE NEW.data IS NOT NULL; END;"
           "CREATE TRIGGER IF NOT EXISTS pages_update INSTEAD OF UPDATE ON pages BEGIN UPDATE page_rows SET "
           "depth=NEW.depth,state=NEW.state,status=NEW.status,title=NEW.title,description=NEW.description,"
           "hash=NEW.hash,duration=NEW.duration,indexable=NEW.indexable,sitemap=NEW.sitemap,"
           "fetch_started=NEW.fetch_started,source=NEW.source WHERE address=" +
           page + ";DELETE FROM page_records WHERE NEW.data IS NULL AND address=" + page +
           ";INSERT OR REPLACE INTO page_records(address,data) SELECT " + page +
           ",NEW.data WHERE NEW.data IS NOT NULL AND NEW.data IS NOT OLD.data; END;"
           "CREATE TRIGGER IF NOT EXISTS pages_delete INSTEAD OF DELETE ON pages BEGIN DELETE FROM page_records WHERE "
           "address=" +
           page + ";DELETE FROM page_rows WHERE address=" + page + "; END;";
}

std::string linksView()
{
    const std::string ends = " FROM crawls c JOIN addresses s ON s.crawl=c.key AND s.url=NEW.source JOIN addresses t "
                             "ON t.crawl=c.key AND t.url=NEW.target WHERE c.id=NEW.session";
    const std::string kind = storesql::kindCodeSQL("NEW.kind");
    return "CREATE VIEW IF NOT EXISTS links AS SELECT c.id AS session,s.url AS source,t.url AS target,l.anchor AS "
           "anchor," +
           storesql::kindName("l.kind") +
           " AS kind,l.rel AS rel FROM link_rows l JOIN crawls c ON c.key=l.crawl JOIN addresses s ON s.id=l.source "
           "JOIN addresses t ON t.id=l.target;"
           "CREATE TRIGGER IF NOT EXISTS links_insert INSTEAD OF INSERT ON links BEGIN " +
           ensureCrawl() + ensureAddress("source") + ensureAddress("target") +
           "INSERT INTO link_rows(crawl,source,target,kind,anchor,rel) SELECT c.key,s.id,t.id," + kind +
           ",NEW.anchor,COALESCE(NEW.rel,'')" + ends +
           ";"
           // A finished crawl keeps its links by target complete.
           "INSERT INTO link_target_sets(crawl,target,kind,sources) SELECT c.key,t.id," +
           kind + ",link_sources_union(NULL,s.id)" + ends +
           " AND EXISTS(SELECT 1 FROM target_crawls x WHERE x.crawl=c.key) ON CONFLICT(crawl,target,kind) DO UPDATE "
           "SET sources=link_sources_union(sources,excluded.sources); END;"
           "CREATE TRIGGER IF NOT EXISTS links_delete INSTEAD OF DELETE ON links BEGIN DELETE FROM link_rows WHERE "
           "crawl=" +
           crawlOf("OLD") + " AND source=" + addressOf("OLD", "source") + " AND target=" + addressOf("OLD", "target") +
           " AND kind=" + storesql::kindCodeSQL("OLD.kind") +
           " AND anchor=OLD.anchor;DELETE FROM target_crawls WHERE crawl=" + crawlOf("OLD") +
           "; END;"
           // The links by target take in a link written this way; the counts per target do not.
           "CREATE TRIGGER IF NOT EXISTS link_counts_stale_on_link INSTEAD OF INSERT ON links BEGIN DELETE FROM "
           "link_count_crawls WHERE crawl=" +
           crawlOf("NEW") + "; END;";
}

// The findings with their texts, as every statement that reads or writes them names them.
std::string issueRowsView()
{
    const std::string kind = "(SELECT id FROM finding_kinds WHERE type=NEW.type AND severity=NEW.severity AND "
                             "category=NEW.category AND explanation=NEW.explanation AND fix=NEW.fix)";
    const std::string type = "(SELECT MIN(id) FROM finding_kinds WHERE type=NEW.type)";
    const std::string ensureKind = "INSERT INTO finding_kinds(type,severity,category,explanation,fix) SELECT NEW.type,"
                                   "NEW.severity,NEW.category,NEW.explanation,NEW.fix WHERE " +
                                   kind + " IS NULL;";
    const std::string row = " WHERE crawl=OLD.crawl AND page=OLD.page AND type=(SELECT MIN(id) FROM finding_kinds "
                            "WHERE type=OLD.type)";
    return "CREATE VIEW IF NOT EXISTS issue_rows AS SELECT r.crawl AS crawl,r.page AS page,k.type AS type,k.severity "
           "AS severity,k.category AS category,k.explanation AS explanation,r.evidence AS evidence,k.fix AS fix FROM "
           "finding_rows r JOIN finding_kinds k ON k.id=r.kind;"
           "CREATE TRIGGER IF NOT EXISTS issue_rows_insert INSTEAD OF INSERT ON issue_rows BEGIN " +
           ensureKind + "INSERT INTO finding_rows(crawl,page,type,kind,evidence) VALUES(NEW.crawl,NEW.page," + type +
           "," + kind +
           ",NEW.evidence); END;"
           "CREATE TRIGGER IF NOT EXISTS issue_rows_update INSTEAD OF UPDATE ON issue_rows BEGIN " +
           ensureKind + "UPDATE finding_rows SET crawl=NEW.crawl,page=NEW.page,type=" + type + ",kind=" + kind +
           ",evidence=NEW.evidence" + row +
           "; END;"
           "CREATE TRIGGER IF NOT EXISTS issue_rows_delete INSTEAD OF DELETE ON issue_rows BEGIN DELETE FROM "
           "finding_rows" +
           row + "; END;";
}

std::string issuesView()
{
    const std::string row =
        " WHERE crawl=" + crawlOf("OLD") + " AND page=" + addressOf("OLD", "url") + " AND type=OLD.type";
    return "CREATE VIEW IF NOT EXISTS issues AS SELECT c.id AS session,a.url AS url,i.type AS type,i.severity AS "
           "severity,i.category AS category,i.explanation AS explanation,i.evidence AS evidence,i.fix AS fix FROM "
           "issue_rows i JOIN crawls c ON c.key=i.crawl JOIN addresses a ON a.id=i.page;"
           "CREATE TRIGGER IF NOT EXISTS issues_insert INSTEAD OF INSERT ON issues BEGIN " +
           ensureCrawl() + ensureAddress("url") +
           "INSERT INTO issue_rows(crawl,page,type,severity,category,explanation,evidence,fix) SELECT c.key,a.id,"
           "NEW.type,NEW.severity,NEW.category,NEW.explanation,NEW.evidence,NEW.fix FROM crawls c JOIN addresses a ON "
           "a.crawl=c.key AND a.url=NEW.url WHERE c.id=NEW.session; END;"
           "CREATE TRIGGER IF NOT EXISTS issues_update INSTEAD OF UPDATE ON issues BEGIN UPDATE issue_rows SET "
           "type=NEW.type,severity=NEW.severity,category=NEW.category,explanation=NEW.explanation,"
           "evidence=NEW.evidence,fix=NEW.fix" +
           row +
           "; END;"
           "CREATE TRIGGER IF NOT EXISTS issues_delete INSTEAD OF DELETE ON issues BEGIN DELETE FROM issue_rows" +
           row + "; END;";
}

// A view over a table keyed by (crawl, address) whose other columns keep their names.
struct AddressedView {
    std::string view, table;
    std::vector<std::string> columns;
    std::vector<std::string> defaults; // per column: the value of a column left out of an insert
};

std::string addressedView(const AddressedView& shape)
{
    std::string select = "CREATE VIEW IF NOT EXISTS " + shape.view + " AS SELECT c.id AS session,a.url AS url";
    std::string names = "crawl,address";
    std::string values = "c.key,a.id";
    std::string assignments;
    for (std::size_t index = 0; index < shape.columns.size(); ++index) {
        const auto& column = shape.columns[index];
        select += ",r." + column + " AS " + column;
        names += "," + column;
        values += shape.defaults[index].empty() ? ",NEW." + column
                                                : ",COALESCE(NEW." + column + "," + shape.defaults[index] + ")";
        assignments += std::string(assignments.empty() ? "" : ",") + column + "=NEW." + column;
    }
    const std::string row = " WHERE crawl=" + crawlOf("OLD") + " AND address=" + addressOf("OLD", "url");
    return select + " FROM " + shape.table + " r JOIN crawls c ON c.key=r.crawl JOIN addresses a ON a.id=r.address;" +
           "CREATE TRIGGER IF NOT EXISTS " + shape.view + "_insert INSTEAD OF INSERT ON " + shape.view + " BEGIN " +
           ensureCrawl() + ensureAddress("url") + "INSERT INTO " + shape.table + "(" + names + ") SELECT " + values +
           " FROM crawls c JOIN addresses a ON a.crawl=c.key AND a.url=NEW.url WHERE c.id=NEW.session; END;" +
           "CREATE TRIGGER IF NOT EXISTS " + shape.view + "_update INSTEAD OF UPDATE ON " + shape.view +
           " BEGIN UPDATE " + shape.table + " SET " + assignments + row + "; END;" + "CREATE TRIGGER IF NOT EXISTS " +
           shape.view + "_delete INSTEAD OF DELETE ON " + shape.view + " BEGIN DELETE FROM " + shape.table + row +
           "; END;";
}

std::string sitemapURLsView()
{
    const std::string row = " WHERE crawl=" + crawlOf("OLD") + " AND address=" + addressOf("OLD", "url") +
                            " AND sitemap=" + addressOf("OLD", "sitemap");
    return "CREATE VIEW IF NOT EXISTS sitemap_urls AS SELECT c.id AS session,a.url AS url,m.url AS sitemap,r.lastmod "
           "AS lastmod FROM sitemap_entry_rows r JOIN crawls c ON c.key=r.crawl JOIN addresses a ON a.id=r.address "
           "JOIN addresses m ON m.id=r.sitemap;"
           "CREATE TRIGGER IF NOT EXISTS sitemap_urls_insert INSTEAD OF INSERT ON sitemap_urls BEGIN " +
           ensureCrawl() + ensureAddress("url") + ensureAddress("sitemap") +
           "INSERT INTO sitemap_entry_rows(crawl,address,sitemap,lastmod) SELECT c.key,a.id,m.id,NEW.lastmod FROM "
           "crawls c JOIN addresses a ON a.crawl=c.key AND a.url=NEW.url JOIN addresses m ON m.crawl=c.key AND "
           "m.url=NEW.sitemap WHERE c.id=NEW.session; END;"
           "CREATE TRIGGER IF NOT EXISTS sitemap_urls_update INSTEAD OF UPDATE ON sitemap_urls BEGIN UPDATE "
           "sitemap_entry_rows SET lastmod=NEW.lastmod" +
           row +
           "; END;"
           "CREATE TRIGGER IF NOT EXISTS sitemap_urls_delete INSTEAD OF DELETE ON sitemap_urls BEGIN DELETE FROM "
           "sitemap_entry_rows" +
           row + "; END;";
}

// Views over the tables keyed by the crawl alone, whose other columns keep their names.
std::string crawlView(const std::string& view, const std::string& table, const std::string& lead,
                      const std::vector<std::string>& columns, const std::string& row)
{
    std::string select = "CREATE VIEW IF NOT EXISTS " + view + " AS SELECT " + lead + "c.id AS session";
    std::string names = "crawl";
    std::string values = "c.key";
    std::string assignments;
    for (const auto& column : columns) {
        select += ",r." + column + " AS " + column;
        names += "," + column;
        values += ",NEW." + column;
        assignments += std::string(assignments.empty() ? "" : ",") + column + "=NEW." + column;
    }
    if (!lead.empty()) {
        names = "id," + names;
        values = "NEW.id," + values;
    }
    return select + " FROM " + table + " r JOIN crawls c ON c.key=r.crawl;" + "CREATE TRIGGER IF NOT EXISTS " + view +
           "_insert INSTEAD OF INSERT ON " + view + " BEGIN " + ensureCrawl() + "INSERT INTO " + table + "(" + names +
           ") SELECT " + values + " FROM crawls c WHERE c.id=NEW.session; END;" + "CREATE TRIGGER IF NOT EXISTS " +
           view + "_update INSTEAD OF UPDATE ON " + view + " BEGIN UPDATE " + table + " SET " + assignments + row +
           "; END;" + "CREATE TRIGGER IF NOT EXISTS " + view + "_delete INSTEAD OF DELETE ON " + view +
           " BEGIN DELETE FROM " + table + row + "; END;";
}

std::string views()
{
    return pagesView() + linksView() + issueRowsView() + issuesView() +
           crawlView("activity", "activity_rows", "r.id AS id,", {"message"}, " WHERE id=OLD.id") +
           crawlView("metrics", "metric_rows", "", {"t", "data"}, " WHERE crawl=" + crawlOf("OLD") + " AND t=OLD.t") +
           addressedView({"external", "external_rows", {"status", "error"}, {"", "''"}}) +
           addressedView({"page_metrics",
                          "page_metric_rows",
                          {"link_score", "weight", "requests", "rank"},
                          {"0", "0", "0", "0"}}) +
           addressedView({"sitemap_files",
                          "sitemap_file_rows",
                          {"status", "kind", "entries", "bytes", "problem", "in_robots", "source"},
                          {"", "", "", "", "", "", ""}}) +
           sitemapURLsView();
}

} // namespace

const std::string& script()
{
    static const std::string text = [] {
        // A new file takes pages of 8 KB (a file keeps the size it was made with): a page record
        // is about 1.5 KB of JSON, and a 4 KB page held only two of them, a quarter of it empty.
        std::string script =
            "PRAGMA page_size=8192;PRAGMA journal_mode=WAL;PRAGMA foreign_keys=ON;PRAGMA cache_size=-12000;";
        script += tables + issueorder::tableSQL() + findinglinks::tableSQL() + indexes + staleness + views();
        return script;
    }();
    return text;
}

const std::string& tuning()
{
    // synchronous=NORMAL: in write-ahead mode a commit survives a crash of the process without an
    // fsync per commit; only a power loss can take the newest commits with it.
    static const std::string text =
        "PRAGMA synchronous=NORMAL;"
        // A crawl's commits each carry thousands of pages; checkpointing after every one (the
        // default threshold is 1,000 pages) copied and synced them again and again. A store on a
        // file hands its checkpoints to a thread of their own instead.
        "PRAGMA wal_autocheckpoint=16384;"
        // Statement and savepoint journals stay in memory: every page saves inside a savepoint,
        // and on disk each of those journals was a file of its own written and deleted again.
        "PRAGMA temp_store=MEMORY;"
        // The hot interior and leaf pages stay cached across commits. The file is not
        // memory-mapped: mapped pages count as the crawl's resident memory.
        "PRAGMA cache_size=-65536;";
    return text;
}

bool hasFormerLayout(sqlite::Connection& connection)
{
    return !connection.rows("SELECT 1 FROM sqlite_schema WHERE type='table' AND name='pages'").empty();
}

} // namespace talvix::schema

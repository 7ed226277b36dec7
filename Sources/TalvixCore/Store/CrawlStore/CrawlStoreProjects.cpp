#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

#include <chrono>
#include <thread>

#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Store/CrawlStore/StoredFigures.h"

#include "TalvixCore/Foundation/URL/SiteName.h"

#include <exception>
#include <set>

namespace talvix {

namespace {
const std::string createProjects = "CREATE TABLE IF NOT EXISTS projects(host TEXT PRIMARY KEY, data TEXT NOT NULL)";

// The key an address had while keys named the host alone, and the one it has now.
struct KeyChange {
    std::string before;
    std::string now;
};

KeyChange keyChange(const std::string& address)
{
    KeyChange change{ProjectInfo::key(address), ProjectInfo::key(address)};
    const auto url = URL::parse(address);
    if (const auto port = url && url->hasHost() ? sitePort(*url) : std::nullopt)
        change.before.resize(change.before.size() - std::to_string(*port).size() - 1);
    return change;
}
} // namespace

void CrawlStore::keySitesByPort()
{
    auto& db = connection();
    // The sites each former key stood for, by their key now.
    std::map<std::string, std::set<std::string>> sites;
    for (const auto& row : db.rows("SELECT seed FROM sessions")) {
        const auto change = keyChange(row[0]);
        sites[change.before].insert(change.now);
    }
    db.run(createProjects);
    // A project record stays with the site on the default port; without one it goes to the only
    // site there is. Between several sites on other ports it cannot choose, and stays where it is.
    for (const auto& row : db.rows("SELECT host FROM projects")) {
        const auto found = sites.find(row[0]);
        if (found == sites.end() || found->second.size() != 1 || found->second.contains(row[0])) continue;
        const std::string& site = *found->second.begin();
        db.run("INSERT OR IGNORE INTO projects SELECT ?,json_set(data,'$.host',?) FROM projects WHERE host=?",
               {site, site, row[0]});
        db.run("DELETE FROM projects WHERE host=?", {row[0]});
    }
    // A speed check belongs to the site of the page it measured.
    if (!db.hasTable("speed_checks")) return;
    for (const auto& row : db.rows("SELECT id,project,url FROM speed_checks")) {
        const auto change = keyChange(row[2]);
        if (change.before == row[1] && change.now != row[1])
            db.run("UPDATE speed_checks SET project=? WHERE id=?", {change.now, row[0]});
    }
}

std::map<std::string, ProjectInfo> CrawlStore::projects()
{
    const Operation operation(*this);
    auto& db = connection();
    db.run(createProjects);
    std::map<std::string, ProjectInfo> result;
    for (const auto& row : db.rows("SELECT host,data FROM projects")) {
        try {
            result.insert_or_assign(row[0], recordtext::decode<ProjectInfo>(row[1]));
        } catch (const std::exception&) {
            // An unreadable project stays in the table until it is saved again or deleted.
        }
    }
    return result;
}

void CrawlStore::saveProject(const ProjectInfo& info)
{
    const std::string data = recordtext::encode(info);
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    db.run(createProjects);
    db.run("INSERT OR REPLACE INTO projects VALUES(?,?)", {info.host, data});
}

void CrawlStore::deleteProject(const std::string& key)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    db.run(createProjects);
    for (const auto& session : sessions()) {
        if (ProjectInfo::key(session.seed) == key) deleteSession(session.id);
    }
    db.run("DELETE FROM projects WHERE host=?", {key});
    deleteSpeed(key);
}

std::map<std::string, std::int64_t> CrawlStore::htmlPageCounts()
{
    const Operation operation(*this);
    std::map<std::string, std::int64_t> counts;
    // Grouped by the crawls' own key, which they are walked in: by the pages' copy of it, every
    // row went through a sort first. A finished crawl's stored figures hold each page's HTML test
    // and status; only a crawl without them reads its records.
    const std::string stored = "EXISTS(SELECT 1 FROM figure_sessions s WHERE s.crawl=c.key)";
    for (const auto& row : connection().rows(
             "SELECT c.id,(SELECT COUNT(*) FROM page_figures f WHERE f.crawl=c.key AND f.state IN ('done','error') AND " +
             storesql::storedHTMLPageTest("f") + ") FROM crawls c WHERE " + stored +
             " UNION ALL SELECT c.id,(SELECT COUNT(*) FROM page_rows p JOIN page_records r ON r.address=p.address WHERE "
             "p.crawl=c.key AND p.state IN ('done','error') AND " +
             storesql::htmlPageTest("p", "r") + ") FROM crawls c WHERE NOT " + stored))
        counts[row[0]] = storetext::wholeNumber(row[1]);
    return counts;
}

void CrawlStore::deleteSession(const std::string& id)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    std::optional<std::string> key;
    if (const auto found = db.rows("SELECT seed FROM sessions WHERE id=?", {id}); !found.empty())
        key = ProjectInfo::key(found[0][0]);
    {
        sqlite::Transaction transaction(db);
        if (const auto crawl = crawlKey(id)) {
            const std::string key = std::to_string(crawl);
            db.run("DELETE FROM page_records WHERE address IN (SELECT address FROM page_rows WHERE crawl=?)", {key});
            db.run("DELETE FROM page_anchors WHERE address IN (SELECT id FROM addresses WHERE crawl=?)", {key});
            db.run("DELETE FROM page_report_facts WHERE address IN (SELECT id FROM addresses WHERE crawl=?)", {key});
            storedfigures::forget(db, crawl);
            for (const char* table :
                 {"page_rows", "link_rows", "link_target_sets", "target_crawls", "finding_rows", "activity_rows",
                  "metric_rows", "external_rows", "page_metric_rows", "issue_order", "issue_order_types",
                  "finding_links",
                  "finding_targets", "finding_totals", "figure_sessions", "figure_rebuilds", "sitemap_file_rows",
                  "sitemap_entry_rows", "map_rows", "content_facts", "content_crawls", "target_link_counts",
                  "link_count_crawls", "report_fact_crawls", "crawl_reports", "issue_group_rows", "issue_group_crawls",
                  "summary_rows", "addresses"}) {
                db.run(std::string("DELETE FROM ") + table + " WHERE crawl=?", {key});
            }
            db.run("DELETE FROM crawls WHERE key=?", {key});
        }
        db.run("DELETE FROM sessions WHERE id=?", {id});
        transaction.commit();
    }
    forgetAddresses();
    if (!key) return;
    for (const auto& session : sessions()) {
        if (ProjectInfo::key(session.seed) == *key) return;
    }
    deleteSpeed(*key);
}

void CrawlStore::compact()
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    // VACUUM builds the new file as a temporary database; where temporary data stays in memory it
    // took as much memory as the crawl file is large (3.4 GB for a file of 3.1 GB).
    db.execute("PRAGMA temp_store=FILE");
    std::exception_ptr failure;
    try {
        db.run("VACUUM");
    } catch (...) {
        failure = std::current_exception();
    }
    db.execute("PRAGMA temp_store=MEMORY");
    if (failure) std::rethrow_exception(failure);
}

void CrawlStore::checkpoint()
{
    // The copying thread may be in the middle of a pass of its own, which makes this one give up
    // at once ("busy" in its result row, not an error): it is asked again, out of the lock, so
    // that the other pass can end.
    constexpr int attempts = 50;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        {
            const Operation operation(*this, Pending::commitFirst);
            const auto result = connection().rows("PRAGMA wal_checkpoint(TRUNCATE)");
            if (result.empty() || result.front().empty() || result.front().front() == "0") {
                connection().execute("PRAGMA shrink_memory");
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace talvix

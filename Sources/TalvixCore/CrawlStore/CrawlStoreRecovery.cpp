/*
 * Brings a store file up to date and tidies up after a crawl that was cut short. recover() runs
 * the repairs in the order of the file's user_version, raising it after each one, then requeues
 * half-fetched pages and marks unfinished sessions as interrupted. The two repair methods decode
 * stored page records, correct them, write them back and adjust the findings that depend on them,
 * skipping records that can't be decoded.
 */
#include <algorithm>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/RecordText.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"

#include "TalvixCore/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Analyzer/StructuredData.h"
#include "TalvixCore/HTTPClient/HeaderRobots.h"

namespace talvix {

void CrawlStore::recover()
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    // Runs on every call, whatever the file's version. RETURNING hands back exactly the findings
    // removed, so only their figures are refreshed.
    for (const auto& row : rows("DELETE FROM issues WHERE type='No discovered incoming links' AND EXISTS(SELECT 1 FROM "
                                "pages p WHERE p.session=issues.session AND p.url=issues.url AND NOT (" +
                                storesql::htmlTest("p") + ")) RETURNING session,url,type"))
        refreshFindingFigures(row[0], {{row[1], row[2]}});

    // The repairs of older files rewrite findings of every crawl: their stored figures are
    // rebuilt when a crawl finishes again, and until then the page list counts live.
    if (number("PRAGMA user_version") <= 3) db.run("DELETE FROM figure_sessions");
    // The version is read afresh for each step, so a file at 0 passes through all four and one at
    // 2 only through the last two. Each step raises it after its work: if one is cut short, it
    // runs again next time and must therefore bear repeating.
    if (number("PRAGMA user_version") <= 0) {
        // json('true') stores a JSON boolean; a plain 'true' would be stored as a string. The
        // column and the copy inside data have to change together.
        db.run("UPDATE pages SET sitemap=1, data=CASE WHEN data IS NULL THEN NULL ELSE "
               "json_set(data,'$.inSitemap',json('true')) END WHERE sitemap=0 AND EXISTS(SELECT 1 FROM sitemap_urls s "
               "WHERE s.session=pages.session AND s.url=pages.url)");
        // Relies on the sitemap flags set just above. IGNORE leaves a finding that already exists
        // as it is.
        db.run(
            "INSERT OR IGNORE INTO issues SELECT i.session,i.url,'Noindex in sitemap','critical','Indexability','The "
            "sitemap includes a URL that explicitly requests no indexing.',i.evidence,'Remove the URL from the "
            "sitemap or remove the unintended noindex directive.' FROM issues i JOIN pages p ON "
            "p.session=i.session AND p.url=i.url WHERE i.type='Noindex' AND p.sitemap=1");
        db.run("PRAGMA user_version=1");
    }
    if (number("PRAGMA user_version") <= 1) {
        repairRedirectsAndStructuredData();
        db.run("PRAGMA user_version=2");
    }
    if (number("PRAGMA user_version") <= 2) {
        repairGooglebotDirectives();
        db.run("PRAGMA user_version=3");
    }
    if (number("PRAGMA user_version") <= 3) {
        canonicalToNoindex(std::nullopt);
        db.run("PRAGMA user_version=4");
    }

    // Nothing is fetching any more when recovery runs, so a page left in this state would never be
    // picked up again.
    db.run("UPDATE pages SET state='queued' WHERE state='fetching'");
    for (auto& session : sessionList().sessions) {
        // Only sessions that claim to be active are changed; the others keep their state and are
        // not saved again.
        if (session.state != CrawlState::running && session.state != CrawlState::paused) continue;
        session.state = CrawlState::interrupted;
        saveSession(session);
    }
}

namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

void CrawlStore::repairRedirectsAndStructuredData()
{
    auto& db = connection();
    // A redirect has no content of its own to judge, so findings about content are dropped for
    // such pages.
    db.run("DELETE FROM issues WHERE type IN (" + storesql::literals(storesql::contentFindings()) +
           ") AND EXISTS(SELECT 1 FROM pages p WHERE p.session=issues.session AND p.url=issues.url AND " +
           storesql::redirected("p") + ")");

    const auto candidates =
        db.rows("SELECT p.session,p.url,p.data FROM pages p JOIN issues i ON i.session=p.session AND "
                "i.url=p.url WHERE i.type='Structured data problem' AND p.data IS NOT NULL");
    for (const auto& row : candidates) {
        const auto& session = row[0];
        const auto& url = row[1];
        PageRecord page;
        try {
            page = recordtext::decode<PageRecord>(row[2]);
        } catch (const std::exception&) {
            // An unreadable record is left alone along with its finding, so one bad row doesn't
            // stop the repair.
            continue;
        }
        if (!page.extras) continue;
        // Invalid JSON messages are taken from the stored list and all others from a new check, so
        // neither kind is listed twice. With "not valid JSON" and an outdated complaint stored,
        // and a new check that finds nothing, only the first remains.
        std::vector<std::string> problems;
        for (const auto& problem : page.extras->schemaProblems) {
            if (contains(problem, "not valid JSON")) problems.push_back(problem);
        }
        for (const auto& problem : StructuredData::check(page.extras->schemaJSON).problems) {
            if (!contains(problem, "not valid JSON")) problems.push_back(problem);
        }
        page.extras->schemaProblems = problems;
        db.run("UPDATE pages SET data=? WHERE session=? AND url=?", {recordtext::encode(page), session, url});
        // The corrected record is already saved at this point; with no problems left, the finding
        // has to go too.
        if (problems.empty()) {
            db.run("DELETE FROM issues WHERE session=? AND url=? AND type='Structured data problem'", {session, url});
            continue;
        }
        std::string evidence;
        // At most three problems are quoted: five give "a; b; c".
        for (std::size_t index = 0; index < std::min<std::size_t>(3, problems.size()); ++index) {
            if (index > 0) evidence += "; ";
            evidence += problems[index];
        }
        db.run("UPDATE issues SET evidence=?, explanation=? WHERE session=? AND url=? AND type='Structured data "
               "problem'",
               {evidence,
                "Structured data is missing a property Google requires for a rich result, or isn't valid JSON.",
                session, url});
    }
}

void CrawlStore::repairGooglebotDirectives()
{
    auto& db = connection();
    // A cheap filter in SQL, so that only pages whose header names googlebot in any letter case
    // are decoded.
    const auto candidates = db.rows("SELECT session,url,data FROM pages WHERE data IS NOT NULL AND "
                                    "instr(lower(json_extract(data,'$.xRobots')),'googlebot')>0");
    for (const auto& row : candidates) {
        PageRecord page;
        try {
            page = recordtext::decode<PageRecord>(row[2]);
        } catch (const std::exception&) {
            continue;
        }
        // A copy, because page.robots grows in the loop while new directives are compared with
        // those that were stored.
        const auto before = page.robots;
        bool appended = false;
        for (const auto& directive : applicableRobots(page.xRobots)) {
            // Only directives with a colon are of interest: of "nofollow" and "max-snippet:0",
            // just the second could be added.
            if (!contains(directive, ":")) continue;
            if (std::find(before.begin(), before.end(), directive) != before.end()) continue;
            page.robots.push_back(directive);
            appended = true;
        }
        // Pages that gain nothing keep their record and findings untouched.
        if (!appended) continue;
        db.run("UPDATE pages SET data=? WHERE session=? AND url=?", {recordtext::encode(page), row[0], row[1]});
        for (const auto& issue : HTMLAnalyzer::issues(page)) {
            // The analyzer returns every kind of finding for the page, but only those that hang on
            // robots directives are written back.
            if (issue.type != "Noindex" && issue.type != "Noindex in sitemap" && issue.type != "Nofollow directive")
                continue;
            db.run("INSERT OR REPLACE INTO issues VALUES(?,?,?,?,?,?,?,?)",
                   {row[0], row[1], issue.type, toString(issue.severity), issue.category, issue.explanation,
                    issue.evidence, issue.fix});
        }
    }
}

} // namespace talvix

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/DataVersion.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Store/CrawlStore/StoredRecord.h"

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Analysis/Analyzer/StructuredData.h"
#include "TalvixCore/Web/HTTPClient/HeaderRobots.h"

namespace talvix {

namespace {

constexpr const char* listedAsTheyAre = "The crawls are listed as they are;";
constexpr const char* olderFigures = "The figures shown are of the older definition;";

// Runs the start-up repairs: each is named, so that the one that failed can be told, with what
// the user then sees; the first failure is kept for the end of the pass.
class Repairs {
public:
    // Runs `step` unless an earlier repair it builds on failed (`chained`). `shown` says what the
    // crawls show when it fails.
    void run(const std::string& what, const std::function<void()>& step, const std::string& shown = listedAsTheyAre,
             bool chained = false)
    {
        if (chained && failedData_) return;
        try {
            step();
        } catch (const std::exception& error) {
            if (chained) failedData_ = true;
            if (!failure_) failure_ = "The start-up repair of " + what + " failed (" + error.what() + "). " + shown;
        }
    }
    // The data repairs each build on the last one.
    void data(const std::string& what, const std::function<void()>& step, const std::string& shown = listedAsTheyAre)
    {
        run(what, step, shown, true);
    }
    void throwFirstFailure() const
    {
        if (failure_) throw TalvixError::database(*failure_ + " the next start tries it again.");
    }

private:
    bool failedData_ = false;
    std::optional<std::string> failure_;
};

} // namespace

void CrawlStore::recover(FigureRebuilds rebuilds)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    // The data repairs stop at the first that fails (the next start repeats it: each raises the
    // data version only once it is done); the steps that make a crash's leftovers resumable run
    // whatever they did, so that the crawls are listed as what they are.
    Repairs repairs;
    repairs.run("the findings of pages that are not HTML", [&] {
        for (const auto& row :
             db.rows("DELETE FROM issue_rows WHERE type='No discovered incoming links' AND EXISTS(SELECT "
                     "1 FROM page_rows p LEFT JOIN page_records r ON r.address=p.address WHERE "
                     "p.address=issue_rows.page AND NOT (" +
                     storesql::htmlTest("r") +
                     ")) RETURNING (SELECT id FROM crawls WHERE key=crawl),(SELECT url FROM addresses "
                     "WHERE id=page),type"))
            refreshFindingFigures(row[0], {{row[1], row[2]}});
    });

    const auto version = [&] {
        auto statement = db.prepare("PRAGMA user_version");
        return statement.step() ? statement.integer(0) : 0;
    };
    // The repairs of older files rewrite findings of every crawl, which the stored figures count:
    // the figures go first, so that no list serves counts from before a repair, and are made again
    // once the repairs are done. Left without them, an older crawl would count its pages live on
    // every listing until its link metrics ran again, which nothing asks of a finished crawl.
    // The crawls to count again are written down with the figures' removal, so a start that quits
    // before making them again leaves them to the next one instead of without figures for good.
    repairs.data("the figures of an older file", [&] {
        if (version() > 3) return;
        sqlite::Transaction transaction(db);
        db.run("INSERT OR IGNORE INTO figure_rebuilds SELECT crawl FROM figure_sessions");
        db.run("DELETE FROM figure_sessions");
        transaction.commit();
    });
    repairs.data("the sitemap marks", [&] {
        if (version() > 0) return;
        const std::string listed = "p.sitemap=0 AND EXISTS(SELECT 1 FROM sitemap_entry_rows s WHERE s.crawl=p.crawl "
                                   "AND s.address=p.address)";
        db.run("UPDATE page_records SET data=json_set(data,'$.inSitemap',json('true')) WHERE address IN (SELECT "
               "p.address FROM page_rows p WHERE " +
               listed + ")");
        db.run("UPDATE page_rows AS p SET sitemap=1 WHERE " + listed);
        db.run("INSERT OR IGNORE INTO issue_rows SELECT i.crawl,i.page,'Noindex in sitemap','critical','Indexability',"
               "'The sitemap includes a URL that explicitly requests no indexing.',i.evidence,'Remove the URL from "
               "the sitemap or remove the unintended noindex directive.' FROM issue_rows i JOIN page_rows p ON "
               "p.address=i.page WHERE i.type='Noindex' AND p.sitemap=1");
        db.run("PRAGMA user_version=1");
    });
    repairs.data("the findings of redirected pages and structured data", [&] {
        if (version() > 1) return;
        repairRedirectsAndStructuredData();
        db.run("PRAGMA user_version=2");
    });
    repairs.data("the crawler-specific robots directives", [&] {
        if (version() > 2) return;
        repairGooglebotDirectives();
        db.run("PRAGMA user_version=3");
    });
    repairs.data("the canonicals to noindexed pages", [&] {
        if (version() > 3) return;
        canonicalToNoindex(std::nullopt);
        db.run("PRAGMA user_version=4");
    });
    repairs.data("the data version", [&] {
        // Version 5 keeps findings by set of texts; files of the earlier form are moved when opened.
        if (version() <= 4) db.run("PRAGMA user_version=5");
        // Version 6 keeps the issue list's order by address place; an order by text is made again
        // when the file is opened.
        if (version() <= 5) db.run("PRAGMA user_version=6");
    });
    // Version 7 keys a site by its host and port: what a file keeps under a host's key for a site
    // on another port moves to that site's key, with the new version in the same transaction.
    repairs.data("the sites kept by host alone", [&] {
        if (version() > 6) return;
        sqlite::Transaction transaction(db);
        keySitesByPort();
        db.run("PRAGMA user_version=7");
        transaction.commit();
    });
    // Version 8 counts a page's issues without its notices, and its inlinks and outlinks without
    // its links to itself: the stored figures of older files are made again.
    repairs.data("the figures counted the former way", [&] {
        if (version() > 7) return;
        sqlite::Transaction transaction(db);
        db.run("INSERT OR IGNORE INTO figure_rebuilds SELECT crawl FROM figure_sessions");
        db.run("DELETE FROM figure_sessions");
        db.run("PRAGMA user_version=8");
        transaction.commit();
    }, olderFigures);
    // Figures stamped with older definitions than this build's go the same way, whatever the file's
    // version says: a build before version 8 may have finished a crawl in a file that says 8.
    repairs.data("the figures of older definitions", [&] {
        sqlite::Transaction transaction(db);
        const std::string stale = std::to_string(dataversion::figureDefinitions);
        db.run("INSERT OR IGNORE INTO figure_rebuilds SELECT crawl FROM figure_sessions WHERE version<" + stale);
        db.run("DELETE FROM figure_sessions WHERE version<" + stale);
        transaction.commit();
    }, olderFigures);

    repairs.run("the pages left being fetched",
                [&] { db.run("UPDATE page_rows SET state='queued' WHERE state='fetching'"); });
    // Crawls that an older build failed do not say whether they reached anything: their rows do.
    // Each is asked once; a crawl that answered is marked so as well.
    repairs.run("the failed crawls of an older build", [&] {
        db.run("UPDATE sessions SET data=json_set(data,'$.nothingAnswered',json(CASE WHEN EXISTS(SELECT 1 FROM "
               "page_rows p JOIN crawls c ON c.key=p.crawl WHERE c.id=sessions.id AND p.state='done' AND p.status "
               "BETWEEN 1 AND 399) THEN 'false' ELSE 'true' END)) WHERE CASE WHEN json_valid(data) THEN "
               "json_extract(data,'$.state')='failed' AND json_type(data,'$.failure') IS NOT NULL AND "
               "json_type(data,'$.nothingAnswered') IS NULL END");
    });
    // The figures are counted from the data as the repairs above left it.
    if (rebuilds == FigureRebuilds::now) {
        repairs.data("the stored figures", [&] {
            for (const auto& listed : figureRebuilds())
                rebuildFigures(listed);
        });
    }
    // A crawl it cannot mark is still read as interrupted: nothing runs it, and a crawl shown as
    // running would open on the live screen with nothing to stop.
    repairs.run(
        "the crawls left running",
        [&] {
            std::exception_ptr failure;
            for (auto& session : sessionList().sessions) {
                const bool running = session.state == CrawlState::running || session.state == CrawlState::paused;
                if (!running && !leftRunning_.contains(session.id)) continue;
                session.state = CrawlState::interrupted;
                try {
                    saveSession(session);
                } catch (...) {
                    leftRunning_.insert(session.id);
                    if (!failure) failure = std::current_exception();
                }
            }
            if (failure) std::rethrow_exception(failure);
        },
        "The crawls left running are shown as interrupted;");
    repairs.run("the duplicate search's page facts", [&] { storeMissingContentFacts(); });
    repairs.throwFirstFailure();
}

namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

std::vector<std::string> CrawlStore::figureRebuilds()
{
    const Operation operation(*this);
    std::vector<std::string> sessions;
    for (auto& row : connection().rows("SELECT c.id FROM figure_rebuilds r JOIN crawls c ON c.key=r.crawl JOIN "
                                       "sessions s ON s.id=c.id ORDER BY c.key"))
        sessions.push_back(std::move(row[0]));
    return sessions;
}

void CrawlStore::rebuildFigures(const std::string& session)
{
    const Operation operation(*this, Pending::commitFirst);
    auto& db = connection();
    // A crawl resumed meanwhile makes its figures when it finishes again.
    const auto stored = db.rows("SELECT c.key FROM crawls c JOIN sessions s ON s.id=c.id WHERE c.id=? AND "
                                "CASE WHEN json_valid(s.data) THEN json_extract(s.data,'$.state') NOT IN "
                                "('running','paused') END",
                                {session});
    if (!stored.empty()) computeMetrics(session);
    db.run("DELETE FROM figure_rebuilds WHERE crawl IN (SELECT key FROM crawls WHERE id=?)", {session});
    // What the duplicate search reads goes with the figures, and comes back with them.
    storeMissingContentFacts();
}

void CrawlStore::repairRedirectsAndStructuredData()
{
    auto& db = connection();
    db.run("DELETE FROM issue_rows WHERE type IN (" + storesql::literals(storesql::contentFindings()) +
           ") AND EXISTS(SELECT 1 FROM page_rows p JOIN page_records r ON r.address=p.address WHERE "
           "p.address=issue_rows.page AND " +
           storesql::redirected("r") + ")");

    const auto candidates = db.rows("SELECT p.crawl,p.address,r.data FROM page_rows p JOIN page_records r ON "
                                    "r.address=p.address JOIN issue_rows i ON i.crawl=p.crawl AND i.page=p.address "
                                    "WHERE i.type='Structured data problem'");
    for (const auto& row : candidates) {
        const auto& crawl = row[0];
        const auto& address = row[1];
        PageRecord page;
        try {
            page = recordtext::decode<PageRecord>(row[2]);
        } catch (const std::exception&) {
            continue;
        }
        if (!page.extras) continue;
        std::vector<std::string> problems;
        for (const auto& problem : page.extras->schemaProblems) {
            if (contains(problem, "not valid JSON")) problems.push_back(problem);
        }
        for (const auto& problem : StructuredData::check(page.extras->schemaJSON).problems) {
            if (!contains(problem, "not valid JSON")) problems.push_back(problem);
        }
        page.extras->schemaProblems = problems;
        db.run("UPDATE page_records SET data=? WHERE address=?", {storedrecord::encode(page), address});
        if (problems.empty()) {
            db.run("DELETE FROM issue_rows WHERE crawl=? AND page=? AND type='Structured data problem'",
                   {crawl, address});
            continue;
        }
        std::string evidence;
        for (std::size_t index = 0; index < std::min<std::size_t>(3, problems.size()); ++index) {
            if (index > 0) evidence += "; ";
            evidence += problems[index];
        }
        db.run("UPDATE issue_rows SET evidence=?, explanation=? WHERE crawl=? AND page=? AND type='Structured data "
               "problem'",
               {evidence,
                "Structured data is missing a property Google requires for a rich result, or isn't valid JSON.", crawl,
                address});
    }
}

void CrawlStore::repairGooglebotDirectives()
{
    auto& db = connection();
    const auto candidates = db.rows("SELECT p.crawl,p.address,r.data FROM page_rows p JOIN page_records r ON "
                                    "r.address=p.address WHERE instr(lower(json_extract(r.data,'$.xRobots')),"
                                    "'googlebot')>0");
    for (const auto& row : candidates) {
        PageRecord page;
        try {
            page = recordtext::decode<PageRecord>(row[2]);
        } catch (const std::exception&) {
            continue;
        }
        const auto before = page.robots;
        bool appended = false;
        for (const auto& directive : applicableRobots(page.xRobots)) {
            if (!contains(directive, ":")) continue;
            if (std::find(before.begin(), before.end(), directive) != before.end()) continue;
            page.robots.push_back(directive);
            appended = true;
        }
        if (!appended) continue;
        db.run("UPDATE page_records SET data=? WHERE address=?", {storedrecord::encode(page), row[1]});
        for (const auto& issue : HTMLAnalyzer::issues(page)) {
            if (issue.type != "Noindex" && issue.type != "Noindex in sitemap" && issue.type != "Nofollow directive")
                continue;
            writeIssue(storetext::wholeNumber(row[0]), storetext::wholeNumber(row[1]), issue);
        }
    }
}

} // namespace talvix

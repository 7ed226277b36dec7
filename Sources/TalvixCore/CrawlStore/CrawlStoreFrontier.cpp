#include <chrono>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/RecordText.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

void CrawlStore::saveSession(const CrawlSession& session)
{
    const std::string data = recordtext::encode(session);
    const Operation operation(*this);
    connection().run("INSERT OR REPLACE INTO sessions VALUES(?,?,?)", {session.id, session.seed, data});
}

CrawlStore::SessionList CrawlStore::sessionList()
{
    const Operation operation(*this);
    SessionList list;
    for (const auto& row : connection().rows("SELECT id,data FROM sessions ORDER BY rowid DESC")) {
        try {
            list.sessions.push_back(recordtext::decode<CrawlSession>(row[1]));
        } catch (const std::exception& error) {
            // One damaged row must not hide every other crawl, nor stop the start-up recovery.
            list.unreadable.push_back({row[0], error.what()});
        }
    }
    return list;
}

std::vector<CrawlSession> CrawlStore::sessions()
{
    return sessionList().sessions;
}

std::optional<CrawlSession> CrawlStore::session(const std::string& id)
{
    const Operation operation(*this);
    const auto found = connection().rows("SELECT data FROM sessions WHERE id=?", {id});
    if (found.empty()) return std::nullopt;
    return recordtext::decode<CrawlSession>(found.front()[0]);
}

bool CrawlStore::insertFrontierRow(const std::string& session, const std::string& url, std::int64_t depth,
                                   bool inSitemap, const std::string& parent, const std::string& source)
{
    auto& db = connection();
    const std::string depthText = std::to_string(depth);
    const std::string flag = inSitemap ? "1" : "0";
    db.run("INSERT OR IGNORE INTO pages(session,url,depth,sitemap,parent,source) VALUES(?,?,?,?,?,?)",
           {session, url, depthText, flag, parent, source});
    if (db.changes() > 0) return true; // the new row already holds this depth and flag
    // Only a row that changes is written: most offers name known addresses, and rewriting their
    // rows would dirty a random page of the table for every link of every page.
    db.run("UPDATE pages SET depth=CASE WHEN CAST(? AS INTEGER) >= 0 AND (depth<0 OR depth>CAST(? AS INTEGER)) THEN "
           "CAST(? AS INTEGER) ELSE depth END, sitemap=MAX(sitemap,CAST(? AS INTEGER)) WHERE session=? AND url=? AND "
           "((CAST(? AS INTEGER) >= 0 AND (depth<0 OR depth>CAST(? AS INTEGER))) OR sitemap<CAST(? AS INTEGER))",
           {depthText, depthText, depthText, flag, session, url, depthText, depthText, flag});
    return false;
}

bool CrawlStore::discover(const std::string& session, const std::string& url, std::int64_t depth, bool inSitemap,
                          const std::optional<std::string>& parent, const std::optional<DiscoverySource>& source)
{
    const std::string sourceText = source ? toString(*source) : inSitemap ? "sitemap" : parent ? "link" : "seed";
    const Operation operation(*this);
    return insertFrontierRow(session, url, depth, inSitemap, parent.value_or(""), sourceText);
}

std::int64_t CrawlStore::queryVariantCount(const std::string& session, const std::string& prefix)
{
    if (!prefix.empty() && prefix.back() == '?') {
        // A range over the primary key: the texts that begin with "...?" sort below "...@".
        return number("SELECT COUNT(*) FROM pages WHERE session=? AND url>=? AND url<?",
                      {session, prefix, prefix.substr(0, prefix.size() - 1) + "@"});
    }
    return number("SELECT COUNT(*) FROM pages WHERE session=? AND substr(url,1,?)=?",
                  {session, std::to_string(prefix.size()), prefix});
}

std::optional<CrawlStore::Claim> CrawlStore::claimNext(const std::string& session, bool pages)
{
    // One statement both picks and marks the row, read in claim order straight from an index.
    static const std::string anyRow =
        "UPDATE pages SET state='fetching' WHERE rowid=(SELECT rowid FROM pages WHERE session=? AND state='queued' "
        "ORDER BY CASE WHEN depth<0 THEN 999999 ELSE depth END,rowid LIMIT 1) RETURNING url,depth,sitemap,source";
    static const std::string resourceRow =
        "UPDATE pages SET state='fetching' WHERE rowid=(SELECT rowid FROM pages WHERE session=? AND state='queued' "
        "AND source='resource' ORDER BY CASE WHEN depth<0 THEN 999999 ELSE depth END,rowid LIMIT 1) "
        "RETURNING url,depth,sitemap,source";
    const Operation operation(*this);
    auto statement = connection().prepare(pages ? anyRow : resourceRow, {session});
    if (!statement.step()) return std::nullopt;
    const auto row = statement.row();
    while (statement.step()) {
    }
    Claim claim{PageRecord(row[0], static_cast<int>(storetext::wholeNumber(row[1]))), row[3] == "resource"};
    claim.page.inSitemap = row[2] == "1";
    claim.page.state = "fetching";
    return claim;
}

std::optional<PageRecord> CrawlStore::claim(const std::string& session)
{
    auto claimed = claimNext(session, true);
    if (!claimed) return std::nullopt;
    return std::move(claimed->page);
}

bool CrawlStore::hasPendingWork(const std::string& session, bool pages)
{
    if (pages)
        return number("SELECT EXISTS(SELECT 1 FROM pages WHERE session=? AND state IN ('queued','fetching'))",
                      {session}) != 0;
    return number("SELECT EXISTS(SELECT 1 FROM pages WHERE session=? AND (state='fetching' OR (state='queued' AND "
                  "source='resource')))",
                  {session}) != 0;
}

std::int64_t CrawlStore::claimedPageCount(const std::string& session)
{
    return number("SELECT COUNT(*) FROM pages WHERE session=? AND state NOT IN ('queued','fetching') AND "
                  "source<>'resource'",
                  {session});
}

std::int64_t CrawlStore::queuedPageCount(const std::string& session)
{
    return number("SELECT COUNT(*) FROM pages WHERE session=? AND state='queued' AND source<>'resource'", {session});
}

void CrawlStore::markRequest(const std::string& session, const std::string& url)
{
    const auto now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    run("UPDATE pages SET fetch_started=? WHERE session=? AND url=?", {storetext::decimal(now), session, url});
}

void CrawlStore::resetFetching(const std::string& session)
{
    run("UPDATE pages SET state='queued' WHERE session=? AND state='fetching'", {session});
}

} // namespace talvix

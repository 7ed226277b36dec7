#include <chrono>
#include <unordered_map>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/RecordText.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

void CrawlStore::saveSession(const CrawlSession& session)
{
    const std::string data = recordtext::encode(session);
    // Committed before it returns: a session's state is announced as soon as it is saved.
    const Operation operation(*this, Pending::commitFirst);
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
    // One statement and one key lookup per offer: most offers name known addresses. A known row
    // is only written when its depth or sitemap flag changes; rewriting every known row would
    // dirty a random page of the table for every link of every page.
    static const std::string upsert =
        "INSERT INTO pages(session,url,depth,sitemap,parent,source) VALUES(?1,?2,?3,?4,?5,?6) "
        "ON CONFLICT(session,url) DO UPDATE SET depth=CASE WHEN CAST(?3 AS INTEGER) >= 0 AND (depth<0 OR "
        "depth>CAST(?3 AS INTEGER)) THEN CAST(?3 AS INTEGER) ELSE depth END, sitemap=MAX(sitemap,CAST(?4 AS "
        "INTEGER)) WHERE (CAST(?3 AS INTEGER) >= 0 AND (depth<0 OR depth>CAST(?3 AS INTEGER))) OR "
        "sitemap<CAST(?4 AS INTEGER)";
    return connection().runInsert(upsert, {session, url, std::to_string(depth), inSitemap ? "1" : "0", parent, source});
}

namespace {

constexpr int lookupsPerStatement = 64;

// The depths of the offered addresses that the frontier already holds, by address.
std::unordered_map<std::string, std::int64_t> knownDepths(sqlite::Connection& db, const std::string& session,
                                                          const std::vector<FrontierOffer>& offers)
{
    static const std::string lookup = "SELECT url,depth FROM pages WHERE session=?1 AND url IN(" +
                                      storesql::parameterList(2, lookupsPerStatement) + ")";
    std::unordered_map<std::string, std::int64_t> depths;
    std::vector<std::string> arguments;
    for (std::size_t first = 0; first < offers.size(); first += lookupsPerStatement) {
        arguments.assign({session});
        // A short last list repeats its last address: one statement text serves every count.
        for (std::size_t i = first; i < first + lookupsPerStatement; ++i)
            arguments.push_back(offers[std::min(i, offers.size() - 1)].url);
        auto statement = db.prepare(lookup, arguments);
        while (statement.step())
            depths.emplace(statement.text(0), storetext::wholeNumber(statement.text(1)));
    }
    return depths;
}

} // namespace

void CrawlStore::writeOffers(const std::string& session, const std::vector<FrontierOffer>& offers,
                             std::vector<OfferOutcome>& outcomes)
{
    outcomes.clear();
    outcomes.reserve(offers.size());
    // Most offers name addresses the frontier holds at a depth no deeper than offered: those are
    // answered from one lookup per many offers, and only new or deepened rows are written.
    auto known = knownDepths(connection(), session, offers);
    for (const auto& offer : offers) {
        const auto found = known.find(offer.url);
        const bool deepens =
            found != known.end() && offer.depth >= 0 && (found->second < 0 || found->second > offer.depth);
        if (!offer.variantPrefix && found != known.end() && !deepens) {
            outcomes.push_back(OfferOutcome::known);
            continue;
        }
        // Counted before the insert and inside this page's writes, so the page's own earlier
        // variants count too.
        if (offer.variantPrefix && queryVariantCount(session, *offer.variantPrefix) >= offer.maxVariants) {
            outcomes.push_back(OfferOutcome::suppressed);
            continue;
        }
        const bool added =
            insertFrontierRow(session, offer.url, offer.depth, false, offer.parent, toString(offer.source));
        outcomes.push_back(added ? OfferOutcome::added : OfferOutcome::known);
        // Whatever the row holds now, a later offer of the same address asks the table again
        // unless the row is the one just added.
        if (added)
            known[offer.url] = offer.depth;
        else
            known.erase(offer.url);
    }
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

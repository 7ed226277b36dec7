#include <chrono>
#include <unordered_map>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/GroupCommit.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

void CrawlStore::saveSession(const CrawlSession& session)
{
    const std::string data = recordtext::encode(session);
    // Committed before it returns: a session's state is announced as soon as it is saved.
    const Operation operation(*this, Pending::commitFirst);
    connection().run("INSERT OR REPLACE INTO sessions VALUES(?,?,?)", {session.id, session.seed, data});
    leftRunning_.erase(session.id);
}

CrawlSession CrawlStore::asRead(CrawlSession session) const
{
    if ((session.state == CrawlState::running || session.state == CrawlState::paused) &&
        leftRunning_.contains(session.id))
        session.state = CrawlState::interrupted;
    return session;
}

CrawlStore::SessionList CrawlStore::sessionList()
{
    const Operation operation(*this);
    SessionList list;
    for (const auto& row : connection().rows("SELECT id,data FROM sessions ORDER BY rowid DESC")) {
        try {
            list.sessions.push_back(asRead(recordtext::decode<CrawlSession>(row[1])));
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
    return asRead(recordtext::decode<CrawlSession>(found.front()[0]));
}

bool CrawlStore::unmarkedByRepair(const std::string& id)
{
    const Operation operation(*this);
    return leftRunning_.contains(id);
}

bool CrawlStore::insertFrontierRow(std::int64_t crawl, const std::string& url, std::int64_t depth, bool inSitemap,
                                   const std::string& parent, const std::string& source)
{
    // One statement and one key lookup per offer: most offers name known addresses. A known row
    // is only written when its depth or sitemap flag changes; rewriting every known row would
    // dirty a random page of the table for every link of every page.
    static const std::string upsert =
        "INSERT INTO page_rows(crawl,address,url,depth,sitemap,parent,source) VALUES(?1,?2,?3,?4,?5,NULLIF(?6,''),?7) "
        "ON CONFLICT(address) DO UPDATE SET depth=CASE WHEN CAST(?4 AS INTEGER) >= 0 AND (depth<0 OR "
        "depth>CAST(?4 AS INTEGER)) THEN CAST(?4 AS INTEGER) ELSE depth END, sitemap=MAX(sitemap,CAST(?5 AS "
        "INTEGER)) WHERE (CAST(?4 AS INTEGER) >= 0 AND (depth<0 OR depth>CAST(?4 AS INTEGER))) OR "
        "sitemap<CAST(?5 AS INTEGER)";
    const Operation operation(*this);
    std::vector<std::string_view> named{url};
    if (!parent.empty()) named.push_back(parent);
    const auto ids = addresses(crawl, named);
    auto known = ids[0];
    const bool added = connection().runInsert(upsert, {std::to_string(crawl), std::to_string(known.id), url,
                                                       std::to_string(depth), inSitemap ? "1" : "0",
                                                       parent.empty() ? "" : std::to_string(ids[1].id), source});
    if (added) fetchCounts_.found(connection(), crawl, source);
    // The writer remembers the depth the row holds now, as the statement decided it.
    if (added || !known.depth)
        known.depth = depth;
    else if (depth >= 0 && (*known.depth < 0 || *known.depth > depth))
        known.depth = depth;
    book_.remember(std::string_view(url).substr(0, url.find('\0')), known);
    return added;
}

void CrawlStore::writeOffers(std::int64_t crawl, const std::string& session, const std::vector<FrontierOffer>& offers,
                             std::vector<OfferOutcome>& outcomes)
{
    outcomes.clear();
    outcomes.reserve(offers.size());
    // Most offers name addresses the frontier holds at a depth no deeper than offered: those are
    // answered from what the writer knows, and only new or deepened rows are written.
    std::vector<std::string_view> urls;
    urls.reserve(offers.size());
    for (const auto& offer : offers)
        urls.push_back(offer.url);
    // What this save knows of each address, kept right as its offers are written.
    std::unordered_map<std::string_view, AddressBook::Entry> known;
    const auto entries = addresses(crawl, urls);
    for (std::size_t index = 0; index < urls.size(); ++index)
        known.insert_or_assign(urls[index], entries[index]);
    for (const auto& offer : offers) {
        auto& entry = known.at(offer.url);
        const bool inFrontier = entry.depth.has_value();
        const bool deepens = inFrontier && offer.depth >= 0 && (*entry.depth < 0 || *entry.depth > offer.depth);
        if (!offer.variantPrefix && inFrontier && !deepens) {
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
            insertFrontierRow(crawl, offer.url, offer.depth, false, offer.parent, toString(offer.source));
        outcomes.push_back(added ? OfferOutcome::added : OfferOutcome::known);
        if (added || deepens) entry.depth = offer.depth;
    }
}

bool CrawlStore::discover(const std::string& session, const std::string& url, std::int64_t depth, bool inSitemap,
                          const std::optional<std::string>& parent, const std::optional<DiscoverySource>& source)
{
    const std::string sourceText = source ? toString(*source) : inSitemap ? "sitemap" : parent ? "link" : "seed";
    Operation operation(*this);
    bool added = false;
    commitWrite(operation, [&] {
        added = insertFrontierRow(newCrawlKey(session), url, depth, inSitemap, parent.value_or(""), sourceText);
    });
    return added;
}

std::int64_t CrawlStore::queryVariantCount(const std::string& session, const std::string& prefix)
{
    const Operation operation(*this);
    const auto crawl = std::to_string(crawlKey(session));
    auto& db = connection();
    const auto count = [&](const std::string& sql, const std::vector<std::string>& arguments) {
        auto statement = db.prepare(sql, arguments);
        return statement.step() ? statement.integer(0) : 0;
    };
    if (!prefix.empty() && prefix.back() == '?') {
        // A range over the page addresses: the texts that begin with "...?" sort below "...@".
        return count("SELECT COUNT(*) FROM page_rows WHERE crawl=? AND url>=? AND url<?",
                     {crawl, prefix, prefix.substr(0, prefix.size() - 1) + "@"});
    }
    return count("SELECT COUNT(*) FROM page_rows WHERE crawl=? AND substr(url,1,?)=?",
                 {crawl, std::to_string(prefix.size()), prefix});
}

std::optional<CrawlStore::Claim> CrawlStore::claimNext(const std::string& session, bool pages)
{
    // The row is picked in claim order straight from an index, then marked by its rowid: a
    // RETURNING clause made SQLite build a temporary table for every claim, a tenth of the
    // writer's time. Both run under the store's lock, so no other claim comes between.
    static const std::string anyRow =
        "SELECT rowid,url,depth,sitemap,source FROM page_rows WHERE crawl=? AND state='queued' ORDER BY CASE WHEN "
        "depth<0 THEN 999999 ELSE depth END,rowid LIMIT 1";
    static const std::string resourceRow =
        "SELECT rowid,url,depth,sitemap,source FROM page_rows WHERE crawl=? AND state='queued' AND source='resource' "
        "ORDER BY CASE WHEN depth<0 THEN 999999 ELSE depth END,rowid LIMIT 1";
    // A worker that claims is about to save: a batch open meanwhile waits for its page.
    ++contenders_;
    Operation operation(*this);
    --contenders_;
    auto& db = connection();
    std::int64_t rowid = 0;
    std::vector<std::string> row;
    {
        auto statement = db.prepare(pages ? anyRow : resourceRow, {std::to_string(crawlKey(session))});
        if (!statement.step()) return std::nullopt;
        rowid = statement.integer(0);
        row = statement.row();
    }
    const auto mark = [&] {
        auto statement = connection().prepare("UPDATE page_rows SET state='fetching' WHERE rowid=?");
        statement.bindInteger(1, rowid);
        statement.run();
    };
    Claim claim{PageRecord(row[1], static_cast<int>(storetext::wholeNumber(row[2]))), row[4] == "resource"};
    claim.page.inSitemap = row[3] == "1";
    claim.page.state = "fetching";
    auto& group = *group_;
    if (!group.isOpen()) {
        mark();
        return claim;
    }
    // The mark joins the pages waiting for their shared commit, and neither waits for it nor
    // commits it: the worker has its page to fetch first, and makes sure of the mark just before
    // (`confirmClaim`). The pages commit it with theirs.
    claim.commit = group.join(sqlite::GroupCommit::Write::small)->number;
    try {
        mark();
    } catch (const TalvixError& error) {
        if (!connection().inTransaction()) group.abandon(error.message());
        throw;
    }
    if (!operation.outermost()) group.flush();
    return claim;
}

void CrawlStore::confirmClaim(std::uint64_t commit)
{
    if (commit == 0) return;
    Operation operation(*this);
    if (const auto batch = group_->openBatch(commit)) awaitCommit(operation, batch, nullptr);
    if (const auto failure = group_->failureOf(commit)) throw TalvixError::database(*failure);
}

std::optional<PageRecord> CrawlStore::claim(const std::string& session)
{
    auto claimed = claimNext(session, true);
    if (!claimed) return std::nullopt;
    confirmClaim(claimed->commit);
    return std::move(claimed->page);
}

// The frontier's counts and tests, for one crawl's key.
std::int64_t CrawlStore::crawlNumber(const std::string& sql, const std::string& session)
{
    const Operation operation(*this);
    auto statement = connection().prepare(sql, {std::to_string(crawlKey(session))});
    return statement.step() ? statement.integer(0) : 0;
}

bool CrawlStore::hasPendingWork(const std::string& session, bool pages)
{
    if (pages)
        return crawlNumber("SELECT EXISTS(SELECT 1 FROM page_rows WHERE crawl=? AND state IN ('queued','fetching'))",
                           session) != 0;
    return crawlNumber("SELECT EXISTS(SELECT 1 FROM page_rows WHERE crawl=? AND (state='fetching' OR (state='queued' "
                       "AND source='resource')))",
                       session) != 0;
}

std::int64_t CrawlStore::claimedPageCount(const std::string& session)
{
    return crawlNumber("SELECT COUNT(*) FROM page_rows WHERE crawl=? AND state NOT IN ('queued','fetching') AND "
                       "source<>'resource'",
                       session);
}

std::int64_t CrawlStore::queuedPageCount(const std::string& session)
{
    return crawlNumber("SELECT COUNT(*) FROM page_rows WHERE crawl=? AND state='queued' AND source<>'resource'",
                       session);
}

std::int64_t CrawlStore::answeredPageCount(const std::string& session)
{
    return crawlNumber("SELECT COUNT(*) FROM page_rows WHERE crawl=? AND state='done' AND status BETWEEN 1 AND 399",
                       session);
}

void CrawlStore::markRequest(const std::string& session, const std::string& url)
{
    const auto now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    Operation operation(*this);
    commitWrite(operation, [&] {
        connection().run("UPDATE page_rows SET fetch_started=? WHERE crawl=? AND url=?",
                         {storetext::decimal(now), std::to_string(crawlKey(session)), url});
    });
}

void CrawlStore::resetFetching(const std::string& session)
{
    Operation operation(*this);
    commitWrite(operation, [&] {
        connection().run("UPDATE page_rows SET state='queued' WHERE crawl=? AND state='fetching'",
                         {std::to_string(crawlKey(session))});
    });
}

} // namespace talvix

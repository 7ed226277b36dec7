#include <algorithm>

#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/GroupCommit.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Store/CrawlStore/StoredRecord.h"

namespace talvix {

namespace {

std::string activityLine(const PageRecord& page)
{
    const std::string status = page.state == "blocked" ? "Blocked"
                               : page.status >= 1      ? std::to_string(page.status)
                                                       : page.state;
    return status + " \u00B7 " + page.url;
}

const std::string insertIssueSQL = "INSERT OR REPLACE INTO issue_rows VALUES(?,?,?,?,?,?,?,?)";
constexpr std::size_t linksPerStatement = 16;
// The kind the inbound counts count (code 1).
const std::string hyperlinkKind = "link";

} // namespace

void CrawlStore::writeIssue(std::int64_t crawl, std::int64_t page, const SEOIssue& issue)
{
    auto statement = connection().prepare(insertIssueSQL);
    statement.bindInteger(1, crawl);
    statement.bindInteger(2, page);
    statement.bindText(3, issue.type);
    statement.bindText(4, toString(issue.severity));
    statement.bindText(5, issue.category);
    statement.bindText(6, issue.explanation);
    statement.bindText(7, issue.evidence);
    statement.bindText(8, issue.fix);
    statement.run();
}

std::int64_t CrawlStore::writePage(std::int64_t crawl, const std::string& session, const PageRecord& page,
                                   const std::string& data, const std::vector<PageLink>& links,
                                   const std::vector<SEOIssue>& issues, const std::vector<FrontierOffer>& offers,
                                   std::vector<OfferOutcome>& outcomes)
{
    auto& db = connection();
    writeOffers(crawl, session, offers, outcomes);
    // Every address the page names, its own first, by id: one lookup for all that the writer
    // does not know yet.
    std::vector<std::string_view> named;
    named.reserve(1 + links.size() + issues.size());
    named.push_back(page.url);
    for (const auto& link : links)
        named.push_back(link.url);
    for (const auto& issue : issues)
        named.push_back(issue.url);
    const auto ids = addresses(crawl, named);
    const std::string key = std::to_string(crawl);
    const std::string self = std::to_string(ids[0].id);
    const std::vector<std::string> row{page.state,
                                       std::to_string(page.status),
                                       page.title,
                                       page.description,
                                       page.contentHash,
                                       storetext::decimal(page.responseTime),
                                       page.potentiallyIndexable() ? "1" : "0",
                                       self};
    // A page finishes once; the live counts of fetches count it then. One saved again (a test's,
    // a repair's) is written all the same and leaves them to be read again.
    const std::string update =
        "UPDATE page_rows SET state=?,status=?,title=?,description=?,hash=?,duration=?,indexable=? WHERE address=?";
    const auto finished = db.rows(update + " AND state IN ('queued','fetching') RETURNING source", row);
    bool written = !finished.empty();
    if (written) {
        fetchCounts_.saved(db, crawl, finished[0][0], page.status, page.contentType);
    } else {
        db.run(update, row);
        written = db.changes() > 0;
        if (written) fetchCounts_.drop(crawl);
    }
    // A page without a frontier row keeps no record, as its row would have held it.
    if (written) db.run("INSERT OR REPLACE INTO page_records(address,data) VALUES(?,?)", {self, data});
    // The finished crawl's links by target no longer hold.
    db.run("DELETE FROM target_crawls WHERE crawl=?", {key});
    // A crawl that begins keeps its inbound counts from its first page on.
    linkCounts_.startIfEmpty(db, crawl);
    // Many links to a statement: a page's links were a third of the writer's time one by one.
    // A short last group repeats its last link, which the conflict clause then ignores, so one
    // statement text serves every count.
    static const std::string insertLinks = [] {
        std::string sql = "INSERT OR IGNORE INTO link_rows(crawl,source,target,kind,anchor,rel) VALUES";
        for (std::size_t row = 0; row < linksPerStatement; ++row)
            sql += row == 0 ? "(?,?,?,?,?,?)" : ",(?,?,?,?,?,?)";
        return sql;
    }();
    for (std::size_t first = 0; first < links.size(); first += linksPerStatement) {
        auto statement = db.prepare(insertLinks);
        for (std::size_t row = 0; row < linksPerStatement; ++row) {
            const std::size_t index = std::min(first + row, links.size() - 1);
            const auto& link = links[index];
            const int parameter = static_cast<int>(row * 6);
            statement.bindInteger(parameter + 1, crawl);
            statement.bindInteger(parameter + 2, ids[0].id);
            statement.bindInteger(parameter + 3, ids[1 + index].id);
            statement.bindText(parameter + 4, storesql::kindCode(link.kind));
            statement.bindText(parameter + 5, link.anchor);
            statement.bindText(parameter + 6, link.rel);
        }
        statement.run();
    }
    for (std::size_t index = 0; index < issues.size(); ++index)
        writeIssue(crawl, ids[1 + links.size() + index].id, issues[index]);
    writeLog(crawl, activityLine(page));
    std::vector<std::int64_t> hyperlinked;
    for (std::size_t index = 0; index < links.size(); ++index) {
        if (links[index].kind == hyperlinkKind) hyperlinked.push_back(ids[1 + index].id);
    }
    linkCounts_.saved(db, crawl, ids[0].id, std::move(hyperlinked));
    return ids[0].id;
}

void CrawlStore::savePage(const std::string& session, const PageRecord& page, const std::vector<PageLink>& links,
                          const std::vector<SEOIssue>& issues)
{
    savePage(session, page, links, issues, {});
}

CrawlStore::SavedPage CrawlStore::savePage(const std::string& session, const PageRecord& page,
                                           const std::vector<PageLink>& links, const std::vector<SEOIssue>& issues,
                                           const std::vector<FrontierOffer>& offers, std::uint64_t claimCommit)
{
    // The JSON is the costly part of a save: made before the lock so savers encode in parallel.
    const std::string data = storedrecord::encode(page);
    auto& group = *group_;
    ++contenders_;
    Operation operation(*this);
    --contenders_;
    // A claim still waiting for its commit shares this page's; one that a failed commit undid is
    // back in the queue, and its page is not this worker's to save.
    if (const auto failure = group.failureOf(claimCommit)) throw TalvixError::database(*failure);

    auto& db = connection();
    const auto batch = group.join();
    SavedPage saved;
    std::exception_ptr failure;
    try {
        std::int64_t crawl = 0;
        std::int64_t address = 0;
        writeWhole("page", [&] {
            crawl = newCrawlKey(session);
            address = writePage(crawl, session, page, data, links, issues, offers, saved.offers);
        });
        // Numbered under the lock that the write holds: a reader on this connection that comes
        // before it does not see the page, and one that comes after does, committed or not.
        saved.sequence = ++pagesWritten_;
        recentSaves_.saved(crawl, address, saved.sequence);
    } catch (const TalvixError& error) {
        failure = std::current_exception();
        // A full disk or an I/O error makes SQLite abandon the whole shared transaction.
        if (!db.inTransaction()) group.abandon(error.message());
    }
    awaitCommit(operation, batch, failure);
    return saved;
}

void CrawlStore::writeWhole(const std::string& name, const std::function<void()>& write)
{
    try {
        sqlite::Savepoint savepoint(connection(), name);
        write();
        savepoint.release();
    } catch (...) {
        forgetAddresses();
        throw;
    }
}

void CrawlStore::commitWhenDue(Operation& operation)
{
    auto& group = *group_;
    if (group.isOpen() && (!operation.outermost() || group.shouldCommit(contenders_))) group.flush();
}

void CrawlStore::awaitCommit(Operation& operation, const std::shared_ptr<sqlite::GroupCommitBatch>& batch,
                             std::exception_ptr failure)
{
    auto& group = *group_;
    commitWhenDue(operation);
    if (failure) std::rethrow_exception(failure);
    // Other callers run meanwhile and may add their writes. The batch's writers sleep until it is
    // committed or due (no polling: every wake-up competes for the lock with the writers); when
    // it falls due uncommitted, the first of them to wake commits it.
    while (!operation.waitUntil(group.finished, batch->due, [&] { return batch->done; }))
        group.flush();
    if (batch->failure) throw TalvixError::database(*batch->failure);
}

void CrawlStore::commitWrite(Operation& operation, const std::function<void()>& write)
{
    auto& group = *group_;
    // Outside a batch each statement commits by itself, so its failure is its own; inside a
    // transaction of the store's own the write commits or fails with the rest of it.
    if (!group.isOpen()) {
        write();
        return;
    }
    auto& db = connection();
    const auto batch = group.join(sqlite::GroupCommit::Write::small);
    std::exception_ptr failure;
    try {
        write();
    } catch (const TalvixError& error) {
        failure = std::current_exception();
        if (!db.inTransaction()) group.abandon(error.message());
    } catch (...) {
        failure = std::current_exception();
    }
    awaitCommit(operation, batch, failure);
}

void CrawlStore::insertIssue(const std::string& session, const SEOIssue& issue)
{
    Operation operation(*this);
    // The finding and its page's figures are one write: a shared commit must not keep the finding
    // without the figures that count it. Outside a batch the savepoint is the write's own
    // transaction.
    commitWrite(operation, [&] {
        writeWhole("finding", [&] {
            const auto crawl = newCrawlKey(session);
            writeIssue(crawl, addressId(crawl, issue.url), issue);
            refreshFindingFigures(session, {{issue.url, issue.type}});
        });
    });
}

void CrawlStore::replaceSiteFinding(const std::string& session, const std::string& type,
                                    const std::optional<SEOIssue>& issue)
{
    Operation operation(*this);
    // The old rows go and the new one comes in one write, with the figures that count them.
    commitWrite(operation, [&] {
        writeWhole("finding", [&] {
            const auto crawl = newCrawlKey(session);
            std::vector<FindingKey> changed;
            for (auto& row : connection().rows("DELETE FROM issue_rows WHERE crawl=? AND type=? RETURNING (SELECT url "
                                               "FROM addresses WHERE id=page)",
                                               {std::to_string(crawl), type}))
                changed.emplace_back(std::move(row[0]), type);
            if (issue) {
                writeIssue(crawl, addressId(crawl, issue->url), *issue);
                changed.emplace_back(issue->url, type);
            }
            refreshFindingFigures(session, std::move(changed));
        });
    });
}

void CrawlStore::writeLog(std::int64_t crawl, const std::string& message)
{
    auto& db = connection();
    const std::string key = std::to_string(crawl);
    db.run("INSERT INTO activity_rows(crawl,message) VALUES(?,?)", {key, message});
    db.run("DELETE FROM activity_rows WHERE crawl=?1 AND id < (SELECT COALESCE(MAX(id),0)-200 FROM activity_rows WHERE "
           "crawl=?1)",
           {key});
}

void CrawlStore::log(const std::string& session, const std::string& message)
{
    Operation operation(*this);
    // The line and the trim of the oldest lines are one write, as a finding is.
    commitWrite(operation, [&] { writeWhole("line", [&] { writeLog(newCrawlKey(session), message); }); });
}

std::vector<std::string> CrawlStore::activity(const std::string& session)
{
    const Operation operation(*this);
    std::vector<std::string> messages;
    for (auto& row : connection().rows("SELECT message FROM activity_rows WHERE crawl=? ORDER BY id DESC LIMIT 8",
                                       {std::to_string(crawlKey(session))}))
        messages.push_back(std::move(row[0]));
    return messages;
}

void CrawlStore::saveSample(const std::string& session, const MetricSample& sample)
{
    const std::string data = recordtext::encode(sample);
    Operation operation(*this);
    commitWrite(operation, [&] {
        connection().run("INSERT OR REPLACE INTO metric_rows VALUES(?,?,?)",
                         {std::to_string(newCrawlKey(session)), storetext::decimal(sample.t), data});
    });
}

std::vector<MetricSample> CrawlStore::samples(const std::string& session)
{
    const Operation operation(*this);
    std::vector<MetricSample> result;
    for (const auto& row : connection().rows("SELECT data FROM metric_rows WHERE crawl=? ORDER BY t",
                                             {std::to_string(crawlKey(session))}))
        result.push_back(recordtext::decode<MetricSample>(row[0]));
    return result;
}

std::vector<std::string> CrawlStore::sampleURLs(const std::string& session, std::int64_t limit)
{
    const Operation operation(*this);
    std::vector<std::string> urls;
    for (auto& row : connection().rows("SELECT p.url FROM page_rows p JOIN page_records r ON r.address=p.address WHERE "
                                       "p.crawl=? AND p.state='done' AND " +
                                           storesql::htmlTest("r") + " ORDER BY p.rowid LIMIT ?",
                                       {std::to_string(crawlKey(session)), std::to_string(limit)}))
        urls.push_back(std::move(row[0]));
    return urls;
}

std::vector<std::string> CrawlStore::uncheckedExternal(const std::string& session, std::int64_t limit)
{
    const Operation operation(*this);
    const auto crawl = std::to_string(crawlKey(session));
    // A finished crawl's external targets are a range of its links by target.
    std::vector<std::string> urls;
    for (auto& row : connection().rows("SELECT a.url FROM (SELECT DISTINCT target FROM " + linksByTarget(session) +
                                           " WHERE crawl=?1 AND kind=7) t JOIN addresses a ON a.id=t.target "
                                           "WHERE NOT EXISTS(SELECT 1 FROM external_rows e WHERE e.crawl=?1 AND "
                                           "e.address=t.target) LIMIT ?2",
                                       {crawl, std::to_string(limit)}))
        urls.push_back(std::move(row[0]));
    return urls;
}

void CrawlStore::saveExternal(const std::string& session, const std::string& url, std::int64_t status,
                              const std::string& error)
{
    Operation operation(*this);
    commitWrite(operation, [&] {
        const auto crawl = newCrawlKey(session);
        connection().run("INSERT OR REPLACE INTO external_rows VALUES(?,?,?,?)",
                         {std::to_string(crawl), std::to_string(addressId(crawl, url)), std::to_string(status), error});
    });
}

void CrawlStore::flagBrokenExternal(const std::string& session)
{
    Operation operation(*this);
    // The old findings go and the new ones come in one write: a failure between them would leave
    // the crawl without any.
    commitWrite(operation, [&] { writeWhole("external", [&] { flagBrokenExternalRows(session); }); });
}

void CrawlStore::flagBrokenExternalRows(const std::string& session)
{
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    const std::string type = "Broken external link";
    std::vector<FindingKey> changed;
    for (auto& row : db.rows("DELETE FROM issue_rows WHERE crawl=? AND type=? RETURNING (SELECT url FROM addresses "
                             "WHERE id=page)",
                             {crawl, type}))
        changed.emplace_back(std::move(row[0]), type);
    // The status or error shown is looked up for the very target the evidence names: a bare
    // column beside MIN() and COUNT(DISTINCT) may come from any row of the group. The smallest
    // target is the smallest address text, as the list shows it.
    db.run("INSERT OR REPLACE INTO issue_rows SELECT b.crawl,b.source,'Broken external link','warning','Links','A link "
           "to another site returns an error or could not be reached.',b.first||' \u00B7 '||(SELECT CASE WHEN "
           "e.status>0 THEN 'HTTP '||e.status ELSE e.error END FROM external_rows e JOIN addresses f ON "
           "f.id=e.address WHERE e.crawl=b.crawl AND f.crawl=b.crawl AND f.url=b.first)||CASE WHEN b.targets>1 THEN ' "
           "and '||(b.targets-1)||' more' ELSE '' END,'Update or remove the link.' FROM (SELECT l.crawl,l.source,"
           "MIN(t.url) first,COUNT(DISTINCT l.target) targets FROM " +
               linksByTarget(session) +
               " l JOIN external_rows e ON e.crawl=l.crawl AND e.address=l.target JOIN addresses t ON t.id=l.target "
               "WHERE l.crawl=? AND l.kind=7 AND (e.status>=400 OR e.status=0) GROUP BY l.source) b",
           {crawl});
    for (auto& row : db.rows("SELECT a.url FROM issue_rows i JOIN addresses a ON a.id=i.page WHERE i.crawl=? AND "
                             "i.type=?",
                             {crawl, type}))
        changed.emplace_back(std::move(row[0]), type);
    refreshFindingFigures(session, std::move(changed));
}

CrawlStore::ExternalSummary CrawlStore::externalSummary(const std::string& session)
{
    const Operation operation(*this);
    const auto found =
        connection().rows("SELECT COUNT(*),SUM(CASE WHEN status>=400 OR status=0 THEN 1 ELSE 0 END) FROM "
                          "external_rows WHERE crawl=?",
                          {std::to_string(crawlKey(session))});
    if (found.empty()) return {};
    return {storetext::wholeNumber(found[0][0]), storetext::wholeNumber(found[0][1])};
}

std::int64_t CrawlStore::issueCount(const std::string& session)
{
    return crawlNumber("SELECT COUNT(*) FROM issue_rows WHERE crawl=? AND severity IN ('critical','warning')", session);
}

std::int64_t CrawlStore::htmlPageCount(const std::string& session)
{
    return crawlNumber("SELECT COUNT(*) FROM page_rows p JOIN page_records r ON r.address=p.address WHERE p.crawl=? AND "
                       "p.state IN ('done','error') AND " +
                           storesql::htmlPageTest("p", "r"),
                       session);
}

} // namespace talvix

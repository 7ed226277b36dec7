/*
 * Writes a finished page with its links, findings and newly offered addresses, and keeps the
 * crawl's activity lines, metric samples and external link results. savePage encodes the page,
 * takes the lock through Operation, joins the current commit group and calls writePage inside a
 * savepoint, then waits until the shared batch is committed. Methods that change findings outside
 * a page save also call refreshFindingFigures, so the stored figures follow the issues table.
 * External links pass through three steps: uncheckedExternal names targets, saveExternal records
 * each result, and flagBrokenExternal turns the bad ones into findings.
 */
#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/GroupCommit.h"
#include "TalvixCore/CrawlStore/RecordText.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/SqliteTransaction.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"
#include "TalvixCore/Support/TalvixError.h"

namespace talvix {

namespace {

// The order must match the columns of the issues table, because insertIssueSQL binds by position
// and names no columns.
std::vector<std::string> issueArguments(const std::string& session, const SEOIssue& issue)
{
    return {session,        issue.url,         issue.type,     toString(issue.severity),
            issue.category, issue.explanation, issue.evidence, issue.fix};
}

std::string activityLine(const PageRecord& page)
{
    // Blocked wins over any status, and a page without a status shows its state: state "done" with
    // status 404 gives "404", state "error" with status 0 gives "error".
    const std::string status = page.state == "blocked" ? "Blocked"
                               : page.status >= 1      ? std::to_string(page.status)
                                                       : page.state;
    return status + " \u00B7 " + page.url;
}

const std::string insertIssueSQL = "INSERT OR REPLACE INTO issues VALUES(?,?,?,?,?,?,?,?)";

} // namespace

// Runs under the lock and savepoint of savePage. The page's row must exist by the time of the
// UPDATE, which changes nothing for an unknown address. Links and findings are only added or
// replaced here; those of an earlier save are not cleared.
void CrawlStore::writePage(const std::string& session, const PageRecord& page, const std::string& data,
                           const std::vector<PageLink>& links, const std::vector<SEOIssue>& issues,
                           const std::vector<FrontierOffer>& offers, std::vector<OfferOutcome>& outcomes)
{
    auto& db = connection();
    writeOffers(session, offers, outcomes);
    db.run("UPDATE pages SET state=?,status=?,title=?,description=?,hash=?,duration=?,indexable=?,data=? WHERE "
           "session=? AND url=?",
           {page.state, std::to_string(page.status), page.title, page.description, page.contentHash,
            storetext::decimal(page.responseTime), page.potentiallyIndexable() ? "1" : "0", data, session, page.url});
    for (const auto& link : links) {
        db.run("INSERT OR IGNORE INTO links(session,source,target,anchor,kind,rel) VALUES(?,?,?,?,?,?)",
               {session, page.url, link.url, link.anchor, link.kind, link.rel});
    }
    for (const auto& issue : issues)
        db.run(insertIssueSQL, issueArguments(session, issue));
    log(session, activityLine(page));
}

void CrawlStore::savePage(const std::string& session, const PageRecord& page, const std::vector<PageLink>& links,
                          const std::vector<SEOIssue>& issues)
{
    // With no offers there are no outcomes to report, but the call still waits for the batch to
    // commit and throws the same errors.
    savePage(session, page, links, issues, {});
}

std::vector<OfferOutcome> CrawlStore::savePage(const std::string& session, const PageRecord& page,
                                               const std::vector<PageLink>& links, const std::vector<SEOIssue>& issues,
                                               const std::vector<FrontierOffer>& offers)
{
    // The JSON is the costly part of a save: made before the lock so savers encode in parallel.
    const std::string data = recordtext::encode(page);
    auto& group = *group_;
    Operation operation(*this);

    auto& db = connection();
    // The batch joined here decides this page's fate: its done, due and failure fields are read
    // below, after the lock may have passed to other savers.
    const auto batch = group.join();
    std::vector<OfferOutcome> outcomes;
    std::optional<TalvixError> failure;
    try {
        // The savepoint confines a failed write to this page, so the pages that others have
        // already put in the shared transaction can still be committed.
        sqlite::Savepoint savepoint(db, "page");
        writePage(session, page, data, links, issues, offers, outcomes);
        savepoint.release();
    } catch (const TalvixError& error) {
        // Kept instead of thrown at once, so that the group still gets its chance to commit before
        // this caller leaves.
        failure = error;
        // A full disk or an I/O error makes SQLite abandon the whole shared transaction.
        if (!db.inTransaction()) group.abandon(error.message());
    }
    // A nested call commits straight away instead of leaving its page to the wait below. An
    // outermost call commits early only when the group judges so from the number of contenders.
    if (group.isOpen() && (!operation.outermost() || group.shouldCommit(contenders_))) group.flush();
    if (failure) throw *failure;
    // Other callers run meanwhile and may add their pages. The batch's pages sleep until it is
    // committed or due (no polling: every wake-up competes for the lock with the writers); when
    // it falls due uncommitted, the first of them to wake commits it.
    while (!operation.waitUntil(group.finished, batch->due, [&] { return batch->done; }))
        group.flush();
    // A failed commit loses every page of the batch, so a caller whose own writes went well must
    // also get the error, and outcomes are returned only once they are on disk.
    if (batch->failure) throw TalvixError::database(*batch->failure);
    return outcomes;
}

void CrawlStore::insertIssue(const std::string& session, const SEOIssue& issue)
{
    const Operation operation(*this);
    run(insertIssueSQL, issueArguments(session, issue));
    // Stored figures are kept per address and type, so only this one pair needs refreshing. It
    // happens under the same Operation as the insert.
    refreshFindingFigures(session, {{issue.url, issue.type}});
}

void CrawlStore::log(const std::string& session, const std::string& message)
{
    const Operation operation(*this);
    auto& db = connection();
    db.run("INSERT INTO activity(session,message) VALUES(?,?)", {session, message});
    // Trims by id, not by row count: if the session's newest id is 500, ids below 300 go and 300
    // to 500 stay.
    db.run("DELETE FROM activity WHERE session=? AND id < (SELECT COALESCE(MAX(id),0)-200 FROM activity WHERE "
           "session=?)",
           {session, session});
}

std::vector<std::string> CrawlStore::activity(const std::string& session)
{
    std::vector<std::string> messages;
    for (auto& row : rows("SELECT message FROM activity WHERE session=? ORDER BY id DESC LIMIT 8", {session}))
        messages.push_back(std::move(row[0]));
    return messages;
}

void CrawlStore::saveSample(const std::string& session, const MetricSample& sample)
{
    // The time is stored twice, as a column to sort by and inside the encoded data that samples()
    // decodes.
    const std::string data = recordtext::encode(sample);
    run("INSERT OR REPLACE INTO metrics VALUES(?,?,?)", {session, storetext::decimal(sample.t), data});
}

std::vector<MetricSample> CrawlStore::samples(const std::string& session)
{
    std::vector<MetricSample> result;
    for (const auto& row : rows("SELECT data FROM metrics WHERE session=? ORDER BY t", {session}))
        result.push_back(recordtext::decode<MetricSample>(row[0]));
    return result;
}

// Takes finished HTML pages in row order, so repeated calls favour the same early pages. SQLite
// reads a negative limit as no limit.
std::vector<std::string> CrawlStore::sampleURLs(const std::string& session, std::int64_t limit)
{
    std::vector<std::string> urls;
    for (auto& row : rows("SELECT p.url FROM pages p WHERE p.session=? AND p.state='done' AND " +
                              storesql::htmlTest("p") + " ORDER BY p.rowid LIMIT ?",
                          {session, std::to_string(limit)}))
        urls.push_back(std::move(row[0]));
    return urls;
}

std::vector<std::string> CrawlStore::uncheckedExternal(const std::string& session, std::int64_t limit)
{
    std::vector<std::string> urls;
    // Any row in external counts as checked, including a failed one, so a dead target is not
    // offered again. DISTINCT is needed because many pages may link to one target.
    for (auto& row : rows("SELECT DISTINCT l.target FROM links l WHERE l.session=? AND l.kind='external' AND NOT "
                          "EXISTS(SELECT 1 FROM external e WHERE e.session=l.session AND e.url=l.target) LIMIT ?",
                          {session, std::to_string(limit)}))
        urls.push_back(std::move(row[0]));
    return urls;
}

void CrawlStore::saveExternal(const std::string& session, const std::string& url, std::int64_t status,
                              const std::string& error)
{
    run("INSERT OR REPLACE INTO external VALUES(?,?,?,?)", {session, url, std::to_string(status), error});
}

void CrawlStore::flagBrokenExternal(const std::string& session)
{
    const Operation operation(*this);
    auto& db = connection();
    // Must equal the type spelled out in the INSERT below, or the old findings would not be
    // deleted and the new ones not found.
    const std::string type = "Broken external link";
    // Collects the pages that had the finding before and those that have it afterwards, since a
    // page whose links were all mended also needs its figures refreshed.
    std::vector<FindingKey> changed;
    for (auto& row : rows("DELETE FROM issues WHERE session=? AND type=? RETURNING url", {session, type}))
        changed.emplace_back(std::move(row[0]), type);
    // The status or error shown is looked up for the very target the evidence names: a bare
    // column beside MIN() and COUNT(DISTINCT) may come from any row of the group.
    db.run("INSERT OR REPLACE INTO issues SELECT b.session,b.source,'Broken external link','warning','Links','A link "
           "to another site returns an error or could not be reached.',b.first||' \u00B7 '||(SELECT CASE WHEN "
           "e.status>0 THEN 'HTTP '||e.status ELSE e.error END FROM external e WHERE e.session=b.session AND "
           "e.url=b.first)||CASE WHEN b.targets>1 THEN ' and '||(b.targets-1)||' more' ELSE '' END,'Update or "
           "remove the link.' FROM (SELECT l.session,l.source,MIN(l.target) first,COUNT(DISTINCT l.target) targets "
           "FROM links l JOIN external e ON e.session=l.session AND e.url=l.target WHERE l.session=? AND "
           "l.kind='external' AND (e.status>=400 OR e.status=0) GROUP BY l.source) b",
           {session});
    for (auto& row : rows("SELECT url FROM issues WHERE session=? AND type=?", {session, type}))
        changed.emplace_back(std::move(row[0]), type);
    refreshFindingFigures(session, std::move(changed));
}

CrawlStore::ExternalSummary CrawlStore::externalSummary(const std::string& session)
{
    // Uses the same test for broken as flagBrokenExternal: 404 and 0 count, 301 does not. An
    // aggregate without GROUP BY yields a row even when nothing was checked, with a count of 0 and
    // a NULL sum.
    const auto found = rows("SELECT COUNT(*),SUM(CASE WHEN status>=400 OR status=0 THEN 1 ELSE 0 END) FROM external "
                            "WHERE session=?",
                            {session});
    if (found.empty()) return {};
    return {storetext::wholeNumber(found[0][0]), storetext::wholeNumber(found[0][1])};
}

std::int64_t CrawlStore::issueCount(const std::string& session)
{
    return number("SELECT COUNT(*) FROM issues WHERE session=?", {session});
}

} // namespace talvix

/*
 * Runs the scans that a set of wanted reports needs, then finishes each report from the merged
 * totals. The constructor does all the reading: it adds the scans, runs them together and merges
 * their parts into the members. The finishing methods only work on those members, so a report that
 * wasn't asked for at construction has no scanned rows behind it.
 */
#include "TalvixCore/Reports/CrawlScan.h"

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/Reports/PartedScan.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

namespace {

// Only the facts the reports need are read from each stored record, by key path, so a crawl of
// a hundred thousand pages is never decoded whole.
std::string pageRowsSQL()
{
    // The unary plus keeps SQLite from using an index on session, so the rowid range drives the
    // read. The five columns named here precede the facts, and PageRows::count relies on that 5
    // and on state being row[2].
    return StoredPageFacts::query("url,depth,state,status,sitemap", "rowid BETWEEN ? AND ? AND +session=?");
}

std::optional<std::string> ownSite(CrawlStore& store, const std::string& session)
{
    const auto crawl = store.session(session);
    if (!crawl) return std::nullopt;
    const auto seed = URL::parse(crawl->seed);
    if (!seed || !seed->hasHost()) return std::nullopt;
    return OutboundReport::site(seed->host());
}

} // namespace

void CrawlScan::PageRows::count(const std::vector<std::string>& row)
{
    const auto facts = StoredPageFacts::read(row, 5);
    // The figures get each row, even one whose facts can't be read or whose page isn't done; the
    // other two reports count only done pages with facts.
    if (wanted.figures) pages.count(row, facts);
    if (!facts || row[2] != "done") return;
    if (wanted.visibility) visibility.count(*facts);
    if (wanted.outbound && facts->page.isHTML()) ++fetchedHTML;
}

void CrawlScan::PageRows::merge(PageRows& part)
{
    pages.merge(part.pages);
    visibility.merge(part.visibility);
    fetchedHTML += part.fetchedHTML;
}

CrawlScan::CrawlScan(CrawlStore& store, const std::string& session, Wanted wanted) : pages_(wanted)
{
    ParallelReads reads(store);
    PartedScan<PageRows> pageScan;
    PartedScan<LinkCounts> linkScan;
    PartedScan<IssuePass> issueScan;
    PartedScan<Weights> weightScan;
    PartedScan<OutboundPass> outboundScan;
    // The outbound report also needs the page scan, because its HTML page count comes from there.
    if (wanted.figures || wanted.visibility || wanted.outbound) {
        pageScan.add(reads, reads.rowidParts("pages", pageRowsSQL(), session), wanted);
    }
    if (wanted.figures) {
        linkScan.add(reads, linkParts(reads, session));
        issueScan.add(reads, issueParts(reads, session));
        weightScan.add(reads, weightParts(reads, session));
    }
    if (wanted.outbound) outboundScan.add(reads, OutboundPass::parts(reads, session), ownSite(store, session));
    // The scans must be added before this call and merged after it.
    reads.run();
    pages_ = pageScan.merged();
    links_ = linkScan.merged();
    issues_ = issueScan.merged();
    weights_ = weightScan.merged();
    outbound_ = outboundScan.merged();
}

CrawlReport CrawlScan::figures()
{
    return finishFigures(pages_.pages, links_, issues_, weights_);
}

AIVisibility CrawlScan::visibility(const std::string& robots) const
{
    return pages_.visibility.finish(robots);
}

OutboundReport CrawlScan::outbound()
{
    // No resolver is passed, so the keys in the scanned rows are taken as the addresses
    // themselves.
    return outbound_.finish(pages_.fetchedHTML);
}

} // namespace talvix

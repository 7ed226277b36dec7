/*
 * Reads a crawl's stored rows in parallel parts and turns them into the figures, visibility,
 * language and outbound reports. The wanted flags decide which queries are registered; each part
 * counts its rows into an accumulator of its own, and collecting merges the parts into the members
 * that the report methods read. The order is fixed: register, run the reads, collect, then ask for
 * reports. One constructor does the first three steps itself, while the other registers on shared
 * reads and leaves running and collecting to its caller.
 */
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"

#include <algorithm>
#include <unordered_map>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/PartedScan.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// Only the facts the reports need are read from each stored record, by key path, so a crawl of
// a hundred thousand pages is never decoded whole.
std::string pageRowsSQL(CrawlStore& store, const std::string& session)
{
    // PageRows::count reads these seven columns by position and expects the page facts to start at
    // index 7. A column added or moved here has to be matched there.
    const std::string columns = "url,depth,state,status,sitemap,p.address,p.source";
    // The unary plus keeps SQLite from using an index on crawl for this term, so the rowid range
    // drives each part's read.
    const std::string range = "p.rowid BETWEEN ? AND ? AND +p.crawl=" + storesql::crawlNamed();
    return StoredPageFacts::stored(store, session) ? StoredPageFacts::storedQuery(columns, range)
                                                   : StoredPageFacts::query(columns, range);
}

// Gives no value for an unknown session or a seed without a host; the outgoing scan is registered
// all the same, without a site.
std::optional<std::string> ownSite(CrawlStore& store, const std::string& session)
{
    const auto crawl = store.session(session);
    if (!crawl) return std::nullopt;
    const auto seed = URL::parse(crawl->seed);
    if (!seed || !seed->hasHost()) return std::nullopt;
    return OutboundReport::site(seed->host());
}

// The addresses of `ids` (distinct, ascending). A crawl's addresses have nearby ids, so runs of
// close ids are read as one range of the table's key, in key order, instead of one lookup each;
// ids far apart still cost one seek each.
std::vector<std::string> addressesOf(CrawlStore& store, const std::vector<std::int64_t>& ids)
{
    // Ids 100, 130 and 200 make two reads: 130 is 30 past 100 and joins its run, while 200 is 70
    // past 130 and starts another.
    constexpr std::int64_t widestGap = 64;
    // Results keep the positions of `ids`; an id with no stored address leaves an empty text in
    // its place.
    std::vector<std::string> urls(ids.size());
    for (std::size_t begin = 0; begin < ids.size();) {
        std::size_t end = begin + 1;
        while (end < ids.size() && ids[end] - ids[end - 1] <= widestGap)
            ++end;
        std::size_t at = begin;
        store.forEachRow("SELECT id,url FROM addresses WHERE id BETWEEN ? AND ?",
                         {std::to_string(ids[begin]), std::to_string(ids[end - 1])},
                         [&](const std::vector<std::string>& row) {
                             const auto id = storetext::wholeNumber(row[0]);
                             // `at` only moves forward, which relies on both `ids` and the rows
                             // ascending. With 100 and 130 wanted, row 101 moves it on to 130,
                             // rows 102 to 129 match nothing, and row 130 fills the second place.
                             while (at < end && ids[at] < id)
                                 ++at;
                             if (at < end && ids[at] == id) urls[at] = row[1];
                             return at < end;
                         });
        begin = end;
    }
    return urls;
}

} // namespace

void OutgoingLinksPass::count(const std::vector<std::string>& row)
{
    // Column 5 is the kind's name, made by the query in CrawlScan::add. Other rows are present
    // only when languages are wanted, and their anchor column carries the declared value.
    if (row[5] == "external") {
        outbound.count(row);
    } else if (!row[2].empty()) {
        declared.emplace(row[2], row[0]);
    }
}

void OutgoingLinksPass::merge(OutgoingLinksPass& part)
{
    outbound.merge(part.outbound);
    declared.merge(part.declared);
}

void CrawlScan::PageRows::count(const std::vector<std::string>& row)
{
    const auto facts = StoredPageFacts::read(row, 7);
    // Counted before the return below, so the figures also see rows that are not done or have no
    // readable facts.
    if (wanted.figures) pages.count(row, facts);
    if (!facts || row[2] != "done") return;
    if (wanted.visibility) visibility.count(*facts);
    // The row's own status column wins; the one in the facts stands in when the column holds no
    // number.
    const auto status = storetext::integer(row[3]).value_or(facts->page.status);
    // CrawlScan::add has an SQL count of the same pages for scans that read no page rows. The two
    // conditions must stay in step, or the outbound report would change with the other flags.
    if (wanted.outbound && CrawlFigures::isHTMLPage(static_cast<int>(status), facts->page.mediaType())) ++fetchedHTML;
}

void CrawlScan::PageCount::count(const std::vector<std::string>& row)
{
    // Each part's query returns a single COUNT(*) row, so the parts' counts add up to the crawl's
    // total.
    pages += storetext::wholeNumber(row[0]);
}

void CrawlScan::PageCount::merge(PageCount& part)
{
    pages += part.pages;
}

void CrawlScan::PageRows::merge(PageRows& part)
{
    pages.merge(part.pages);
    visibility.merge(part.visibility);
    fetchedHTML += part.fetchedHTML;
}

CrawlScan::CrawlScan(CrawlStore& store, const std::string& session, Wanted wanted) : store_(&store), pages_(wanted)
{
    ParallelReads reads(store);
    add(reads, store, session, wanted);
    reads.run();
    collect();
}

// Only registers the queries, so that several scans can share one run. The caller must run `reads`
// and then call collect(); until then the report methods have nothing counted to work on.
CrawlScan::CrawlScan(ParallelReads& reads, CrawlStore& store, const std::string& session, Wanted wanted)
    : store_(&store), pages_(wanted)
{
    add(reads, store, session, wanted);
}

void CrawlScan::add(ParallelReads& reads, CrawlStore& store, const std::string& session, Wanted wanted)
{
    // Each part's accumulator is reached through the scans' own address, which stays put until
    // they are collected.
    scans_ = std::make_unique<Scans>();
    if (wanted.figures || wanted.visibility) {
        scans_->pages.add(reads, reads.rowidParts("page_rows", pageRowsSQL(store, session), session), wanted);
    } else if (wanted.outbound) {
        // The outbound report needs only the number of fetched HTML pages: counted in SQL, since
        // reading every record's facts costs more than the links themselves.
        scans_->htmlPages.add(reads,
                              reads.rowidParts("page_rows",
                                               "SELECT COUNT(*) FROM page_rows p LEFT JOIN page_records r ON "
                                               "r.address=p.address WHERE p.rowid BETWEEN ? AND ? AND +p.crawl=" +
                                                   storesql::crawlNamed() +
                                                   " AND p.state='done' AND json_valid(r.data) AND " +
                                                   storesql::htmlPageTest("p", "r"),
                                               session));
    }
    if (wanted.figures) {
        scans_->links.add(reads, linkParts(store, reads, session));
        scans_->issues.add(reads, issueParts(reads, session));
        scans_->weights.add(reads, weightParts(reads, session));
    }
    if (wanted.outbound || wanted.languages) {
        // External links (kind 7) are read even when only languages are wanted; kind 6 is added
        // just for the languages.
        const std::string kinds = wanted.languages ? "(7,6)" : "(7)";
        // The left join keeps external links that have no external_rows entry, giving them status
        // -1. OutgoingLinksPass::count reads the selected columns by position, so their order
        // matters.
        scans_->outgoing.add(reads,
                             reads.addressParts(
                                 "SELECT l.source,l.target,l.anchor,COALESCE(l.rel,''),COALESCE(e.status,-1)," +
                                     storesql::kindName("l.kind") +
                                     " FROM link_rows l LEFT JOIN external_rows e ON e.crawl=l.crawl AND "
                                     "e.address=l.target WHERE l.crawl=" +
                                     storesql::crawlNamed() + " AND l.kind IN " + kinds,
                                 "l.source", "", session),
                             ownSite(store, session));
    }
}

void CrawlScan::collect()
{
    // A second call does nothing, since the scans are released at the end of the first.
    if (!scans_) return;
    pages_ = scans_->pages.merged();
    links_ = scans_->links.merged();
    issues_ = scans_->issues.merged();
    weights_ = scans_->weights.merged();
    outgoing_ = scans_->outgoing.merged();
    // Added after pages_ is assigned, which would otherwise overwrite it. At most one of the two
    // counts is filled: add() registers the SQL count only when no page rows are read, so no page
    // is counted twice.
    pages_.fetchedHTML += scans_->htmlPages.merged().pages;
    scans_.reset();
}

CrawlReport CrawlScan::figures()
{
    return finishFigures(pages_.pages, links_, issues_, weights_);
}

// Reads the link counts that are gathered only when figures were wanted.
std::int64_t CrawlScan::inbound(std::int64_t address) const
{
    return links_.inboundOf(address);
}

AIVisibility CrawlScan::visibility(const std::string& robots) const
{
    return pages_.visibility.finish(robots);
}

// Counts the declarations kept for each value, largest first: de 5, en 5 and fr 9 come out as fr,
// de, en.
std::vector<std::pair<std::string, std::int64_t>> CrawlScan::languages() const
{
    std::map<std::string, std::int64_t> pages;
    for (const auto& [value, page] : outgoing_.declared)
        ++pages[value];
    std::vector<std::pair<std::string, std::int64_t>> values(pages.begin(), pages.end());
    // The map is ordered by value, so a stable sort by count keeps equal counts by value.
    std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return values;
}

// The links are counted by address id, and the callback turns the ids the report asks for into
// addresses, which must be distinct and ascending. The store is read again here, so it must
// outlive the scan. The HTML page count is filled only if outbound was wanted.
OutboundReport CrawlScan::outbound()
{
    return outgoing_.outbound.finish(pages_.fetchedHTML, [this](const std::vector<std::int64_t>& ids) {
        return addressesOf(*store_, ids);
    });
}

} // namespace talvix

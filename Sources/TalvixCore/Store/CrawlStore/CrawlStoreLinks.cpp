/*
 * Answers the store's questions about links, findings and the site graph by assembling SQL from
 * shared pieces and turning the rows into result types. A link finding starts at linkFindingSQL,
 * whose LinkFindingQuery supplies the failing targets, the joins and the columns that linkInstance
 * reads by position. Many queries have two forms, one over the tables stored for a finished crawl
 * and one over the live link rows, chosen by targetsStored, figuresStored or linkFindingsStored.
 * Both forms have to give the same columns and take their arguments in matching order. The longest
 * reports fix their choices under the Operation and then read on a snapshot with the lock
 * released.
 */
#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <tuple>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Store/CrawlStore/EvidenceTargets.h"
#include "TalvixCore/Store/CrawlStore/FindingLinks.h"
#include "TalvixCore/Store/CrawlStore/IssueOrder.h"
#include "TalvixCore/Store/CrawlStore/PageFilterSQL.h"
#include "TalvixCore/Store/CrawlStore/ReadSnapshot.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Store/CrawlStore/StoredIssueGroups.h"

namespace talvix {

namespace {

// How the links behind one link finding are found and described: `p` is the target's row (and
// `r` its record, for pages).
struct LinkFindingQuery {
    // `kind` is the link kind by name, as storesql::kindCode takes it. The four texts after it are
    // SQL expressions over the aliases p and r, not values, so they work only in a statement that
    // includes targetJoin.
    std::string kind;
    std::string status;
    std::string error;
    std::string finalURL;
    std::string finalStatus;
    storesql::FailingTargets targets;

    // "WITH failing(address) ..." and its arguments, then the links (alias l, their ends' addresses
    // s and t) to those targets from sources that carry the finding (alias i), ending in a WHERE
    // clause that callers may extend with " AND ...". A finished crawl walks the failing targets'
    // inbound links; a live one reads its links once and tests each target against the set.
    std::string from(const std::string& crawl, const std::string& type, bool byTarget,
                     std::vector<std::string>& arguments) const
    {
        // The placeholders are positional, so the arguments follow the order of the text: first
        // the crawl once for each placeholder in `targets.sql`, then those of the joins and the
        // WHERE clause. Whatever `arguments` held before is replaced.
        arguments.assign(static_cast<std::size_t>(targets.crawlArguments), crawl);
        const std::string failing = "WITH failing(address) AS MATERIALIZED (" + targets.sql + ") SELECT %COLUMNS% ";
        const std::string ends = " CROSS JOIN addresses s ON s.id=l.source CROSS JOIN addresses t ON t.id=l.target";
        if (byTarget) {
            // Here the crawl and kind come before the type, because link_targets is joined ahead
            // of issue_rows; the other form has the type first, as its crawl and kind stand in the
            // closing WHERE clause.
            arguments.insert(arguments.end(), {crawl, storesql::kindCode(kind), type});
            // The closing "WHERE 1" filters nothing. It is there so that a caller can append " AND
            // ..." to this form just as to the other one.
            return failing +
                   "FROM failing f CROSS JOIN link_targets x ON x.crawl=? AND x.target=f.address AND x.kind=? CROSS "
                   "JOIN link_rows l ON l.crawl=x.crawl AND l.source=x.source AND l.target=x.target AND "
                   "l.kind=x.kind CROSS JOIN issue_rows i ON i.crawl=l.crawl AND i.page=l.source AND i.type=?" +
                   ends + " WHERE 1";
        }
        arguments.insert(arguments.end(), {type, crawl, storesql::kindCode(kind)});
        return failing +
               "FROM link_rows l CROSS JOIN issue_rows i ON i.crawl=l.crawl AND i.page=l.source AND i.type=?" + ends +
               " WHERE l.crawl=? AND l.kind=? AND l.target IN (SELECT address FROM failing)";
    }

    // The links of the page with the address id `source` (alias l, their ends' addresses s and t)
    // to the targets with the ids `targets`, from a page that carries the finding (alias i),
    // ending in a WHERE clause: a page's own links, read by its key, with no failing set to find.
    std::string fromSource(const std::string& crawl, const std::string& type, std::int64_t source,
                           const std::vector<std::int64_t>& targets, std::vector<std::string>& arguments) const
    {
        // Ids the store holds, never outside text.
        std::string ids;
        // Targets 7 and 9 become "7,9". They are written into the text, so the number of
        // placeholders stays the same however many targets there are.
        for (const auto target : targets)
            ids += (ids.empty() ? "" : ",") + std::to_string(target);
        // Replaces the arguments left by `from`, which began with those of the failing set; this
        // text has no such set and three placeholders, in the order type, crawl, kind. Callers
        // append their limit and offset afterwards.
        arguments = {type, crawl, storesql::kindCode(kind)};
        return "FROM link_rows l" + targetJoin("l.target") +
               " CROSS JOIN issue_rows i ON i.crawl=l.crawl AND i.page=l.source AND i.type=? CROSS JOIN addresses s "
               "ON s.id=l.source CROSS JOIN addresses t ON t.id=l.target WHERE l.crawl=? AND l.source=" +
               std::to_string(source) + " AND l.kind=? AND l.target IN (" + ids + ")";
    }

    // The target's row (alias p) and record (alias r) for the target address `target`.
    std::string targetJoin(const std::string& target) const
    {
        // External targets have their outcome in external_rows, keyed by crawl and address; the
        // others have a page row. The record is joined with LEFT JOIN so that a link whose target
        // has no record still gives a row, with the defaults of the COALESCE expressions in
        // linkFindingSQL.
        if (kind == "external") return " CROSS JOIN external_rows p ON p.crawl=l.crawl AND p.address=" + target;
        return " CROSS JOIN page_rows p ON p.address=" + target + " LEFT JOIN page_records r ON r.address=" + target;
    }

    // The status, error, final address and final status of the target.
    std::string outcome() const { return status + "," + error + "," + finalURL + "," + finalStatus; }

    // The columns of one link instance, as `linkInstance` reads them.
    std::string columns() const { return "s.url,t.url,l.anchor," + outcome(); }
};

// Returns nullopt for a type that is not a link finding, which the callers taking a type from
// outside answer with an empty result. A type that has failing targets but matches none of the
// comparisons below is read as an external link, so a new internal type needs its own branch.
std::optional<LinkFindingQuery> linkFindingSQL(const std::string& type)
{
    const auto targets = storesql::failingTargets(type);
    if (!targets) return std::nullopt;
    // Every join keeps its place (CROSS JOIN): left to itself the planner may start from the
    // findings and test every failing target against each of their links.
    const std::string pageError = "COALESCE(json_extract(r.data,'$.error'),'')";
    const std::string pageFinal = "COALESCE(json_extract(r.data,'$.finalURL'),'')";
    const std::string pageFinalStatus = "COALESCE(json_extract(r.data,'$.finalStatus'),0)";
    if (type == "Broken internal link")
        return LinkFindingQuery{"link", "p.status", pageError, pageFinal, pageFinalStatus, *targets};
    if (type == "Broken image reference")
        return LinkFindingQuery{"image", "p.status", pageError, pageFinal, pageFinalStatus, *targets};
    if (type == "Redirected internal link")
        return LinkFindingQuery{"link", "p.status", "''", pageFinal, pageFinalStatus, *targets};
    return LinkFindingQuery{"external", "p.status", "p.error", "''", "0", *targets};
}

// `from` with its column list filled in.
std::string selecting(std::string from, const std::string& columns)
{
    // The 9 is the length of the marker. `from` is taken by value, so the caller's text keeps its
    // marker and can be filled in again, first for a count and then for the rows. A text without
    // the marker makes replace throw.
    return from.replace(from.find("%COLUMNS%"), 9, columns);
}

// Positions follow LinkFindingQuery::columns(): source, target, anchor, status, error, final
// address, final status. A change of order there has to be made here and in the stored branch of
// linkInstances, which spells out the first three columns itself.
LinkInstance linkInstance(const std::vector<std::string>& row)
{
    return LinkInstance(row[0], row[1], row[2], static_cast<int>(storetext::wholeNumber(row[3])), row[4], row[5],
                        static_cast<int>(storetext::wholeNumber(row[6])));
}

// SQLite reads a negative LIMIT as no limit, so one statement text serves both cases.
std::string limitText(std::optional<std::int64_t> limit)
{
    return limit ? std::to_string(*limit) : "-1";
}

// The column a duplicate-value finding compares.
std::optional<std::string> duplicateColumn(const std::string& type)
{
    // These names are spliced into SQL as column names, which cannot be bound as arguments. Only
    // the fixed names below can reach a statement; other types give nullopt and the callers stop
    // there.
    if (type == "Duplicate title") return "title";
    if (type == "Duplicate description") return "description";
    if (type == "Exact duplicate content") return "hash";
    return std::nullopt;
}

// The link findings whose lists a finished crawl stores. Their links follow from the pages and
// their findings alone; the external one follows the external checks, which run after the end.
const std::vector<std::string>& storedLinkFindings()
{
    return findinglinks::types();
}

bool storedList(const std::string& type)
{
    const auto& types = storedLinkFindings();
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

// Besides the stored link findings this accepts five findings about how a page answered, so the
// answer is wider than storedList. The static set is built once, on the first call.
bool CrawlStore::shapesLinkFindings(const std::string& type)
{
    static const std::set<std::string> inputs = {"Client error", "Server error", "Redirect loop", "Redirect",
                                                 "Response error"};
    return storedList(type) || inputs.contains(type);
}

// Names the table that holds links by target for this crawl: link_targets once targetsStored says
// so, else link_rows.
std::string CrawlStore::linksByTarget(const std::string& session)
{
    const Operation operation(*this);
    return targetsStored(crawlKey(session)) ? "link_targets" : "link_rows";
}

// Both forms expose the link as alias l and take the crawl, the target and, with `ofKind`, the
// kind in that order, so callers bind the same arguments without knowing which form they got. The
// stored form finds the target's entries in link_targets and then reaches each link row by crawl,
// source, target and kind.
CrawlStore::LinksInto CrawlStore::linksInto(std::int64_t crawl, bool ofKind)
{
    if (targetsStored(crawl))
        return {"link_targets x CROSS JOIN link_rows l ON l.crawl=x.crawl AND l.source=x.source AND l.target=x.target "
                "AND l.kind=x.kind",
                std::string("x.crawl=? AND x.target=?") + (ofKind ? " AND x.kind=?" : "")};
    return {"link_rows l", std::string("l.crawl=? AND l.target=?") + (ofKind ? " AND l.kind=?" : "")};
}

// Rebuilds the stored lists from nothing: old rows of the crawl are deleted first, so a second run
// does not double them. For each type the links are written before the totals per target, since
// the totals are counted from finding_links. The finding_totals row comes last because
// linkFindingsStored takes it as the sign that the lists are there.
void CrawlStore::storeLinkFindings(const std::string& session)
{
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    const bool byTarget = targetsStored(crawlKey(session));
    for (const char* table : {"finding_links", "finding_targets", "finding_totals"})
        db.run(std::string("DELETE FROM ") + table + " WHERE crawl=?", {crawl});
    for (const auto& type : storedLinkFindings()) {
        // Dereferenced below without a test, so each type in storedLinkFindings must be one that
        // linkFindingSQL knows.
        const auto query = linkFindingSQL(type);
        std::vector<std::string> arguments;
        const auto code = findinglinks::codeOf(type);
        // The type's code is written into the column list as SQL text, which adds no placeholder
        // and leaves the argument order of `from` as it was.
        const std::string columns = "l.crawl AS crawl," + code +
                                    " AS type,l.source AS source,l.target AS page,l.anchor AS anchor,s.url AS "
                                    "source_url,t.url AS target_url";
        const auto sql = selecting(query->from(crawl, type, byTarget, arguments), columns);
        // Splits the statement just after the parenthesis that closes the failing set: the first
        // part is the WITH clause, the second begins at " SELECT". The search includes the column
        // list because the failing set's own SQL may contain a ") SELECT " too.
        const auto at = sql.find(") SELECT " + columns) + 1;
        findinglinks::insert(db, sql.substr(0, at), sql.substr(at), arguments, crawl);
        // finding_targets keeps the type's name while finding_links keeps its code, so readers
        // must bind the name for the one and findinglinks::codeOf for the other. COUNT(*) counts
        // link rows, so a target reached under three anchors from one page counts three.
        db.run("INSERT INTO finding_targets SELECT l.crawl,?,t.url,l.page,COUNT(*) FROM finding_links l JOIN "
               "addresses t ON t.id=l.page WHERE l.crawl=? AND l.type=? GROUP BY l.page ORDER BY t.url",
               {type, crawl, code});
    }
    db.run("INSERT INTO finding_totals VALUES(?)", {crawl});
}

// Asks for both the crawl's stored figures and the mark that storeLinkFindings writes last, so
// readers turn to the live links until both are present.
bool CrawlStore::linkFindingsStored(const std::string& session)
{
    return figuresStored(session) && crawlNumber("SELECT COUNT(*) FROM finding_totals WHERE crawl=?", session) > 0;
}

const std::vector<std::string>& CrawlStore::linkFindings()
{
    // Copies the stored types and adds the external one, which has no stored list. The list is
    // built once, and the returned reference stays good for the life of the program.
    static const auto types = [] {
        auto all = storedLinkFindings();
        all.push_back("Broken external link");
        return all;
    }();
    return types;
}

std::vector<PageLink> CrawlStore::links(const std::string& session, const std::string& url, bool incoming)
{
    const Operation operation(*this);
    const auto crawl = crawlKey(session);
    const auto page = knownAddress(crawl, url);
    // An address the crawl does not hold has no links, so the answer is empty and nothing is
    // inserted.
    if (!page) return {};
    std::string sql;
    if (incoming) {
        // Kinds are not filtered here, so the arguments are the crawl and the page, the same two
        // that the outgoing query takes; one call below can run either text.
        const auto into = linksInto(crawl, false);
        sql = "SELECT s.url,l.anchor," + storesql::kindName("l.kind") + " FROM " + into.from +
              " JOIN addresses s ON s.id=l.source WHERE " + into.where + " LIMIT 500";
    } else {
        // One row per target and kind, with its first anchor: a page's many anchors to itself or
        // to one target would otherwise fill the rows before its other targets.
        sql = "SELECT t.url,MIN(l.anchor)," + storesql::kindName("l.kind") +
              " FROM link_rows l JOIN addresses t ON t.id=l.target WHERE l.crawl=? AND l.source=? GROUP BY "
              "l.target,l.kind LIMIT 500";
    }
    std::vector<PageLink> result;
    for (const auto& row : connection().rows(sql, {std::to_string(crawl), std::to_string(*page)}))
        result.push_back(PageLink(row[0], row[1], row[2], false, ""));
    return result;
}

// Lists the pages that use a file, each once however many links it has to it, and leaves out a
// file's references to itself. The total covers all such pages while the list stops at `limit`:
// with 30 pages and a limit of 10 the total is 30 and ten addresses come back, the first in
// address order.
CrawlStore::ReferringPages CrawlStore::referringPages(const std::string& session, const std::string& url,
                                                      std::int64_t limit, Uses uses)
{
    const Operation operation(*this);
    const auto crawl = crawlKey(session);
    const auto file = knownAddress(crawl, url);
    if (!file) return {};
    const auto into = linksInto(crawl, false);
    // Used as a subquery by both the count and the list, so the two agree on what a referring page
    // is.
    const std::string sources = "SELECT DISTINCT l.source FROM " + into.from + " WHERE " + into.where +
                                " AND l.kind IN " +
                                (uses == Uses::images ? "(" + storesql::kindCode("image") + ")" : referenceKinds()) +
                                " AND l.source!=l.target";
    const std::vector<std::string> arguments{std::to_string(crawl), std::to_string(*file)};
    ReferringPages result;
    result.total = number("SELECT COUNT(*) FROM (" + sources + ")", arguments);
    auto listed = arguments;
    // A negative limit becomes 0, which gives the total with no addresses; passed on as it is,
    // SQLite would take it as no limit.
    listed.push_back(std::to_string(std::max<std::int64_t>(limit, 0)));
    for (const auto& row : connection().rows("SELECT a.url FROM (" + sources + ") s JOIN addresses a ON a.id=s.source "
                                             "ORDER BY a.url LIMIT ?",
                                             listed))
        result.urls.push_back(row[0]);
    return result;
}

CrawlStore::DuplicateGroups CrawlStore::duplicateGroups(const std::string& session, const std::string& type,
                                                        std::int64_t limit, std::int64_t examples)
{
    // Settled before the Operation is opened, so a type that compares no column costs neither the
    // lock nor a query.
    const auto column = duplicateColumn(type);
    if (!column) return {};
    Operation operation(*this);
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    // The join with issue_rows restricts every figure here to pages that carry the finding. Its
    // placeholders take the type before the crawl, and each argument list below starts that way.
    const std::string from = "FROM page_rows p JOIN issue_rows i ON i.crawl=p.crawl AND i.page=p.address AND i.type=? "
                             "WHERE p.crawl=?";
    // Every group of a crawl, for a report: a crawl's saves need not wait for it.
    return operation.unlockedOnSnapshot([&] {
        DuplicateGroups result;
        {
            // The total is the number of different values, not of pages. The braces end this
            // statement before the groups are read.
            auto statement = db.prepare("SELECT COUNT(DISTINCT p." + *column + ") " + from, {type, crawl});
            result.total = statement.step() ? statement.integer(0) : 0;
        }
        for (const auto& row : db.rows("SELECT p." + *column + ", COUNT(*) " + from + " GROUP BY p." + *column +
                                           " ORDER BY COUNT(*) DESC, p." + *column + " LIMIT ?",
                                       {type, crawl, std::to_string(limit)})) {
            DuplicateGroup group;
            // A content hash is of no use to a reader, so the value is left empty; row[0] still
            // holds the hash for the example query below.
            group.value = *column == "hash" ? "" : row[0];
            group.count = storetext::wholeNumber(row[1]);
            // Shortest addresses come first, then alphabetical order. The count is independent of
            // this list: a group of 40 pages with `examples` at 5 has a count of 40 and five
            // addresses.
            for (const auto& example :
                 db.rows("SELECT p.url " + from + " AND p." + *column + "=? ORDER BY length(p.url), p.url LIMIT ?",
                         {type, crawl, row[0], std::to_string(examples)}))
                group.urls.push_back(example[0]);
            result.groups.push_back(std::move(group));
        }
        return result;
    });
}

// Finds the other pages with the same value as one page by comparing page_rows directly, without
// asking which pages carry the finding. The page itself is left out, so three pages sharing a
// title give a total of 2 for each of them.
CrawlStore::SharedValue CrawlStore::pagesSharing(const std::string& session, const std::string& url,
                                                 const std::string& type, std::int64_t limit)
{
    const auto column = duplicateColumn(type);
    if (!column) return {};
    const Operation operation(*this);
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    const auto own = db.rows("SELECT " + *column + " FROM page_rows WHERE crawl=? AND url=?", {crawl, url});
    // An unknown page and a page with an empty value both end here; without the second test, pages
    // that merely lack a title would count as sharing one.
    if (own.empty() || own[0][0].empty()) return {};
    // Refers into `own`, which therefore has to live until the last query has run.
    const std::string& value = own[0][0];
    const std::string where =
        "FROM page_rows WHERE crawl=? AND " + *column + "=? AND url!=? AND state='done' AND status BETWEEN 200 AND 299";
    SharedValue result;
    result.value = *column == "hash" ? "" : value;
    {
        auto statement = db.prepare("SELECT COUNT(*) " + where, {crawl, value, url});
        result.total = statement.step() ? statement.integer(0) : 0;
    }
    for (const auto& row :
         db.rows("SELECT url " + where + " ORDER BY url LIMIT ?", {crawl, value, url, std::to_string(limit)}))
        result.urls.push_back(row[0]);
    return result;
}

// Gives one window of a finding's links together with the total over all windows, by one of three
// routes: the stored list when no source is named and the lists exist, the page's own links when a
// source is named, or else a walk over the whole crawl. The total ignores limit and offset on each
// route, so a caller can tell how many windows there are.
CrawlStore::LinkInstances CrawlStore::linkInstances(const std::string& session, const std::string& type,
                                                    const std::optional<std::string>& source, std::int64_t limit,
                                                    std::int64_t offset)
{
    const auto query = linkFindingSQL(type);
    if (!query) return {};
    const Operation operation(*this);
    auto& db = connection();
    const auto key = crawlKey(session);
    const auto crawl = std::to_string(key);
    LinkInstances result;
    if (!source && storedList(type) && linkFindingsStored(session)) {
        {
            // Adding up the stored counts per target avoids counting the links themselves.
            // COALESCE turns the NULL that SUM gives over no rows into 0.
            auto statement = db.prepare("SELECT COALESCE(SUM(links),0) FROM finding_targets WHERE crawl=? AND type=?",
                                        {crawl, type});
            result.total = statement.step() ? statement.integer(0) : 0;
        }
        // The order is that of the columns stored with the links. The outcome is not stored there
        // and is read through targetJoin from the target's current row, which is why the target is
        // named l.page here instead of l.target.
        for (const auto& row : db.rows("SELECT s.url,t.url,l.anchor," + query->outcome() +
                                           " FROM finding_links l" + query->targetJoin("l.page") +
                                           " CROSS JOIN addresses s ON s.id=l.source CROSS JOIN addresses t ON "
                                           "t.id=l.page WHERE l.crawl=? AND l.type=? ORDER BY l.source_place,"
                                           "l.source_url,l.target_place,l.target_url,l.anchor LIMIT ? OFFSET ?",
                                       {crawl, findinglinks::codeOf(type), std::to_string(limit),
                                        std::to_string(offset)}))
            result.rows.push_back(linkInstance(row));
        return result;
    }
    std::vector<std::string> arguments;
    if (source) {
        const auto id = knownAddress(key, *source);
        if (!id) return result;
        // The page's own links, read by their key (a number the store holds), name its failing
        // targets: walking the links into every failing target of the crawl read far more than
        // one page holds.
        const std::string from = query->from(crawl, type, false, arguments) + " AND l.source=" + std::to_string(*id);
        std::vector<std::int64_t> targets;
        {
            // One pass yields both the failing targets and the total. Two links to target 7 and
            // one to target 9 give the targets 7 and 9 and a total of 3.
            auto statement = db.prepare(selecting(from, "l.target,COUNT(*)") + " GROUP BY l.target", arguments);
            while (statement.step()) {
                targets.push_back(statement.integer(0));
                result.total += statement.integer(1);
            }
        }
        // Without failing targets there is nothing to list, and the id list that fromSource builds
        // would be empty.
        if (targets.empty()) return result;
        // Overwrites `arguments`, which the statement above has finished with, so the limit and
        // offset are appended only after this call.
        const auto rows = query->fromSource(crawl, type, *id, targets, arguments);
        arguments.push_back(std::to_string(limit));
        arguments.push_back(std::to_string(offset));
        for (const auto& row :
             db.rows("SELECT " + query->columns() + " " + rows + " ORDER BY s.url,t.url,l.anchor LIMIT ? OFFSET ?",
                     arguments))
            result.rows.push_back(linkInstance(row));
        return result;
    }
    // The count runs on this text without the target's outcome, which it does not need; the join
    // that supplies it is added only for the rows.
    std::string from = query->from(crawl, type, targetsStored(key), arguments);
    {
        auto statement = db.prepare(selecting(from, "COUNT(*)"), arguments);
        result.total = statement.step() ? statement.integer(0) : 0;
    }
    arguments.push_back(std::to_string(limit));
    arguments.push_back(std::to_string(offset));
    // Replacing zero characters inserts the join in front of issue_rows, where alias l is already
    // defined for it to refer to. The inserted text has no placeholders, so the arguments still
    // match by position.
    const std::string joined = from.replace(from.find(" CROSS JOIN issue_rows"), 0, query->targetJoin("l.target"));
    for (const auto& row :
         db.rows(selecting(joined, query->columns()) + " ORDER BY s.url,t.url,l.anchor LIMIT ? OFFSET ?", arguments))
        result.rows.push_back(linkInstance(row));
    return result;
}

// Reads the failing targets of a finding by id and, with `everySource`, the links to them grouped
// by source page. The lambda picks the queries and prepares both statements while it holds the
// Operation; they are stepped after it has returned.
std::optional<evidencetargets::FailingTargets> CrawlStore::failingTargets(const std::string& session,
                                                                          const std::string& type, bool everySource)
{
    const auto query = linkFindingSQL(type);
    if (!query) return std::nullopt;
    const bool external = query->kind == "external";
    // Prepared under the store's lock; a snapshot steps them outside it.
    auto [named, links] = [&] {
        const Operation operation(*this);
        const auto key = crawlKey(session);
        const auto crawl = std::to_string(key);
        const std::string failing = "WITH failing(address) AS MATERIALIZED (" + query->targets.sql + ") ";
        // Holds just the failing set's arguments while the first statement is prepared. The crawl
        // and kind for the links query are appended later, so the order of these two steps
        // matters.
        std::vector<std::string> arguments(static_cast<std::size_t>(query->targets.crawlArguments), crawl);
        // With the target's row, as the lists of the links join it.
        auto named =
            connection().prepare(failing + "SELECT t.id,t.url" + (external ? ",p.status,p.error" : "") +
                                     " FROM failing f CROSS JOIN addresses t ON t.id=f.address" +
                                     (external ? " CROSS JOIN external_rows p ON p.crawl=t.crawl AND p.address=t.id"
                                               : " CROSS JOIN page_rows p ON p.address=t.id"),
                                 arguments);
        std::optional<sqlite::Statement> links;
        if (!everySource) return std::pair(std::move(named), std::move(links));
        // A finished crawl keeps the links of its lists in order, an anchor a row; its links by
        // target are otherwise walked from the failing targets alone, and a live crawl's links are
        // read once in their order.
        if (storedList(type) && linkFindingsStored(session)) {
            // The three alternatives give the same three columns, source id, target id and number
            // of links, so the loop that steps them needs no cases. This one binds the type's
            // code, as finding_links stores it.
            links.emplace(connection().prepare("SELECT source,page,COUNT(*) FROM finding_links WHERE crawl=? AND "
                                               "type=? GROUP BY source_place,source_url,target_place,target_url",
                                               {crawl, findinglinks::codeOf(type)}));
        } else {
            arguments.insert(arguments.end(), {crawl, storesql::kindCode(query->kind)});
            links.emplace(connection().prepare(
                failing + (targetsStored(key)
                               ? "SELECT x.source,x.target,(SELECT COUNT(*) FROM link_rows l WHERE l.crawl=x.crawl "
                                 "AND l.source=x.source AND l.target=x.target AND l.kind=x.kind) FROM failing f CROSS "
                                 "JOIN link_targets x ON x.crawl=? AND x.target=f.address AND x.kind=?"
                               : "SELECT l.source,l.target,COUNT(*) FROM link_rows l WHERE l.crawl=? AND l.kind=? AND "
                                 "l.target IN (SELECT address FROM failing) GROUP BY l.source,l.target"),
                arguments));
        }
        return std::pair(std::move(named), std::move(links));
    }();
    std::unordered_map<std::int64_t, evidencetargets::FailingTargets::Named> targets;
    while (named.step()) {
        // An external target's text gains its outcome: the address, a middle dot and "HTTP 404"
        // for a status of 404, or the stored error when the status is 0 or less. The plain address
        // is kept beside the text in either case.
        std::string text = named.text(1);
        if (external) {
            const auto status = static_cast<int>(storetext::wholeNumber(named.text(2)));
            text += " \u00B7 " + (status > 0 ? "HTTP " + std::to_string(status) : named.text(3));
        }
        targets.emplace(named.integer(0),
                        evidencetargets::FailingTargets::Named{std::string(named.bytes(1)), std::move(text)});
    }
    // No links asked for is told apart from none found: the first gives nullopt, the second an
    // empty map.
    if (!links) return evidencetargets::FailingTargets(std::move(targets), std::nullopt);
    evidencetargets::LinksBySource bySource;
    // Each source's links are appended in the order the statement gives them, so that order
    // survives within a source though the sources are looked up by id.
    while (links->step())
        bySource[links->integer(0)].push_back({links->integer(1), links->integer(2)});
    return evidencetargets::FailingTargets(std::move(targets), std::move(bySource));
}

// Counts one page's links to each target of the finding's kind, whether or not the target fails;
// nothing here consults the failing set.
std::vector<evidencetargets::LinksTo> CrawlStore::linksPerTarget(const std::string& session, const std::string& type,
                                                                 std::int64_t source)
{
    const auto query = linkFindingSQL(type);
    if (!query) return {};
    const Operation operation(*this);
    std::vector<evidencetargets::LinksTo> links;
    // In key order: a target's links under its several anchors come together.
    auto statement = connection().prepare(
        "SELECT target FROM link_rows WHERE crawl=? AND source=? AND kind=?",
        {std::to_string(crawlKey(session)), std::to_string(source), storesql::kindCode(query->kind)});
    while (statement.step()) {
        const auto target = statement.integer(0);
        // Compares with the last entry only, which is enough because equal targets are adjacent.
        // Targets 5, 5 and 8 give two links to 5 and one to 8; rows in another order would split a
        // target into several entries.
        if (links.empty() || links.back().target != target)
            links.push_back({target, 1});
        else
            ++links.back().links;
    }
    return links;
}

// Lists a finding's links target by target, the most linked first. The number of targets and the
// total cover the whole finding, while the rows stop at `limit`. With targets of 7, 5 and 4 links
// and a limit of 10, the rows are 7 and then 3, the total is 16 and there are 3 targets; the third
// is not reached and gets no entry in linkingPages.
CrawlStore::LinkInstances CrawlStore::linkInstancesByTarget(const std::string& session, const std::string& type,
                                                            std::optional<std::int64_t> limit)
{
    const auto query = linkFindingSQL(type);
    if (!query) return {};
    Operation operation(*this);
    auto& db = connection();
    const auto key = crawlKey(session);
    const auto crawl = std::to_string(key);
    std::vector<std::string> arguments;
    const std::string from = query->from(crawl, type, targetsStored(key), arguments);
    // The rows per target first, then only the rows of the most linked targets: ordering every
    // row by its target's count would sort them all before the limit.
    LinkInstances result;
    // The choice of tables is made here, while the Operation is still held, and captured by the
    // work below.
    const bool stored = storedList(type) && linkFindingsStored(session);
    // One target is known to fail: its rows need no failing set.
    const auto into = linksInto(key, true);
    // Every link of a finding, read once for a report: a crawl's saves need not wait for it.
    return operation.unlockedOnSnapshot([&] {
        // Both forms give the target's address, its number of links and its id, in that order. The
        // loops below use the address as the key of the result and the id as an argument.
        const auto counts =
            stored ? db.rows("SELECT target,links,page FROM finding_targets WHERE crawl=? AND type=? ORDER BY links "
                             "DESC,target",
                             {crawl, type})
                   : db.rows(selecting(from, "t.url,COUNT(*),l.target") +
                                 " GROUP BY l.target ORDER BY COUNT(*) DESC,t.url",
                             arguments);
        result.targets = static_cast<std::int64_t>(counts.size());
        for (const auto& count : counts)
            result.total += storetext::wholeNumber(count[1]);
        // The type's placeholder is in the join and so comes before those of `into.where`, which
        // are crawl, target and kind; the row limit is last. linkingPages below takes the same
        // first four.
        const std::string targetRows =
            "SELECT " + query->columns() + " FROM " + into.from + query->targetJoin("l.target") +
            " CROSS JOIN issue_rows i ON i.crawl=l.crawl AND i.page=l.source AND i.type=? "
            "CROSS JOIN addresses s ON s.id=l.source CROSS JOIN addresses t ON t.id=l.target "
            "WHERE " +
            into.where + " ORDER BY s.url,l.anchor LIMIT ?";
        const std::string linkingPages = "SELECT COUNT(DISTINCT l.source) FROM " + into.from +
                                         " CROSS JOIN issue_rows i ON i.crawl=l.crawl AND i.page=l.source AND i.type=? "
                                         "WHERE " +
                                         into.where;
        // No limit, or a negative one, allows as many rows as the total counted above. A limit of
        // 0 still gives the totals but ends the loop before its first target.
        std::int64_t remaining = limit && *limit >= 0 ? *limit : result.total;
        for (const auto& count : counts) {
            if (remaining <= 0) break;
            // Counts pages, not links: a page that links to the target under three anchors adds
            // three rows but counts once here. The figure covers the whole target even if its rows
            // are cut short.
            auto pages = db.prepare(linkingPages, {type, crawl, count[2], storesql::kindCode(query->kind)});
            result.linkingPages[count[0]] = pages.step() ? pages.integer(0) : 0;
            for (const auto& row : db.rows(
                     targetRows, {type, crawl, count[2], storesql::kindCode(query->kind), std::to_string(remaining)})) {
                result.rows.push_back(linkInstance(row));
                --remaining;
            }
        }
        return result;
    });
}

// Gives address and evidence in address order. findingsOfSets supplies the aliases r and k and
// takes the crawl as its argument, so the crawl is bound ahead of the type.
std::vector<CrawlStore::Finding> CrawlStore::findings(const std::string& session, const std::string& type,
                                                      std::optional<std::int64_t> limit)
{
    Operation operation(*this);
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    // Every finding of a type, for a report: a crawl's saves need not wait for it.
    return operation.unlockedOnSnapshot([&] {
        std::vector<Finding> result;
        for (auto& row : db.rows("SELECT a.url,r.evidence FROM " + storesql::findingsOfSets() +
                                     " JOIN addresses a ON a.id=r.page WHERE k.type=? ORDER BY a.url LIMIT ?",
                                 {crawl, type, limitText(limit)}))
            result.push_back({std::move(row[0]), std::move(row[1])});
        return result;
    });
}

std::unordered_set<std::string> CrawlStore::criticalURLs(const std::string& session)
{
    Operation operation(*this);
    std::unordered_set<std::string> result;
    // Every critical finding's address, streamed into a hashed set: a page with two critical
    // findings comes twice and is kept once. At 100,000 pages SQLite's own distinct list cost more,
    // and an ordered set spent most of the time comparing addresses that share their beginning.
    auto statement = connection().prepare("SELECT a.url FROM " + storesql::findingsOfSets() +
                                              " CROSS JOIN addresses a ON a.id=r.page WHERE k.severity='critical'",
                                          {std::to_string(crawlKey(session))});
    // The statement is prepared before the lock is given up, and only its stepping happens on the
    // snapshot.
    operation.unlockedOnSnapshot([&] {
        while (statement.step()) result.insert(statement.text(0));
    });
    return result;
}

// Together with findingsSince this lets a caller read the whole list once and then ask only for
// what later saves brought: `through` is the mark to pass as `after`.
CrawlStore::FindingPages CrawlStore::findingURLs(const std::string& session, const std::string& type)
{
    const Operation operation(*this);
    FindingPages result;
    // The mark is taken under the same Operation as the rows, so it belongs to them. A snapshot's
    // rows may be older than the current counter, which would then claim pages that were not read,
    // so 0 is given instead.
    result.through = ReadSnapshot::active(*this) ? 0 : pagesWritten_;
    auto statement = connection().prepare("SELECT a.url FROM " + storesql::findingsOfSets() +
                                              " CROSS JOIN addresses a ON a.id=r.page WHERE k.type=?",
                                          {std::to_string(crawlKey(session)), type});
    while (statement.step())
        result.urls.push_back(statement.text(0));
    return result;
}

// Distinguishes two kinds of nothing. nullopt means the changes cannot be told, on a snapshot or
// when recentSaves_ has no answer, and the full list has to be read; a result without rows means
// that no page was saved since `after`.
std::optional<CrawlStore::FindingsSince> CrawlStore::findingsSince(const std::string& session,
                                                                   const std::string& type, std::uint64_t after)
{
    const Operation operation(*this);
    if (ReadSnapshot::active(*this)) return std::nullopt;
    const auto crawl = crawlKey(session);
    const auto saved = recentSaves_.since(crawl, after);
    if (!saved) return std::nullopt;
    FindingsSince result;
    result.through = pagesWritten_;
    if (saved->empty()) return result;
    // Ids 4 and 9 become "[4,9]", one bound argument that json_each opens into rows, so the
    // statement text does not depend on how many pages were saved. A size above 1 means that an id
    // already follows the bracket.
    std::string ids = "[";
    for (const auto id : *saved)
        ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
    ids += "]";
    // A page holds one finding of each type, keyed by the first set of the type's texts: a lookup
    // of the key per page saved.
    auto statement = connection().prepare(
        "SELECT k.type,k.severity,k.category,a.url,k.explanation,r.evidence,k.fix FROM json_each(?1) j CROSS JOIN "
        "finding_rows r ON r.crawl=?2 AND r.page=j.value AND r.type=(SELECT MIN(id) FROM finding_kinds WHERE "
        "type=?3) CROSS JOIN finding_kinds k ON k.id=r.kind CROSS JOIN addresses a ON a.id=r.page",
        {ids, std::to_string(crawl), type});
    while (statement.step())
        result.rows.push_back(SEOIssue(statement.text(0), severityOfStoredText(statement.text(1)), statement.text(2),
                                       statement.text(3), statement.text(4), statement.text(5), statement.text(6)));
    return result;
}

// Lists a page's links of one kind in either direction, with the status and state of the page at
// the other end. For the external kind the status is that of the link's target in external_rows,
// and 0 if it has none there.
std::vector<LinkRow> CrawlStore::linkRows(const std::string& session, const std::string& url, bool incoming,
                                          const std::string& kind, std::int64_t limit)
{
    const Operation operation(*this);
    const auto key = crawlKey(session);
    const auto page = knownAddress(key, url);
    if (!page) return {};
    const std::string other = incoming ? "l.source" : "l.target";
    const std::string status = kind == "external" ? "COALESCE((SELECT e.status FROM external_rows e WHERE "
                                                    "e.crawl=l.crawl AND e.address=l.target),0)"
                                                  : "COALESCE(p.status,0)";
    std::string from = "link_rows l";
    std::string where = "l.crawl=? AND l.source=? AND l.kind=?";
    // Only the source of the rows changes: linksInto's clause takes crawl, page and kind in the
    // same order as the outgoing one, so the call below binds one argument list for both.
    if (incoming) {
        const auto into = linksInto(key, true);
        from = into.from;
        where = into.where;
    }
    std::vector<LinkRow> result;
    // Needed because the callback adds its row before it tests the limit; a limit of 0 would
    // otherwise return one row.
    if (limit == 0) return result;
    std::int64_t index = 0;
    // Sorted whole and cut here (a negative limit keeps every row, as SQL's does): with a limit of tens of thousands SQLite keeps the kept rows in
    // an ordered tree, which costs twice its plain sort for a page with as many links.
    forEachRow("SELECT o.url,l.anchor," + status + ",COALESCE(p.state,'') FROM " + from + " JOIN addresses o ON o.id=" +
                   other + " LEFT JOIN page_rows p ON p.address=" + other + " WHERE " + where + " ORDER BY o.url,l.anchor",
               {std::to_string(key), std::to_string(*page), storesql::kindCode(kind)},
               [&](const std::vector<std::string>& row) {
                   result.push_back(
                       LinkRow(index++, row[0], row[1], static_cast<int>(storetext::wholeNumber(row[2])), row[3]));
                   // Returning false ends the reading. `index` has already been advanced, so with
                   // a limit of 2 the first row leaves it at 1 and goes on, and the second leaves
                   // it at 2 and stops.
                   return limit < 0 || index < limit;
               });
    return result;
}

std::vector<IssueGroup> CrawlStore::issueGroups(const std::string& session)
{
    const Operation operation(*this);
    auto& db = connection();
    const auto crawl = std::to_string(crawlKey(session));
    std::vector<IssueGroup> result;
    // The stored and the live query both take the crawl as their one argument and give type,
    // severity, category and count in that order.
    for (auto& row :
         db.rows(storedgroups::stored(db, crawl) ? storedgroups::kept() : storedgroups::live(), {crawl})) {
        IssueGroup group;
        group.type = row[0];
        group.severity = row[1];
        group.category = row[2];
        group.count = storetext::wholeNumber(row[3]);
        result.push_back(std::move(group));
    }
    return result;
}

// Returns one window of at most issuesPerWindow findings, starting at `offset`, by severity, then
// type, then address order. A filter by page always takes the plain query, since the stored order
// is used only when no address is given.
std::vector<SEOIssue> CrawlStore::issues(const std::string& session, const std::optional<std::string>& url,
                                         const std::optional<std::string>& type, std::int64_t offset)
{
    const Operation operation(*this);
    const auto key = crawlKey(session);
    std::string condition = "i.crawl=?";
    std::vector<std::string> arguments{std::to_string(key)};
    if (url) {
        const auto page = knownAddress(key, *url);
        if (!page) return {};
        condition += " AND i.page=?";
        arguments.push_back(std::to_string(*page));
    }
    if (type) {
        condition += " AND i.type=?";
        arguments.push_back(*type);
    }
    // A finished crawl's whole list, or one type's, is walked in its stored order; a sort of every
    // finding would come before the first row. For one type the ranks are listed, so that each
    // rank's rows of the type are one range of the order's key, in order.
    const bool ordered = !url && figuresStored(session);
    if (ordered && type) {
        // The stored order is keyed by two values for a type rather than by its text, so the
        // arguments built above are replaced. `condition` is then unused, as it belongs to the
        // plain query.
        const auto [place, apart] = issueorder::typeKey(connection(), std::to_string(key), *type);
        arguments = {std::to_string(key), place, apart};
    }
    // Appended after the choice of arguments, because OFFSET is the last placeholder in both
    // texts.
    arguments.push_back(std::to_string(offset));
    const std::string sql =
        ordered
            ? "SELECT i.type,i.severity,i.category,a.url,i.explanation,i.evidence,i.fix FROM issue_order o CROSS JOIN "
              "issue_rows i ON i.crawl=o.crawl AND i.page=o.page AND i.type=" +
                  issueorder::typeText("o") + " CROSS JOIN addresses a ON a.id=o.page WHERE o.crawl=?" +
                  (type ? " AND o.rank IN (0,1,2) AND o.type_place=? AND o.type=?" : "") +
                  " ORDER BY o.rank,o.type_place,o.type,o.place,o.url LIMIT " + std::to_string(issuesPerWindow) +
                  " OFFSET ?"
            : "SELECT i.type,i.severity,i.category,a.url,i.explanation,i.evidence,i.fix FROM issue_rows i JOIN "
              "addresses a ON a.id=i.page WHERE " +
                  condition + " ORDER BY " + storesql::severityRank("i.severity") + ",i.type,a.url LIMIT " +
                  std::to_string(issuesPerWindow) + " OFFSET ?";
    std::vector<SEOIssue> result;
    for (auto& row : connection().rows(sql, arguments)) {
        result.push_back(SEOIssue(row[0], severityOfStoredText(row[1]), row[2], row[3], row[4], row[5], row[6]));
    }
    return result;
}

// Reads the crawl's first pages by depth or, when `urls` is given, those of them that have a page
// row. An absent list means the whole crawl while an empty one means no pages, which is why the
// two are tested apart.
std::vector<GraphNode> CrawlStore::graphNodes(const std::string& session,
                                              const std::optional<std::vector<std::string>>& urls, std::int64_t limit)
{
    const Operation operation(*this);
    const auto crawl = std::to_string(crawlKey(session));
    // ?1 is numbered so that the inbound count further down can use the crawl again without
    // another argument. SQLite numbers each plain ? one above the highest so far: with two
    // addresses they are ?2 and ?3, and the limit is ?4.
    std::string condition = "p.crawl=?1";
    std::vector<std::string> arguments{crawl};
    if (urls) {
        if (urls->empty()) return {};
        condition += " AND p.url IN (";
        for (std::size_t index = 0; index < urls->size(); ++index)
            condition += index == 0 ? "?" : ",?";
        condition += ")";
        arguments.insert(arguments.end(), urls->begin(), urls->end());
    }
    arguments.push_back(std::to_string(limit));
    // A finished crawl's inbound counts are stored: the site's navigation pages have an inbound
    // link from nearly every page, and counting those is most of the work of a neighbourhood. A
    // live crawl counts its chosen pages' inbound links in one pass over its links.
    const bool stored = figuresStored(session);
    const std::string inbound = stored ? "(SELECT f.inbound FROM page_figures f WHERE f.crawl=n.crawl AND "
                                         "f.address=n.address)"
                                       : "COALESCE(b.sources,0)";
    const std::string counted = stored ? ""
                                       : " LEFT JOIN (SELECT target,COUNT(DISTINCT source) sources FROM link_rows "
                                         "WHERE crawl=?1 AND kind=1 AND source!=target AND target IN (SELECT address "
                                         "FROM nodes) GROUP BY target) b ON b.target=n.address";
    std::vector<GraphNode> nodes;
    // The limit is applied inside `nodes`, so issues, inbound links and content types are looked
    // up for the chosen pages only. A negative depth sorts as 99999, behind the pages with a
    // depth, and equal depths keep the order of their rowids. The outer query sorts again because
    // a join does not promise to keep that order.
    for (auto& row : connection().rows(
             "WITH nodes AS MATERIALIZED (SELECT p.crawl,p.address,p.url,p.depth,p.state,p.status,p.fetch_started,"
             "p.duration,p.rowid AS entered FROM page_rows p WHERE " +
                 condition +
                 " ORDER BY CASE WHEN p.depth<0 THEN 99999 ELSE p.depth END,p.rowid LIMIT ?) SELECT n.url,n.depth,"
                 "n.state,n.status,(SELECT COUNT(*) FROM issue_rows i WHERE i.crawl=n.crawl AND i.page=n.address AND "
                 "i.severity!='info')," +
                 inbound +
                 ",n.fetch_started,n.duration,COALESCE((SELECT json_extract(r.data,'$.contentType') FROM page_records "
                 "r WHERE r.address=n.address),'') FROM nodes n" +
                 counted + " ORDER BY CASE WHEN n.depth<0 THEN 99999 ELSE n.depth END,n.entered",
             arguments)) {
        // A temporary record, made only so that resourceType() can work from the address and
        // content type; nothing else of it is used.
        PageRecord typed(row[0], 0);
        typed.contentType = row[8];
        GraphNode node;
        node.url = row[0];
        node.depth = static_cast<int>(storetext::wholeNumber(row[1]));
        node.state = row[2];
        node.status = static_cast<int>(storetext::wholeNumber(row[3]));
        node.issues = storetext::wholeNumber(row[4]);
        node.inbound = storetext::wholeNumber(row[5]);
        node.requestStarted = storetext::number(row[6]);
        node.responseTime = storetext::number(row[7]);
        node.resourceType = typed.resourceType();
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Draws the crawl's first 1,200 pages and the links among them. The sample in the edge query
// repeats the order and limit of graphNodes, so that the edges connect nodes of the snapshot; a
// change to either has to be made in both.
GraphSnapshot CrawlStore::graph(const std::string& session)
{
    const Operation operation(*this);
    GraphSnapshot snapshot;
    snapshot.nodes = graphNodes(session, std::nullopt, 1200);
    // By target, then source and anchor, as the links were always read for it.
    for (auto& row : connection().rows(
             "WITH sample AS (SELECT address FROM page_rows WHERE crawl=?1 ORDER BY CASE WHEN depth<0 THEN 99999 ELSE "
             "depth END,rowid LIMIT 1200) SELECT s.url,t.url FROM link_rows l JOIN addresses s ON s.id=l.source JOIN "
             "addresses t ON t.id=l.target WHERE l.crawl=?1 AND l.kind=1 AND l.source IN (SELECT address FROM "
             "sample) AND l.target IN (SELECT address FROM sample) ORDER BY t.url,s.url,l.anchor LIMIT 14400",
             {std::to_string(crawlKey(session))}))
        snapshot.edges.push_back(GraphEdge{row[0], row[1], "link"});
    return snapshot;
}

// Draws one page with its nearest neighbours in both directions. Candidate links are read for each
// side, neighbours are admitted from the two sides in turn, and the edges are then cut down to
// pages that graphNodes returned.
GraphSnapshot CrawlStore::neighborhood(const std::string& session, const std::string& url, bool includeResources,
                                       std::int64_t limit)
{
    // A limit of 0 or below becomes 1 and one of 500 becomes 200. The value bounds each list and
    // also the number of neighbours over both sides together.
    const std::int64_t sideLimit = std::clamp<std::int64_t>(limit, 1, 200);
    // Refers to the aliases l and r, so both queries below must name the link row l and the record
    // of the page at the other end r.
    const std::string kindFilter = includeResources ? "" : " AND l.kind=1 AND (" + storesql::htmlTest("r") + ")";
    const Operation operation(*this);
    auto& db = connection();
    const auto key = crawlKey(session);
    const auto page = knownAddress(key, url);
    std::vector<std::vector<std::string>> incoming, outgoing;
    // For an address the crawl does not hold both lists stay empty, and the steps below run on
    // with the address as their only member.
    if (page) {
        const auto into = linksInto(key, false);
        const std::vector<std::string> arguments{std::to_string(key), std::to_string(*page), std::to_string(sideLimit)};
        // Equal ends come in the order of their kinds' names.
        const std::string kind = storesql::kindName("l.kind");
        // The join with page_rows drops links whose other end has no page row. Grouping by source,
        // target and kind makes several anchors between the same pages one row, so they do not use
        // up the limit.
        incoming = db.rows("SELECT s.url,t.url," + storesql::kindName("l.kind") + " FROM " + into.from +
                               " JOIN page_rows p ON p.address=l.source LEFT JOIN page_records r ON r.address=l.source "
                               "JOIN addresses s ON s.id=l.source JOIN addresses t ON t.id=l.target WHERE " +
                               into.where + kindFilter + " GROUP BY l.source,l.target,l.kind ORDER BY s.url," + kind +
                               " LIMIT ?",
                           arguments);
        outgoing = db.rows("SELECT s.url,t.url," + storesql::kindName("l.kind") +
                               " FROM link_rows l JOIN page_rows p ON p.address=l.target LEFT JOIN page_records r ON "
                               "r.address=l.target JOIN addresses s ON s.id=l.source JOIN addresses t ON t.id=l.target "
                               "WHERE l.crawl=? AND l.source=?" +
                               kindFilter + " GROUP BY l.source,l.target,l.kind ORDER BY t.url," + kind + " LIMIT ?",
                           arguments);
    }
    std::set<std::string> members{url};
    const auto admit = [&](const std::vector<std::string>& row) {
        const std::string& other = row[0] == url ? row[1] : row[0];
        // The page itself is already a member, so the test lets in up to sideLimit neighbours,
        // sideLimit + 1 members in all, which is the limit given to graphNodes. A link from the
        // page to itself names a member and adds nothing.
        if (static_cast<std::int64_t>(members.size()) <= sideLimit) members.insert(other);
    };
    // Taking the sides in turn keeps a page with many inbound links from crowding out its outgoing
    // ones. With a limit of 4, six incoming and two outgoing neighbours, all different, two of
    // each are admitted.
    for (std::size_t index = 0; index < std::max(incoming.size(), outgoing.size()); ++index) {
        if (index < incoming.size()) admit(incoming[index]);
        if (index < outgoing.size()) admit(outgoing[index]);
    }
    GraphSnapshot snapshot;
    snapshot.nodes = graphNodes(session, std::vector<std::string>(members.begin(), members.end()), sideLimit + 1);
    // Built from the nodes that came back, not from `members`, so that no edge points at a page
    // the snapshot lacks.
    std::set<std::string> returned;
    for (const auto& node : snapshot.nodes)
        returned.insert(node.url);
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const auto* list : {&incoming, &outgoing}) {
        for (const auto& row : *list) {
            if (!returned.contains(row[0]) || !returned.contains(row[1])) continue;
            // A link from the page to itself is in both lists and is drawn once; links of
            // different kinds between the same two pages remain separate edges.
            if (!seen.insert({row[0], row[1], row[2]}).second) continue;
            snapshot.edges.push_back(GraphEdge{row[0], row[1], row[2]});
        }
    }
    return snapshot;
}

} // namespace talvix

/*
 * Answers questions about one crawl's links, findings and graph by composing SQL over the links,
 * pages, issues and external tables. Link findings share one description, which pairs a set of
 * failing targets with the joins and columns that describe a link to them; its text is then cut
 * and filled differently for counting, listing or storing. A crawl with current figures also keeps
 * ready lists in finding_links and finding_targets, and readers choose them over the live query
 * once the finding_totals mark exists. Other types yield empty results rather than errors. The
 * graph readers pick a bounded set of pages first and then keep edges between those pages.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include "TalvixCore/CrawlStore/CrawlStore.h"
#include "TalvixCore/CrawlStore/SqliteConnection.h"
#include "TalvixCore/CrawlStore/StoreSQL.h"
#include "TalvixCore/CrawlStore/StoreText.h"

namespace talvix {

namespace {

// How the links behind one link finding are found and described: `p` is the target's row.
struct LinkFindingQuery {
    // Bound to l.kind, so a target reached through another kind of link is left out: an image
    // finding ignores plain links to the same URL.
    std::string kind;
    // SQL text with a leading space that adds the target's row as `p`. It refers to alias l, so it
    // must come after l in the statement, and it holds no placeholders, so inserting it shifts no
    // argument.
    std::string join;
    // This and the next three fields are SQL expressions, not values. A finding without such a
    // value uses a constant like '' or 0, which keeps the column count the same for every finding.
    std::string status;
    std::string error;
    std::string finalURL;
    std::string finalStatus;
    storesql::FailingTargets targets;

    // "WITH failing(url) ..." and its arguments, then the links to those targets from sources
    // that carry the finding (alias l, the source's finding i).
    std::string from(const std::string& session, const std::string& type, std::vector<std::string>& arguments) const
    {
        // Arguments follow the order of the placeholders: first the session once per placeholder
        // in the failing set, then session, kind and type for the joins. With two session
        // arguments and session S the list is S, S, S, kind, type. Earlier contents of the vector
        // are dropped.
        arguments.assign(static_cast<std::size_t>(targets.sessionArguments), session);
        arguments.insert(arguments.end(), {session, kind, type});
        // Callers edit this text by searching it: `selecting` looks for the column mark,
        // `linkInstances` for " CROSS JOIN issues" and `storeLinkFindings` for the closing bracket
        // before SELECT. A change of wording or spacing here must be repeated there.
        return "WITH failing(url) AS MATERIALIZED (" + targets.sql +
               ") SELECT %COLUMNS% FROM failing f CROSS JOIN links l ON l.session=? AND l.target=f.url AND l.kind=? "
               "CROSS JOIN issues i ON i.session=l.session AND i.url=l.source AND i.type=?";
    }

    // The columns of one link instance, as `linkInstance` reads them.
    std::string columns() const
    {
        // The order is a contract: positions 0 to 6 are source, target, anchor, status, error,
        // final URL and final status.
        return "l.source,l.target,l.anchor," + status + "," + error + "," + finalURL + "," + finalStatus;
    }
};

// Gives nothing for a type without a failing set, which callers turn into an empty result. The
// known page and image types are tested by name, and any other type that has a failing set is
// treated as an external link finding.
std::optional<LinkFindingQuery> linkFindingSQL(const std::string& type)
{
    const auto targets = storesql::failingTargets(type);
    if (!targets) return std::nullopt;
    // Every join keeps its place (CROSS JOIN): left to itself the planner may start from the
    // findings and test every failing target against each of their links.
    const std::string pageJoin = " CROSS JOIN pages p ON p.session=l.session AND p.url=l.target";
    // The error and the final address live in the page's JSON record. COALESCE turns an absent key
    // into '' or 0, so a row reader never meets NULL here.
    const std::string pageError = "COALESCE(json_extract(p.data,'$.error'),'')";
    const std::string pageFinal = "COALESCE(json_extract(p.data,'$.finalURL'),'')";
    const std::string pageFinalStatus = "COALESCE(json_extract(p.data,'$.finalStatus'),0)";
    if (type == "Broken internal link")
        return LinkFindingQuery{"link", pageJoin, "p.status", pageError, pageFinal, pageFinalStatus, *targets};
    if (type == "Broken image reference")
        return LinkFindingQuery{"image", pageJoin, "p.status", pageError, pageFinal, pageFinalStatus, *targets};
    if (type == "Redirected internal link")
        return LinkFindingQuery{"link", pageJoin, "p.status", "''", pageFinal, pageFinalStatus, *targets};
    // External checks have their own table with the error in a plain column. No redirect end is
    // read for them, so the last two columns are constants.
    return LinkFindingQuery{"external", " CROSS JOIN external p ON p.session=l.session AND p.url=l.target",
                            "p.status", "p.error",
                            "''",       "0",
                            *targets};
}

// `from` with its column list filled in.
std::string selecting(std::string from, const std::string& columns)
{
    // The 9 is the length of the mark %COLUMNS%. The mark must still be in the text, since replace
    // throws when find reports no position. Taking the text by value leaves the caller's copy
    // unfilled, so one `from` can serve both a count and a listing.
    return from.replace(from.find("%COLUMNS%"), 9, columns);
}

LinkInstance linkInstance(const std::vector<std::string>& row)
{
    // Needs the seven columns in the order `columns()` gives them; a shorter row would be read
    // past its end.
    return LinkInstance(row[0], row[1], row[2], static_cast<int>(storetext::wholeNumber(row[3])), row[4], row[5],
                        static_cast<int>(storetext::wholeNumber(row[6])));
}

std::string limitText(std::optional<std::int64_t> limit)
{
    // SQLite reads a negative LIMIT as no limit, so one statement serves both cases.
    return limit ? std::to_string(*limit) : "-1";
}

// The column a duplicate-value finding compares.
std::optional<std::string> duplicateColumn(const std::string& type)
{
    // The result is pasted into SQL as a column name, which cannot be bound as a parameter.
    // Returning names from this fixed list alone keeps the caller's text out of the statement.
    if (type == "Duplicate title") return "title";
    if (type == "Duplicate description") return "description";
    if (type == "Exact duplicate content") return "hash";
    return std::nullopt;
}

// The link findings whose lists a finished crawl stores. Their links follow from the pages and
// their findings alone; the external one follows the external checks, which run after the end.
const std::vector<std::string>& storedLinkFindings()
{
    static const std::vector<std::string> types = {"Broken internal link", "Broken image reference",
                                                   "Redirected internal link"};
    return types;
}

bool storedList(const std::string& type)
{
    const auto& types = storedLinkFindings();
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

bool CrawlStore::shapesLinkFindings(const std::string& type)
{
    // Besides the stored lists themselves, these findings count as their inputs: when one of them
    // changes on a page, the stored lists may no longer match. `refreshFindingFigures` uses the
    // answer to decide whether to withdraw the finding_totals mark.
    static const std::set<std::string> inputs = {"Client error", "Server error", "Redirect loop", "Redirect",
                                                 "Response error"};
    return storedList(type) || inputs.contains(type);
}

// Rebuilds the lists from nothing, so running it twice gives the same rows. It opens no
// transaction of its own; `storeMetrics` calls it inside one, which keeps the lists and their mark
// together.
void CrawlStore::storeLinkFindings(const std::string& session)
{
    auto& db = connection();
    for (const char* table : {"finding_links", "finding_targets", "finding_totals"})
        db.run(std::string("DELETE FROM ") + table + " WHERE session=?", {session});
    for (const auto& type : storedLinkFindings()) {
        // The optional is used directly, so a type added to the stored list must also be known to
        // `linkFindingSQL`.
        const auto query = linkFindingSQL(type);
        std::vector<std::string> arguments;
        // The type is written into the text instead of bound: a placeholder here would fall
        // between the failing set's arguments and those of the joins and shift every later one.
        const std::string columns = "l.session," + storesql::literals({type}) + ",l.source,l.target,l.anchor";
        auto sql = selecting(query->from(session, type, arguments), columns);
        // Puts the INSERT between the WITH clause and its SELECT, giving "WITH failing(url) AS
        // (...) INSERT INTO finding_links SELECT ...". The +1 steps over the closing bracket.
        // Searching with the full column list avoids stopping at a similar ") SELECT " inside the
        // failing set.
        sql.insert(sql.find(") SELECT " + columns) + 1, " INSERT INTO finding_links");
        // In key order: appended instead of inserted at random places.
        db.run(sql + " ORDER BY l.source,l.target,l.anchor", arguments);
        // Sums up the rows just written, one per target: three links to /a and one to /b become
        // (/a, 3) and (/b, 1). Totals and the most linked targets can then be read without
        // touching the long list.
        db.run("INSERT INTO finding_targets SELECT session,type,target,COUNT(*) FROM finding_links WHERE session=? AND "
               "type=? GROUP BY target",
               {session, type});
    }
    // Written after all lists, as the mark that they are complete. It also tells a crawl with no
    // such links, whose lists are rightly empty, from one whose lists were not stored.
    db.run("INSERT INTO finding_totals VALUES(?)", {session});
}

bool CrawlStore::linkFindingsStored(const std::string& session)
{
    // Both marks are needed. `refreshFindingFigures` may remove the finding_totals row while the
    // other figures stay current, and readers then go back to the live query.
    return figuresStored(session) && number("SELECT COUNT(*) FROM finding_totals WHERE session=?", {session}) > 0;
}

const std::vector<std::string>& CrawlStore::linkFindings()
{
    // Built once on first use from a copy, so adding the external type does not change the stored
    // list, which must stay without it.
    static const auto types = [] {
        auto all = storedLinkFindings();
        all.push_back("Broken external link");
        return all;
    }();
    return types;
}

std::vector<PageLink> CrawlStore::links(const std::string& session, const std::string& url, bool incoming)
{
    // The selected column is the far end of the link and the tested one is the given URL. With
    // `incoming` the query returns sources of links whose target is `url`. Without an ORDER BY,
    // which 500 links come back for a busier page is up to SQLite.
    const std::string sql = std::string("SELECT ") + (incoming ? "source" : "target") +
                            ",anchor,kind FROM links WHERE session=? AND " + (incoming ? "target" : "source") +
                            "=? LIMIT 500";
    std::vector<PageLink> result;
    for (const auto& row : rows(sql, {session, url}))
        result.push_back(PageLink(row[0], row[1], row[2], false, ""));
    return result;
}

CrawlStore::DuplicateGroups CrawlStore::duplicateGroups(const std::string& session, const std::string& type,
                                                        std::int64_t limit, std::int64_t examples)
{
    const auto column = duplicateColumn(type);
    if (!column) return {};
    const Operation operation(*this);
    // Counts pages that carry the finding, not every page with an equal value. The type is bound
    // before the session because its placeholder, in the join, comes first.
    const std::string from =
        "FROM pages p JOIN issues i ON i.session=p.session AND i.url=p.url AND i.type=? WHERE p.session=?";
    DuplicateGroups result;
    // Counts groups rather than pages and ignores the limit, so a caller can tell how many groups
    // were left out.
    result.total = number("SELECT COUNT(DISTINCT p." + *column + ") " + from, {type, session});
    for (const auto& row : rows("SELECT p." + *column + ", COUNT(*) " + from + " GROUP BY p." + *column +
                                    " ORDER BY COUNT(*) DESC, p." + *column + " LIMIT ?",
                                {type, session, std::to_string(limit)})) {
        DuplicateGroup group;
        // A hash is not handed out as the group's value. The raw row[0] is still needed below to
        // look up the example pages.
        group.value = *column == "hash" ? "" : row[0];
        group.count = storetext::wholeNumber(row[1]);
        // One more query per group, bounded by `limit`. Shorter addresses come first, and the
        // address itself breaks ties, so the examples are the same on each call.
        for (const auto& example :
             rows("SELECT p.url " + from + " AND p." + *column + "=? ORDER BY length(p.url), p.url LIMIT ?",
                  {type, session, row[0], std::to_string(examples)}))
            group.urls.push_back(example[0]);
        result.groups.push_back(std::move(group));
    }
    return result;
}

CrawlStore::SharedValue CrawlStore::pagesSharing(const std::string& session, const std::string& url,
                                                 const std::string& type, std::int64_t limit)
{
    const auto column = duplicateColumn(type);
    if (!column) return {};
    const Operation operation(*this);
    const auto own = rows("SELECT " + *column + " FROM pages WHERE session=? AND url=?", {session, url});
    // An unknown page and a page with an empty value both share with nobody; otherwise all pages
    // lacking a title would match each other.
    if (own.empty() || own[0][0].empty()) return {};
    const std::string& value = own[0][0];
    // Unlike `duplicateGroups` this compares the pages themselves and asks for no finding, hence
    // the tests for a finished page with a 2xx status. The page asked about is left out: when four
    // such pages share a title, the total is 3.
    const std::string where =
        "FROM pages WHERE session=? AND " + *column + "=? AND url!=? AND state='done' AND status BETWEEN 200 AND 299";
    SharedValue result;
    result.value = *column == "hash" ? "" : value;
    result.total = number("SELECT COUNT(*) " + where, {session, value, url});
    for (const auto& row :
         rows("SELECT url " + where + " ORDER BY url LIMIT ?", {session, value, url, std::to_string(limit)}))
        result.urls.push_back(row[0]);
    return result;
}

CrawlStore::LinkInstances CrawlStore::linkInstances(const std::string& session, const std::string& type,
                                                    const std::optional<std::string>& source, std::int64_t limit,
                                                    std::int64_t offset)
{
    const auto query = linkFindingSQL(type);
    if (!query) return {};
    const Operation operation(*this);
    LinkInstances result;
    // The stored list serves the unfiltered question alone; one with a source takes the live query
    // below.
    if (!source && storedList(type) && linkFindingsStored(session)) {
        // SUM over no rows is NULL, so COALESCE makes a finding without links count as 0.
        result.total =
            number("SELECT COALESCE(SUM(links),0) FROM finding_targets WHERE session=? AND type=?", {session, type});
        // finding_links takes the alias l, so the same join and column expressions work on it as
        // on the links table. Status and error are thus read from the target's current row, not
        // from the stored list.
        for (const auto& row : rows("SELECT " + query->columns() + " FROM finding_links l" + query->join +
                                        " WHERE l.session=? AND l.type=? ORDER BY l.source,l.target,l.anchor LIMIT ? "
                                        "OFFSET ?",
                                    {session, type, std::to_string(limit), std::to_string(offset)}))
            result.rows.push_back(linkInstance(row));
        return result;
    }
    std::vector<std::string> arguments;
    std::string from = query->from(session, type, arguments);
    if (source) {
        // The condition ends the statement, so its argument can simply be appended.
        from += " WHERE l.source=?";
        arguments.push_back(*source);
    }
    // Counted before the limit and offset are added to the arguments, since this statement has no
    // placeholders for them. It also runs without the target's join, as a count needs none of its
    // columns.
    result.total = number(selecting(from, "COUNT(*)"), arguments);
    arguments.push_back(std::to_string(limit));
    arguments.push_back(std::to_string(offset));
    // Replacing zero characters is an insertion: the target's join lands after links, whose alias
    // it uses, and before issues. `from` is changed in place, but its column mark is still there
    // for the next call.
    const std::string joined = from.replace(from.find(" CROSS JOIN issues"), 0, query->join);
    for (const auto& row :
         rows(selecting(joined, query->columns()) + " ORDER BY l.source,l.target,l.anchor LIMIT ? OFFSET ?", arguments))
        result.rows.push_back(linkInstance(row));
    return result;
}

// Lists links grouped by target, the most linked target first, while `linkInstances` orders by
// source. The totals describe the whole finding even when the limit cuts the rows.
CrawlStore::LinkInstances CrawlStore::linkInstancesByTarget(const std::string& session, const std::string& type,
                                                            std::optional<std::int64_t> limit)
{
    const auto query = linkFindingSQL(type);
    if (!query) return {};
    const Operation operation(*this);
    std::vector<std::string> arguments;
    std::string from = query->from(session, type, arguments);
    // The rows per target first, then only the rows of the most linked targets: ordering every
    // row by its target's count would sort them all before the limit.
    LinkInstances result;
    // Both branches give the same two columns in the same order, target and count, with ties
    // settled by address, so the code below need not know which one ran.
    const auto counts =
        storedList(type) && linkFindingsStored(session)
            ? rows("SELECT target,links FROM finding_targets WHERE session=? AND type=? ORDER BY links DESC,target",
                   {session, type})
            : rows(selecting(from, "l.target,COUNT(*)") + " GROUP BY l.target ORDER BY COUNT(*) DESC,l.target",
                   arguments);
    result.targets = static_cast<std::int64_t>(counts.size());
    for (const auto& count : counts)
        result.total += storetext::wholeNumber(count[1]);
    // One target is known to fail: its rows need no failing set.
    const std::string targetRows = "SELECT " + query->columns() + " FROM links l" + query->join +
                                   " CROSS JOIN issues i ON i.session=l.session AND i.url=l.source AND i.type=? WHERE "
                                   "l.session=? AND l.target=? AND l.kind=? ORDER BY l.source,l.anchor LIMIT ?";
    // No limit or a negative one means every row, and 0 means totals without rows. With a limit of
    // 10 and targets holding 7, 5 and 2 links, the first gives 7 rows, the second 3, and the third
    // is not queried.
    std::int64_t remaining = limit && *limit >= 0 ? *limit : result.total;
    for (const auto& count : counts) {
        if (remaining <= 0) break;
        // The loop's query runs once per target with the allowance as it stands then; the
        // countdown inside affects the next target.
        for (const auto& row : rows(targetRows, {type, session, count[0], query->kind, std::to_string(remaining)})) {
            result.rows.push_back(linkInstance(row));
            --remaining;
        }
    }
    return result;
}

std::vector<CrawlStore::Finding> CrawlStore::findings(const std::string& session, const std::string& type,
                                                      std::optional<std::int64_t> limit)
{
    std::vector<Finding> result;
    // The rows are taken by mutable reference so that their strings can be moved out instead of
    // copied.
    for (auto& row : rows("SELECT url,evidence FROM issues WHERE session=? AND type=? ORDER BY url LIMIT ?",
                          {session, type, limitText(limit)}))
        result.push_back({std::move(row[0]), std::move(row[1])});
    return result;
}

std::set<std::string> CrawlStore::criticalURLs(const std::string& session)
{
    std::set<std::string> result;
    for (auto& row : rows("SELECT DISTINCT url FROM issues WHERE session=? AND severity='critical'", {session}))
        result.insert(std::move(row[0]));
    return result;
}

std::vector<LinkRow> CrawlStore::linkRows(const std::string& session, const std::string& url, bool incoming,
                                          const std::string& kind, std::int64_t limit)
{
    const std::string other = incoming ? "source" : "target";
    const std::string self = incoming ? "target" : "source";
    // An external link's status comes from the external checks by target, whichever direction is
    // listed. For other kinds it is the status of the page at the far end. Either way, 0 means
    // that no status is known.
    const std::string status = kind == "external" ? "COALESCE((SELECT e.status FROM external e WHERE "
                                                    "e.session=l.session AND e.url=l.target),0)"
                                                  : "COALESCE(p.status,0)";
    std::vector<LinkRow> result;
    std::int64_t index = 0;
    // The LEFT JOIN keeps links whose far end has no page row; these get an empty state instead of
    // vanishing from the list.
    for (auto& row : rows("SELECT l." + other + ",l.anchor," + status +
                              ",COALESCE(p.state,'') FROM links l LEFT JOIN pages p ON p.session=l.session AND "
                              "p.url=l." +
                              other + " WHERE l.session=? AND l." + self + "=? AND l.kind=? ORDER BY l." + other +
                              ",l.anchor LIMIT ?",
                          {session, url, kind, std::to_string(limit)}))
        result.push_back(LinkRow(index++, row[0], row[1], static_cast<int>(storetext::wholeNumber(row[2])), row[3]));
    return result;
}

std::vector<IssueGroup> CrawlStore::issueGroups(const std::string& session)
{
    std::vector<IssueGroup> result;
    // Grouped by type alone, so severity and category come from one of the type's rows. Within a
    // severity rank the most frequent type comes first.
    for (auto& row : rows("SELECT type,severity,category,COUNT(*) FROM issues WHERE session=? GROUP BY type ORDER BY " +
                              storesql::severityRank("severity") + ",COUNT(*) DESC,type",
                          {session})) {
        IssueGroup group;
        group.type = row[0];
        group.severity = row[1];
        group.category = row[2];
        group.count = storetext::wholeNumber(row[3]);
        result.push_back(std::move(group));
    }
    return result;
}

std::vector<SEOIssue> CrawlStore::issues(const std::string& session, const std::optional<std::string>& url,
                                         const std::optional<std::string>& type, std::int64_t offset)
{
    std::string condition = "session=?";
    // Conditions and arguments must grow together and in the same order, as the placeholders are
    // matched by position.
    std::vector<std::string> arguments{session};
    if (url) {
        condition += " AND url=?";
        arguments.push_back(*url);
    }
    if (type) {
        condition += " AND type=?";
        arguments.push_back(*type);
    }
    // The offset is the last placeholder of both statements. The stored order binds just session
    // and offset, which fits because it is chosen when neither filter has added an argument. Pages
    // hold 500 rows, so callers step by 0, 500, 1000.
    arguments.push_back(std::to_string(offset));
    const Operation operation(*this);
    // A finished crawl's whole list is walked in its stored order; a sort of every finding would
    // come before the first row.
    const std::string sql =
        !url && !type && figuresStored(session)
            ? "SELECT i.type,i.severity,i.category,i.url,i.explanation,i.evidence,i.fix FROM issue_order o CROSS JOIN "
              "issues i ON i.session=o.session AND i.url=o.url AND i.type=o.type WHERE o.session=? ORDER BY "
              "o.rank,o.type,o.url LIMIT 500 OFFSET ?"
            : "SELECT type,severity,category,url,explanation,evidence,fix FROM issues WHERE " + condition +
                  " ORDER BY " + storesql::severityRank("severity") + ",type,url LIMIT 500 OFFSET ?";
    std::vector<SEOIssue> result;
    for (auto& row : rows(sql, arguments)) {
        // Any text other than the two known ones is read as info.
        const Severity severity = row[1] == "critical"  ? Severity::critical
                                  : row[1] == "warning" ? Severity::warning
                                                        : Severity::info;
        result.push_back(SEOIssue(row[0], severity, row[2], row[3], row[4], row[5], row[6]));
    }
    return result;
}

std::vector<GraphNode> CrawlStore::graphNodes(const std::string& session,
                                              const std::optional<std::vector<std::string>>& urls, std::int64_t limit)
{
    std::string condition = "p.session=?";
    std::vector<std::string> arguments{session};
    if (urls) {
        // An empty list asks for no pages, whereas no list at all asks for all of them up to the
        // limit.
        if (urls->empty()) return {};
        condition += " AND p.url IN (";
        // Writes one placeholder per address, so three addresses give "(?,?,?)".
        for (std::size_t index = 0; index < urls->size(); ++index)
            condition += index == 0 ? "?" : ",?";
        condition += ")";
        arguments.insert(arguments.end(), urls->begin(), urls->end());
    }
    arguments.push_back(std::to_string(limit));
    // A finished crawl's inbound counts are stored: the site's navigation pages have an inbound
    // link from nearly every page, and counting those is most of the work of a neighbourhood.
    const std::string inbound = figuresStored(session)
                                    ? "(SELECT f.inbound FROM page_figures f WHERE f.session=p.session AND f.url=p.url)"
                                    : "(SELECT COUNT(DISTINCT source) FROM links l WHERE l.session=p.session AND "
                                      "l.target=p.url AND l.kind='link')";
    std::vector<GraphNode> nodes;
    // A negative depth sorts as 99999, behind pages with a normal depth, and rowid settles ties.
    // `graph` repeats this order in its own query, so the two must change together.
    for (auto& row : rows("SELECT p.url,p.depth,p.state,p.status,(SELECT COUNT(*) FROM issues i WHERE "
                          "i.session=p.session AND i.url=p.url)," +
                              inbound +
                              ",p.fetch_started,p.duration,COALESCE(json_extract(p.data,'$.contentType'),'') "
                              "FROM pages p WHERE " +
                              condition + " ORDER BY CASE WHEN depth<0 THEN 99999 ELSE depth END,p.rowid LIMIT ?",
                          arguments)) {
        // A throwaway record, made so that resourceType() can derive the type from the content
        // type.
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

GraphSnapshot CrawlStore::graph(const std::string& session)
{
    const Operation operation(*this);
    GraphSnapshot snapshot;
    snapshot.nodes = graphNodes(session, std::nullopt, 1200);
    // The sample uses the same order and the same 1200 limit as the nodes above, so both ends of
    // an edge are among the nodes. At most 14400 edges are returned.
    for (auto& row : rows("WITH sample AS (SELECT url FROM pages WHERE session=? ORDER BY CASE WHEN depth<0 THEN 99999 "
                          "ELSE depth END,rowid LIMIT 1200) SELECT source,target FROM links WHERE session=? AND "
                          "kind='link' AND source IN (SELECT url FROM sample) AND target IN (SELECT url FROM sample) "
                          "LIMIT 14400",
                          {session, session}))
        snapshot.edges.push_back(GraphEdge{row[0], row[1], "link"});
    return snapshot;
}

GraphSnapshot CrawlStore::neighborhood(const std::string& session, const std::string& url, bool includeResources,
                                       std::int64_t limit)
{
    // Keeps the size between 1 and 200: 0 becomes 1 and 500 becomes 200.
    const std::int64_t sideLimit = std::clamp<std::int64_t>(limit, 1, 200);
    // Without resources, a neighbour must be joined by a plain link and pass the HTML test. Alias
    // p is the far page in both queries below, so one filter fits both.
    const std::string kindFilter = includeResources ? "" : " AND l.kind='link' AND (" + storesql::htmlTest("p") + ")";
    const Operation operation(*this);
    const auto incoming = rows("SELECT l.source,l.target,l.kind FROM links l JOIN pages p ON p.session=l.session AND "
                               "p.url=l.source WHERE l.session=? AND l.target=?" +
                                   kindFilter + " GROUP BY l.source,l.target,l.kind ORDER BY l.source LIMIT ?",
                               {session, url, std::to_string(sideLimit)});
    const auto outgoing = rows("SELECT l.source,l.target,l.kind FROM links l JOIN pages p ON p.session=l.session AND "
                               "p.url=l.target WHERE l.session=? AND l.source=?" +
                                   kindFilter + " GROUP BY l.source,l.target,l.kind ORDER BY l.target LIMIT ?",
                               {session, url, std::to_string(sideLimit)});
    std::set<std::string> members{url};
    // Takes the end of the link that is not the centre. The centre is already a member, so the
    // test admits up to sideLimit neighbours: with 2, sizes 1 and 2 still accept and size 3
    // refuses. A link from the page to itself adds nothing.
    const auto admit = [&](const std::vector<std::string>& row) {
        const std::string& other = row[0] == url ? row[1] : row[0];
        if (static_cast<std::int64_t>(members.size()) <= sideLimit) members.insert(other);
    };
    // Takes turns between the two sides, so many incoming links cannot crowd out the outgoing
    // ones. With a limit of 4, ten incoming and one outgoing neighbour, all distinct, the result
    // is three incoming and the one outgoing.
    for (std::size_t index = 0; index < std::max(incoming.size(), outgoing.size()); ++index) {
        if (index < incoming.size()) admit(incoming[index]);
        if (index < outgoing.size()) admit(outgoing[index]);
    }
    GraphSnapshot snapshot;
    // One more than sideLimit, to leave room for the centre itself.
    snapshot.nodes = graphNodes(session, std::vector<std::string>(members.begin(), members.end()), sideLimit + 1);
    // The nodes actually found decide which edges stay, because a neighbour may have been refused
    // above or the centre may have no page row. Every edge then has both its nodes.
    std::set<std::string> returned;
    for (const auto& node : snapshot.nodes)
        returned.insert(node.url);
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const auto* list : {&incoming, &outgoing}) {
        for (const auto& row : *list) {
            if (!returned.contains(row[0]) || !returned.contains(row[1])) continue;
            // A page's link to itself is in both lists and would otherwise appear twice.
            if (!seen.insert({row[0], row[1], row[2]}).second) continue;
            snapshot.edges.push_back(GraphEdge{row[0], row[1], row[2]});
        }
    }
    return snapshot;
}

} // namespace talvix

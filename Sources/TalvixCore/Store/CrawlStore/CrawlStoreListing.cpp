#include <algorithm>
#include <map>
#include <utility>

#include "TalvixCore/Foundation/Records/FileKinds.h"
#include "TalvixCore/Store/CrawlStore/FileKindSQL.h"
#include "TalvixCore/Store/CrawlStore/ReadSnapshot.h"
#include "TalvixCore/Store/CrawlStore/PageFilterSQL.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"
#include "TalvixCore/Store/CrawlStore/SqliteStatement.h"
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"
#include "TalvixCore/Store/CrawlStore/StoredFigures.h"

namespace talvix {

namespace {

const std::string robotsNoindex = "(instr(lower(COALESCE(json_extract(r.data,'$.robots'),'')),'noindex')>0 OR "
                                  "instr(lower(COALESCE(json_extract(r.data,'$.robots'),'')),'none')>0)";
const std::string fetchedOK = "p.state='done' AND p.status BETWEEN 200 AND 299";

// The presets' conditions over the page row `p` and its record `r`; the two that count inbound
// links count them as `inbound` says.
std::map<std::string, std::string> statusPresets(InboundLinks inbound)
{
    return {
        {"success", " AND p.status BETWEEN 200 AND 299"},
        {"fetched", " AND p.state IN ('done','error')"},
        {"broken", " AND (p.status>=400 OR p.state='error')"},
        {"indexable", " AND p.indexable=1"},
        {"noindex", " AND p.indexable=0 AND " + robotsNoindex},
        {"canonicalised", " AND p.indexable=0 AND " + fetchedOK + " AND NOT " + robotsNoindex},
        {"not2xx", " AND p.state IN ('done','error') AND (p.status NOT BETWEEN 200 AND 299 OR p.state='error')"},
        {"ok", " AND " + fetchedOK},
        {"notInSitemap", " AND p.indexable=1 AND p.sitemap=0"},
        {"inSitemap", " AND p.sitemap=1 AND p.state IN ('done','error')"},
        {"sitemapOrphan", " AND p.sitemap=1 AND p.depth!=0 AND " + inboundSQL(inbound) + "=0"},
        {"singleInlink", " AND " + inboundSQL(inbound) + "=1"},
        {"uncompressed", " AND " + fetchedOK + " AND COALESCE(json_extract(r.data,'$.extras.contentEncoding'),'')=''"},
        {"compressed", " AND " + fetchedOK + " AND COALESCE(json_extract(r.data,'$.extras.contentEncoding'),'')!=''"},
        {"schema", " AND json_array_length(COALESCE(json_extract(r.data,'$.extras.schemaTypes'),'[]'))>0"},
        {"noSchema",
         " AND " + fetchedOK + " AND json_array_length(COALESCE(json_extract(r.data,'$.extras.schemaTypes'),'[]'))=0"},
        {"questions", " AND COALESCE(json_extract(r.data,'$.extras.questionHeadings'),0)>0"},
        {"rendered", " AND COALESCE(json_extract(r.data,'$.extras.rendered'),0)=1"},
        {"shallow", " AND p.depth BETWEEN 0 AND 3"},
        {"deep", " AND p.depth>3"},
        {"duplicate",
         " AND EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND i.type IN "
         "('Duplicate title','Duplicate description','Exact duplicate content','Near-duplicate content'))"},
        {"missingAlt", " AND EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND "
                       "i.type='Missing image alt attribute')"},
        {"redirect", " AND EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND "
                     "i.type='Redirect')"},
    };
}

// A listed page's computed figures; the listing's columns and its sort keys are the same texts.
// A page's issues are its critical and warning findings (`CrawlFigures::isIssue`), as the filter's.
const std::string issueCountSQL = "(SELECT COUNT(*) FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND "
                                  "i.severity!='info')";
const std::string linkScoreSQL = "COALESCE(m.link_score,-1)";
const std::string weightSQL = "COALESCE(m.weight,0)";

// The files tab lists what pages load: a file's links are the pages that reference it.
bool listsFiles(const PageQuery& query)
{
    return query.resourceType == "files";
}

std::map<std::string, std::string> sortExpressions(InboundLinks inbound, bool files = false)
{
    return {
        {"url", "p.url"},
        {"status", "p.status"},
        {"title", "p.title"},
        {"depth", "p.depth"},
        {"response", "p.duration"},
        {"links", files ? referencesSQL(inbound) : inboundSQL(inbound)},
        {"issues", issueCountSQL},
        {"outlinks", outboundSQL(inbound)},
        {"size", "COALESCE(json_extract(r.data,'$.bytes'),0)"},
        {"ttfb", "COALESCE(json_extract(r.data,'$.ttfb'),0)"},
        {"type", "COALESCE(json_extract(r.data,'$.contentType'),'')"},
        {"score", linkScoreSQL},
        {"weight", weightSQL},
    };
}

// The order of a running crawl's listing: the query's sort key (its expression first), then the
// address for ties. A second p.url term after the address itself would make SQLite prefer another
// index over the covering one for the same order.
std::pair<std::string, std::string> liveOrder(const PageQuery& query, InboundLinks inbound)
{
    const auto sorts = sortExpressions(inbound, listsFiles(query));
    const auto sort = sorts.find(query.sort);
    std::string key = sort == sorts.end() ? "p.url" : sort->second;
    std::string order = key + (query.ascending ? " ASC" : " DESC") + (key == "p.url" ? "" : ",p.url");
    return {std::move(key), std::move(order)};
}

// The status classes of a query as a test of `p.status`, empty for none. Ranges rather than
// status/100, so that an index on the status answers them.
std::string statusClassRanges(const PageQuery& query)
{
    std::vector<std::string> ranges;
    for (const auto value : query.statusClasses) {
        if (value < 1 || value > 5) continue;
        ranges.push_back("p.status BETWEEN " + std::to_string(value * 100) + " AND " + std::to_string(value * 100 + 99));
    }
    if (ranges.empty()) return "";
    std::string test = "(" + ranges.front();
    for (std::size_t index = 1; index < ranges.size(); ++index)
        test += " OR " + ranges[index];
    return test + ")";
}

// The tables every listing statement reads beside the page row `p`: its record `r` and its link
// metrics `m`.
const std::string pageJoins = " LEFT JOIN page_records r ON r.address=p.address LEFT JOIN page_metric_rows m ON "
                              "m.crawl=p.crawl AND m.address=p.address";
const std::string listedTables = "page_rows p" + pageJoins;

// The joins of only the tables that `sql` (a condition and an order) reads beside the page rows: a
// join that nothing reads still costs a lookup per page, and keeps SQLite off the covering index.
std::string joinsFor(const std::string& sql)
{
    std::string tables;
    if (sql.find("r.data") != std::string::npos) tables += " LEFT JOIN page_records r ON r.address=p.address";
    if (sql.find("m.link_score") != std::string::npos || sql.find("m.weight") != std::string::npos)
        tables += " LEFT JOIN page_metric_rows m ON m.crawl=p.crawl AND m.address=p.address";
    return tables + storedfigures::textJoin(sql);
}

// The columns of one listed page: url, depth, state, status, sitemap, data, inbound, outbound,
// issueCount, linkScore, weight, parent. A listed file's inbound is the pages that reference it.
std::string listedColumns(bool stored, InboundLinks inbound, bool files = false)
{
    const std::string in = files ? referencesSQL(inbound) : stored ? "f.inbound" : inboundSQL(inbound);
    const std::string figures =
        stored ? in + ",f.outbound,f.issues,f.score,"
               : in + "," + outboundSQL(inbound) + "," + issueCountSQL + "," + linkScoreSQL + ",";
    return "SELECT p.url,p.depth,p.state,p.status,p.sitemap,r.data," + figures + weightSQL +
           ",COALESCE((SELECT a.url FROM addresses a WHERE a.id=p.parent),'') FROM " + listedTables + " " +
           (stored ? "JOIN page_figures f ON f.crawl=p.crawl AND f.address=p.address " : "") + "WHERE ";
}

// The window of a listing: at most 500 pages, from a place that is not negative.
std::int64_t windowSize(const PageQuery& query)
{
    return std::clamp<std::int64_t>(query.limit, 1, 500);
}

std::int64_t windowOffset(const PageQuery& query)
{
    return std::max<std::int64_t>(query.offset, 0);
}

} // namespace

InboundLinks CrawlStore::inboundLinks(const std::string& session)
{
    const auto crawl = crawlKey(session);
    if (targetsStored(crawl)) return InboundLinks::byTarget;
    // The kept counts answer on the store's own connection only: a snapshot reads its own state.
    if (ReadSnapshot::active(*this)) return InboundLinks::grouped;
    if (!linkCounts_.holds(*db_, crawl)) linkCounts_.read(*db_, crawl);
    return InboundLinks::counted;
}

CrawlStore::Predicate CrawlStore::predicate(const PageQuery& query, InboundLinks inbound)
{
    Predicate result{"p.crawl=?", {}};
    auto& sql = result.condition;
    const std::string html = storesql::htmlTest("r");
    if (query.resourceType == "HTML") sql += " AND (" + html + ")";
    if (query.resourceType == "files") sql += " AND p.status>0 AND NOT (" + html + ")";
    if (const auto classes = statusClassRanges(query); !classes.empty()) sql += " AND " + classes;
    if (query.hasIssues)
        sql += " AND EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND "
               "i.severity!='info')";
    if (query.depth) {
        sql += " AND p.depth=?";
        result.arguments.push_back(std::to_string(*query.depth));
    }
    if (!query.search.empty()) {
        auto inURL = storesql::containsText("p.url", query.search);
        auto inTitle = storesql::containsText("p.title", query.search);
        sql += " AND (" + inURL.sql + " OR " + inTitle.sql + ")";
        result.arguments.push_back(std::move(inURL.argument));
        result.arguments.push_back(std::move(inTitle.argument));
    }
    if (!query.state.empty()) {
        sql += " AND p.state=?";
        result.arguments.push_back(query.state);
    }
    if (!query.issue.empty()) {
        sql += " AND EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND i.type=?)";
        result.arguments.push_back(query.issue);
    }
    const auto presets = statusPresets(inbound);
    if (const auto preset = presets.find(query.status); preset != presets.end()) sql += preset->second;
    if (const auto kind = FileKinds::ofPageSet(query.status)) sql += " AND " + filekindsql::keeps(*kind);
    if (query.filter) {
        if (auto clause = filterClause(*query.filter, PageFigures::counted, inbound)) {
            sql += " AND " + clause->condition;
            result.arguments.insert(result.arguments.end(), clause->arguments.begin(), clause->arguments.end());
        }
    }
    return result;
}

CrawlStore::Predicate CrawlStore::storedPredicate(const PageQuery& query, InboundLinks inbound, std::int64_t crawl)
{
    auto where = predicate(query, inbound);
    where.condition = storedfigures::over(where.condition, crawl);
    return where;
}

PageRecord CrawlStore::listedPage(const std::vector<std::string>& row)
{
    PageRecord page = row[5].empty() ? PageRecord(row[0], static_cast<int>(storetext::wholeNumber(row[1])))
                                     : recordtext::decode<PageRecord>(row[5]);
    page.depth = static_cast<int>(storetext::wholeNumber(row[1]));
    page.state = row[2];
    page.status = static_cast<int>(storetext::wholeNumber(row[3]));
    page.inSitemap = row[4] == "1";
    page.inbound = storetext::wholeNumber(row[6]);
    page.outbound = storetext::wholeNumber(row[7]);
    page.issueCount = storetext::wholeNumber(row[8]);
    const auto score = storetext::real(row[9]);
    page.linkScore = score && *score >= 0 ? score : std::nullopt;
    const auto weight = storetext::wholeNumber(row[10]);
    page.weight = weight > 0 ? std::optional<std::int64_t>(weight) : std::nullopt;
    return page;
}

CrawlStore::Predicate CrawlStore::countStatement(const std::string& session, const PageQuery& query)
{
    const auto crawl = crawlKey(session);
    const auto inbound = inboundLinks(session);
    auto where = predicate(query, inbound);
    // A query of only the columns the narrow listing index holds counts from that index; any
    // other query of a finished crawl from its stored figures.
    const bool figures = figuresStored(session) && storedfigures::reads(where.condition);
    if (figures) where = storedPredicate(query, inbound, crawl);
    where.arguments.insert(where.arguments.begin(), std::to_string(crawl));
    const std::string lead = inbound != InboundLinks::byTarget ? groupedInbound(crawl) : "";
    // A count that no narrow index answers walks the rows: SQLite would take the place index and
    // look up every row from it.
    const std::string table = !figures                                    ? "page_rows p"
                              : storedfigures::indexCounts(where.condition) ? "page_figures p"
                                                                            : "page_figures p " + storedfigures::rowWalk();
    return {lead + "SELECT COUNT(*) FROM " + table + joinsFor(where.condition) +
                " WHERE " + where.condition,
            std::move(where.arguments)};
}

namespace {

std::string statementKey(const std::string& sql, const std::vector<std::string>& arguments)
{
    std::string key = sql;
    for (const auto& argument : arguments)
        key.append(1, '\0').append(argument);
    return key;
}

} // namespace

void CrawlStore::rememberTotal(sqlite::Connection& db, const std::string& session, const PageQuery& query,
                               std::int64_t before, Predicate after)
{
    // Not on a snapshot's connection: a later one may be opened at the same place in memory.
    if (ReadSnapshot::active(*this)) return;
    const auto [countSQL, countArguments] = countStatement(session, query);
    countedTotal_ = CountedTotal{statementKey(countSQL, countArguments), before, std::move(after), operations_, &db,
                                 db.dataStamp()};
}

std::int64_t CrawlStore::pageCount(const std::string& session, const PageQuery& query)
{
    if (ReadSnapshot::active(*this)) {
        // Counted on a state of its own: outside the store's lock, as a count may walk every row.
        std::int64_t counted = 0;
        readBeside(
            [&] {
                const auto [sql, arguments] = countStatement(session, query);
                return connection().prepare(sql, arguments);
            },
            [&](sqlite::Statement& statement) { counted = statement.step() ? statement.integer(0) : 0; });
        return counted;
    }
    const Operation operation(*this);
    const auto [sql, arguments] = countStatement(session, query);
    auto& db = connection();
    if (countedTotal_ && countedTotal_->operation + 1 == operations_ && countedTotal_->connection == &db &&
        countedTotal_->statement == statementKey(sql, arguments) && countedTotal_->stamp == db.dataStamp()) {
        const auto& after = countedTotal_->after;
        if (after.condition.empty()) return countedTotal_->before;
        auto count = db.prepare(after.condition, after.arguments);
        return countedTotal_->before + (count.step() ? count.integer(0) : 0);
    }
    auto statement = db.prepare(sql, arguments);
    return statement.step() ? statement.integer(0) : 0;
}

std::optional<std::vector<PageRecord>> CrawlStore::countedWindow(const std::string& session, const PageQuery& query)
{
    const auto inbound = inboundLinks(session);
    const bool files = listsFiles(query);
    const auto sorts = sortExpressions(inbound, files);
    if (const auto sort = sorts.find(query.sort); sort != sorts.end() && sort->second != "p.url") return std::nullopt;
    if (!figuresStored(session) || !storedfigures::reads(predicate(query, inbound).condition)) return std::nullopt;
    const auto crawlId = crawlKey(session);
    const auto crawl = std::to_string(crawlId);
    auto where = storedPredicate(query, inbound, crawlId);
    const std::string crawlTest = "p.crawl=? AND ";
    if (!where.condition.starts_with(crawlTest)) return std::nullopt;
    where.arguments.insert(where.arguments.begin(), crawl);
    const std::string lead = inbound != InboundLinks::byTarget ? groupedInbound(crawlId, files) : "";
    const std::string direction = query.ascending ? " ASC" : " DESC";
    // The rows themselves are the walk, as for the windowed statement (+(...) keeps SQLite off any
    // index). It asks for one page past the window: a count asked next goes on from that page, so
    // the window and its total cost one walk of the rows instead of two.
    const std::string rest = "+(" + where.condition.substr(crawlTest.size()) + ")";
    const auto offset = windowOffset(query);
    const auto limit = windowSize(query);
    // A test of the texts alone walks them without the rows.
    const auto texts = storedfigures::textsWalk(rest, crawlId);
    auto arguments = where.arguments;
    if (texts) arguments.erase(arguments.begin());
    const std::string rows = texts ? texts->table : "page_figures p " + storedfigures::rowWalk() + joinsFor(rest);
    const std::string within = texts ? texts->range + " AND " : crawlTest;
    const std::string key = texts ? texts->key : "p.place";
    auto walkArguments = arguments;
    walkArguments.push_back(std::to_string(limit + 1));
    walkArguments.push_back(std::to_string(offset));
    auto& db = connection();
    auto places = db.rows(lead + "SELECT " + (texts ? texts->place : key) + " FROM " + rows + " WHERE " + within +
                              rest + " ORDER BY " + key + direction + " LIMIT ? OFFSET ?",
                          walkArguments);
    // The pages before the window's end, and the count of those after it when there are any; a
    // count that a narrow index answers is left to its own statement.
    std::optional<std::pair<std::int64_t, Predicate>> total;
    if (static_cast<std::int64_t>(places.size()) > limit) {
        if (!storedfigures::indexCounts(where.condition)) {
            auto countArguments = arguments;
            countArguments.insert(countArguments.begin() + (texts ? 0 : 1), places.back()[0]);
            total = {offset + limit,
                     {lead + "SELECT COUNT(*) FROM " + rows + " WHERE " + within + key +
                          (query.ascending ? ">=" : "<=") + (texts ? texts->first + "+" : "") +
                          "CAST(? AS INTEGER) AND " + rest,
                      std::move(countArguments)}};
        }
        places.pop_back();
    } else if (!places.empty() || offset == 0) {
        total = {offset + static_cast<std::int64_t>(places.size()), {}};
    }
    std::string window = "[";
    for (const auto& place : places)
        window += (window.size() > 1 ? "," : "") + place[0];
    window += "]";
    std::vector<PageRecord> result;
    for (const auto& row : db.rows(lead + listedColumns(true, inbound, files) + "f.crawl=" + crawl +
                                       " AND f.place IN (SELECT value FROM json_each(?)) ORDER BY +f.place" + direction,
                                   {window}))
        result.push_back(listedPage(row));
    if (total) rememberTotal(db, session, query, total->first, std::move(total->second));
    return result;
}

bool CrawlStore::figuresStored(const std::string& session)
{
    return crawlNumber("SELECT COUNT(*) FROM figure_sessions WHERE crawl=?", session) > 0;
}

CrawlStore::ReadSnapshot::Statement CrawlStore::ReadSnapshot::listing(CrawlStore& store, const std::string& session,
                                                                       const PageQuery& query, bool windowed)
{
    const auto crawlId = store.crawlKey(session);
    const auto crawl = std::to_string(crawlId);
    const bool stored = store.figuresStored(session);
    const auto inbound = store.inboundLinks(session);
    const bool files = listsFiles(query);
    const auto sorts = sortExpressions(inbound, files);
    const auto sort = sorts.find(query.sort);
    const std::string direction = query.ascending ? " ASC" : " DESC";
    const std::string bound = windowed ? " LIMIT ? OFFSET ?" : "";
    const std::string lead = inbound != InboundLinks::byTarget ? groupedInbound(crawlId, files) : "";
    auto where = predicate(query, inbound);
    const std::string liveKey = sort == sorts.end() ? "p.url" : sort->second;
    // A window in address order that tests only columns the narrow listing index holds is a walk
    // of that index; any other window of a finished crawl is a walk of its stored figures.
    const bool figures = stored && (liveKey != "p.url" || storedfigures::reads(where.condition));
    if (figures) where = storedPredicate(query, inbound, crawlId);
    where.arguments.insert(where.arguments.begin(), crawl);
    if (windowed) {
        where.arguments.push_back(std::to_string(std::max<std::int64_t>(query.limit, 1)));
        where.arguments.push_back(std::to_string(windowOffset(query)));
    }
    if (figures) {
        // The walk of the sort key's own index for the direction, with the page's place in
        // address order after equal values, is named: SQLite would otherwise take an index that
        // answers a test and sort every page that passes it. Only the window's pages are then
        // read whole.
        std::string key = storedfigures::over(liveKey, crawlId);
        if (key == "p.url") key = "p.place";
        const std::string order = key + direction + (key == "p.place" ? "" : ",p.place");
        // The window names its rows by place, which every index of the figures holds: a walk that
        // tests nothing beyond the key then never leaves the index for the rows it skips.
        std::string walk = storedfigures::walk(key, query.ascending);
        std::string test = where.condition;
        const std::string crawlTest = "p.crawl=? AND ";
        if (key == "p.place" && test.starts_with(crawlTest)) {
            // In address order the rows themselves are the walk: the place index would cost a
            // lookup of every row it passes for the values it tests. Tests that no index can answer
            // (+(...)) keep SQLite on that walk instead of an index and a sort.
            walk = storedfigures::rowWalk();
            test = crawlTest + "+(" + test.substr(crawlTest.size()) + ")";
        }
        const std::string window = "SELECT p.place FROM page_figures p " + walk + joinsFor(test + order) + " WHERE " +
                                   test + " ORDER BY " + order + bound;
        // The window's rows are found by their key; their order is the window's own, over values
        // (+f.x) that no index orders, or SQLite would walk the key's index past every page instead.
        std::string listed = order;
        for (auto at = listed.find("p."); at != std::string::npos; at = listed.find("p.", at + 3))
            listed.replace(at, 2, "+f.");
        return {lead + listedColumns(true, inbound, files) + "f.crawl=" + crawl + " AND f.place IN (" + window +
                    ") ORDER BY " + listed,
                std::move(where.arguments)};
    }
    const auto [key, order] = liveOrder(query, inbound);
    // The window is chosen first by its sort key alone, then only its rows are read whole: a
    // sort over every listed column would carry each page's record and counts through the sort.
    const std::string window = "SELECT p.rowid FROM page_rows p" + joinsFor(where.condition + order) + " WHERE " +
                               where.condition + " ORDER BY " + order + bound;
    return {lead + listedColumns(stored, inbound, files) + "p.rowid IN (" + window + ") ORDER BY " + order,
            std::move(where.arguments)};
}

std::vector<PageRecord> CrawlStore::pages(const std::string& session, const PageQuery& query)
{
    const Operation operation(*this);
    if (auto counted = countedWindow(session, query)) return std::move(*counted);
    PageQuery window = query;
    window.limit = windowSize(query);
    const auto [sql, arguments] = ReadSnapshot::listing(*this, session, window, true);
    std::vector<PageRecord> result;
    auto& db = connection();
    for (const auto& row : db.rows(sql, arguments))
        result.push_back(listedPage(row));
    // A window that ends before its limit has counted the query's pages on the way.
    const auto offset = windowOffset(query);
    if (std::cmp_less(result.size(), windowSize(query)) && (!result.empty() || offset == 0))
        rememberTotal(db, session, query, offset + static_cast<std::int64_t>(result.size()), {});
    return result;
}

std::vector<PageRecord> CrawlStore::leadingPages(const std::string& session, const PageQuery& query, std::int64_t count)
{
    const Operation operation(*this);
    std::vector<PageRecord> result;
    if (count <= 0) return result;
    PageQuery leading = query;
    leading.offset = 0;
    leading.limit = count;
    const auto [sql, arguments] = ReadSnapshot::listing(*this, session, leading, true);
    for (const auto& row : connection().rows(sql, arguments))
        result.push_back(listedPage(row));
    return result;
}

std::optional<std::vector<CrawlStore::ListedPlace>> CrawlStore::leadingPlaces(const std::string& session,
                                                                               const PageQuery& query,
                                                                               std::int64_t count)
{
    {
        const Operation operation(*this);
        if (figuresStored(session)) return std::nullopt;
    }
    std::vector<ListedPlace> result;
    if (count <= 0) return result;
    readBeside(
        [&] {
            const auto crawlId = crawlKey(session);
            const auto inbound = inboundLinks(session);
            const auto [key, order] = liveOrder(query, inbound);
            auto where = predicate(query, inbound);
            where.arguments.insert(where.arguments.begin(), std::to_string(crawlId));
            where.arguments.push_back(std::to_string(count));
            const std::string lead = inbound != InboundLinks::byTarget ? groupedInbound(crawlId, listsFiles(query)) : "";
            return connection().prepare(lead + "SELECT p.rowid,p.url,p.state,p.status," + key + " FROM page_rows p" +
                                            joinsFor(where.condition + order) + " WHERE " + where.condition +
                                            " ORDER BY " + order + " LIMIT ?",
                                        where.arguments);
        },
        [&](sqlite::Statement& statement) {
            while (statement.step()) {
                auto row = statement.row();
                result.push_back({storetext::wholeNumber(row[0]), std::move(row[1]), std::move(row[2]),
                                  static_cast<int>(storetext::wholeNumber(row[3])), std::move(row[4])});
            }
        });
    return result;
}

std::vector<PageRecord> CrawlStore::pagesInRows(const std::string& session, const PageQuery& query,
                                                const std::vector<std::int64_t>& rows)
{
    std::vector<PageRecord> result;
    if (rows.empty()) return result;
    std::vector<std::vector<std::string>> listed;
    std::string named = "[";
    for (const auto row : rows)
        named += (named.size() > 1 ? "," : "") + std::to_string(row);
    named += "]";
    readBeside(
        [&] {
            const auto crawlId = crawlKey(session);
            const auto inbound = inboundLinks(session);
            const bool files = listsFiles(query);
            const std::string lead = inbound != InboundLinks::byTarget ? groupedInbound(crawlId, files) : "";
            return connection().prepare(lead + listedColumns(false, inbound, files) +
                                            "p.crawl=? AND p.rowid IN (SELECT value FROM json_each(?)) ORDER BY " +
                                            liveOrder(query, inbound).second,
                                        {std::to_string(crawlId), named});
        },
        [&](sqlite::Statement& statement) {
            while (statement.step())
                listed.push_back(statement.row());
        });
    // Decoded once the store is free again: the records are most of the read.
    result.reserve(listed.size());
    for (const auto& row : listed)
        result.push_back(listedPage(row));
    return result;
}

std::optional<PageRecord> CrawlStore::page(const std::string& session, const std::string& url)
{
    // The same columns as the listing, so an inspected page shows the issue count, link score,
    // weight and status that the page list shows for it.
    const Operation operation(*this);
    const auto key = crawlKey(session);
    const auto inbound = inboundLinks(session);
    const std::string lead = inbound != InboundLinks::byTarget ? groupedInbound(key) : "";
    const auto found =
        connection().rows(lead + listedColumns(false, inbound) + "p.crawl=? AND p.url=?", {std::to_string(key), url});
    if (found.empty()) return std::nullopt;
    auto record = listedPage(found[0]);
    record.foundOn = found[0][11].empty() ? std::nullopt : std::optional<std::string>(found[0][11]);
    return record;
}

} // namespace talvix

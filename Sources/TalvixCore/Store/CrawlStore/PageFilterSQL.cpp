/*
 * Turns a page filter into one SQL condition with its arguments, and supplies the expressions and
 * leading WITH tables that page statements share. `filterClause` passes each active rule to
 * `ruleCondition`, which handles the list and custom fields itself and takes the expression of
 * other fields from `fieldSQL`. The `figures` and `inbound` choices travel down unchanged and
 * decide which tables or functions the counts are read from. Placeholders are matched by position,
 * so each condition carries its arguments in the order of its question marks. The statement around
 * these texts must name its tables `p` and `r` and, for some choices, begin with `groupedInbound`.
 */
#include "TalvixCore/Store/CrawlStore/PageFilterSQL.h"

#include <algorithm>

#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

namespace talvix {

namespace {

using Field = PageFilter::Field;
using Op = PageFilter::Op;

// LIKE folds ASCII letters as lower() does, without a lowered copy of the list for every page
// (which made this the costliest rule over the stored figures).
const std::string noindexSQL = "(COALESCE(json_extract(r.data,'$.robots'),'[]') LIKE '%noindex%' OR "
                               "COALESCE(json_extract(r.data,'$.robots'),'[]') LIKE '%\"none%')";
// Relies on a stored finding of exactly this type rather than comparing the page's canonical
// addresses again, so the text here must equal the one stored.
const std::string canonicalisedSQL = "EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address "
                                     "AND i.type='Canonicalized elsewhere')";

// Labels are matched exactly, capitals included. An unknown label gives none, and `filterClause`
// then leaves the rule out instead of matching no page.
std::optional<std::string> indexabilitySQL(const std::string& label)
{
    if (label == "Potentially indexable") return "p.indexable=1";
    if (label == "noindex") return noindexSQL;
    if (label == "Canonicalised elsewhere") return canonicalisedSQL;
    // A page in the error state counts here whatever its status says.
    if (label == "Not 2xx") return "(p.status NOT BETWEEN 200 AND 299 OR p.state='error')";
    if (label == "Blocked by robots.txt") return "p.state='blocked'";
    if (label == "Not fetched") return "p.state IN ('queued','fetching','skipped')";
    return std::nullopt;
}

// The text operators over any expression E; `lead` are the arguments that E itself takes.
SQLCondition textCondition(const std::string& e, Op op, const PageFilter::Rule& rule, std::vector<std::string> lead)
{
    // E stands before the compared value in each condition below, so its own arguments must come
    // first. A custom value contains, for example, binds the rule's name and then the searched
    // text.
    const auto with = [&](std::string condition, std::vector<std::string> extra) {
        lead.insert(lead.end(), extra.begin(), extra.end());
        return SQLCondition{std::move(condition), std::move(lead)};
    };
    switch (op) {
    case Op::contains: {
        auto test = storesql::containsText(e, rule.value);
        return with(std::move(test.sql), {std::move(test.argument)});
    }
    case Op::notContains: {
        auto test = storesql::containsText(e, rule.value);
        return with("NOT (" + test.sql + ")", {std::move(test.argument)});
    }
    case Op::equals:
        // Both sides are lowered by SQLite, so that they fold by the same rules; its built-in
        // lower() changes ASCII letters only.
        return with("lower(" + e + ")=lower(?)", {rule.value});
    case Op::notEquals:
        return with("lower(" + e + ")!=lower(?)", {rule.value});
    case Op::startsWith:
        // The value is bound twice, once for its length and once for the comparison: "/blog"
        // compares the first 5 characters of E.
        return with("substr(lower(" + e + "),1,length(?))=lower(?)", {rule.value, rule.value});
    case Op::endsWith:
        // A negative start counts from the end of the text, so "/blog" compares the last 5
        // characters.
        return with("substr(lower(" + e + "),-length(?))=lower(?)", {rule.value, rule.value});
    case Op::isEmpty:
        // Text made up only of spaces counts as empty too.
        return with("trim(" + e + ")=''", {});
    default:
        return with("trim(" + e + ")!=''", {});
    }
}

// Fields that need a sub-query with the rule's own value are answered in the first switch; the
// others get an expression from `fieldSQL` and an operator from the second. None means that the
// rule adds no condition.
std::optional<SQLCondition> ruleCondition(const PageFilter::Rule& rule, PageFigures figures, InboundLinks inbound)
{
    const Op op = rule.op;
    // Used by the list fields only, where "not equal" means that no element matches, rather than
    // that some element differs.
    const std::string negate = op == Op::notEquals ? "NOT " : "";
    switch (rule.field) {
    case Field::issueType:
        return SQLCondition{negate + "EXISTS(SELECT 1 FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address "
                                     "AND i.type=?)",
                            {rule.value}};
    case Field::schemaType:
        return SQLCondition{negate + schemaTypeSQL(rule.value), {rule.value}};
    case Field::indexability: {
        const auto condition = indexabilitySQL(rule.value);
        if (!condition) return std::nullopt;
        // The parentheses make NOT cover the whole condition.
        return SQLCondition{negate + "(" + *condition + ")", {}};
    }
    case Field::customValue: {
        // The rule name is looked up as a key rather than spliced into a JSON path, so names with
        // quotes or backslashes find their value and cannot change the path.
        const std::string value = "COALESCE((SELECT c.value FROM json_each(json_extract(r.data,'$.extras.custom')) c "
                                  "WHERE c.key=?),'')";
        // A contains or lacks rule's answer is "yes" or "no", exactly as the inspector reads it.
        if (op == Op::yes || op == Op::no) return SQLCondition{value + "=?", {rule.customName, op == Op::yes ? "yes" : "no"}};
        // The name fills the placeholder inside `value`, so it goes in as the leading argument.
        return textCondition(value, op, rule, {rule.customName});
    }
    default:
        break;
    }
    const auto e = fieldSQL(rule.field, figures, inbound);
    if (!e) return std::nullopt;
    switch (op) {
    case Op::gt:
        // Arguments are bound as texts, and SQLite ranks any number below any text when neither
        // side has a numeric affinity. The cast makes this a comparison of numbers; a text that
        // does not begin with a number casts to 0.
        return SQLCondition{*e + ">CAST(? AS REAL)", {rule.value}};
    case Op::gte:
        return SQLCondition{*e + ">=CAST(? AS REAL)", {rule.value}};
    case Op::lt:
        return SQLCondition{*e + "<CAST(? AS REAL)", {rule.value}};
    case Op::lte:
        return SQLCondition{*e + "<=CAST(? AS REAL)", {rule.value}};
    case Op::eq:
        return SQLCondition{*e + "=CAST(? AS REAL)", {rule.value}};
    case Op::neq:
        return SQLCondition{*e + "!=CAST(? AS REAL)", {rule.value}};
    case Op::between:
        // Both ends are included, and a first value above the second matches nothing.
        return SQLCondition{*e + " BETWEEN CAST(? AS REAL) AND CAST(? AS REAL)", {rule.value, rule.value2}};
    case Op::yes:
        // Here the expression is a condition in itself, such as "p.sitemap=1", so no argument is
        // bound.
        return SQLCondition{"(" + *e + ")", {}};
    case Op::no:
        return SQLCondition{"NOT (" + *e + ")", {}};
    default:
        return textCondition(*e, op, rule, {});
    }
}

} // namespace

std::string referenceKinds()
{
    return "(" + storesql::kindCode("link") + "," + storesql::kindCode("image") + "," + storesql::kindCode("script") +
           "," + storesql::kindCode("style") + ")";
}

// The result goes in front of a SELECT, and its table names are the ones `fieldSQL`, `inboundSQL`
// and `referencesSQL` read. MATERIALIZED has SQLite fill each table once instead of repeating the
// grouping for every page.
std::string groupedInbound(std::int64_t crawl, bool references)
{
    // The key is a number the store holds.
    const std::string key = std::to_string(crawl);
    // The distinct count runs over all the kinds together, so a page that both links to a file and
    // loads it as an image counts once.
    const std::string referenced =
        references ? ",referenced_counts(target,sources) AS MATERIALIZED (SELECT target,COUNT(DISTINCT source) FROM "
                     "link_rows WHERE crawl=" +
                         key + " AND kind IN " + referenceKinds() + " AND source!=target GROUP BY target)"
                   : "";
    // The inner ORDER BY sets the order in which the anchors are joined, and leads with the target
    // to suit the outer grouping. The counts leave out a page's links to itself, while the anchors
    // keep them.
    return "WITH inbound_counts(target,sources) AS MATERIALIZED (SELECT target,COUNT(DISTINCT source) FROM link_rows "
           "WHERE crawl=" +
           key +
           " AND kind=1 AND source!=target GROUP BY target),inbound_anchors(target,anchors) AS MATERIALIZED (SELECT "
           "target,group_concat(anchor,' | ') FROM (SELECT l.target,l.anchor FROM link_rows l JOIN addresses s ON "
           "s.id=l.source WHERE l.crawl=" +
           key + " AND l.kind=1 ORDER BY l.target,s.url,l.anchor) GROUP BY target)" + referenced + " ";
}

std::optional<std::string> fieldSQL(PageFilter::Field field, PageFigures figures, InboundLinks inbound)
{
    // The anchors of a crawl without links by target are grouped, whether its counts are or not.
    const bool grouped = inbound != InboundLinks::byTarget;
    // Answered ahead of the switch, so `inbound` has no effect on these four fields when the
    // figures are stored. A page without a stored row gives NULL, which satisfies no comparison.
    if (figures == PageFigures::stored) {
        const auto stored = [](const std::string& column) {
            return "(SELECT w." + column + " FROM page_figures w WHERE w.crawl=p.crawl AND w.address=p.address)";
        };
        if (field == Field::words) return stored("words");
        if (field == Field::inlinks) return stored("inbound");
        if (field == Field::outlinks) return stored("outbound");
        if (field == Field::issues) return stored("issues");
    }
    switch (field) {
    case Field::url:
        return "p.url";
    case Field::title:
        return "p.title";
    case Field::description:
        return "p.description";
    case Field::h1:
        // Takes the first level 1 heading json_each yields, and an empty text for a page without
        // one, so that the text operators have no NULL to deal with.
        return "COALESCE((SELECT json_extract(h.value,'$.text') FROM json_each(json_extract(r.data,'$.headings')) h "
               "WHERE json_extract(h.value,'$.level')=1 LIMIT 1),'')";
    case Field::contentType:
        return "COALESCE(json_extract(r.data,'$.contentType'),'')";
    case Field::canonical:
        // Several canonical addresses become one text with spaces between them, so an equality
        // test on such a page compares the joined text.
        return "COALESCE((SELECT group_concat(c.value,' ') FROM json_each(json_extract(r.data,'$.canonicals')) c),'')";
    case Field::anchorIn:
        // In the order of the linking pages' addresses, then the anchors.
        if (grouped) return "COALESCE((SELECT anchors FROM inbound_anchors WHERE target=p.address),'')";
        // CROSS JOIN keeps SQLite from reordering the tables: it starts from the few links by
        // target of this page and looks up each one's row for the anchor, instead of walking the
        // crawl's links.
        return "COALESCE((SELECT group_concat(anchor,' | ') FROM (SELECT l.anchor FROM link_targets x CROSS JOIN "
               "link_rows l ON l.crawl=x.crawl AND l.source=x.source AND l.target=x.target AND l.kind=x.kind JOIN "
               "addresses s ON s.id=l.source WHERE x.crawl=p.crawl AND x.target=p.address AND x.kind=1 ORDER BY "
               "s.url,l.anchor)),'')";
    case Field::status:
        return "p.status";
    case Field::depth:
        return "p.depth";
    case Field::response:
        // The rule's number is compared in thousandths of the stored unit: a duration of 0.25 is
        // tested as 250.
        return "(p.duration*1000)";
    case Field::ttfb:
        return "(COALESCE(json_extract(r.data,'$.ttfb'),0)*1000)";
    case Field::size:
        // The divisor is a real number so that fractions survive: 1536 bytes give 1.5, where
        // dividing by the integer 1024 would give 1.
        return "(COALESCE(json_extract(r.data,'$.bytes'),0)/1024.0)";
    case Field::weight:
        return "(COALESCE((SELECT m.weight FROM page_metric_rows m WHERE m.crawl=p.crawl AND m.address=p.address),0)/"
               "1024.0)";
    case Field::words:
        return "COALESCE(json_extract(r.data,'$.wordCount'),0)";
    case Field::inlinks:
        return inboundSQL(inbound);
    case Field::outlinks:
        return outboundSQL(inbound);
    case Field::linkScore:
        return "COALESCE((SELECT m.link_score FROM page_metric_rows m WHERE m.crawl=p.crawl AND "
               "m.address=p.address),0)";
    case Field::issues:
        // Findings of severity "info" are left out of the count.
        return "(SELECT COUNT(*) FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND "
               "i.severity!='info')";
    case Field::titlePixels:
        return "COALESCE(json_extract(r.data,'$.extras.titlePixels'),0)";
    case Field::descriptionPixels:
        return "COALESCE(json_extract(r.data,'$.extras.descriptionPixels'),0)";
    case Field::textRatio:
        // A percentage: 2500 text bytes of 10000 HTML bytes give 25. The CASE avoids a division by
        // zero, which SQLite answers with NULL, and 100.0 keeps the division real.
        return "(CASE WHEN COALESCE(json_extract(r.data,'$.extras.htmlBytes'),0)>0 THEN "
               "100.0*COALESCE(json_extract(r.data,'$.extras.textBytes'),0)/"
               "COALESCE(json_extract(r.data,'$.extras.htmlBytes'),1) ELSE 0 END)";
    case Field::images:
        // A missing list is read as '[]', so its length is 0 and not NULL.
        return "json_array_length(COALESCE(json_extract(r.data,'$.images'),'[]'))";
    case Field::schemaCount:
        return "json_array_length(COALESCE(json_extract(r.data,'$.extras.schemaTypes'),'[]'))";
    case Field::indexable:
        return "p.indexable=1";
    case Field::inSitemap:
        return "p.sitemap=1";
    case Field::noindex:
        return noindexSQL;
    case Field::canonicalised:
        return canonicalisedSQL;
    case Field::redirected:
        return "json_array_length(COALESCE(json_extract(r.data,'$.redirects'),'[]'))>0";
    case Field::compressed:
        return "COALESCE(json_extract(r.data,'$.extras.contentEncoding'),'')!=''";
    case Field::hasSchema:
        return "json_array_length(COALESCE(json_extract(r.data,'$.extras.schemaTypes'),'[]'))>0";
    case Field::rendered:
        return "COALESCE(json_extract(r.data,'$.extras.rendered'),0)=1";
    case Field::hasOpenGraph:
        // The quotes inside the path make the name with its colon one key.
        return "json_extract(r.data,'$.extras.openGraph.\"og:image\"') IS NOT NULL";
    case Field::hasHreflang:
        return "json_array_length(COALESCE(json_extract(r.data,'$.extras.hreflang'),'[]'))>0";
    case Field::httpsPage:
        return "COALESCE(json_extract(r.data,'$.finalURL'),'') LIKE 'https://%'";
    default:
        // The list and custom fields end here; `ruleCondition` has already dealt with them.
        return std::nullopt;
    }
}

// The stored figures answer the usual test from their delimited list of type names (see
// `schemaTypeListSQL`), which holds no name with the delimiter: a value with it is tested as
// written, on the record's list.
std::string schemaTypeSQL(const std::string& value)
{
    const std::string test = "EXISTS(SELECT 1 FROM json_each(COALESCE(json_extract(r.data,'$.extras.schemaTypes'),'[]')) "
                             "t WHERE t.value=";
    // Either ending takes exactly one argument, so callers bind the value the same way. Only the
    // statement text differs for a value that holds the delimiter.
    return test + (value.find(schemaTypeDelimiter) == std::string::npos ? "?)" : "CAST(? AS TEXT))");
}

// The types Article and Product give one text with a delimiter before, between and after the
// names. Without a usable name group_concat gives NULL, which makes the whole concatenation NULL,
// and COALESCE turns that into the empty text.
std::string schemaTypeListSQL()
{
    // Names are compared as texts (the value is bound as one), so only the elements whose value is
    // a text can match; a list of none is empty, so that no value matches it.
    return "COALESCE((SELECT char(31)||group_concat(t.value,char(31))||char(31) FROM "
           "json_each(COALESCE(json_extract(r.data,'$.extras.schemaTypes'),'[]')) t WHERE typeof(t.value)='text' AND "
           "instr(t.value,char(31))=0),'')";
}

std::string storedSchemaTypeSQL(const std::string& list)
{
    // The value is searched for with a delimiter on both sides, so Product does not match a list
    // that holds only ProductGroup. instr tells capitals apart, as the equality test on the record
    // does.
    return "(instr(" + list + ",char(31)||?||char(31))>0)";
}

std::string inboundSQL(InboundLinks inbound)
{
    if (inbound == InboundLinks::grouped)
        return "COALESCE((SELECT sources FROM inbound_counts WHERE target=p.address),0)";
    // Works only on a connection that `LiveLinkCounts::defineOn` has prepared. The function
    // answers 0 when the crawl's counts are not kept, so they must hold before this form is
    // chosen.
    if (inbound == InboundLinks::counted) return "live_inbound(p.crawl,p.address)";
    // The links by target hold each linking page once.
    return "(SELECT COUNT(*) FROM link_targets l WHERE l.crawl=p.crawl AND l.target=p.address AND l.kind=1 AND "
           "l.source!=p.address)";
}

std::string outboundSQL(InboundLinks inbound)
{
    // Only the kept counts change the answer here: the tables of `groupedInbound` are grouped by
    // target and cannot give a source's count, so the grouped form counts page by page as well.
    if (inbound == InboundLinks::counted) return "live_outbound(p.crawl,p.address)";
    // A page's outlinks and inlinks leave out its links to itself (`CrawlFigures::linksAnotherPage`).
    return "(SELECT COUNT(DISTINCT target) FROM link_rows l WHERE l.crawl=p.crawl AND l.source=p.address AND "
           "l.kind=1 AND l.target!=p.address)";
}

std::string referencesSQL(InboundLinks inbound)
{
    // The counts kept in memory cover hyperlinks only, so the counted form reads the grouped table
    // too.
    if (inbound != InboundLinks::byTarget)
        return "COALESCE((SELECT sources FROM referenced_counts WHERE target=p.address),0)";
    // DISTINCT is needed because several kinds are counted: a page may reference the same file
    // once as a link and once as an image.
    return "(SELECT COUNT(DISTINCT l.source) FROM link_targets l WHERE l.crawl=p.crawl AND l.target=p.address AND "
           "l.kind IN " +
           referenceKinds() + " AND l.source!=p.address)";
}

// Each rule becomes a part that keeps its condition and arguments together, so that parts can be
// reordered before the texts are joined. With matchAll, words above 100 and status equal to 404,
// on counted figures, puts the status test first and binds "404", then "100".
std::optional<SQLCondition> filterClause(const PageFilter& filter, PageFigures figures, InboundLinks inbound)
{
    std::vector<SQLCondition> parts;
    for (const auto& rule : filter.active()) {
        // A rule without a condition is skipped and neither widens nor narrows the result.
        if (auto condition = ruleCondition(rule, figures, inbound)) parts.push_back(std::move(*condition));
    }
    // Returning here spares callers an empty pair of parentheses, and guarantees the first element
    // that `conditions.front()` needs below.
    if (parts.empty()) return std::nullopt;
    // Tests of the page row's own columns go first: SQLite stops at the first term that decides,
    // so the record's JSON and the sub-queries are read only for the pages still in question.
    std::stable_partition(parts.begin(), parts.end(), [](const SQLCondition& part) {
        // Told by the text alone: a condition that mentions neither the record nor a sub-query
        // goes first. A call of live_inbound or live_outbound passes too, as it reads memory and
        // no table.
        return part.condition.find("r.data") == std::string::npos && part.condition.find("SELECT") == std::string::npos;
    });
    std::vector<std::string> conditions;
    SQLCondition result;
    for (auto& part : parts) {
        conditions.push_back(std::move(part.condition));
        // Appended in the final order of the parts, which is the order of the question marks in
        // the joined text.
        result.arguments.insert(result.arguments.end(), part.arguments.begin(), part.arguments.end());
    }
    const std::string separator = filter.matchAll ? " AND " : " OR ";
    std::string joined = conditions.front();
    for (std::size_t index = 1; index < conditions.size(); ++index)
        joined.append(separator).append(conditions[index]);
    // The outer parentheses let a caller add further terms with AND without splitting a filter
    // joined by OR.
    result.condition = "(" + joined + ")";
    return result;
}

} // namespace talvix

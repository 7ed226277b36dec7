/*
 * Builds the SQL text that store statements are put together from and runs none of it. Arguments
 * such as aliases, crawl keys and column expressions are pasted in as SQL, so they must be SQL the
 * caller wrote; values belong in bound parameters or go through literals. Several fragments paste
 * an argument more than once, so a bare "?" there would count as several parameters and a numbered
 * one is needed. Link kinds pass through one shared list, which keeps the C++ and SQL conversions
 * in step.
 */
#include "TalvixCore/Store/CrawlStore/StoreSQL.h"

#include <algorithm>

namespace talvix::storesql {

std::string htmlTest(const std::string& alias)
{
    return htmlRecordTest(alias + ".data");
}

std::string htmlRecordTest(const std::string& data)
{
    // The added ';' makes instr find an end even where the type has no parameters: "Text/HTML;
    // charset=utf-8" and "text/html" both come out as "text/html". A missing type becomes '',
    // which is cut to nothing and fails the test, so the answer is false rather than NULL.
    const std::string type = "COALESCE(json_extract(" + data + ",'$.contentType'),'')";
    return "lower(trim(substr(" + type + ",1,instr(" + type +
           "||';',';')-1))) IN ('text/html','application/xhtml+xml')";
}

std::string htmlPageTest(const std::string& page, const std::string& record)
{
    return "(" + page + ".status BETWEEN 200 AND 299 AND " + htmlTest(record) + ")";
}

std::string storedHTMLPageTest(const std::string& figures)
{
    return "(" + figures + ".html=1 AND " + figures + ".status BETWEEN 200 AND 299)";
}

std::string fetchedOK(const std::string& alias)
{
    return alias + ".state='done' AND " + alias + ".status BETWEEN 200 AND 299";
}

std::string redirected(const std::string& alias)
{
    // A record without the key, or no record at all, gives NULL from json_extract; the '[]' turns
    // that into length 0, so the test is false and not NULL.
    return "json_array_length(COALESCE(json_extract(" + alias + ".data,'$.redirects'),'[]'))>0";
}

std::string recordFacts(FactsFor use)
{
    // One json_extract with many paths parses the stored text once and answers with a JSON array
    // of the values in path order; separate calls would each pay for a lookup of the whole text.
    // A record that is not JSON at all would make json_extract fail the whole query. The image
    // list is counted in SQL: decoding its addresses would cost more than the rest of the record.
    static const std::string paths =
        "'$.url','$.state','$.status','$.contentType','$.redirects','$.bytes','$.responseTime',"
        "'$.ttfb','$.error','$.robots','$.xRobots','$.canonicals','$.finalURL','$.wordCount',"
        "'$.extras.textBytes','$.extras.htmlBytes','$.extras.contentEncoding',"
        "'$.extras.schemaTypes','$.extras.openGraph.\"og:title\"','$.extras.openGraph.\"og:image\"',"
        "'$.extras.questionHeadings','$.extras.answeredQuestions','$.extras.rendered',"
        "'$.extras.author','$.extras.published','$.extras.modified','$.extras.rawWordCount'";
    // The position of a path is the position of its value: address at 0, final address at 12, 27
    // values in all. Keeping leaves 27, 26 or 25 of them, and a reader tells the forms apart by
    // that length, so a path added or moved here changes what stored arrays mean. json_remove
    // applies its paths in turn, hence '$[12]' before '$[0]'; the other way round, the final
    // address would already have moved to 11.
    const std::string values = "CASE WHEN json_valid(data) THEN json_extract(data," + paths + ") END";
    // Kept facts name the page's own address once, in its page row: an array without the address,
    // or without it and a final address that is the same, is one or two values short of any that
    // json_extract gives.
    const std::string array =
        use == FactsFor::keeping
            ? "CASE WHEN json_valid(data) IS NOT 1 THEN NULL WHEN json_extract(data,'$.url') IS NOT p.url THEN " + values +
                  " WHEN json_extract(data,'$.finalURL') IS p.url THEN json_remove(" + values +
                  ",'$[12]','$[0]') ELSE json_remove(" + values + ",'$[0]') END"
            : values;
    // A valid record without an image list gives NULL for the list's type and length but 0 for the
    // images with alt text, as json_each yields no rows for NULL.
    return array + ",CASE WHEN json_valid(data) THEN json_type(data,'$.extras') END,CASE WHEN json_valid(data) THEN "
           "json_type(data,'$.images') END,CASE WHEN json_valid(data) THEN json_array_length(data,'$.images') END,"
           "CASE WHEN json_valid(data) THEN (SELECT COUNT(*) FROM json_each(json_extract(data,'$.images')) WHERE "
           "json_type(value,'$.alt')='text') END";
}

std::string recordFactRows()
{
    // The LEFT JOIN keeps pages that have no record; their facts are all NULL. The alias p is
    // required, because the keeping form compares addresses with p.url.
    return "SELECT p.address," + recordFacts(FactsFor::keeping) +
           " FROM page_rows p LEFT JOIN page_records r ON r.address=p.address WHERE p.crawl=? ORDER BY p.address";
}

namespace {

// Pages of the crawl that carry one of `types` (an SQL list of literals), by address.
std::string pagesWithIssue(const std::string& types)
{
    // Holds one "?" for the crawl, which callers must count in crawlArguments. Issues whose page
    // has no page row are left out.
    return "SELECT e.page FROM issue_rows e WHERE e.crawl=? AND e.type IN (" + types +
           ") AND EXISTS(SELECT 1 FROM page_rows p WHERE p.address=e.page)";
}

} // namespace

std::optional<FailingTargets> failingTargets(const std::string& type)
{
    // Sets, not per-link tests: they are small, and a statement that starts from them walks only
    // their inbound links.
    if (type == "Broken internal link")
        return FailingTargets{"SELECT address FROM page_rows WHERE crawl=? AND status>=400 UNION " +
                                  pagesWithIssue("'Client error','Server error','Redirect loop'"),
                              2};
    // A redirect loop does not count here, unlike for links: such an address is taken only if its
    // status is 400 or more, or it also has one of the two error issues.
    if (type == "Broken image reference")
        return FailingTargets{"SELECT address FROM page_rows WHERE crawl=? AND status>=400 UNION " +
                                  pagesWithIssue("'Client error','Server error'"),
                              2};
    // An address with both 'Redirect' and 'Client error' is removed by the EXCEPT, so a link to it
    // is reported as broken and not also as redirected.
    if (type == "Redirected internal link")
        return FailingTargets{pagesWithIssue("'Redirect'") +
                                  " EXCEPT SELECT e.page FROM issue_rows e WHERE e.crawl=? AND e.type IN ('Client "
                                  "error','Server error','Redirect loop','Response error')",
                              2};
    // Status 0 counts as failing too; a NULL status passes neither comparison.
    if (type == "Broken external link")
        return FailingTargets{"SELECT address FROM external_rows WHERE crawl=? AND (status>=400 OR status=0)", 1};
    return std::nullopt;
}

std::string findingsOfSets(const std::string& crawl)
{
    // CROSS JOIN makes SQLite keep the written order, sets outside and findings inside. INDEXED BY
    // makes the statement fail to prepare when finding_sets is missing or unusable, so renaming or
    // changing that index must be matched here.
    return "finding_kinds k CROSS JOIN finding_rows r INDEXED BY finding_sets ON r.crawl=" + crawl +
           " AND r.kind=k.id";
}

std::string findingTypes(const std::string& crawl, const std::string& condition)
{
    // Findings are counted per set before the join, so `condition` is tested once per set and not
    // once per finding. Two sets of one type with 3 and 5 findings give 8. Parameters in `crawl`
    // come before those in `condition`.
    return "SELECT k.type,MAX(k.severity),SUM(c.n) FROM (SELECT kind,COUNT(*) AS n FROM finding_rows WHERE crawl=" +
           crawl + " GROUP BY kind) c JOIN finding_kinds k ON k.id=c.kind WHERE " + condition + " GROUP BY k.type";
}

std::string severityRank(const std::string& column)
{
    return "CASE " + column + " WHEN 'critical' THEN 0 WHEN 'warning' THEN 1 ELSE 2 END";
}

const std::vector<std::string>& contentFindings()
{
    // The four link types that failingTargets knows are listed too and must keep the same spelling
    // in both places.
    static const std::vector<std::string> types = {"Missing title",
                                                   "Missing meta description",
                                                   "Missing canonical",
                                                   "Conflicting canonicals",
                                                   "Canonicalized elsewhere",
                                                   "Missing H1",
                                                   "Multiple H1 elements",
                                                   "Empty heading",
                                                   "Heading level skipped",
                                                   "Noindex",
                                                   "Noindex in sitemap",
                                                   "Nofollow directive",
                                                   "Empty content",
                                                   "Missing image alt attribute",
                                                   "Missing HTML language",
                                                   "Missing viewport",
                                                   "Insecure HTTP",
                                                   "Slow HTTP response",
                                                   "Title may be truncated",
                                                   "Description may be truncated",
                                                   "Possible soft 404",
                                                   "Missing social preview tags",
                                                   "HTML not compressed",
                                                   "Mixed content",
                                                   "Render-blocking scripts",
                                                   "Images without dimensions",
                                                   "Structured data problem",
                                                   "Invalid hreflang code",
                                                   "hreflang without x-default",
                                                   "Content needs JavaScript",
                                                   "Large HTML document",
                                                   "Broken internal link",
                                                   "Broken image reference",
                                                   "Redirected internal link",
                                                   "Broken external link",
                                                   "Generic anchor text",
                                                   "Canonical to redirect or error",
                                                   "Canonical chain",
                                                   "hreflang missing return link",
                                                   "hreflang to redirect or error"};
    return types;
}

ContainsTest containsText(const std::string& expression, const std::string& text)
{
    // Texts are bound up to their first NUL, so the pattern ends there too.
    const std::string bound = text.substr(0, text.find('\0'));
    // SQLite refuses patterns past 50,000 bytes; a text that long is looked for the slow way.
    if (bound.size() > 20000) return {"instr(lower(" + expression + "),lower(?))>0", bound};
    std::string pattern = "%";
    for (const char character : bound) {
        // Wildcards in the text must match themselves: "50%_a" becomes "%50\%\_a%". Escaping at
        // most doubles the text, so 20,000 bytes grow to 40,002 with the outer signs, still within
        // SQLite's limit.
        if (character == '%' || character == '_' || character == '\\') pattern += '\\';
        pattern += character;
    }
    pattern += '%';
    return {expression + " LIKE ? ESCAPE '\\'", std::move(pattern)};
}

namespace {

// A kind's code is its position, and rows are stored with it. New kinds go at the end; inserting
// or reordering would give existing rows another kind. StoredAnchors.cpp also writes the code 1
// for "link" directly into its query.
const std::vector<std::string>& usualKinds()
{
    // In the order of their codes, from 1.
    static const std::vector<std::string> kinds = {"link",      "image",    "script",  "style",
                                                   "canonical", "hreflang", "external"};
    return kinds;
}

} // namespace

std::string kindCode(const std::string& kind)
{
    const auto& kinds = usualKinds();
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    // "image" gives "2" and "external" gives "7", while a kind outside the list comes back
    // unchanged.
    return found == kinds.end() ? kind : std::to_string(found - kinds.begin() + 1);
}

std::string kindName(const std::string& column)
{
    std::string sql = "CASE " + column;
    for (std::size_t index = 0; index < usualKinds().size(); ++index)
        sql += " WHEN " + std::to_string(index + 1) + " THEN '" + usualKinds()[index] + "'";
    return sql + " ELSE " + column + " END";
}

std::string kindCodeSQL(const std::string& expression)
{
    // `expression` appears in both the CASE and the ELSE, so a parameter passed here has to be
    // numbered.
    std::string sql = "CASE " + expression;
    for (std::size_t index = 0; index < usualKinds().size(); ++index)
        sql += " WHEN '" + usualKinds()[index] + "' THEN " + std::to_string(index + 1);
    return sql + " ELSE " + expression + " END";
}

std::string crawlNamed(const std::string& parameter)
{
    // An unknown id makes this NULL, and comparing a crawl column with it matches no rows.
    return "(SELECT key FROM crawls WHERE id=" + parameter + ")";
}

std::string targetsStoredTest(const std::string& alias, bool stored)
{
    return alias + ".key " + (stored ? "" : "NOT ") + "IN (SELECT crawl FROM target_crawls)";
}

std::string linksInto(const std::string& crawl, const std::string& url)
{
    const std::string target = "(SELECT id FROM addresses WHERE crawl=" + crawl + " AND url=" + url + ")";
    // The two halves carry opposite tests on the same crawl row, so only one of them can give rows
    // and UNION ALL never adds a link from both tables. `crawl` is pasted four times and `url`
    // twice, so both need numbered parameters. An unknown address makes the target NULL and the
    // result empty.
    return "(SELECT x.source,x.kind FROM crawls c CROSS JOIN link_targets x ON x.crawl=c.key WHERE c.key=" + crawl +
           " AND " + targetsStoredTest("c", true) + " AND x.target=" + target +
           " UNION ALL SELECT l.source,l.kind FROM crawls c CROSS JOIN link_rows l ON l.crawl=c.key WHERE c.key=" +
           crawl + " AND " + targetsStoredTest("c", false) + " AND l.target=" + target + ")";
}

std::string mapRowsOf(const std::string& crawlTest, const std::string& counts)
{
    // Pages without a row in `counts` get 0 issues, and those without a parent get an empty text.
    return "SELECT p.crawl,p.rowid,p.url,COALESCE((SELECT a.url FROM addresses a WHERE a.id=p.parent),''),p.state,"
           "p.status,p.duration,COALESCE(f.issues,0),p.source='resource' FROM page_rows p LEFT JOIN " +
           counts + " f ON f.crawl=p.crawl AND f.address=p.address WHERE " +
           crawlTest + " ORDER BY p.crawl,p.rowid";
}

std::string mapRowsQuery(const std::string& crawl, bool narrow)
{
    // Whether a row answered as an HTML page: from the stored figures of its address beside the
    // narrow copy, from its record otherwise.
    if (narrow)
        return "SELECT m.url,m.parent,m.state,m.status,m.duration,m.issues,m.resource,COALESCE((SELECT " +
               storedHTMLPageTest("f") +
               " FROM addresses a JOIN page_figures f ON f.crawl=a.crawl AND f.address=a.id WHERE a.crawl=m.crawl "
               "AND a.url=m.url),0) FROM map_rows m WHERE m.crawl=" +
               crawl + " ORDER BY m.seq";
    // Issues are counted live here, leaving out 'info', where the narrow branch reads a stored
    // count. A page without a record stays in the result with 0 for HTML.
    return "SELECT p.url,COALESCE((SELECT a.url FROM addresses a WHERE a.id=p.parent),''),p.state,p.status,"
           "p.duration,(SELECT COUNT(*) FROM issue_rows i WHERE i.crawl=p.crawl AND i.page=p.address AND "
           "i.severity!='info'),p.source='resource'," +
           htmlPageTest("p", "r") +
           "\nFROM page_rows p LEFT JOIN page_records r ON r.address=p.address WHERE p.crawl=" + crawl +
           " ORDER BY p.rowid";
}

std::string mapRowsKept(const std::string& crawl)
{
    // Both rows are required: a crawl with stored figures but no map rows answers 0, which sends
    // the reader to the page rows.
    return "SELECT EXISTS(SELECT 1 FROM figure_sessions WHERE crawl=" + crawl +
           ") AND EXISTS(SELECT 1 FROM map_rows WHERE crawl=" + crawl + ")";
}

std::string parameterList(int first, int count)
{
    // First 3 and count 3 give "?3,?4,?5"; a count of 0 gives an empty text.
    std::string result;
    for (int number = first; number < first + count; ++number) {
        if (number > first) result += ',';
        result += '?' + std::to_string(number);
    }
    return result;
}

std::string literals(const std::vector<std::string>& texts)
{
    std::string result;
    for (const auto& text : texts) {
        // Even an empty text adds its two quotes, so a non-empty result reliably means that a
        // comma is due. "it's" and "b" give 'it''s','b'.
        if (!result.empty()) result += ',';
        result += '\'';
        for (const char character : text) {
            if (character == '\'') result += '\'';
            result += character;
        }
        result += '\'';
    }
    return result;
}

} // namespace talvix::storesql

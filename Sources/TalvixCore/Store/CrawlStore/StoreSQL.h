#pragma once

#include <optional>
#include <string>
#include <vector>

// SQL fragments that several store statements share, so that every rule tests alike.
namespace talvix::storesql {

// The page record `alias` (a row with the record's JSON in `data`) is an HTML document by its
// media type.
std::string htmlTest(const std::string& alias);
// The same of a record's JSON given as an expression (one that is NULL for text that is no JSON).
std::string htmlRecordTest(const std::string& data);
// An HTML page (`CrawlFigures::isHTMLPage`) in SQL: of a page row `page` with its record
// `record`, or of a row of the stored figures `figures`.
std::string htmlPageTest(const std::string& page, const std::string& record);
std::string storedHTMLPageTest(const std::string& figures);
// The page row `alias` was fetched successfully ("done" with a 2xx status).
std::string fetchedOK(const std::string& alias);
// The page record `alias` has a non-empty redirect chain.
std::string redirected(const std::string& alias);
// The five columns of facts that the report scans read of a page record (its JSON in `data`): one
// JSON array of the values at the record's key paths the scans read, the JSON types of its extras
// and of its image list, the number of images and of those with a text alt; NULL each for a record
// that is not JSON (or none).
// For keeping: as page_report_facts keeps them, over the page row `p` too.
enum class FactsFor { reading, keeping };
std::string recordFacts(FactsFor use = FactsFor::reading);
// Those facts, as page_report_facts keeps them, of every page of a crawl (its key the one
// argument) beside the page's address, in address order.
std::string recordFactRows();

// The addresses a link finding's links point at ("Broken internal link", "Broken image
// reference", "Redirected internal link", "Broken external link"): one SELECT of one column of
// address ids that takes the crawl's key as every one of its `crawlArguments` arguments. None
// for other types.
struct FailingTargets {
    std::string sql;
    int crawlArguments = 0;
};
std::optional<FailingTargets> failingTargets(const std::string& type);

// The findings (alias r) of the crawl `crawl` (by default the first parameter), with their set of
// texts (alias k), read from the sets that a condition over k picks and then along the findings
// by set: SQLite would otherwise walk every finding of the crawl to test its set. " WHERE " and
// the condition follow.
std::string findingsOfSets(const std::string& crawl = "?");
// Per type of the crawl `crawl`'s findings whose sets `condition` (over k) picks: the type, the
// last severity in text order (as a walk of the findings by type and severity ends on), and the
// count.
std::string findingTypes(const std::string& crawl, const std::string& condition = "1");

// The order of severities in lists of findings: 0 for "critical", 1 for "warning", 2 for the rest.
std::string severityRank(const std::string& column);

// The findings about a page's own content, which never belong to an address that redirected.
const std::vector<std::string>& contentFindings();

// `expression` contains the bound text, letters compared without case: an SQL test and the text
// to bind for it. The same test as instr(lower(e),lower(text))>0 (both fold ASCII letters only),
// without lowering every row's text first.
struct ContainsTest {
    std::string sql;
    std::string argument;
};
ContainsTest containsText(const std::string& expression, const std::string& text);

// Link kinds as stored: the usual kinds as small numbers (a hyperlink as 1, which a row stores in
// no space at all), any other kind as its text. `kindCode` gives the value to bind or to write
// into a statement for a kind; `kindName` the SQL that turns the stored value of `column` back
// into the kind's text.
std::string kindCode(const std::string& kind);
std::string kindName(const std::string& column);
// `kindCode`'s SQL in a statement: the stored value of the kind named by `expression`.
std::string kindCodeSQL(const std::string& expression);

// The key of the crawl whose text id is bound to `parameter`: for statements that name a crawl by
// its id and read the tables on the crawl's key.
std::string crawlNamed(const std::string& parameter = "?");

// The crawl row `alias` (of the crawls table) has its links by target stored, or not (`stored`
// false). A statement that reads link_targets or else link_rows puts this test on the crawl's row,
// joined first (CROSS JOIN): SQLite tests a sub-query of the WHERE clause on every row of the
// loop it belongs to, so beside the links it cost a pass over all of them even when it was false.
std::string targetsStoredTest(const std::string& alias, bool stored);

// The (source, kind) of the links into the address whose text is bound to `url`, of the crawl whose
// key is `crawl` (an SQL expression), as a sub-query: read by target when the finished crawl has
// its links so, else from all of the crawl's links. A link with several anchors may come once per
// anchor.
std::string linksInto(const std::string& crawl, const std::string& url);

// The site map's rows of the crawls whose key passes `crawlTest` (an SQL test of `p.crawl`), as a
// SELECT of map_rows' columns in frontier order; the finding counts are those of `counts` (the
// stored figures, or a narrower table with their crawl, address and issues columns).
std::string mapRowsOf(const std::string& crawlTest, const std::string& counts = "page_figures");

// The site map's rows of the crawl whose key is `crawl` (SQL), in frontier order, as
// `CrawlStore::forEachMapRow` reads them: address, parent (empty for none), state, status,
// duration, issues, whether a file, whether an HTML page. From the narrow copy a finished crawl
// keeps when `narrow` (while `mapRowsKept` holds), else from its page rows.
std::string mapRowsQuery(const std::string& crawl, bool narrow);
// Whether the crawl whose key is `crawl` (SQL) keeps its narrow copy of the map rows: 1 or 0.
std::string mapRowsKept(const std::string& crawl);

// "?first,?first+1,..." for `count` numbered parameters.
std::string parameterList(int first, int count);

// `texts` as SQL string literals joined by ",", each quote doubled.
std::string literals(const std::vector<std::string>& texts);

} // namespace talvix::storesql

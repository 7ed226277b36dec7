/*
 * Pins the exact bytes of the pages, issues and HTML exports, and how they reach a file. Most
 * tests share a small crawl whose values each exercise a formatting rule: quoting, rounding, blank
 * cells, formula-like text. Previews return the export as a string, and the file tests compare
 * against them, so a change of format shows up in the preview tests first. The last tests build
 * crawls of 500 and 1,234 pages to cross the edges of the listing's windows.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "StoreFixtures.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::session;

// The expected strings below depend on each value set here, so changing one shifts several tests.
// GoogleTest builds a new fixture per test, so what one test adds to the in-memory store never
// reaches another.
class Exports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ampersand in the start address lets the HTML test see it escaped as &amp;.
        auto crawl = test::makeSession(session, "https://a.test/?a=1&b=2");
        // Only Price appears as a column in the expected CSVs; the rule with the blank name must
        // add none.
        crawl.settings.customRules = {CustomRule("Price", CustomRule::Kind::extract, ".price"),
                                      CustomRule(" \t", CustomRule::Kind::extract, ".x"),
                                      CustomRule("Empty", CustomRule::Kind::extract, "")};
        store.saveSession(crawl);
        auto home = test::htmlPage("https://a.test/", "Say \"hi\"", 0);
        // Times are held in seconds and exported as whole milliseconds: 0.1235 becomes 124 and
        // 0.05 becomes 50.
        home.responseTime = 0.1235;
        home.ttfb = 0.05;
        home.extras = PageExtras();
        // A leading equals sign would make a spreadsheet read the cell as a formula, so the export
        // is expected to put an apostrophe before it. The evidence "-none-" below is treated alike
        // for its minus sign.
        home.extras->custom = {{"Price", "=9.99"}};
        home.extras->schemaTypes = {"WebSite", "Organization"};
        home.canonicals = {"https://a.test/"};
        home.inSitemap = true;
        // This link gives the failed page its one inlink. The finding is a notice, so the home
        // page's Issues column stays at 0.
        test::storePage(store, home, {PageLink("https://a.test/e", "", "link")},
                        {test::issue("https://a.test/", "Missing H1", Severity::info, "-none-")});
        auto failed = test::htmlPage("https://a.test/e", "", 1);
        // Status 0 and response time 0 stand for no answer, and both are exported as empty cells
        // rather than as zeros.
        failed.state = "error";
        failed.status = 0;
        failed.responseTime = 0;
        test::storePage(store, failed, {}, {test::issue("https://a.test/e", "Response error", Severity::critical)});
        // A depth of -1 also becomes an empty cell. This page is discovered but never stored, so
        // it is listed by the pages export and left out of the audit's fetched count.
        store.discover(session, "https://a.test/s", -1, true);
    }
    CrawlStore store{":memory:"};
};

TEST_F(Exports, PagesCSVBytes)
{
    // The last argument caps the rows, and the header does not count towards it.
    EXPECT_EQ(store.exportPreview(session, "pages", ExportOptions(), 100),
              "\"URL\",\"Status\",\"Title\",\"Depth\",\"Server response ms\",\"Inlinks\",\"Issues\",\"Price\"\r\n"
              "\"https://a.test/\",\"200\",\"Say \"\"hi\"\"\",\"0\",\"124\",\"0\",\"0\",\"'=9.99\"\r\n"
              "\"https://a.test/e\",\"\",\"\",\"1\",\"\",\"1\",\"1\",\"\"\r\n"
              "\"https://a.test/s\",\"\",\"\",\"\",\"\",\"0\",\"0\",\"\"\r\n");
    // "urls" is accepted as another name for the pages export.
    EXPECT_EQ(store.exportPreview(session, "urls", ExportOptions(), 100),
              store.exportPreview(session, "pages", ExportOptions(), 100));
}

TEST_F(Exports, AllColumnsAndRows)
{
    ExportOptions options;
    options.allColumns = true;
    options.rows = ExportOptions::Rows::pages;
    EXPECT_EQ(store.exportPreview(session, "pages", options, 3),
              "\"URL\",\"Status\",\"Title\",\"Depth\",\"Server response ms\",\"Inlinks\",\"Issues\",\"Content type\","
              "\"Indexability\",\"Canonical\",\"TTFB ms\",\"Size bytes\",\"Outlinks\",\"In sitemap\",\"State\",\"Link "
              "score\",\"Page weight bytes\",\"Word count\",\"Structured data\",\"Price\"\r\n"
              "\"https://a.test/\",\"200\",\"Say \"\"hi\"\"\",\"0\",\"124\",\"0\",\"0\",\"text/html\",\"potentially "
              "indexable\",\"https://a.test/\",\"50\",\"1000\",\"1\",\"yes\",\"done\",\"\",\"\",\"0\",\"WebSite "
              "Organization\",\"'=9.99\"\r\n");
    // The HTML pages are those that answered 2xx: the failed fetch that carries an HTML type is none.
    EXPECT_EQ(store.exportRowCount(session, "pages", options), 1);
    // The first line break is also the end of the text when no rows are allowed.
    EXPECT_EQ(store.exportPreview(session, "pages", ExportOptions(), 0).find("\r\n") + 2,
              store.exportPreview(session, "pages", ExportOptions(), 0).size())
        << "the header alone";
}

TEST_F(Exports, IssuesCSVBytesAndSeverityOptions)
{
    // Rows run from critical to notice, and the info severity is written as "notice". Default
    // options include notices.
    EXPECT_EQ(store.exportPreview(session, "issues", ExportOptions(), 10),
              "\"Severity\",\"Check\",\"Category\",\"URL\",\"Explanation\",\"Evidence\",\"Fix\"\r\n"
              "\"critical\",\"Response error\",\"Test\",\"https://a.test/e\",\"Explained.\",\"\",\"Fixed.\"\r\n"
              "\"notice\",\"Missing H1\",\"Test\",\"https://a.test/\",\"Explained.\",\"'-none-\",\"Fixed.\"\r\n");
    ExportOptions options;
    // criticalOnly outranks includeNotices: with both set, the notice is still left out, so the
    // count is 1 and not 2.
    options.criticalOnly = true;
    options.includeNotices = true;
    EXPECT_EQ(store.exportRowCount(session, "issues", options), 1);
    options.criticalOnly = false;
    options.includeNotices = false;
    EXPECT_EQ(store.exportRowCount(session, "issues", options), 1);
    // An unknown kind falls back to the issues export instead of failing.
    EXPECT_EQ(store.exportPreview(session, "misspelt", ExportOptions(), 10),
              store.exportPreview(session, "issues", ExportOptions(), 10));
}

TEST_F(Exports, EachSeverityOfACheckIsAGroupOfItsOwn)
{
    // The fixture already holds this check as critical. Were the two grouped by check name alone,
    // the warning could be listed under the wrong severity or out of order.
    test::storePage(store, test::htmlPage("https://a.test/w", "", 1), {},
                    {test::issue("https://a.test/w", "Response error", Severity::warning)});
    ExportOptions options;
    options.includeNotices = true;
    EXPECT_EQ(store.exportPreview(session, "issues", options, 10),
              "\"Severity\",\"Check\",\"Category\",\"URL\",\"Explanation\",\"Evidence\",\"Fix\"\r\n"
              "\"critical\",\"Response error\",\"Test\",\"https://a.test/e\",\"Explained.\",\"\",\"Fixed.\"\r\n"
              "\"warning\",\"Response error\",\"Test\",\"https://a.test/w\",\"Explained.\",\"\",\"Fixed.\"\r\n"
              "\"notice\",\"Missing H1\",\"Test\",\"https://a.test/\",\"Explained.\",\"'-none-\",\"Fixed.\"\r\n");
}

// The audit is dated as the fix list is, names the site health when it is given, and calls a
// notice a notice, as every other export does.
TEST_F(Exports, HTMLAuditBytes)
{
    // The text is split where the site health line goes, between the date and the counts, so both
    // variants share the same head and rest.
    const std::string head =
        "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Kelmar audit</title><style>body{font:"
        "16px system-ui;max-width:960px;margin:60px auto;padding:24px;color:#182333}td,th{padding:12px;text-"
        "align:left;border-bottom:1px solid #ddd}table{width:100%}</style><h1>Kelmar \u00B7 Technical "
        "audit</h1><p>https://a.test/?a=1&amp;b=2</p><p>Crawled on 9 May 2026</p>";
    const std::string rest =
        "<p>2 fetched \u00B7 1 failed \u00B7 1 potentially "
        "indexable</p><p>Median server response: 124 ms. This is not browser load time. JavaScript was not "
        "rendered. Search-engine indexing status is unknown.</p><table><tr><th>Issue</th><th>Severity</th><th>"
        "Affected URLs</th></tr><tr><td>Response error</td><td>critical</td><td>1</td></tr><tr><td>Missing "
        "H1</td><td>notice</td><td>1</td></tr></table></html>";
    // The row limit of 1 does not shorten the audit: its table still lists both checks.
    EXPECT_EQ(store.exportPreview(session, "html", ExportOptions(), 1), head + rest);
    ExportOptions scored;
    scored.health = 72;
    EXPECT_EQ(store.exportPreview(session, "html", scored, 1), head + "<p>Site health 72 of 100</p>" + rest);
}

// The audit says what the crawl did with JavaScript, as its setup card does.
TEST_F(Exports, HTMLAuditSaysHowTheCrawlRendered)
{
    struct Case {
        bool rendered;
        std::vector<RenderingChange> changes;
        std::string sentence;
    };
    // A recorded change decides the wording over the flag: the last case has rendering off, yet
    // the audit says part of the crawl was rendered.
    for (const Case& c : {Case{false, {}, "JavaScript was not rendered."}, Case{true, {}, "JavaScript was rendered."},
                          Case{false, {{false, 120}},
                               "JavaScript was rendered for part of the crawl: rendering was switched as it ran."}}) {
        // Both fields are overwritten on the reloaded session each time, so no case inherits the
        // changes of the one before.
        auto crawl = *store.session(session);
        crawl.settings.renderJavaScript = c.rendered;
        crawl.renderingChanges = c.changes;
        store.saveSession(crawl);
        const std::string audit = store.exportPreview(session, "html", ExportOptions(), 1);
        EXPECT_NE(audit.find("This is not browser load time. " + c.sentence + " Search-engine"), std::string::npos)
            << c.sentence;
    }
}

// A link finding's stored evidence names one target and counts the rest; the Issues CSV has room
// for every one of them, with its status for links to other websites.
TEST(ExportsEvidence, LinkFindingsListEveryTargetInTheIssuesCSV)
{
    CrawlStore store(":memory:");
    const std::string seed = "https://a.test/";
    store.saveSession(test::makeSession(session, seed));
    const std::string source = "https://a.test/src";
    // The source links to b500 twice and starts with x404, yet the expected cell names each target
    // once and in address order.
    test::storePage(store, test::htmlPage(source),
                    {PageLink("https://a.test/x404", "", "link"), PageLink("https://a.test/b500", "", "link"),
                     PageLink("https://a.test/c410", "", "link"), PageLink("https://a.test/b500", "again", "link"),
                     PageLink("https://x.test/z", "", "external"), PageLink("https://x.test/a", "", "external")});
    test::storePage(store, test::htmlPage("https://a.test/one"), {PageLink("https://a.test/x404", "", "link")});
    for (const auto& [path, status] : std::vector<std::pair<std::string, int>>{{"x404", 404}, {"b500", 500}, {"c410", 410}}) {
        auto page = test::htmlPage("https://a.test/" + path);
        page.status = status;
        test::storePage(store, page);
    }
    // An answered request is described by its status, and one with status 0 by its message.
    store.saveExternal(session, "https://x.test/z", 503, "");
    store.saveExternal(session, "https://x.test/a", 0, "Could not connect to the server.");
    // No findings are handed in here, so they have to come from these two calls, made once the
    // pages and external results they rely on are saved.
    store.finalize(session, seed);
    store.flagBrokenExternal(session);
    ExportOptions options;
    options.includeNotices = false;
    const auto csv = store.exportPreview(session, "issues", options, 100);
    for (const auto* line :
         {"\"critical\",\"Broken internal link\",\"Links\",\"https://a.test/one\",\"",
          "\"https://a.test/b500; https://a.test/c410; https://a.test/x404\"",
          "\"https://x.test/a \u00B7 Could not connect to the server.; https://x.test/z \u00B7 HTTP 503\""})
        EXPECT_NE(csv.find(line), std::string::npos) << line << " in\n" << csv;
    // A finding with one target keeps its evidence as stored.
    EXPECT_NE(csv.find("\"https://a.test/x404\",\"Update"), std::string::npos) << csv;
    // No cell may still end in a count of the rest, as shortened evidence does.
    EXPECT_EQ(csv.find(" more\""), std::string::npos) << csv;
}

TEST_F(Exports, FilesAreReplacedWholeOrNotAtAll)
{
    test::TempDir dir;
    const auto path = dir.write("pages.csv", "older export");
    store.exportTo(session, "issues", path, ExportOptions());
    EXPECT_EQ(test::readFile(path), store.exportPreview(session, "issues", ExportOptions(), 100));

    // A failure half-way leaves the older file as it was and no partial file beside it.
    store.run("CREATE TABLE boom(x)");
    // Without this table the pages export fails while the issues export still works, so the
    // preview can serve as the expected content afterwards.
    store.run("DROP TABLE page_metric_rows");
    EXPECT_THROW(store.exportTo(session, "pages", path, ExportOptions()), TalvixError);
    EXPECT_EQ(test::readFile(path), store.exportPreview(session, "issues", ExportOptions(), 100));
    // One entry in the folder means that the failed export left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
    // A missing parent folder is reported as the same kind of error.
    EXPECT_THROW(store.exportTo(session, "issues", dir.path() / "missing" / "x.csv", ExportOptions()), TalvixError);
}

TEST(ExportWindows, FiveHundredPagesAskTheListingTwice)
{
    // 500 rows fill one window exactly, the case where a full window does not tell whether more
    // follow. The 501 line breaks are the header and each page once.
    CrawlStore store(":memory:");
    for (int i = 0; i < 500; ++i)
        store.discover(session, "https://a.test/" + std::to_string(1000 + i), 1, false, "x");
    const auto csv = store.exportPreview(session, "pages", ExportOptions(), 1000);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 501);
    EXPECT_EQ(store.exportRowCount(session, "pages", ExportOptions()), 500);
}

TEST(ExportWindows, AHandedQueryIsPagedThroughPastItsOwnWindow)
{
    CrawlStore store(":memory:");
    // Starting at 10000 keeps every number five digits long, so text order and numeric order
    // agree.
    for (int i = 0; i < 1234; ++i)
        store.discover(session, "https://a.test/" + std::to_string(10000 + i), 1, false, "x");
    // The pages browser hands over its view with a window of 500 rows; the file holds them all.
    ExportOptions options;
    options.query = PageQuery();
    // The limit must not cut the file off: 1,234 rows need two full windows of 500 and one of 234.
    options.query->limit = 500;
    options.query->sort = "url";
    options.query->ascending = false;
    const test::TempDir folder;
    const auto path = folder.path() / "pages.csv";
    store.exportTo(session, "pages", path, options);
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 1235u) << "the header and 1,234 rows";
    // Descending by URL, the first row is 10000 + 1233 and the last is 10000, so the order holds
    // across all windows.
    EXPECT_NE(lines[1].find("https://a.test/11233"), std::string::npos) << "in the query's own order";
    EXPECT_NE(lines.back().find("https://a.test/10000"), std::string::npos);
}

} // namespace
} // namespace talvix

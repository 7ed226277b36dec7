/*
 * Seeds small crawls row by row and checks what CrawlReports makes of them for the content
 * strategy. The tests look at two layers over the same rows: strategyInputs, which gathers pages,
 * links, listing hubs and an earlier crawl from the store, and contentStrategy, which derives
 * stages, leads and changes. StrategyCrawl wraps a store in a database file, and the last test
 * repeats the link rule on an in-memory store. Each read works on the store as it stands at that
 * moment, so a test has to store its rows before it calls read().
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {
namespace {

using test::ReportCrawl;
using Stage = ContentStrategy::Stage;
using Links = std::vector<ContentStrategy::PageLink>;

// Bit 63 is set, so the value is larger than any signed 64-bit integer can hold. The equality
// checks on it fail if a fingerprint is clamped, rounded through a double or cut to fewer bits on
// its way through the store.
constexpr std::uint64_t bigFingerprint = 0x8000000000000005ULL;

// A crawl in a database file, so that the reads run in parts on connections of their own.
class StrategyCrawl {
public:
    explicit StrategyCrawl(const std::string& seed = "https://example.com/")
        : crawl_(folder_.file("crawls.sqlite").string(), seed, "crawl-1")
    {
    }

    ReportCrawl& crawl() { return crawl_; }
    CrawlStore& store() { return crawl_.store(); }
    std::string at(const std::string& path) const { return crawl_.address(path); }

    // The title carries the path, so pages differ in title unless a test sets its own. Nothing is
    // stored here: the caller changes the record first and then passes it to crawl().page() or
    // pageOf().
    PageRecord html(const std::string& path) const
    {
        auto record = ReportCrawl::htmlPage(at(path));
        record.title = "Page " + path;
        return record;
    }

    // A page row of another session with the record as stored.
    void pageOf(const std::string& session, const PageRecord& record)
    {
        // The columns url, state and status are filled from the same record that is serialised
        // into data, so columns and JSON agree. The session is a parameter because this writes
        // rows for a crawl other than crawl-1.
        store().run("INSERT INTO pages(session,url,depth,state,status,data) VALUES(?,?,1,?,?,?)",
                    {session, record.url, record.state, std::to_string(record.status), json::dump(json::Json(record))});
    }
    // Stores data exactly as given, so it can be JSON that is no complete page record. The status
    // column comes from the caller and need not match anything in the JSON.
    void rawPage(const std::string& session, const std::string& url, const std::string& data, int status = 200)
    {
        store().run("INSERT INTO pages(session,url,depth,state,status,data) VALUES(?,?,1,'done',?,?)",
                    {session, url, std::to_string(status), data});
    }

    // The result is empty when the crawl itself is not stored. An unknown previous crawl does not
    // empty it; only the previous member stays unset.
    std::optional<CrawlReports::StrategyInputs> read(const std::optional<std::string>& previous = std::nullopt)
    {
        return CrawlReports(store()).strategyInputs(crawl_.id(), previous);
    }

private:
    // Must stay declared before crawl_: members are initialised in declaration order, and the
    // initialiser of crawl_ asks this folder for the database path. It also means the store is
    // destroyed before the folder.
    test::TempDir folder_;
    ReportCrawl crawl_;
};

// Returns a pointer into read.inputs, so it is valid only while that object lives and its vector
// is unchanged. Null means the page was left out of the inputs, which is why callers assert on it
// before using it.
const ContentStrategy::Input* inputFor(const CrawlReports::StrategyInputs& read, const std::string& url)
{
    for (const auto& input : read.inputs) {
        if (input.url == url) return &input;
    }
    return nullptr;
}

// Eight rows go in and two come out. The PDF, the page without a content type, the redirected
// page, the 404, the queued address and the row with an incomplete record each miss one condition
// for being an input.
TEST(ContentStrategyReportTest, ReadsTheSuccessfulHTMLPagesWithTheirFacts)
{
    StrategyCrawl crawl;
    auto full = crawl.html("/blog/a");
    // Mixed case, a space before the semicolon and a charset parameter: the type must still be
    // recognised as HTML.
    full.contentType = "Text/HTML ; charset=UTF-8";
    full.wordCount = 640;
    full.robots = {"noindex"};
    full.headings = {{1, "Main"}, {2, "Why?"}, {5, "Small"}};
    PageExtras extras;
    extras.published = "2024-05-01";
    extras.modified = "2024-05-09T10:00:00Z";
    extras.author = " Ann ";
    extras.schemaTypes = {"BlogPosting", "BreadcrumbList", "FAQPage"};
    extras.schemaJSON = {"{\"@type\":\"BlogPosting\"}", "{\"@type\":\"BreadcrumbList\",\"itemListElement\":[]}",
                         "{\"@type\":\"FAQPage\"}"};
    extras.simhash = bigFingerprint;
    full.extras = extras;
    crawl.crawl().page(full);
    auto xhtml = crawl.html("/blog/plain");
    xhtml.contentType = "application/xhtml+xml";
    crawl.crawl().page(xhtml);
    auto pdf = crawl.html("/file.pdf");
    pdf.contentType = "application/pdf";
    crawl.crawl().page(pdf);
    auto untyped = crawl.html("/untyped");
    untyped.contentType = "";
    crawl.crawl().page(untyped);
    auto redirected = crawl.html("/moved");
    // A redirect chain alone keeps the page out of the inputs, as nothing else on this record
    // differs from a page that is accepted.
    redirected.redirects = {crawl.at("/blog/a")};
    crawl.crawl().page(redirected);
    auto missing = crawl.html("/missing");
    missing.status = 404;
    crawl.crawl().page(missing);
    crawl.crawl().bareRow(crawl.at("/queued"), "queued");
    // The status column says 200 and the JSON names an HTML type, yet the rest of the record is
    // missing, so the row is skipped and the read as a whole still succeeds.
    crawl.rawPage(crawl.crawl().id(), crawl.at("/odd"), "{\"contentType\":\"text/html\"}");
    // One address in two sitemaps with different dates: the expected lastmod is 2024-06-01, the
    // later one. The entry with an empty date below leaves lastmod empty.
    crawl.crawl().sitemapEntry(full.url, "2024-05-01", crawl.at("/one.xml"));
    crawl.crawl().sitemapEntry(full.url, "2024-06-01", crawl.at("/two.xml"));
    crawl.crawl().sitemapEntry(xhtml.url, "", crawl.at("/one.xml"));
    crawl.crawl().metric(full.url, 33.5, 0, 0);

    const auto read = crawl.read();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->inputs.size(), 2U);
    const auto* page = inputFor(*read, full.url);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "Page /blog/a");
    EXPECT_EQ(page->words, 640);
    // The noindex directive clears the flag but does not remove the page from the inputs.
    EXPECT_FALSE(page->indexable);
    EXPECT_EQ(page->headings, full.headings);
    EXPECT_EQ(page->published, "2024-05-01");
    EXPECT_EQ(page->modified, "2024-05-09T10:00:00Z");
    EXPECT_EQ(page->author, " Ann ");
    EXPECT_EQ(page->schemaTypes, extras.schemaTypes);
    // All three schema types are kept, but of the JSON blocks only the BreadcrumbList one is
    // passed on.
    EXPECT_EQ(page->schemaJSON, (std::vector<std::string>{extras.schemaJSON[1]}));
    EXPECT_EQ(page->lastmod, "2024-06-01");
    EXPECT_EQ(page->simhash, bigFingerprint);
    EXPECT_EQ(page->linkScore, 33.5);
    const auto* plain = inputFor(*read, xhtml.url);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->indexable);
    EXPECT_TRUE(plain->published.empty() && plain->modified.empty() && plain->author.empty());
    EXPECT_TRUE(plain->schemaTypes.empty() && plain->schemaJSON.empty());
    EXPECT_EQ(plain->simhash, 0U);
    EXPECT_EQ(plain->lastmod, "");
    // A page without a stored metric has no link score at all, which is different from a score of
    // 0.
    EXPECT_FALSE(plain->linkScore);
    EXPECT_EQ(read->site, "example.com");
    EXPECT_EQ(read->asOf, crawl.crawl().session().started);
    EXPECT_FALSE(read->previous);

    const auto strategy = CrawlReports(crawl.store()).contentStrategy(crawl.crawl().id(), std::nullopt);
    ASSERT_EQ(strategy.pages.size(), 2U);
    EXPECT_EQ(strategy.asOf, crawl.crawl().session().started);
}

// A target counts as navigation when five times its linking pages exceed the threshold, which is
// twice the page count but at least 10. With four pages 2 × 4 = 8 is raised to 10: two sources
// give 10, which is not more, and three give 15. Links to a navigation target are dropped from the
// read, so they cannot make a page lead on.
TEST(ContentStrategyReportTest, NavigationTargetsNeedMoreThanTwoFifthsOfThePages)
{
    // Four pages: the threshold is 10, so three linking pages make a target navigation.
    for (const auto& [sources, navigation] :
         std::vector<std::pair<std::vector<std::string>, bool>>{{{"/blog/one", "/blog/two"}, false},
                                                                {{"/blog/one", "/blog/two", "/blog/three"}, true},
                                                                {{"/blog/one", "/blog/two", "/gone"}, true}}) {
        SCOPED_TRACE(sources.size());
        StrategyCrawl crawl;
        for (const auto* path : {"/blog/one", "/blog/two", "/blog/three", "/pricing"})
            crawl.crawl().page(crawl.html(path));
        // In the third case /gone has no page row, yet it still counts as a linking page and takes
        // /pricing over the threshold.
        for (const auto& source : sources)
            crawl.crawl().link(crawl.at(source), crawl.at("/pricing"));
        // If hreflang links counted, this would be the third source in the first case and would
        // turn /pricing into navigation there.
        crawl.crawl().link(crawl.at("/blog/three"), crawl.at("/pricing"), "hreflang");
        // A page's link to itself must not appear among the links; the size check below would be
        // off by one if it did.
        crawl.crawl().link(crawl.at("/blog/one"), crawl.at("/blog/one"), "link", "self");
        const auto read = crawl.read();
        ASSERT_TRUE(read);
        std::size_t toPricing = 0;
        // Links are pairs of indexes into read->inputs, source first, so they mean something only
        // together with that vector and its order.
        for (const auto& [source, target] : read->links)
            toPricing += read->inputs[target].url == crawl.at("/pricing") ? 1 : 0;
        EXPECT_EQ(toPricing, navigation ? 0U : 2U);
        EXPECT_EQ(read->links.size(), toPricing);

        const auto strategy = CrawlReports(crawl.store()).contentStrategy(crawl.crawl().id(), std::nullopt);
        std::size_t leading = 0;
        for (const auto& page : strategy.pages) {
            EXPECT_EQ(page.stage, page.url == crawl.at("/pricing") ? Stage::buying : Stage::learning);
            leading += page.leadsOn ? 1 : 0;
        }
        // A learning page leads on through its link to the buying page. Once /pricing is
        // navigation those links are gone, and no page leads on.
        EXPECT_EQ(leading, navigation ? 0U : 2U);
    }

    // A hundred pages: the threshold is 200, so 41 linking pages are needed.
    StrategyCrawl crawl;
    // Here twice the page count decides, not the minimum of 10. /p99 has 41 sources, 41 × 5 = 205
    // > 200, and is dropped; /p98 has 40, exactly 200, and keeps all its 40 links.
    for (int index = 0; index < 100; ++index)
        crawl.crawl().page(crawl.html("/p" + std::to_string(index)));
    for (int index = 0; index < 41; ++index)
        crawl.crawl().link(crawl.at("/p" + std::to_string(index)), crawl.at("/p99"));
    for (int index = 0; index < 40; ++index)
        crawl.crawl().link(crawl.at("/p" + std::to_string(index)), crawl.at("/p98"));
    const auto read = crawl.read();
    ASSERT_TRUE(read);
    std::map<std::string, std::size_t> targets;
    for (const auto& [source, target] : read->links)
        ++targets[read->inputs[target].url];
    EXPECT_EQ(targets, (std::map<std::string, std::size_t>{{crawl.at("/p98"), 40}}));
}

// Hubs map a listing page to the strategy pages it links to. The path is matched without regard to
// case, and as a whole segment: /Category/Boots/ is a listing, /categorised/x/ is not.
TEST(ContentStrategyReportTest, ListingPagesLinkToStrategyPages)
{
    StrategyCrawl crawl;
    for (const auto* path : {"/category/shoes/", "/Category/Boots/", "/categorised/x/", "/shoes/a", "/shoes/b",
                             "/shoes/c", "/shoes/d", "/shoes/e", "/shoes/f"})
        crawl.crawl().page(crawl.html(path));
    const auto link = [&](const std::string& source, const std::string& target, const std::string& anchor = "") {
        crawl.crawl().link(crawl.at(source), crawl.at(target), "link", anchor);
    };
    // Two links to one target with different anchors stay two entries, so /shoes/a is expected
    // twice below. The listing's link to itself is kept too, unlike in read->links.
    link("/category/shoes/", "/shoes/a", "A");
    link("/category/shoes/", "/shoes/a", "Again");
    link("/category/shoes/", "/shoes/b");
    link("/category/shoes/", "/category/shoes/");
    // The target has no page row, so the link does not show up in the hub.
    link("/category/shoes/", "/elsewhere");
    link("/category/shoes/", "/shoes/c");
    link("/Category/Boots/", "/shoes/d");
    link("/categorised/x/", "/shoes/e");
    // Here the source is the one without a page row, so it becomes no hub although its target is a
    // stored page.
    link("/tag/gone/", "/shoes/f");
    crawl.crawl().link(crawl.at("/category/shoes/"), crawl.at("/shoes/e"), "hreflang");
    // /shoes/c is linked from four of the nine pages: navigation, never listed.
    for (const auto* source : {"/shoes/a", "/shoes/b", "/shoes/d"})
        link(source, "/shoes/c");
    const auto read = crawl.read();
    ASSERT_TRUE(read);
    // Copied into a sorted map with sorted targets, so the comparison does not depend on the order
    // in which the read returns hubs or links.
    auto hubs = std::map<std::string, std::vector<std::string>>(read->hubs.begin(), read->hubs.end());
    for (auto& [source, targets] : hubs)
        std::sort(targets.begin(), targets.end());
    EXPECT_EQ(hubs,
              (std::map<std::string, std::vector<std::string>>{
                  {crawl.at("/Category/Boots/"), {crawl.at("/shoes/d")}},
                  {crawl.at("/category/shoes/"),
                   {crawl.at("/category/shoes/"), crawl.at("/shoes/a"), crawl.at("/shoes/a"), crawl.at("/shoes/b")}}}));
}

// The earlier crawl is read more loosely than the current one: any row with a successful status is
// listed, whatever its type, and a fingerprint of 0 stands for none known.
TEST(ContentStrategyReportTest, TheEarlierCrawlGivesEveryFetchedAddressWithItsFingerprint)
{
    StrategyCrawl crawl;
    auto current = crawl.html("/blog/a");
    current.extras = PageExtras();
    current.extras->simhash = bigFingerprint;
    crawl.crawl().page(current);
    const std::string earlier = "crawl-0";
    // The session has to exist for the earlier crawl to be found; its date is what previous->date
    // and previousCrawl report.
    crawl.store().saveSession(CrawlSession(earlier, crawl.at("/"), Date::fromReferenceSeconds(700'000'000),
                                           CrawlState::completed, CrawlSettings()));
    auto before = current;
    // Flips two of the 64 bits. A difference this small must not mark the page as changed.
    before.extras->simhash = bigFingerprint ^ 0b110;
    crawl.pageOf(earlier, before);
    auto bare = crawl.html("/plain");
    crawl.pageOf(earlier, bare);
    auto pdf = crawl.html("/file.pdf");
    pdf.contentType = "application/pdf";
    pdf.extras = PageExtras();
    pdf.extras->simhash = 9;
    crawl.pageOf(earlier, pdf);
    // The title has the wrong type, so the record cannot be read. The address was fetched all the
    // same and is listed with 0, while the 404 on the next line is not listed.
    crawl.rawPage(earlier, crawl.at("/odd"), "{\"title\":3}");
    crawl.rawPage(earlier, crawl.at("/gone"), "{}", 404);

    const auto read = crawl.read(earlier);
    ASSERT_TRUE(read && read->previous);
    EXPECT_EQ(read->previous->date, Date::fromReferenceSeconds(700'000'000));
    EXPECT_EQ(read->previous->pages,
              (std::unordered_map<std::string, std::uint64_t>{
                  {current.url, bigFingerprint ^ 0b110}, {bare.url, 0}, {pdf.url, 9}, {crawl.at("/odd"), 0}}));
    EXPECT_FALSE(crawl.read("no such crawl")->previous);

    const auto strategy = CrawlReports(crawl.store()).contentStrategy(crawl.crawl().id(), earlier);
    ASSERT_EQ(strategy.pages.size(), 1U);
    EXPECT_FALSE(strategy.pages[0].changed);
    // The address is already in the earlier crawl, so it is not new in this one.
    EXPECT_FALSE(strategy.pages[0].firstSeen);
    EXPECT_EQ(strategy.previousCrawl, Date::fromReferenceSeconds(700'000'000));
}

TEST(ContentStrategyReportTest, SitesAndCrawlsThatAreNotStored)
{
    // The site is the host with its port, except that the default port of the scheme is left off:
    // 443 disappears for https while 8741 stays. A seed without a host, such as the urn, is used
    // whole.
    for (const auto& [seed, site] :
         std::vector<std::pair<std::string, std::string>>{{"https://www.example.com/start/here?x=1", "www.example.com"},
                                                          {"urn:example:site", "urn:example:site"},
                                                          // Two sites on one host are two sites.
                                                          {"http://127.0.0.1:8741/", "127.0.0.1:8741"},
                                                          {"https://www.example.com:443/", "www.example.com"}}) {
        StrategyCrawl crawl(seed);
        const auto strategy = CrawlReports(crawl.store()).contentStrategy(crawl.crawl().id(), std::nullopt);
        EXPECT_EQ(strategy.site, site);
        EXPECT_TRUE(strategy.pages.empty());
    }
    StrategyCrawl crawl;
    EXPECT_FALSE(CrawlReports(crawl.store()).strategyInputs("no such crawl", std::nullopt));
    const auto empty = CrawlReports(crawl.store()).contentStrategy("no such crawl", std::nullopt);
    EXPECT_EQ(empty.site, "");
    // For an unknown crawl there is no start to report, so asOf falls back to the current time;
    // five seconds leave room for a slow run.
    EXPECT_LE(std::abs(empty.asOf.secondsSince(Date::now())), 5);
}

// An in-memory database belongs to its one connection, so the reads cannot be spread over several.
// The same navigation rule must hold on this path.
TEST(ContentStrategyReportTest, AnInMemoryStoreReadsTheSameInOnePart)
{
    ReportCrawl crawl;
    for (int index = 0; index < 30; ++index)
        crawl.page(ReportCrawl::htmlPage(crawl.address("/blog/p" + std::to_string(index))));
    crawl.page(ReportCrawl::htmlPage(crawl.address("/pricing")));
    // Pages 0 to 24 link to /pricing and pages 25 to 29 to /blog/p0. The latter target has 5 × 5 =
    // 25, below the threshold of 62, so its five links remain.
    for (int index = 0; index < 30; ++index)
        crawl.link(crawl.address("/blog/p" + std::to_string(index)),
                   crawl.address(index < 25 ? "/pricing" : "/blog/p0"));
    const auto read = CrawlReports(crawl.store()).strategyInputs(crawl.id(), std::nullopt);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->inputs.size(), 31U);
    // 25 of 31 pages link to the pricing page (125 > 62): navigation. The five others stay.
    EXPECT_EQ(read->links.size(), 5U);
}

} // namespace
} // namespace talvix

/*
 * Checks that page lists, their totals and the issue windows come out the same whether they are
 * read live from the crawl's rows or from the figures that computeMetrics stores. A row in
 * figure_sessions marks a crawl with stored figures; tests remove that row, put it back or save a
 * page to move between the two ways of reading. The fixture gives several tests a five-page crawl,
 * while others build their own store, in a file where a second connection or a reopening is
 * needed. A window read by pages may answer the pageCount that follows, so the order of those
 * calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "StoreFixtures.h"
#include "Support/TempDir.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

// Keeps the order of the list, so comparing the result checks the sorting as well as which pages
// were found.
std::vector<std::string> urlsOf(const std::vector<PageRecord>& pages)
{
    std::vector<std::string> urls;
    for (const auto& page : pages)
        urls.push_back(page.url);
    return urls;
}

// Five pages that differ in what the queries ask for: a home page of 150 words, a shop page with a
// warning, a 404 page with an info finding, an image, and an address that was found but not
// fetched. Expected lists and numbers in the tests depend on this set, so a page added here
// changes many of them.
class PageListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto home = test::htmlPage("https://a.test/", "Home", 0);
        home.wordCount = 150;
        // The home page and the shop page both link to /x, and the home page alone links to the
        // shop. That gives /x two linking pages and the shop one, which the link sorting and the
        // singleInlink preset rely on.
        test::storePage(store, home,
                        {PageLink("https://a.test/shop/", "Shop", "link"), PageLink("https://a.test/x", "X", "link"),
                         PageLink("https://a.test/logo.png", "", "image")});
        test::storePage(store, test::htmlPage("https://a.test/shop/", "SHOP now", 1),
                        {PageLink("https://a.test/x", "X", "link")},
                        {test::issue("https://a.test/shop/", "Missing H1", Severity::warning)});
        auto missing = test::htmlPage("https://a.test/x", "Gone", 1);
        missing.status = 404;
        test::storePage(store, missing, {}, {test::issue("https://a.test/x", "Client error", Severity::info)});
        auto logo = test::htmlPage("https://a.test/logo.png", "", 1);
        logo.contentType = "image/png";
        test::storePage(store, logo);
        // Discovered and not saved, so it stays queued, without content type or findings. It is
        // neither HTML nor a file in the type filters.
        store.discover(session, "https://a.test/later", 2, false, "https://a.test/x");
        // Comes last so that the stored figures cover all five pages. Tests on this fixture
        // therefore begin with stored figures and return to live counting when they save another
        // page.
        store.computeMetrics(session);
    }
    std::vector<std::string> listed(PageQuery query) { return urlsOf(store.pages(session, query)); }
    CrawlStore store{":memory:"};
};

// The 404 page carries an info finding: asking for that finding by name lists it, but hasIssues
// does not, so info findings don't count as issues.
TEST_F(PageListing, QueriesSelectTheirPages)
{
    const auto query = [](auto change) {
        PageQuery q;
        change(q);
        return q;
    };
    // The default query lists all five pages in address order, and an unknown status preset
    // changes nothing. "Shop" finds one page although the home page uses that word as an anchor.
    // "shop " with its space still matches the title "SHOP now".
    const std::vector<std::pair<PageQuery, std::vector<std::string>>> cases = {
        {PageQuery(),
         {"https://a.test/", "https://a.test/later", "https://a.test/logo.png", "https://a.test/shop/",
          "https://a.test/x"}},
        {query([](auto& q) { q.search = "Shop"; }), {"https://a.test/shop/"}},
        {query([](auto& q) { q.search = "shop "; }), {"https://a.test/shop/"}},
        {query([](auto& q) { q.resourceType = "HTML"; }),
         {"https://a.test/", "https://a.test/shop/", "https://a.test/x"}},
        {query([](auto& q) { q.resourceType = "files"; }), {"https://a.test/logo.png"}},
        {query([](auto& q) {
             // 4 stands for the statuses 400 to 499. No page has a status of class 7, so adding it
             // must neither widen the list nor empty it.
             q.statusClasses = {4, 7};
         }),
         {"https://a.test/x"}},
        {query([](auto& q) { q.hasIssues = true; }), {"https://a.test/shop/"}},
        {query([](auto& q) { q.depth = 2; }), {"https://a.test/later"}},
        {query([](auto& q) { q.state = "queued"; }), {"https://a.test/later"}},
        {query([](auto& q) { q.issue = "Client error"; }), {"https://a.test/x"}},
        {query([](auto& q) { q.status = "broken"; }), {"https://a.test/x"}},
        {query([](auto& q) { q.status = "singleInlink"; }), {"https://a.test/shop/"}},
        {query([](auto& q) { q.status = "no such preset"; }),
         {"https://a.test/", "https://a.test/later", "https://a.test/logo.png", "https://a.test/shop/",
          "https://a.test/x"}},
    };
    for (const auto& [q, expected] : cases) {
        EXPECT_EQ(listed(q), expected) << q.search << q.resourceType << q.status;
        // No case fills its window, so the count and the length of the list must agree.
        EXPECT_EQ(store.pageCount(session, q), static_cast<std::int64_t>(expected.size()));
    }
}

// Search and "contains" look for the text itself: wildcard and escape characters match only
// themselves, ASCII letters match in either case.
TEST_F(PageListing, SearchAndContainsMatchTheTextLiterally)
{
    for (const auto& [url, title] :
         std::vector<std::pair<std::string, std::string>>{{"https://a.test/sale", "50% OFF"},
                                                          {"https://a.test/a_b", "Under_score"},
                                                          {"https://a.test/c", "back\\slash"},
                                                          {"https://a.test/u", "\u00DCber"}})
        test::storePage(store, test::htmlPage(url, title, 1));
    // As wildcards, "5_%" would match "50% OFF", so its empty list shows that both characters are
    // taken literally. The capital U with umlaut finds its page because only the ASCII letters
    // after it differ in case; the small one finds nothing, since case is ignored for ASCII
    // letters alone.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"% off", {"https://a.test/sale"}},
        {"_", {"https://a.test/a_b"}},
        {"r_s", {"https://a.test/a_b"}},
        {"k\\s", {"https://a.test/c"}},
        {"\\", {"https://a.test/c"}},
        {"\u00DCBER", {"https://a.test/u"}},
        {"\u00FCber", {}},
        {"5_%", {}},
    };
    for (const auto& [text, expected] : cases) {
        PageQuery query;
        query.search = text;
        EXPECT_EQ(listed(query), expected) << text;
        EXPECT_EQ(store.pageCount(session, query), static_cast<std::int64_t>(expected.size())) << text;
        PageFilter filter;
        filter.rules = {PageFilter::Rule(PageFilter::Field::title, PageFilter::Op::contains, text)};
        query = PageQuery();
        query.filter = filter;
        EXPECT_EQ(listed(query), expected) << text;
        filter.rules[0].op = PageFilter::Op::notContains;
        query.filter = filter;
        // Nine is the fixture's five pages and the four added here. Pages without a title, such as
        // the queued one, must count as not containing the text, or the two counts would not add
        // up to nine.
        EXPECT_EQ(store.pageCount(session, query), 9 - static_cast<std::int64_t>(expected.size())) << text;
    }
}

TEST_F(PageListing, SortsWindowsAndFillsCounts)
{
    PageQuery query;
    query.sort = "links";
    query.ascending = false;
    query.limit = 2;
    EXPECT_EQ(listed(query), (std::vector<std::string>{"https://a.test/x", "https://a.test/shop/"}));
    // A negative offset is read as 0 and a limit of 0 as 1, so this window holds just the first
    // page.
    query.offset = -3;
    query.limit = 0;
    EXPECT_EQ(listed(query), (std::vector<std::string>{"https://a.test/x"}));

    query = PageQuery();
    query.sort = "score";
    const auto pages = store.pages(session, query);
    EXPECT_EQ(pages.front().url, "https://a.test/later") << "no metrics sorts lowest";
    // A page without metrics has no score at all, which a caller must be able to tell from a score
    // of zero.
    EXPECT_EQ(pages.front().linkScore, std::nullopt);
    EXPECT_EQ(pages.front().state, "queued");
    EXPECT_EQ(pages.front().depth, 2);

    // The single page must carry the same figures as the list: one link in from the home page, one
    // link out to /x and one warning.
    const auto shop = store.page(session, "https://a.test/shop/");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->inbound, 1);
    EXPECT_EQ(shop->outbound, 1);
    EXPECT_EQ(shop->issueCount, 1);
    EXPECT_TRUE(shop->linkScore.has_value());
    EXPECT_EQ(shop->status, 200);
    EXPECT_EQ(store.page(session, "https://a.test/later")->foundOn, "https://a.test/x");
    EXPECT_EQ(store.page(session, "https://a.test/nowhere"), std::nullopt);
}

// A finished crawl lists from the counts and scores stored by the link metrics; a crawl still
// being written counts live. Both must list the same pages with the same figures, also after
// findings are written once the crawl has finished.
TEST_F(PageListing, StoredFiguresListTheSameAsLiveCounts)
{
    // Compares five values for each page in list order, so a wrong count shows up even where the
    // right pages are listed.
    const auto figures = [&](const PageQuery& query) {
        std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::int64_t, std::optional<double>>> rows;
        for (const auto& page : store.pages(session, query))
            rows.emplace_back(page.url, page.inbound, page.outbound, page.issueCount, page.linkScore);
        return rows;
    };
    // Collects 77 queries: 36 from six sort keys in two directions with three windows, 36 from
    // types, status classes, flags and search, and 5 from rules.
    std::vector<PageQuery> queries;
    for (const char* sort : {"url", "links", "outlinks", "score", "issues", "weight"}) {
        for (const bool ascending : {true, false}) {
            PageQuery query;
            query.sort = sort;
            query.ascending = ascending;
            queries.push_back(query);
            // Begins at the second page and stops after two of five, so the window is cut at both
            // ends and a shift by one row would show.
            query.limit = 2;
            query.offset = 1;
            queries.push_back(query);
            query.hasIssues = true;
            queries.push_back(query);
        }
    }
    for (const char* type : {"", "HTML", "files"}) {
        for (const auto& classes : std::vector<std::vector<int>>{{}, {2}, {4, 5}}) {
            for (const bool flagged : {false, true}) {
                PageQuery query;
                query.resourceType = type;
                query.statusClasses = classes;
                query.hasIssues = flagged;
                queries.push_back(query);
                query.search = "a.test/";
                queries.push_back(query);
            }
        }
    }
    using Field = PageFilter::Field;
    using Op = PageFilter::Op;
    for (const auto& rule :
         {PageFilter::Rule(Field::words, Op::gt, "100"), PageFilter::Rule(Field::inlinks, Op::gte, "1"),
          PageFilter::Rule(Field::outlinks, Op::eq, "1"), PageFilter::Rule(Field::issues, Op::gt, "0"),
          PageFilter::Rule(Field::words, Op::contains, "5")}) {
        PageQuery query;
        query.filter = PageFilter();
        // Every page of this crawl matches the second rule, so it leaves the result alone while
        // making the filter join two rules. The words rule with "contains" compares the number as
        // text: 150 contains "5".
        query.filter->rules = {rule, PageFilter::Rule(Field::url, Op::contains, "a.test")};
        queries.push_back(query);
    }
    // Asks everything once with the mark in figure_sessions, removes the mark, asks the same again
    // live and compares. The mark is put back at the end so that the check can be run again after
    // the next change.
    const auto expectStoredListsLikeLive = [&](const std::string& when) {
        // Without the mark both rounds would be read live, and their agreement would say nothing
        // about the stored figures.
        ASSERT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), 1) << when;
        std::vector<decltype(figures(PageQuery()))> stored;
        std::vector<std::int64_t> storedCounts;
        for (const auto& query : queries) {
            stored.push_back(figures(query));
            storedCounts.push_back(store.pageCount(session, query));
        }
        const std::vector<std::int64_t> issueOffsets = {0, 1, 3};
        std::vector<std::vector<SEOIssue>> issueWindows;
        for (const auto offset : issueOffsets)
            issueWindows.push_back(store.issues(session, std::nullopt, std::nullopt, offset));
        std::vector<std::string> types;
        for (const auto& row : store.rows("SELECT DISTINCT type FROM issue_rows ORDER BY type"))
            types.push_back(row[0]);
        // A window for one type proves something only if there is another type to leave out.
        ASSERT_GE(types.size(), 2U) << when;
        std::vector<std::vector<SEOIssue>> typeWindows;
        for (const auto& type : types) {
            for (const std::int64_t offset : {0, 1})
                typeWindows.push_back(store.issues(session, std::nullopt, type, offset));
        }
        store.run("DELETE FROM figure_sessions"); // as before the link metrics
        for (std::size_t index = 0; index < issueOffsets.size(); ++index)
            EXPECT_EQ(store.issues(session, std::nullopt, std::nullopt, issueOffsets[index]), issueWindows[index])
                << when;
        // Two windows were stored for each type, at offsets 0 and 1. Index 3 is therefore the
        // second type at offset 1: 3 / 2 gives 1 and 3 % 2 gives 1.
        for (std::size_t index = 0; index < typeWindows.size(); ++index)
            EXPECT_EQ(store.issues(session, std::nullopt, types[index / 2], static_cast<std::int64_t>(index % 2)),
                      typeWindows[index])
                << when << ' ' << types[index / 2];
        for (std::size_t index = 0; index < queries.size(); ++index) {
            const auto& query = queries[index];
            EXPECT_EQ(figures(query), stored[index]) << when << ' ' << index << ' ' << query.sort << query.ascending
                                                     << query.resourceType << query.hasIssues;
            EXPECT_EQ(store.pageCount(session, query), storedCounts[index])
                << when << ' ' << query.resourceType << query.statusClasses.size() << query.hasIssues;
        }
        // Restores the mark without computing anything. The next round thus tests the stored
        // figures as later writes have kept them, not freshly made ones.
        store.run("INSERT INTO figure_sessions(crawl) SELECT key FROM crawls WHERE id=?", {session});
    };
    expectStoredListsLikeLive("after the metrics");

    // Findings written after the crawl's end: a line of the engine, broken external links.
    store.insertIssue(session, test::issue("https://a.test/", "Missing H1", Severity::warning));
    store.insertIssue(session, test::issue("https://a.test/logo.png", "Note", Severity::info));
    // The shop page already has a warning of this type, so the page now has two findings of one
    // type with different severities.
    store.insertIssue(session, test::issue("https://a.test/shop/", "Missing H1", Severity::critical));
    // Addresses no page of the crawl has: before, between and after the pages in text order.
    for (const auto* url : {"https://0.test/", "https://a.test/q", "https://z.test/", "https://a.test/shop/x"})
        store.insertIssue(session, test::issue(url, "Missing H1", Severity::warning));
    // Types the crawl had none of: before, between and after its types in text order.
    for (const auto* type : {"A check", "Missing H2", "Zz check"}) {
        // Each new type gets one finding on a page of the crawl and one on an address that is no
        // page, so neither kind is tested alone.
        store.insertIssue(session, test::issue("https://a.test/", type, Severity::warning));
        store.insertIssue(session, test::issue("https://a.test/q", type, Severity::warning));
    }
    expectStoredListsLikeLive("after an issue line");
    store.run("INSERT INTO links(session,source,target,anchor,kind) VALUES(?,'https://a.test/x','https://x.test/','X',"
              "'external')",
              {session});
    // The link saved above ties the failing address to a page. Flagging then has a broken external
    // link to turn into a finding.
    store.saveExternal(session, "https://x.test/", 404, "");
    store.flagBrokenExternal(session);
    expectStoredListsLikeLive("after the external checks");
    store.run("DELETE FROM external");
    // With the external results gone, flagging again has to take back the findings it made before,
    // in the stored figures as well as in the live ones.
    store.flagBrokenExternal(session);
    expectStoredListsLikeLive("after the external findings went");

    // Writing a page after the metrics makes the listing count live again.
    store.computeMetrics(session);
    // Saves the page that had only been discovered. It takes over the queued row, so the list
    // still has five pages.
    test::storePage(store, test::htmlPage("https://a.test/later", "Later", 2),
                    {PageLink("https://a.test/shop/", "Shop", "link")});
    PageQuery byLinks;
    byLinks.sort = "links";
    byLinks.ascending = false;
    const auto listed = store.pages(session, byLinks);
    ASSERT_EQ(listed.size(), 5u);
    // The shop page is now linked from the home page and from the page just saved, which puts it
    // level with /x at two. The tie goes to the address that sorts first, even in a descending
    // list.
    EXPECT_EQ(listed[0].url, "https://a.test/shop/");
    EXPECT_EQ(listed[0].inbound, 2);
}

// The files tab's "Referenced by": every other page that loads a file or links to it, each once,
// while the crawl runs and once its figures are stored; hyperlinks alone gave every image 0.
TEST(PageListingFiles, AFileCountsThePagesThatReferenceIt)
{
    CrawlStore store{":memory:"};
    test::storePage(store, test::htmlPage("https://a.test/", "Home", 0),
                    {PageLink("https://a.test/logo.png", "Logo", "image"), PageLink("https://a.test/logo.png", "", "image"),
                     PageLink("https://a.test/app.js", "", "script"), PageLink("https://a.test/site.css", "", "style"),
                     PageLink("https://a.test/doc.pdf", "Read", "link"), PageLink("https://a.test/a", "A", "link")});
    test::storePage(store, test::htmlPage("https://a.test/a"),
                    {PageLink("https://a.test/logo.png", "", "image"), PageLink("https://a.test/app.js", "", "script")});
    test::storePage(store, test::htmlPage("https://a.test/b"), {PageLink("https://a.test/logo.png", "", "image")});
    for (const auto& [url, type] : std::vector<std::pair<std::string, std::string>>{
             {"https://a.test/logo.png", "image/png"},
             {"https://a.test/app.js", "text/javascript"},
             {"https://a.test/site.css", "text/css"},
             {"https://a.test/doc.pdf", "application/pdf"}}) {
        // The files are saved as pages whose content type is not HTML, which is what puts them in
        // the files list. They come after the pages that reference them, so the counts can't
        // depend on the file being known first.
        auto file = test::htmlPage(url);
        file.contentType = type;
        test::storePage(store, file);
    }
    PageQuery files;
    files.resourceType = "files";
    files.sort = "links";
    files.ascending = false;
    // Reads the query by reference and returns the count beside the address, so that one
    // comparison covers both the order and the figures.
    const auto referenced = [&] {
        std::vector<std::pair<std::string, std::int64_t>> rows;
        for (const auto& page : store.pages(session, files))
            rows.emplace_back(page.url, page.inbound);
        return rows;
    };
    // The logo is used twice by the home page and once each by two others, which makes three pages
    // and not four references. The PDF counts through a plain link. It ties with the style sheet
    // at one, and the address decides.
    const std::vector<std::pair<std::string, std::int64_t>> expected{{"https://a.test/logo.png", 3},
                                                                     {"https://a.test/app.js", 2},
                                                                     {"https://a.test/doc.pdf", 1},
                                                                     {"https://a.test/site.css", 1}};
    EXPECT_EQ(referenced(), expected) << "live";
    store.computeMetrics(session);
    // Makes sure that the next reading really comes from stored figures.
    ASSERT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), 1);
    EXPECT_EQ(referenced(), expected) << "stored";
    // Under another sort key the count must still include scripts and images, not just where the
    // list is ordered by it.
    files.sort = "url";
    files.ascending = true;
    EXPECT_EQ(store.pages(session, files).front().url, "https://a.test/app.js");
    EXPECT_EQ(store.pages(session, files).front().inbound, 2);
}

// A window that ends before its limit answers the count of the same pages asked right after it:
// the same number the count statement gives, finished crawl or live, until a row changes.
TEST_F(PageListing, ACountAfterAShortWindowIsTheStatementsCount)
{
    // The last query starts at offset 4 of five pages with a limit of 2. Its window holds one row,
    // and 4 + 1 still gives the full total.
    std::vector<PageQuery> queries(5);
    queries[1].search = "shop";
    queries[2].resourceType = "HTML";
    queries[2].hasIssues = true;
    queries[3].filter = PageFilter();
    queries[3].filter->rules = {PageFilter::Rule(PageFilter::Field::words, PageFilter::Op::gt, "100")};
    queries[4].limit = 2;
    queries[4].offset = 4;
    for (const bool stored : {true, false}) {
        if (!stored) store.run("DELETE FROM figure_sessions");
        for (const auto& query : queries) {
            // Counted before this query's window is read, to have a number to hold against the
            // count asked right after the window.
            const auto counted = store.pageCount(session, query);
            const auto window = store.pages(session, query);
            EXPECT_EQ(store.pageCount(session, query), counted) << stored << query.search << query.offset;
            // Holds because each of these windows ends before its limit; for a full window the sum
            // would only be a lower bound.
            EXPECT_EQ(counted, query.offset + static_cast<std::int64_t>(window.size()));
        }
    }
    PageQuery search;
    search.search = "a.test/";
    const auto all = static_cast<std::int64_t>(store.pages(session, search).size());
    test::storePage(store, test::htmlPage("https://a.test/new", "New", 1));
    EXPECT_EQ(store.pageCount(session, search), all + 1) << "a page saved since the window";
    // Read again so that a new total stands ready, this time to be outdated by a deletion and not
    // by a new page.
    store.pages(session, search);
    store.run("DELETE FROM pages WHERE session=? AND url='https://a.test/new'", {session});
    EXPECT_EQ(store.pageCount(session, search), all) << "a page deleted since the window";
}

// A list read again from its first row holds, in every order and either direction, the pages its
// windows hold, in their order and each once, ties broken alike; while the crawl runs as once its
// figures are stored. One read is not cut at a window's 500 rows.
TEST(PageListingAgain, TheLeadingPagesAreTheWindowsInTheirOrder)
{
    // The small remainders give many pages the same title, depth, status, time and size, so most
    // orders hang on how ties are broken. Links go to the first ten pages: page 13, for example,
    // links to p3 and p1. Some of those ten also link to themselves.
    const auto seed = [](CrawlStore& store, int pages) {
        for (int index = 0; index < pages; ++index) {
            const std::string url = "https://a.test/p" + std::to_string(index);
            auto page = test::htmlPage(url, "Title " + std::to_string(index % 3), 1 + index % 4);
            page.status = page.finalStatus = index % 5 == 0 ? 404 : 200;
            page.responseTime = (index % 7) / 10.0;
            page.bytes = (index % 6) * 1000;
            if (index % 9 == 0) page.contentType = "text/html";
            std::vector<SEOIssue> issues;
            if (index % 4 == 0) issues.push_back(test::issue(url, "Missing H1"));
            test::storePage(store, page,
                            {PageLink("https://a.test/p" + std::to_string(index % 10), "x", "link"),
                             PageLink("https://a.test/p" + std::to_string(index % 3), "y", "link")},
                            issues);
        }
    };
    const auto urls = [](const std::vector<PageRecord>& listed) {
        std::vector<std::string> found;
        for (const auto& page : listed)
            found.push_back(page.url);
        return found;
    };
    // The leading rows of `query` beside its windows of `size` rows, all `pages` of them.
    const auto expectWindowsRead = [&](CrawlStore& store, PageQuery query, int pages, int size, int leading) {
        // Walks the whole list in windows first and takes that as the expected order. With 40
        // pages and a size of 9 the offsets are 0, 9, 18, 27 and 36, and the last window has four
        // rows.
        query.limit = size;
        std::vector<std::string> windows;
        for (query.offset = 0; query.offset < pages; query.offset += query.limit) {
            const auto window = urls(store.pages(session, query));
            windows.insert(windows.end(), window.begin(), window.end());
        }
        ASSERT_EQ(windows.size(), static_cast<std::size_t>(pages));
        // A set drops repeats, so equal sizes mean that no page turned up in two windows. Together
        // with the total above, none was missed either.
        ASSERT_EQ(std::set<std::string>(windows.begin(), windows.end()).size(), windows.size());
        query.offset = 7; // the read's own window counts for nothing
        // Twenty-five rows span two full windows of nine and seven rows of the third, so the cut
        // falls inside a window.
        EXPECT_EQ(urls(store.leadingPages(session, query, leading)),
                  std::vector<std::string>(windows.begin(), windows.begin() + leading));
        // Asking for five more pages than there are must give the whole list and nothing beyond
        // it.
        EXPECT_EQ(urls(store.leadingPages(session, query, pages + 5)), windows);
    };
    CrawlStore store{":memory:"};
    constexpr int pages = 40;
    seed(store, pages);
    // Live comes first because computing the metrics is what ends that state. In the live round no
    // page has a score, so the order by score rests on the tie rule alone.
    for (const bool stored : {false, true}) {
        if (stored) store.computeMetrics(session);
        for (const char* sort : {"url", "status", "title", "depth", "response", "links", "outlinks", "issues", "size",
                                 "type", "score", "weight"}) {
            for (const bool ascending : {true, false}) {
                SCOPED_TRACE(std::string(sort) + (ascending ? " ascending" : " descending") +
                             (stored ? ", stored" : ", live"));
                PageQuery query;
                query.sort = sort;
                query.ascending = ascending;
                expectWindowsRead(store, query, pages, 9, 25);
            }
        }
    }
    // Zero rows means none here, unlike a window, where a limit of 0 still gives one page.
    EXPECT_TRUE(store.leadingPages(session, PageQuery(), 0).empty());

    // The 520 pages are read in windows of 200, 200 and 120, while the single read asks for 510
    // and so passes 500. With only six sizes among them, ties run to more than eighty pages.
    CrawlStore large{":memory:"};
    seed(large, 520);
    PageQuery bySize;
    bySize.sort = "size";
    bySize.ascending = false;
    expectWindowsRead(large, bySize, 520, 200, 510);
}

// Another connection's commit since the window counts as a change too.
TEST(PageTotals, AShortWindowsTotalAfterAnotherConnectionsCommitCountsAgain)
{
    // A file is needed because a second connection could not see a database held in memory by the
    // first.
    const test::TempDir folder;
    const auto path = (folder.path() / "crawls.sqlite").string();
    CrawlStore store(path);
    test::storePage(store, test::htmlPage("https://a.test/", "Home", 0));
    PageQuery query;
    // The window is shorter than its limit, so it leaves a total of 1 that the commit below makes
    // outdated.
    ASSERT_EQ(store.pages(session, query).size(), 1u);
    {
        CrawlStore other(path);
        test::storePage(other, test::htmlPage("https://a.test/b", "B", 1));
    }
    EXPECT_EQ(store.pageCount(session, query), 2);
}

TEST_F(PageListing, FilterConditionsAreBoundAndCombined)
{
    PageFilter filter;
    // "home" finds the title "Home", since equals ignores letter case, and the status rule finds
    // the 404 page. Either rule then gives two pages, while both together give none.
    filter.rules = {PageFilter::Rule(PageFilter::Field::title, PageFilter::Op::equals, "home"),
                    PageFilter::Rule(PageFilter::Field::status, PageFilter::Op::gte, "400")};
    filter.matchAll = false;
    PageQuery query;
    query.filter = filter;
    EXPECT_EQ(listed(query), (std::vector<std::string>{"https://a.test/", "https://a.test/x"}));
    filter.matchAll = true;
    // The query holds a copy of the filter, so a change to the filter takes effect only once it is
    // assigned again.
    query.filter = filter;
    EXPECT_TRUE(listed(query).empty());

    PageFilter noIssue;
    noIssue.rules = {PageFilter::Rule(PageFilter::Field::issueType, PageFilter::Op::notEquals, "Missing H1")};
    query.filter = noIssue;
    // Four of five: the rule keeps pages that have no finding at all and the 404 page with a
    // different one, and drops only the shop page.
    EXPECT_EQ(store.pageCount(session, query), 4);
}

TEST_F(PageListing, CustomRuleNamesWithQuotesFindTheirValues)
{
    auto page = test::htmlPage("https://a.test/c", "C");
    page.extras = PageExtras();
    // The name contains quotes and a backslash, which have a meaning of their own in JSON and in
    // its paths. The rule has to find the value under exactly this name.
    page.extras->custom = {{"Say \"hi\"\\now", "Found it"}, {"plain", "other"}};
    test::storePage(store, page);
    PageFilter filter;
    PageFilter::Rule rule(PageFilter::Field::customValue, PageFilter::Op::contains, "found");
    rule.customName = "Say \"hi\"\\now";
    filter.rules = {rule};
    PageQuery query;
    query.filter = filter;
    EXPECT_EQ(listed(query), (std::vector<std::string>{"https://a.test/c"}));
    // A name that tries to reach another key finds nothing.
    filter.rules[0].customName = "plain\"].x";
    query.filter = filter;
    EXPECT_TRUE(listed(query).empty());
}

// The noindex rule finds either robots value in any letter case, live and from the stored figures.
TEST_F(PageListing, NoindexRulesFindEitherValueInAnyCase)
{
    // "None" counts as noindex too, and "NOINDEX, follow" holds two directives in one value.
    // "nofollow" must not be mistaken for noindex, and a page without any robots value belongs
    // with the "no" answers.
    const std::vector<std::pair<std::string, std::vector<std::string>>> pages = {
        {"https://a.test/shout", {"NOINDEX, follow"}},
        {"https://a.test/none", {"None"}},
        {"https://a.test/plain", {"index", "nofollow"}},
        {"https://a.test/bare", {}},
    };
    for (const auto& [url, robots] : pages) {
        auto page = test::htmlPage(url, "T");
        page.robots = robots;
        test::storePage(store, page);
    }
    // Drops the fixture's own pages from the result, because they would otherwise turn up under
    // "no" beside the four tested here.
    const auto matching = [&](PageFilter::Op op) {
        PageQuery query;
        query.filter = PageFilter{{PageFilter::Rule(PageFilter::Field::noindex, op, "")}, true};
        std::vector<std::string> urls;
        for (const auto& url : listed(query))
            if (std::any_of(pages.begin(), pages.end(), [&](const auto& page) { return page.first == url; }))
                urls.push_back(url);
        return urls;
    };
    // Saving the pages above returned the crawl to live counting, so the first round is live and
    // the metrics bring back the stored figures for the second.
    for (const char* when : {"live", "stored"}) {
        if (std::string(when) == "stored") store.computeMetrics(session);
        EXPECT_EQ(matching(PageFilter::Op::yes), (std::vector<std::string>{"https://a.test/none", "https://a.test/shout"}))
            << when;
        EXPECT_EQ(matching(PageFilter::Op::no), (std::vector<std::string>{"https://a.test/bare", "https://a.test/plain"}))
            << when;
    }
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), 1);
}

// Every kind of rule lists and counts a finished crawl's pages from its stored figures as the
// live statements do, in windows in both directions; the schema types are read from a delimited
// list, which must not match a part of a name nor across names holding the delimiter.
TEST_F(PageListing, RuleWindowsAndTotalsOfStoredFiguresAreTheLiveOnes)
{
    // One page has Article and Product as two types, another has a single type whose name holds
    // both words around the delimiter. Joined carelessly, the two lists would look the same.
    const std::string unit(1, schemaTypeDelimiter);
    const std::vector<std::pair<std::string, std::vector<std::string>>> typed = {
        {"https://a.test/both", {"Article", "Product"}},
        {"https://a.test/joined", {"Article" + unit + "Product"}},
        {"https://a.test/blank", {""}},
        {"https://a.test/long", {"NewsArticle"}},
        {"https://a.test/none", {}},
    };
    for (const auto& [url, types] : typed) {
        auto page = test::htmlPage(url, "Typed");
        page.extras = PageExtras();
        page.extras->schemaTypes = types;
        test::storePage(store, page);
    }
    using Field = PageFilter::Field;
    using Op = PageFilter::Op;
    std::vector<PageFilter::Rule> rules;
    // Twelve rules: six values, each tested as equal and not equal. They include the empty name, a
    // part of "NewsArticle" and the delimiter alone, where a plain text search would find too
    // much.
    for (const std::string& value : std::vector<std::string>{"Article", "Product", "", "Article" + unit + "Product", "News", unit})
        for (const auto op : {Op::equals, Op::notEquals})
            rules.emplace_back(Field::schemaType, op, value);
    rules.insert(rules.end(), {PageFilter::Rule(Field::title, Op::contains, "o"), PageFilter::Rule(Field::status, Op::gte, "400"),
                               PageFilter::Rule(Field::words, Op::gt, "100"), PageFilter::Rule(Field::indexable, Op::yes, ""),
                               PageFilter::Rule(Field::hasSchema, Op::no, ""), PageFilter::Rule(Field::issueType, Op::equals, "Missing H1"),
                               PageFilter::Rule(Field::indexability, Op::equals, "Not 2xx"),
                               PageFilter::Rule(Field::description, Op::isEmpty, ""), PageFilter::Rule(Field::h1, Op::contains, "e"),
                               PageFilter::Rule(Field::canonical, Op::notContains, "both")});
    // The long texts are kept apart from the rows: each rule alone and beside a test of the rows,
    // in address order and in a sort key's.
    std::vector<PageQuery> queries;
    // The 22 rules, three pairs of sort key and type, two directions and three offsets make 396
    // queries.
    for (const auto& rule : rules) {
        for (const auto& [sort, resourceType] : std::vector<std::pair<std::string, std::string>>{
                 {"url", ""}, {"url", "HTML"}, {"size", ""}}) {
            for (const bool ascending : {true, false}) {
                // A rule with fewer matches than the offset gives an empty window, yet the count
                // must still be the full total.
                for (const std::int64_t offset : {0, 1, 3}) {
                    PageQuery query;
                    query.filter = PageFilter{{rule}, true};
                    query.sort = sort;
                    query.resourceType = resourceType;
                    query.ascending = ascending;
                    query.offset = offset;
                    query.limit = 2;
                    queries.push_back(query);
                }
            }
        }
    }
    const auto answers = [&] {
        std::vector<std::pair<std::vector<std::string>, std::int64_t>> all;
        for (const auto& query : queries) {
            // The window is read in a statement of its own. As two arguments of one call, the list
            // and the count could run in either order, and here the count has to follow its
            // window.
            auto urls = listed(query);
            all.emplace_back(std::move(urls), store.pageCount(session, query));
        }
        return all;
    };
    // Saving the typed pages ended the stored state, so these answers are live. They serve as the
    // expected ones after the metrics.
    const auto live = answers();
    // The first query asks for "Article" in address order from the first row, and the page with
    // both types is its one match.
    EXPECT_EQ(live[0].second, 1) << "only the page whose list holds the name";
    store.computeMetrics(session);
    ASSERT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), 1);
    const auto stored = answers();
    for (std::size_t index = 0; index < queries.size(); ++index) {
        const auto& rule = queries[index].filter->rules[0];
        EXPECT_EQ(stored[index], live[index]) << toString(rule.field) << ' ' << toString(rule.op) << " '" << rule.value
                                              << "' " << queries[index].sort << ' ' << queries[index].resourceType
                                              << ' ' << queries[index].ascending << ' ' << queries[index].offset;
    }
}

// A window's walk counts its total for the count asked next, but only over the data it walked:
// a commit of another connection in between is counted anew.
TEST(PageTotals, ACountAfterAnotherConnectionsCommitCountsAgain)
{
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    CrawlStore store(path);
    for (const char* url : {"https://a.test/", "https://a.test/a", "https://a.test/b"})
        test::storePage(store, test::htmlPage(url, "Page"));
    store.computeMetrics(session);
    PageQuery query;
    // Every page has at least zero words, so the rule keeps all three while still sending the
    // query through a filter.
    query.filter = PageFilter{{PageFilter::Rule(PageFilter::Field::words, PageFilter::Op::gte, "0")}, true};
    EXPECT_EQ(store.pages(session, query).size(), 3u);
    EXPECT_EQ(store.pageCount(session, query), 3);
    // Reads the window once more after the count, so that a total from the latest window is what
    // the other connection's commit has to outdate.
    EXPECT_EQ(store.pages(session, query).size(), 3u);
    {
        CrawlStore other(path);
        // Takes the row from the stored figures and leaves the page itself in place. The answer 2
        // therefore has to come from counting those figures again.
        other.run("DELETE FROM page_figures WHERE url=?", {"https://a.test/a"});
    }
    EXPECT_EQ(store.pageCount(session, query), 2);
}

// A finished crawl's anchor rule reads each page's stored anchors: the same pages and counts as
// the links themselves give, in the order of the linking pages' addresses (not of their saving),
// with every anchor of a pair, empty anchors and anchors that hold the separator. A file whose
// finished crawl lacks them gains them on open.
TEST(StoredAnchors, AnchorRulesListAsTheLinksDoAndOlderFilesGainThem)
{
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    using Field = PageFilter::Field;
    using Op = PageFilter::Op;
    // The anchors of a page are compared as one text joined by " | " and without regard to case.
    // "x | t" matches across a join: the anchor "Beta | x" is followed by "Tee". The pages without
    // incoming links are the ones found by isEmpty.
    const std::vector<PageFilter::Rule> rules = {
        PageFilter::Rule(Field::anchorIn, Op::contains, "alpha"),
        PageFilter::Rule(Field::anchorIn, Op::contains, "x | t"),
        PageFilter::Rule(Field::anchorIn, Op::notContains, "tee"),
        PageFilter::Rule(Field::anchorIn, Op::equals, " | ZED | zed | ALPHA | zed"),
        PageFilter::Rule(Field::anchorIn, Op::notEquals, "beta | x | tee"),
        PageFilter::Rule(Field::anchorIn, Op::startsWith, "beta"),
        PageFilter::Rule(Field::anchorIn, Op::endsWith, "zed"),
        PageFilter::Rule(Field::anchorIn, Op::isEmpty, ""),
        PageFilter::Rule(Field::anchorIn, Op::isNotEmpty, ""),
    };
    const auto answers = [&](CrawlStore& store) {
        std::vector<std::pair<std::vector<std::string>, std::int64_t>> all;
        for (const auto& rule : rules) {
            PageQuery query;
            query.filter = PageFilter{{rule}, true};
            all.emplace_back(urlsOf(store.pages(session, query)), store.pageCount(session, query));
        }
        return all;
    };
    // Declared outside the block because the answers are needed again after the file has been
    // closed and reopened.
    std::vector<std::pair<std::vector<std::string>, std::int64_t>> live;
    {
        CrawlStore store(path);
        // Saved first, yet its anchors must come last on /t, because z sorts after b, c1 and c2.
        // Its two anchors are stored as Alpha before Zed, the reverse of the order given here.
        test::storePage(store, test::htmlPage("https://a.test/z", "Z"),
                        {PageLink("https://a.test/t", "Zed", "link"), PageLink("https://a.test/t", "Alpha", "link")});
        test::storePage(store, test::htmlPage("https://a.test/b", "B"),
                        {PageLink("https://a.test/t", "", "link"), PageLink("https://a.test/u", "Beta | x", "link")});
        test::storePage(store, test::htmlPage("https://a.test/t", "T"), {PageLink("https://a.test/u", "Tee", "link")});
        // The same text from pages one after another is kept once with its count.
        for (const char* source : {"https://a.test/c1", "https://a.test/c2"})
            test::storePage(store, test::htmlPage(source, "C"), {PageLink("https://a.test/t", "Zed", "link")});
        test::storePage(store, test::htmlPage("https://a.test/u", "U"));
        live = answers(store);
        EXPECT_EQ(live[0], (std::pair<std::vector<std::string>, std::int64_t>{{"https://a.test/t"}, 1}));
        EXPECT_EQ(live[3], live[0]) << "the whole joined text, repeats spelled out";
        // The text of /t begins with the separator because the anchor from /b is empty. Its
        // repeated "Zed" is packed with a count, hence the blob, which anchor_text spells out
        // again; texts without such a repeat stay plain text. Pages without incoming links have a
        // row too.
        const Rows stored = {{"https://a.test/b", "", "text"},
                             {"https://a.test/c1", "", "text"},
                             {"https://a.test/c2", "", "text"},
                             {"https://a.test/t", " | Zed | Zed | Alpha | Zed", "blob"},
                             {"https://a.test/u", "Beta | x | Tee", "text"},
                             {"https://a.test/z", "", "text"}};
        const auto anchors = [&] {
            return store.rows("SELECT f.url,anchor_text(a.anchors),typeof(a.anchors) FROM page_figures f JOIN "
                              "page_anchors a ON a.address=f.address ORDER BY f.place");
        };
        store.computeMetrics(session);
        ASSERT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), 1);
        EXPECT_EQ(anchors(), stored);
        // The same questions are now answered from the stored anchors and must match what the
        // links gave.
        EXPECT_EQ(answers(store), live);
        // The end of a crawl gathers them on a connection of its own while its rules run.
        store.finalize(session, "https://a.test/z");
        // The finished crawl must be marked as stored again, or the comparison below would read
        // the links and not the anchors.
        ASSERT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions"), 1);
        EXPECT_EQ(anchors(), stored);
        EXPECT_EQ(answers(store), live);
        // Turns the file into one whose finished crawl has no anchors, while its other figures and
        // its mark stay.
        store.run("DELETE FROM page_anchors");
    }
    CrawlStore reopened(path);
    // Opening the file brought back one row for each of the six pages, including the four with
    // empty text.
    EXPECT_EQ(reopened.number("SELECT COUNT(*) FROM page_anchors"), 6);
    // Filling in the anchors must leave the crawl marked as stored, so that the answers below are
    // read from them.
    EXPECT_EQ(reopened.number("SELECT COUNT(*) FROM figure_sessions"), 1);
    EXPECT_EQ(answers(reopened), live);
    reopened.deleteSession(session);
    // The anchors are kept in a table of their own, so deleting the crawl has to clear them as
    // well.
    EXPECT_EQ(reopened.number("SELECT COUNT(*) FROM page_anchors"), 0);
}

} // namespace
} // namespace talvix

#include <gtest/gtest.h>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::session;

// A crawl read back for its request log: a slow home page with one issue and one notice, a style
// sheet, a missing page, one that robots.txt keeps out (never requested, so it has no time of
// its own and comes last) and one still queued.
TEST(FetchLog, CountsTheAnsweredFetchesAndListsTheNewestFirst)
{
    CrawlStore store(":memory:");
    const auto fetched = [&](PageRecord page, DiscoverySource source, const std::vector<SEOIssue>& issues = {}) {
        store.discover(session, page.url, page.depth, false, std::nullopt, source);
        if (page.state != "blocked") store.markRequest(session, page.url);
        store.savePage(session, page, {}, issues);
    };
    auto home = test::htmlPage("https://a.test/", "Home", 0);
    home.responseTime = 30; // started first, ended last
    home.ttfb = 0.5;
    home.outbound = 3;
    fetched(home, DiscoverySource::link,
            {test::issue(home.url, "Missing H1"), test::issue(home.url, "Long URL", Severity::info)});
    auto style = test::htmlPage("https://a.test/site.css");
    style.contentType = "text/css";
    fetched(style, DiscoverySource::resource);
    auto gone = test::htmlPage("https://a.test/gone");
    gone.status = gone.finalStatus = 404;
    fetched(gone, DiscoverySource::link);
    PageRecord blocked("https://a.test/private", 1);
    blocked.state = "blocked";
    fetched(blocked, DiscoverySource::link);
    store.discover(session, "https://a.test/later", 1, false, std::nullopt, DiscoverySource::link);

    const FetchLog log = store.fetchLog(session, 10);
    EXPECT_EQ(log.statusCounts, (std::map<int, std::int64_t>{{200, 2}, {404, 1}}));
    EXPECT_EQ(log.html, 2) << "the missing page answered with HTML";
    EXPECT_EQ(log.files, 1);
    std::vector<std::string> urls;
    for (const auto& line : log.newest)
        urls.push_back(line.page.url);
    EXPECT_EQ(urls, (std::vector<std::string>{"https://a.test/", "https://a.test/gone", "https://a.test/site.css",
                                              "https://a.test/private"}));
    const FetchedPage& first = log.newest.front().page;
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.contentType, home.contentType);
    EXPECT_DOUBLE_EQ(first.responseTime, 30);
    EXPECT_EQ(first.ttfb, 0.5);
    EXPECT_EQ(first.bytes, 1000);
    EXPECT_EQ(first.outbound, 3);
    EXPECT_EQ(first.issueCount, 1) << "notices are no issues";
    EXPECT_FALSE(first.file);
    EXPECT_TRUE(log.newest[2].page.file);
    EXPECT_EQ(log.newest[3].page.state, "blocked");
    EXPECT_FALSE(log.newest[3].page.ttfb);
    EXPECT_GT(log.newest[0].ended, log.newest[1].ended);
    EXPECT_GT(log.newest[1].ended, log.newest[2].ended);

    EXPECT_EQ(log.htmlStatusCounts, (std::map<int, std::int64_t>{{200, 1}, {404, 1}}));
    EXPECT_EQ(log.htmlPages, 1) << "the missing page is no page of the site";

    EXPECT_EQ(store.fetchLog(session, 2).newest.size(), 2u);
    FetchLog unknown = store.fetchLog("unknown", 10);
    EXPECT_EQ(unknown.through, log.through);
    unknown.through = 0;
    EXPECT_EQ(unknown, FetchLog{});
}

// The counts follow every save without reading the records again, and a reader of the log can
// tell by a save's number whether its figures hold that fetch.
TEST(FetchLog, CountsFollowTheSavesAndNumberThem)
{
    CrawlStore store(":memory:");
    const auto save = [&](const std::string& url, int status, const std::string& type) {
        store.discover(session, url, 1, false);
        store.markRequest(session, url);
        auto page = test::htmlPage(url);
        page.status = page.finalStatus = status;
        page.contentType = type;
        return store.savePage(session, page, {}, {}, {}).sequence;
    };
    const auto first = save("https://a.test/", 200, "text/html");
    const FetchLog before = store.fetchLog(session, 0);
    EXPECT_EQ(before.through, first);
    EXPECT_TRUE(before.newest.empty());
    const auto second = save("https://a.test/gone", 404, "text/html");
    const auto third = save("https://a.test/a.css", 200, "text/css");
    EXPECT_GT(second, before.through) << "saved after the read: not among its figures";
    EXPECT_GT(third, second);
    const FetchLog after = store.fetchLog(session, 0);
    EXPECT_EQ(after.through, third);
    EXPECT_EQ(after.statusCounts, (std::map<int, std::int64_t>{{200, 2}, {404, 1}}));
    EXPECT_EQ(after.html, 2);
    EXPECT_EQ(after.files, 1);
    EXPECT_EQ(after.htmlPages, 1);

    // A page saved again, and a write the store did not make, leave nothing counted twice.
    auto again = test::htmlPage("https://a.test/gone");
    again.status = again.finalStatus = 200;
    store.savePage(session, again, {}, {});
    EXPECT_EQ(store.fetchLog(session, 0).statusCounts, (std::map<int, std::int64_t>{{200, 3}}));
    store.run("UPDATE page_rows SET status=500 WHERE url='https://a.test/'");
    EXPECT_EQ(store.fetchLog(session, 0).statusCounts, (std::map<int, std::int64_t>{{200, 2}, {500, 1}}));
}

// The URLs found and checked are kept as rows enter the frontier and pages are saved, files left
// out, and they equal what a fresh read of the rows counts.
TEST(FetchLog, TheURLCountsKeptEqualAFreshCount)
{
    CrawlStore store(":memory:");
    const auto check = [&](const std::string& url, DiscoverySource source) {
        store.discover(session, url, 1, false, std::nullopt, source);
        store.markRequest(session, url);
        store.savePage(session, test::htmlPage(url), {}, {});
    };
    store.fetchLog(session, 0); // counts kept from here on
    check("https://a.test/", DiscoverySource::link);
    check("https://a.test/a.css", DiscoverySource::resource);
    check("https://a.test/b", DiscoverySource::sitemap);
    store.discover(session, "https://a.test/later", 1, false, std::nullopt, DiscoverySource::link);
    store.discover(session, "https://a.test/b", 1, false, std::nullopt, DiscoverySource::link); // known already
    const FetchLog kept = store.fetchLog(session, 0);
    EXPECT_EQ(kept.urlsFound, 3);
    EXPECT_EQ(kept.urlsChecked, 2);
    store.run("UPDATE page_rows SET title=title"); // a write the store did not make: read afresh
    const FetchLog fresh = store.fetchLog(session, 0);
    EXPECT_EQ(fresh.urlsFound, kept.urlsFound);
    EXPECT_EQ(fresh.urlsChecked, kept.urlsChecked);
}

} // namespace
} // namespace talvix

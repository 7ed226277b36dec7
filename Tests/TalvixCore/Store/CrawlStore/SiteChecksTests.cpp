/*
 * Stores hand-built crawls in an in-memory CrawlStore, runs the store's sitemap or robots.txt
 * checks on them and compares the issues written with exact rows. Pages, sitemap files and sitemap
 * entries go in first, because sitemapChecks() works from what is already stored for the session.
 * The robots test instead passes its findings in on the session's own site record. Small helpers
 * build sitemap records and read the issues back in a fixed order.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

const std::string seed = "https://a.test/";
const std::string first = "https://a.test/a.xml", second = "https://a.test/b.xml";

// Rows are sorted by type and then by address, so expected lists must follow that order and not
// the order in which findings were made.
Rows checks(CrawlStore& store)
{
    return store.rows("SELECT url,type,severity,evidence FROM issues WHERE session=? AND category IN "
                      "('Sitemaps','Indexability','Essentials') ORDER BY type,url",
                      {session});
}

// The problem text comes last here so that it can default to empty, while SitemapFile takes it
// before inRobots and source. Status is fixed at 200; a test that needs another one sets it on the
// result.
SitemapFile sitemapFile(const std::string& url, std::string kind, std::int64_t entries, std::int64_t bytes,
                        bool inRobots, std::string source, std::string problem = "")
{
    return SitemapFile{url, 200, std::move(kind), entries, bytes, std::move(problem), inRobots, std::move(source)};
}

TEST(SitemapChecks, ListedPagesGetTheirFindings)
{
    CrawlStore store(":memory:");
    store.saveSession(test::makeSession(session, seed));
    auto moved = test::htmlPage("https://a.test/moved");
    moved.status = 301;
    test::storePage(store, moved);
    auto failed = test::htmlPage("https://a.test/failed");
    failed.state = "error";
    failed.status = 0;
    test::storePage(store, failed);
    // Status 0 alone does not decide the finding: this page, in state "blocked", is reported as
    // blocked by robots.txt, while the one before it, in state "error", is reported as HTTP 0.
    auto blocked = test::htmlPage("https://a.test/blocked");
    blocked.state = "blocked";
    blocked.status = 0;
    test::storePage(store, blocked);
    // Has two reasons not to be listed, a canonical pointing elsewhere and a noindex, and gets a
    // finding for each. The noindex goes in as a warning and comes out as critical with its
    // evidence kept.
    auto other = test::htmlPage("https://a.test/other");
    other.canonicals = {"https://a.test/canon"};
    test::storePage(store, other, {},
                    {test::issue(other.url, "Canonicalized elsewhere"),
                     test::issue(other.url, "Noindex", Severity::warning, "noindex")});
    // Has a Noindex issue too, but no sitemap lists it, so it must not appear in the result.
    test::storePage(store, test::htmlPage("https://a.test/unlisted"), {},
                    {test::issue("https://a.test/unlisted", "Noindex")});
    // b.xml is saved before a.xml, yet the findings name a.xml, so the sitemap quoted does not
    // follow saving order. Both list the same four addresses, which makes the duplicate count 4;
    // its example is the first address alphabetically, not the first saved.
    for (const auto& sitemap : {second, first}) {
        store.saveSitemapEntries(session, sitemap,
                                 {{"https://a.test/moved", ""},
                                  {"https://a.test/failed", ""},
                                  {"https://a.test/blocked", ""},
                                  {"https://a.test/other", ""}});
    }
    store.sitemapChecks(session);
    EXPECT_EQ(
        checks(store),
        (Rows{{seed, "Duplicate URLs in sitemap", "info", "4 URLs, e.g. https://a.test/blocked"},
              {"https://a.test/other", "Noindex in sitemap", "critical", "noindex"},
              {"https://a.test/other", "Non-canonical URL in sitemap", "warning",
               "canonical \u2192 https://a.test/canon"},
              {"https://a.test/blocked", "Sitemap URL blocked by robots.txt", "warning", "in " + first},
              {"https://a.test/moved", "Sitemap URL redirects", "warning", "HTTP 301 \u00B7 in " + first},
              {"https://a.test/failed", "Sitemap URL returns an error", "critical", "HTTP 0 \u00B7 in " + first}}));
}

TEST(SitemapChecks, FileFindings)
{
    CrawlStore store(":memory:");
    store.saveSession(test::makeSession(session, seed));
    // It has no entries and is not in robots.txt, but a file that could not be read gets just the
    // unreadable finding, with the problem text as evidence.
    auto unreachable = sitemapFile("https://a.test/404.xml", "unreachable", 0, 0, false, "robots.txt", "HTTP 404");
    unreachable.status = 404;
    store.saveSitemapFile(session, unreachable);
    store.saveSitemapFile(session, sitemapFile("https://a.test/empty.xml", "urlset", 0, 100, true, "robots.txt"));
    // 60000 entries exceed the limit of 50000. The size is within bounds: 12000000 / 1048576 is
    // about 11.4, shown as 11 MB.
    store.saveSitemapFile(session,
                          sitemapFile("https://a.test/big.xml", "urlset", 60000, 12000000, true, "robots.txt"));
    // Exactly at both limits, 50000 entries and 50 * 1048576 = 52428800 bytes, so nothing is
    // reported. Its source is "list", so its absence from robots.txt is not reported either.
    store.saveSitemapFile(session, sitemapFile("https://a.test/edge.xml", "urlset", 50000, 52428800, false, "list"));
    // One byte over the size limit is enough, although the rounded evidence still reads 50 MB.
    store.saveSitemapFile(session,
                          sitemapFile("https://a.test/bytes.xml", "urlset", 1, 52428801, false, "sitemap index"));
    store.saveSitemapFile(session,
                          sitemapFile("https://a.test/default.xml", "urlset", 2, 10, false, "default location"));
    // The seed is https, so the http entry counts as insecure and the https one does not.
    store.saveSitemapEntries(session, "https://a.test/default.xml",
                             {{"http://a.test/insecure", ""}, {"https://a.test/fine", ""}});
    store.sitemapChecks(session);
    EXPECT_EQ(checks(store),
              (Rows{{"https://a.test/empty.xml", "Empty sitemap", "warning", "0 entries"},
                    {"https://a.test/default.xml", "Insecure URLs in sitemap", "warning",
                     "1 URL, e.g. http://a.test/insecure"},
                    {"https://a.test/default.xml", "Sitemap not in robots.txt", "info", "https://a.test/default.xml"},
                    {"https://a.test/big.xml", "Sitemap too large", "critical", "60000 URLs \u00B7 11 MB"},
                    {"https://a.test/bytes.xml", "Sitemap too large", "critical", "1 URL \u00B7 50 MB"},
                    {"https://a.test/404.xml", "Sitemap unreadable", "critical", "HTTP 404"}}));
    EXPECT_EQ(store.rows("SELECT fix FROM issues WHERE type='Sitemap not in robots.txt'"),
              (Rows{{"Add \u201CSitemap: https://a.test/default.xml\u201D to robots.txt."}}));
}

TEST(SitemapChecks, LastmodFindings)
{
    CrawlStore store(":memory:");
    // With an http seed the http entries below are not insecure; otherwise the unfiltered query at
    // the end would return an extra row.
    store.saveSession(test::makeSession(session, "http://a.test/"));
    store.saveSitemapFile(session, sitemapFile(first, "urlset", 3, 10, true, "robots.txt"));
    // Formats the UTC time a number of hours from now, as in 2024-05-01T00:00:00Z. That is 20
    // characters plus the terminator, so 32 bytes are enough.
    const auto day = [](double hours) {
        const auto seconds = static_cast<std::time_t>(Date::now().addingSeconds(hours * 3600).unixSeconds());
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&seconds));
        return std::string(text);
    };
    // Kept in a variable because the evidence must repeat it exactly, and a second call could land
    // in the next second. A lead of 30 hours is reported while 20 hours, below, is tolerated.
    const std::string future = day(30);
    store.saveSitemapEntries(session, first,
                             {{"http://a.test/1", "2024/05/01"},
                              {"http://a.test/2", future},
                              {"http://a.test/3", day(20)},
                              {"http://a.test/4", "2024-13-01"}});
    store.sitemapChecks(session);
    EXPECT_EQ(store.rows("SELECT type,evidence FROM issues ORDER BY type"),
              (Rows{{"Sitemap has invalid lastmod", "1 entry, e.g. \u201C2024/05/01\u201D"},
                    {"Sitemap lastmod in the future", "1 entry, e.g. " + future}}));
}

TEST(RobotsChecks, FindingsBecomeTwoIssuesAtTheRobotsAddress)
{
    CrawlStore store(":memory:");
    // The port must survive in the robots.txt address, while the path and query are dropped.
    auto crawl = test::makeSession(session, "https://a.test:8443/shop?x=1");
    SiteChecks site;
    site.robotsText = "User-agent: *\nDisallow: /\n";
    site.robotsFindings = {{2, "critical", "robots.txt blocks the whole site."},
                           {0, "warning", "Served as text/html."},
                           {3, "warning", "Unknown directive."},
                           {4, "info", "Just a note."},
                           {5, "warning", "Third."},
                           {6, "warning", "Fourth."}};
    crawl.site = site;
    store.saveSession(crawl);
    store.robotsChecks(session);
    EXPECT_EQ(store.rows("SELECT url,type,severity,explanation,evidence FROM issues ORDER BY type"),
              (Rows{{"https://a.test:8443/robots.txt", "robots.txt blocks the whole site", "critical",
                     "robots.txt blocks the whole site.", "robots.txt blocks the whole site."},
                    {"https://a.test:8443/robots.txt", "robots.txt has problems", "warning",
                     "Some lines in robots.txt are ignored or misread by crawlers.",
                     "Served as text/html. \u00B7 line 3: Unknown directive. \u00B7 line 5: Third."}}));

    // Saving the session again with an empty site record and rerunning must clear both issues: a
    // run replaces the results of the run before.
    crawl.site = SiteChecks();
    store.saveSession(crawl);
    store.robotsChecks(session);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM issues"), 0);
}

} // namespace
} // namespace talvix

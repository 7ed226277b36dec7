/*
 * Checks the site summary and the list of indexable pages that CrawlReports builds from a crafted
 * crawl. Each test writes its page, link, metric, issue or sitemap rows into a ReportCrawl first
 * and then reads them back through a CrawlReports on the same store. The rows are chosen so that a
 * wrong way of counting, grouping or sorting gives a different number or order.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {
namespace {

using test::ReportCrawl;

TEST(SiteProfileTest, CombinesTheReportsWithLinkedPagesHostsAndLanguages)
{
    ReportCrawl crawl;
    const auto at = [&](const std::string& path) { return crawl.address(path); };
    auto home = ReportCrawl::htmlPage(at("/"), 0);
    home.title = "Home";
    home.responseTime = 0.3;
    crawl.page(home);
    auto untitled = ReportCrawl::htmlPage(at("/untitled"));
    crawl.page(untitled);
    auto missing = ReportCrawl::htmlPage(at("/missing"));
    missing.status = 404;
    crawl.page(missing);
    // The 404 gets the highest score, so a list that sorted by score without leaving out failed
    // pages would start with it.
    crawl.metric(at("/"), 90, 0, 0);
    crawl.metric(at("/untitled"), 40, 0, 0);
    crawl.metric(at("/missing"), 99, 0, 0);
    // Three rows of kind "link" reach the home page, but from two pages, and the expected count is
    // 2. The hreflang and external rows to the same target do not raise it.
    crawl.link(at("/untitled"), at("/"));
    crawl.link(at("/missing"), at("/"), "link", "Home");
    crawl.link(at("/missing"), at("/"), "link", "Start");
    crawl.link(at("/untitled"), at("/"), "hreflang", "de");
    crawl.link(at("/untitled"), at("/"), "external", "x");

    for (const auto* source : {"/", "/untitled", "/missing"})
        crawl.link(at(source), "https://wide.test/", "external");
    for (int index = 0; index < 10; ++index) {
        crawl.link(at("/"), "https://deep.test/" + std::to_string(index), "external");
    }
    crawl.link(at("/"), "https://www.wide.test/other", "external");
    // With the "de" row above, en-GB comes from two pages and the other codes from one each. Codes
    // keep their case, so DE and de stay apart, and the empty code is not listed.
    for (auto [source, lang] : std::vector<std::pair<const char*, const char*>>{
             {"/", "en-GB"}, {"/untitled", "en-GB"}, {"/", "DE"}, {"/missing", "fr"}, {"/", ""}}) {
        crawl.link(at(source), at(std::string("/") + lang), "hreflang", lang);
    }
    crawl.issue(at("/missing"), "Client error", "critical");

    const auto profile = CrawlReports(crawl.store()).siteProfile(crawl.id());
    EXPECT_EQ(profile.site, "example.com");
    EXPECT_EQ(profile.topLinked,
              (std::vector<SiteProfile::LinkedPage>{{at("/"), "Home", 90, 2}, {at("/untitled"), "", 40, 0}}));
    // Equal counts are ordered by name, which puts deep.test before example.com. The latter comes
    // from the row of kind "external" that points at the home page.
    EXPECT_EQ(profile.outbound,
              (std::vector<SiteProfile::Count>{{"wide.test", 3}, {"deep.test", 1}, {"example.com", 1}}));
    EXPECT_EQ(profile.languages, (std::vector<SiteProfile::Count>{{"en-GB", 2}, {"DE", 1}, {"de", 1}, {"fr", 1}}));
    // The 404 is no HTML page: its finding leaves the site's health alone.
    EXPECT_EQ(profile.health, 100);
    EXPECT_EQ(profile.cleanPages, 2);
    EXPECT_EQ(profile.criticalPages, 0);
    EXPECT_EQ(profile.htmlPages, 2);
    EXPECT_EQ(profile.indexable, 2);
    // The home page's 0.3 s does not pull this up, as a mean over the three pages (about 0.17 s)
    // would.
    EXPECT_DOUBLE_EQ(profile.medianResponse, 0.1);
}

TEST(SiteProfileTest, MissingCrawlGivesTheEmptyProfileAndOddSeedsStayText)
{
    ReportCrawl crawl("urn:example:site");
    CrawlReports reports(crawl.store());
    EXPECT_EQ(reports.siteProfile("no such crawl"), SiteProfile());
    const auto profile = reports.siteProfile(crawl.id());
    EXPECT_EQ(profile.site, "urn:example:site");
    // Without pages there is no health figure at all, which differs from a score of 0 or 100.
    EXPECT_EQ(profile.health, std::nullopt);
    EXPECT_TRUE(profile.topLinked.empty());
    // The port names the site beside another on the same host.
    ReportCrawl ported("http://127.0.0.1:8742/");
    EXPECT_EQ(CrawlReports(ported.store()).siteProfile(ported.id()).site, "127.0.0.1:8742");
}

TEST(IndexablePagesTest, ListsIndexablePagesShallowestAndShortestFirst)
{
    ReportCrawl crawl;
    // Depth sorts before length: /deep is shorter than /b/long-address but comes after it. Within
    // depth 1 length decides, so /zz precedes /b/long-address although the alphabet would swap
    // them.
    for (auto [path, depth] : std::vector<std::pair<const char*, int>>{
             {"/b/long-address", 1}, {"/a", 1}, {"/", 0}, {"/zz", 1}, {"/deep", 2}}) {
        auto record = ReportCrawl::htmlPage(crawl.address(path), depth);
        record.title = std::string("Title ") + path;
        crawl.page(record);
    }
    auto hidden = ReportCrawl::htmlPage(crawl.address("/hidden"));
    hidden.robots = {"noindex"};
    crawl.page(hidden);
    // Two sitemaps list the same address. The page must still appear once, with the date
    // 2024-05-01.
    crawl.sitemapEntry(crawl.address("/a"), "2024-01-01", crawl.address("/one.xml"));
    crawl.sitemapEntry(crawl.address("/a"), "2024-05-01", crawl.address("/two.xml"));

    CrawlReports reports(crawl.store());
    const auto pages = reports.indexablePages(crawl.id(), 500'000);
    std::vector<std::string> order;
    for (const auto& page : pages)
        order.push_back(page.url);
    EXPECT_EQ(order, (std::vector<std::string>{crawl.address("/"), crawl.address("/a"), crawl.address("/zz"),
                                               crawl.address("/b/long-address"), crawl.address("/deep")}));
    EXPECT_EQ(pages[1], (IndexablePage{crawl.address("/a"), "Title /a", "", 1, "2024-05-01"}));
    EXPECT_EQ(pages[0].lastmod, "");
    // A limit of 0 still returns one page.
    EXPECT_EQ(reports.indexablePages(crawl.id(), 0).size(), 1u);
}

} // namespace
} // namespace talvix

/*
 * Checks the report on links that leave the site: their hosts, rel values, check results,
 * categories and the pages that link out most. The first tests call the host helpers directly. The
 * others build a crawl, store external links and separate check results for their targets, and
 * read them back through CrawlReports as a report, as a list of links or as CSV. The tests on
 * OutboundCrawlTest share one set of links, so a change to it shifts the expected figures in all
 * of them.
 */
#include <gtest/gtest.h>

#include "ReportCrawl.h"
#include "Support/TempDir.h"
#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {
namespace {

using test::ReportCrawl;

TEST(OutboundReportTest, SiteKeepsTheRegistrableLabels)
{
    // Two labels are kept as a rule, and three where the ending is one like co.uk or gov.uk.
    // co.com is not such an ending, so shop.example.co.com is cut to co.com. Capitals are lowered.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"localhost", "localhost"},
        {"example.com", "example.com"},
        {"a.b.example.com", "example.com"},
        {"192.168.1.10", "1.10"},
        {"shop.example.co.uk", "example.co.uk"},
        {"shop.example.co.com", "co.com"},
        {"a..b.example.com", "example.com"},
        {"WWW.Example.COM", "example.com"},
        {"news.bbc.gov.uk", "bbc.gov.uk"},
    };
    for (const auto& [host, site] : cases)
        EXPECT_EQ(OutboundReport::site(host), site) << host;
}

TEST(OutboundReportTest, CategoryTakesTheFirstMatchingList)
{
    const std::optional<std::string> own = "example.com";
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::string>> cases = {
        {"blog.example.com", own, "Your other subdomains"},
        {"blog.example.com", std::nullopt, "Other"},
        {"m.facebook.com", own, "Social and communities"},
        {"notfacebook.com", own, "Other"},
        {"play.google.com", own, "App stores and platforms"},
        {"www.microsoft.com", own, "App stores and platforms"},
        {"msdn.microsoft.com", own, "Reference and official"},
        {"learn.microsoft.com", own, "Reference and official"},
        {"developer.apple.com", own, "Reference and official"},
        {"www.google.com", own, "Tools and services"},
        {"fonts.googleapis.com", own, "Tools and services"},
        {"en.wikipedia.org", own, "Reference and official"},
        {"data.gov", own, "Reference and official"},
        {"www.ox.ac.uk", own, "Reference and official"},
        {"example.egov", own, "Other"},
        {"AMZN.TO", own, "Shops and short links"},
    };
    for (const auto& [host, site, category] : cases)
        EXPECT_EQ(OutboundReport::category(host, site), category) << host;
}

// Pages linking out with every rel, check outcome and host shape the report tells apart.
class OutboundCrawlTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test and calls this first, so every test starts from
    // the same links.
    void SetUp() override
    {
        for (const auto* path : {"/", "/a", "/b"})
            crawl.page(ReportCrawl::htmlPage(crawl.address(path)));
        // A missing address answered with an HTML body is no HTML page of the site.
        auto missing = ReportCrawl::htmlPage(crawl.address("/gone"));
        missing.status = 404;
        crawl.page(missing);
        const auto home = crawl.address("/");
        const auto a = crawl.address("/a");
        const auto b = crawl.address("/b");
        // This host counts as partner.test without its www, but the address stays a different URL
        // from the one without www and has no check result.
        crawl.link(home, "https://www.partner.test/x", "external", "Partner", "nofollow sponsored");
        crawl.link(a, "https://partner.test/x", "external", "Partner", "");
        crawl.link(b, "https://partner.test/x", "external", "  \n", "ugc");
        crawl.link(a, "http://partner.test/y", "external", "Old partner", "sponsored ugc");
        crawl.link(home, "https://www.www.partner.test/", "external", "", "");
        crawl.link(a, "https://blog.example.com/", "external", "Our blog", "");
        crawl.link(a, "https://cdn.partner.test/file", "external", "=HYPERLINK(\"x\")", "");
        // With no host to read, this link counts in the total of 8 but appears under no domain,
        // rel or category, and not among the unique URLs.
        crawl.link(b, "not an address", "external", "", "");
        crawl.external("https://partner.test/x", 200);
        // Checked without an answer. Status 0 counts as both checked and broken, unlike a target
        // with no check at all.
        crawl.external("http://partner.test/y", 0, "No connection");
        crawl.external("https://blog.example.com/", 404);
        // The highest status that is not yet broken.
        crawl.external("https://cdn.partner.test/file", 399);
    }

    ReportCrawl crawl;
};

TEST_F(OutboundCrawlTest, CountsLinksByHostWithRelsAndChecks)
{
    const auto report = CrawlReports(crawl.store()).outbound(crawl.id(), 5000);
    EXPECT_EQ(report.totalLinks, 8);
    EXPECT_EQ(report.uniqueURLs, 6);
    EXPECT_EQ(report.linkingPages, 3);
    EXPECT_EQ(report.htmlPages, 3) << "the 404 answered with HTML is left out";
    EXPECT_DOUBLE_EQ(report.linksPerPage(), 8.0 / 3.0);
    using Domain = OutboundReport::Domain;
    // Most links first, then by host. The four links to partner.test give five rel counts:
    // "nofollow sponsored" counts under both, while "sponsored ugc" counts as sponsored and not as
    // ugc.
    EXPECT_EQ(report.domains,
              (std::vector<Domain>{
                  {"partner.test", 4, 3, 3, 1, 1, 2, 1, 1, 1, 3, "Other", "Partner"},
                  {"blog.example.com", 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, "Your other subdomains", "Our blog"},
                  {"cdn.partner.test", 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, "Other", "=HYPERLINK(\"x\")"},
                  {"www.partner.test", 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, "Other", ""},
              }));
    EXPECT_EQ(report.follow, 4);
    EXPECT_EQ(report.nofollow, 1);
    EXPECT_EQ(report.sponsored, 2);
    EXPECT_EQ(report.ugc, 1);
    EXPECT_EQ(report.insecure, 1);
    EXPECT_EQ(report.broken, 2);
    EXPECT_EQ(report.checked, 5);
    EXPECT_TRUE(report.checkedLinks());
    // The numbers are links and distinct hosts: /a has two links to partner.test, so four links
    // reach three hosts. The link without a host is missing from the count of /b.
    EXPECT_EQ(report.topPages,
              (std::vector<OutboundReport::LinkingPage>{
                  {crawl.address("/a"), 4, 3}, {crawl.address("/"), 2, 2}, {crawl.address("/b"), 1, 1}}));
    EXPECT_EQ(report.categories, (std::vector<Distribution>{{"Other", 6}, {"Your other subdomains", 1}}));
}

TEST(OutboundReportTest, TopPagesBreakTiesByAddressWhateverOrderTheyWereFoundIn)
{
    // Twelve linking pages found in reverse order, each after many unrelated addresses, so their
    // ids run against their addresses and lie far apart; one links twice.
    ReportCrawl crawl;
    // Counting down gives the highest address the lowest id, so a tie broken by id would show up
    // as the wrong order.
    for (int page = 11; page >= 0; --page) {
        for (int other = 0; other < 80; ++other)
            crawl.bareRow(crawl.address("/queued-" + std::to_string(page) + "-" + std::to_string(other)), "queued");
        // Padded to two digits, so that sorting the addresses as text gives the same order as the
        // page numbers.
        const auto source = crawl.address("/p" + std::string(page < 10 ? "0" : "") + std::to_string(page));
        crawl.page(ReportCrawl::htmlPage(source));
        crawl.link(source, "https://out.test/" + std::to_string(page), "external", "Out");
        if (page == 5) crawl.link(source, "https://www.other.test/", "external", "Other");
    }
    const auto report = CrawlReports(crawl.store()).outbound(crawl.id(), 5000);
    // The list stops at ten pages: /p05 leads with two links, nine ties follow by address, and
    // /p10 and /p11 are cut. linkingPages still counts all twelve.
    std::vector<OutboundReport::LinkingPage> expected{{crawl.address("/p05"), 2, 2}};
    for (const auto* path : {"/p00", "/p01", "/p02", "/p03", "/p04", "/p06", "/p07", "/p08", "/p09"})
        expected.push_back({crawl.address(path), 1, 1});
    EXPECT_EQ(report.topPages, expected);
    EXPECT_EQ(report.linkingPages, 12);
    ASSERT_EQ(report.domains.size(), 2u);
    EXPECT_EQ(report.domains[0].host, "out.test");
    EXPECT_EQ(report.domains[0].urls, 12);
    EXPECT_EQ(report.domains[0].pages, 12);
    EXPECT_EQ(report.domains[1].host, "other.test");
}

TEST_F(OutboundCrawlTest, ListsLinksOfOneHostWithAndWithoutWWW)
{
    CrawlReports reports(crawl.store());
    const auto links = reports.outboundLinks(crawl.id(), "Partner.TEST", 500);
    std::vector<std::pair<std::int64_t, std::string>> listed;
    for (const auto& link : links)
        listed.emplace_back(link.id, link.target);
    // The ids number the listed rows from 0, after sorting by target.
    EXPECT_EQ(listed, (std::vector<std::pair<std::int64_t, std::string>>{{0, "http://partner.test/y"},
                                                                         {1, "https://partner.test/x"},
                                                                         {2, "https://partner.test/x"},
                                                                         {3, "https://www.partner.test/x"}}));
    // 0 is a check that got no answer, and -1 is a target that was never checked.
    EXPECT_EQ(links[0].status, 0);
    EXPECT_EQ(links[3].status, -1);
    EXPECT_EQ(links[3].rel, "nofollow sponsored");
    EXPECT_TRUE(reports.outboundLinks(crawl.id(), "partner.test", 0).empty());
    // Without a host the links of all hosts are listed, up to the limit.
    EXPECT_EQ(reports.outboundLinks(crawl.id(), std::nullopt, 3).size(), 3u);
    EXPECT_EQ(reports.outboundLinks(crawl.id(), std::nullopt, 100).front().target, "http://partner.test/y");
}

TEST_F(OutboundCrawlTest, ExportsBothFilesAsQuotedCSV)
{
    CrawlReports reports(crawl.store());
    test::TempDir folder;
    reports.exportOutbound(crawl.id(), true, folder.file("domains.csv"));
    // Every field is quoted, inner quotes are doubled and lines end in CRLF. The anchor that
    // begins with = gets an apostrophe in front, so that a spreadsheet shows it as text instead of
    // running it as a formula.
    EXPECT_EQ(test::readFile(folder.file("domains.csv")),
              "\"Domain\",\"Category\",\"Links\",\"Linking pages\",\"Unique URLs\",\"Follow\",\"Nofollow\","
              "\"Sponsored\",\"UGC\",\"HTTP (insecure)\",\"Broken\",\"Checked\",\"Most used anchor\"\r\n"
              "\"partner.test\",\"Other\",\"4\",\"3\",\"3\",\"1\",\"1\",\"2\",\"1\",\"1\",\"1\",\"3\",\"Partner\"\r\n"
              "\"blog.example.com\",\"Your other subdomains\",\"1\",\"1\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"1\","
              "\"1\",\"Our blog\"\r\n"
              "\"cdn.partner.test\",\"Other\",\"1\",\"1\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\",\"1\","
              "\"'=HYPERLINK(\"\"x\"\")\"\r\n"
              "\"www.partner.test\",\"Other\",\"1\",\"1\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"\"\r\n");
    reports.exportOutbound(crawl.id(), false, folder.file("links.csv"));
    const auto links = test::readFile(folder.file("links.csv"));
    EXPECT_TRUE(links.starts_with("\"Source page\",\"Destination\",\"Anchor text\",\"Rel\",\"Status\"\r\n"
                                  "\"https://example.com/a\",\"http://partner.test/y\",\"Old partner\","
                                  "\"sponsored ugc\",\"0\"\r\n"))
        << links;
    // The line break inside the anchor is kept, which the quotes make possible, so one record may
    // span several lines.
    EXPECT_NE(links.find("\"https://example.com/b\",\"https://partner.test/x\",\"  \n\",\"ugc\",\"200\"\r\n"),
              std::string::npos);
    // An unchecked target has an empty status here, not the -1 of the list, while a failed check
    // is written as 0.
    EXPECT_NE(links.find("\"https://example.com/\",\"https://www.partner.test/x\",\"Partner\",\"nofollow sponsored\","
                         "\"\"\r\n"),
              std::string::npos);
    EXPECT_NE(links.find("\"https://example.com/b\",\"not an address\",\"\",\"\",\"\"\r\n"), std::string::npos);

    // A crawl without links still gives a file with its header line.
    ReportCrawl empty;
    CrawlReports(empty.store()).exportOutbound(empty.id(), false, folder.file("none.csv"));
    EXPECT_EQ(test::readFile(folder.file("none.csv")),
              "\"Source page\",\"Destination\",\"Anchor text\",\"Rel\",\"Status\"\r\n");
    const auto emptyReport = CrawlReports(empty.store()).outbound(empty.id(), 5000);
    EXPECT_EQ(emptyReport, OutboundReport());
    // There are no HTML pages to divide by, and the result has to be 0 and not NaN.
    EXPECT_EQ(emptyReport.linksPerPage(), 0);
}

} // namespace
} // namespace talvix

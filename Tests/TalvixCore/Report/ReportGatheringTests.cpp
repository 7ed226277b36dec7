/*
 * Runs the report gathering against a small stored crawl and checks what it collects, how it stops
 * and in what order it reads. The fixture stores a start page and thirty others with issues of
 * three kinds, and the tests gather from that crawl with the shared request. The last test also
 * checks, with content made by hand, which address is chosen for the screenshot.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Report/ReportGathering.h"
#include "TalvixCore/Reports/ReportCrawl.h"
#include "TalvixCore/Support/Cancellation.h"

namespace talvix {
namespace {

using test::ReportCrawl;

class ReportGatheringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crawl.page(ReportCrawl::htmlPage(crawl.address("/"), 0));
        // Thirty pages share one issue, five more than the 25 rows a list holds by default. The
        // padded names make text order agree with number order, so /p03 sorts before /p07 and
        // /p10.
        for (int k = 0; k < 30; ++k) {
            const auto path = "/p" + std::string(k < 10 ? "0" : "") + std::to_string(k);
            crawl.page(ReportCrawl::htmlPage(crawl.address(path)));
            crawl.issue(crawl.address(path), "Missing description", "warning", "", "No description.", "Write one.");
        }
        // The issue on /p07 goes in before the one on /p03, yet /p03 is the expected sample, so
        // the choice cannot simply be the first issue added.
        crawl.issue(crawl.address("/p07"), "Missing title", "critical", "", "No title.", "Add one.");
        crawl.issue(crawl.address("/p03"), "Missing title", "critical", "", "No title here.", "Add it.");
        crawl.issue(crawl.address("/"), "Image without dimensions", "info", "", "Sizes help layout.", "");
        request.session = crawl.session();
        request.session.state = CrawlState::stopped;
        request.host = "example.com";
        request.numbers = test::englishLocale();
    }

    ReportCrawl crawl;
    ReportRequest request;
};

TEST_F(ReportGatheringTest, GathersGroupsSamplesAndCappedLists)
{
    const auto c = gatherReportContent(crawl.store(), request);
    ASSERT_EQ(c.groups.size(), 3u);
    EXPECT_EQ(c.groups[0].type, "Missing title");
    EXPECT_EQ(c.explanations.at("Missing title").url, crawl.address("/p03"));
    EXPECT_EQ(c.explanations.at("Image without dimensions").explanation, "Sizes help layout.");
    EXPECT_TRUE(c.partial);
    EXPECT_EQ(c.host, "example.com");
    ASSERT_TRUE(c.home);
    EXPECT_EQ(c.critical, (std::set<std::string>{crawl.address("/p03"), crawl.address("/p07")}));
    // Three groups but two lists: the info group gets an explanation and no page list.
    EXPECT_EQ(c.lists.size(), 2u);
    const auto& capped = c.lists.at("Missing description");
    EXPECT_EQ(capped.rows.size(), 25u);
    EXPECT_EQ(capped.title, "The first 25 of 30 pages");
    EXPECT_EQ(capped.more, "5 more pages are in the Issues CSV.");
    EXPECT_FALSE(c.lists.contains("Image without dimensions"));
    EXPECT_FALSE(c.strategy);
    ASSERT_TRUE(c.authority);
    EXPECT_FALSE(c.authority->sections.empty());

    request.everyPage = true;
    EXPECT_EQ(gatherReportContent(crawl.store(), request).lists.at("Missing description").rows.size(), 30u);
}

TEST_F(ReportGatheringTest, AStopBeforeTheListsEndsTheGathering)
{
    std::stop_source stop;
    // The stop is requested before the call, so the gathering has to end by throwing rather than
    // return part of the content.
    stop.request_stop();
    EXPECT_THROW(gatherReportContent(crawl.store(), request, stop.get_token()), Cancelled);
}

TEST_F(ReportGatheringTest, TheStartPageIsPhotographedBeforeTheCriticalAddressesAreRead)
{
    std::optional<std::string> shotOf;
    // Starts as true so that a callback that did not run would fail the check below instead of
    // passing it.
    bool hadCritical = true;
    gatherReportContent(crawl.store(), request, {}, [&](const ReportContent& sofar) {
        shotOf = screenshotAddress(sofar);
        hadCritical = !sofar.critical.empty();
    });
    EXPECT_EQ(shotOf, crawl.address("/"));
    EXPECT_FALSE(hadCritical);

    ReportContent c;
    c.seed = "https://site.test/";
    const auto home = [](std::string url, std::string finalURL) {
        PageRecord page(std::move(url), 0);
        page.finalURL = std::move(finalURL);
        return page;
    };
    // The final address of the start page wins, here the www one. If it is empty or there is no
    // start page, the seed is used, and a seed that is no address gives no value.
    const struct {
        std::string seed;
        std::optional<PageRecord> home;
        std::optional<std::string> address;
    } cases[] = {
        {"https://site.test/", home("https://site.test/", "https://www.site.test/"), "https://www.site.test/"},
        {"https://site.test/", home("https://site.test/", ""), "https://site.test/"},
        {"https://site.test/", std::nullopt, "https://site.test/"},
        {"not an address", std::nullopt, std::nullopt},
    };
    for (const auto& k : cases) {
        c.seed = k.seed;
        c.home = k.home;
        EXPECT_EQ(screenshotAddress(c), k.address) << k.seed;
    }
}

} // namespace
} // namespace talvix

/*
 * Crawls a small loopback site whose links lead to other hosts and checks what the external check
 * leaves behind: a status per target, one grouped issue for broken targets, the progress lines and
 * the kept report. A second server reached as localhost plays the other site, and its request
 * counts show which methods were used. The second test checks an unreachable target again with
 * robots rules respected.
 */
#include <gtest/gtest.h>

#include "CrawlHarness.h"
#include "Support/CrawlFixtureSite.h"
#include "TalvixCore/Insights/SiteReports/CrawlScan.h"
#include "TalvixCore/Insights/SiteReports/KeptReport.h"

namespace talvix {
namespace {

using test::CrawlFixtureSite;
using test::CrawlHarness;

// The same loopback server under the name "localhost" is another site than 127.0.0.1.
std::string elsewhere(const CrawlFixtureSite& site, const std::string& path)
{
    return "http://localhost:" + std::to_string(const_cast<CrawlFixtureSite&>(site).server().port()) + path;
}

TEST(ExternalLinkCheckTest, ChecksOffSiteTargetsWithHeadThenGetAndFlagsBrokenOnes)
{
    CrawlFixtureSite other;
    // A 405 to HEAD makes the check ask again with GET, and the 200 of that answer is what gets
    // stored.
    other.byMethod("/no-head", {{"HEAD", {405, "", "text/plain", {}, {}}}, {"GET", {200, "ok", "text/plain", {}, {}}}});
    other.answer("/missing", {404, "gone", "text/plain", {}, {}});
    other.redirect("/moved", "/elsewhere", 301);
    other.start();

    CrawlFixtureSite site;
    const std::string refused = "http://localhost:1/refused";
    site.html("/", CrawlFixtureSite::page("Home", {elsewhere(other, "/no-head"), elsewhere(other, "/missing"),
                                                   elsewhere(other, "/moved"), refused}));
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    settings.checkExternalLinks = true;
    // With robots respected the refused host would be left out, as the second test shows, and
    // there would be no row with status 0.
    settings.respectRobots = false;
    const auto session = harness.crawl(site.url("/"), settings);
    EXPECT_EQ(session.state, CrawlState::completed);

    std::map<std::string, std::string> results;
    for (const auto& row : harness.rows("SELECT url,status FROM external WHERE session=?", {session.id})) {
        results[row[0]] = row[1];
    }
    // A redirect is recorded with its own 301 and not followed, so /elsewhere gets no request; a
    // target that gives no answer is stored as 0.
    EXPECT_EQ(results, (std::map<std::string, std::string>{{elsewhere(other, "/no-head"), "200"},
                                                           {elsewhere(other, "/missing"), "404"},
                                                           {elsewhere(other, "/moved"), "301"},
                                                           {refused, "0"}}));
    EXPECT_EQ(other.count("/no-head", "HEAD"), 1);
    EXPECT_EQ(other.count("/no-head", "GET"), 1);
    // The 404 to HEAD is taken as final, so no GET follows.
    EXPECT_EQ(other.count("/missing", "GET"), 0);
    EXPECT_EQ(other.count("/elsewhere"), 0);

    const auto broken =
        harness.rows("SELECT evidence FROM issues WHERE session=? AND type=?", {session.id, "Broken external link"});
    // Two of the four targets are broken, with status 0 and 404, and they share one issue: the
    // evidence names the refused one and counts the other as "and 1 more".
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(broken[0][0].starts_with(refused + " \xC2\xB7 ")) << broken[0][0];
    EXPECT_TRUE(broken[0][0].ends_with(" and 1 more")) << broken[0][0];
    // The finished crawl keeps its report, findings of the external check counted.
    const auto kept = harness.store().serialized([&] { return keptreport::read(harness.store(), session.id); });
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, harness.store().serialized(
                         [&] { return CrawlScan(harness.store(), session.id, {.figures = true}).figures(); }));

    std::vector<std::string> progress;
    for (const auto& line : harness.log().lines()) {
        if (line.starts_with("finishing")) progress.push_back(line);
    }
    // Four targets give five lines, as the count is reported at 0 before the first result.
    EXPECT_EQ(progress,
              (std::vector<std::string>{"finishing checkingPages", "finishing checkingExternalLinks 0/4",
                                        "finishing checkingExternalLinks 1/4", "finishing checkingExternalLinks 2/4",
                                        "finishing checkingExternalLinks 3/4", "finishing checkingExternalLinks 4/4",
                                        "finishing preparingReport"}));
}

TEST(ExternalLinkCheckTest, RespectingRobotsSkipsHostsWhoseRobotsCannotBeRead)
{
    CrawlFixtureSite site;
    const std::string refused = "http://localhost:1/refused";
    site.html("/", CrawlFixtureSite::page("Home", {refused}));
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    settings.checkExternalLinks = true;
    const auto session = harness.crawl(site.url("/"), settings);
    // The target leaves no row at all, not one with status 0, so there is nothing to raise an
    // issue from.
    EXPECT_TRUE(harness.rows("SELECT url FROM external WHERE session=?", {session.id}).empty());
    EXPECT_TRUE(harness.rows("SELECT url FROM issues WHERE session=? AND type=?", {session.id, "Broken external link"})
                    .empty());
}

} // namespace
} // namespace talvix

/*
 * Runs whole crawls against small local sites and checks three results of each: the session and
 * rows left in the store, the events in the harness log, and the requests the site received. A
 * test scripts the site's answers and starts it, then hands the address to a CrawlHarness, whose
 * crawl call returns the session to check. Tests that resume a crawl clear the log, call the
 * engine directly and wait for the end. Failures are provoked from outside, by a closed port, a
 * dropped table, a trigger or a full disk, so that the crawl's own error path decides the state
 * and the reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "CrawlHarness.h"
#include "Support/CrawlFixtureSite.h"
#include "Support/FullDisk.h"

namespace talvix {
namespace {

using test::CrawlFixtureSite;
using test::CrawlHarness;

TEST(SiteCrawlTest, CrawlsLinkedPagesAndReportsEveryStepInOrder)
{
    // The three pages form a chain with a link back: the start page leads to /a, and /a leads to
    // /b and to the start page again. Each page must still end up with one row.
    CrawlFixtureSite site;
    site.robots("User-agent: *\nDisallow:\n");
    site.html("/", CrawlFixtureSite::page("Home", {"/a"}));
    site.html("/a", CrawlFixtureSite::page("A", {"/", "/b"}));
    site.html("/b", CrawlFixtureSite::page("B"));
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    // One fetch at a time fixes the order of the events. With more, the start of one page could
    // fall between the start and finish of another, and the exact list below would no longer hold.
    settings.concurrency = 1;
    const auto session = harness.crawl(site.url("/"), settings);

    EXPECT_EQ(session.state, CrawlState::completed);
    EXPECT_TRUE(session.ended);
    EXPECT_EQ(session.robotsStatus, "HTTP 200");
    EXPECT_EQ(harness.states(session.id),
              (std::map<std::string, std::string>{
                  {site.url("/"), "done"}, {site.url("/a"), "done"}, {site.url("/b"), "done"}}));
    const auto b = harness.page(session.id, site.url("/b"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->title, "B");
    // Depth counts links from the seed: the start page is 0, /a is 1 and /b, found on /a, is 2.
    EXPECT_EQ(b->depth, 2);
    EXPECT_EQ(b->status, 200);
    EXPECT_EQ(b->attempts, 1);

    // Links are announced between the start and the finish of the page that holds them, so /a is
    // discovered before the start page counts as done. The link from /a back to the start page
    // adds no line, since that address is already known.
    const std::vector<std::string> expected{
        "stateChanged running",
        "discovered " + site.url("/") + " 0 seed",
        "preparing Reading robots.txt",
        "preparing Reading the sitemap",
        "preparing Checking llms.txt",
        "fetchStarted " + site.url("/"),
        "discovered " + site.url("/a") + " 1 link",
        "fetchFinished " + site.url("/") + " done 200",
        "fetchStarted " + site.url("/a"),
        "discovered " + site.url("/b") + " 2 link",
        "fetchFinished " + site.url("/a") + " done 200",
        "fetchStarted " + site.url("/b"),
        "fetchFinished " + site.url("/b") + " done 200",
        "finishing checkingPages",
        "finishing preparingReport",
        "stateChanged completed",
    };
    // Without an argument the log leaves out its sample lines, which the list above does not hold;
    // passing true below keeps them.
    EXPECT_EQ(harness.log().lines(), expected);
    // The final sample comes between the checking and the report phases.
    const auto all = harness.log().lines(true);
    const auto checking = std::find(all.begin(), all.end(), "finishing checkingPages");
    // Stops the test here if the line is missing, because stepping past the end iterator below
    // would be undefined.
    ASSERT_NE(checking, all.end());
    EXPECT_EQ(*std::next(checking), "sample");
}

TEST(SiteCrawlTest, BootstrapRecordsLlmsFilesAndSiteNotices)
{
    CrawlFixtureSite site;
    site.answer("/robots.txt", {404, "missing", "text/plain", {}, {}});
    // Only this one of the two llms files is scripted. The 12000 bytes come back as 12 KB in the
    // notice, and the file without a script is answered with 404.
    site.text("/llms.txt", std::string(12000, 'x'), "text/plain");
    site.html("/", CrawlFixtureSite::page("Home"));
    site.start();

    CrawlHarness harness;
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
    EXPECT_EQ(session.robotsStatus, "HTTP 404");
    ASSERT_TRUE(session.site);
    EXPECT_EQ(session.site->llmsTxt, "HTTP 200 \xC2\xB7 12 KB");
    EXPECT_EQ(session.site->llmsFullTxt, "HTTP 404");
    // The body of the 404 answer, "missing", must not be taken for robots rules, so the stored
    // text stays empty.
    EXPECT_EQ(session.site->robotsText, "");
    // The missing sitemap is noted on the start address, for the site; the missing robots.txt on
    // robots.txt itself, beside its own answer, and not on the start page, which answered 200.
    const auto types = harness.issueTypes(session.id, site.url("/"));
    EXPECT_NE(std::find(types.begin(), types.end(), "No sitemap discovered"), types.end());
    EXPECT_EQ(std::find(types.begin(), types.end(), "Robots.txt unavailable"), types.end());
    const auto robots = harness.rows("SELECT url,evidence FROM issues WHERE session=? AND type=?",
                                     {session.id, "Robots.txt unavailable"});
    EXPECT_EQ(robots, (std::vector<std::vector<std::string>>{{site.url("/robots.txt"), "HTTP 404"}}));
    // The sitemap is looked for at its usual address although no robots.txt names it, and one 404
    // is enough: it is not asked for again.
    EXPECT_EQ(site.count("/sitemap.xml"), 1);
}

TEST(SiteCrawlTest, RobotsGroupsBlockPagesAndUnreachableRobotsBlockTheSite)
{
    CrawlFixtureSite site;
    // The group naming talvix replaces the general one, which would block the whole site. Within
    // that group the longer rule wins: /private/report matches both "/private" and "/", so it is
    // blocked, while /public matches just "/" and is allowed.
    site.robots("User-agent: *\nDisallow: /\n\nUser-agent: talvix\nDisallow: /private\nAllow: /\n");
    site.html("/", CrawlFixtureSite::page("Home", {"/private/report", "/public"}));
    site.html("/public", CrawlFixtureSite::page("Public"));
    site.html("/private/report", CrawlFixtureSite::page("Secret"));
    site.start();

    CrawlHarness harness;
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
    // The subscript on the returned map gives an empty string for an address without a row, so a
    // page that was not recorded fails the comparison instead of ending the test.
    EXPECT_EQ(harness.states(session.id)[site.url("/private/report")], "blocked");
    EXPECT_EQ(harness.states(session.id)[site.url("/public")], "done");
    // A blocked page keeps its row, but no request for it may reach the site.
    EXPECT_EQ(site.count("/private/report"), 0);
    ASSERT_TRUE(session.site);
    EXPECT_NE(session.site->robotsText.find("talvix"), std::string::npos);
    EXPECT_EQ(session.site->robotsContentType, "text/plain");

    CrawlFixtureSite stalled;
    // The last field delays the answer. At 1500 ms against the timeout of 0.5 s set below, the
    // robots.txt request gives up before the answer arrives.
    stalled.answer("/robots.txt", {200, "User-agent: *\n", "text/plain", {}, std::chrono::milliseconds(1500)});
    stalled.html("/", CrawlFixtureSite::page("Home"));
    stalled.start();
    auto quick = CrawlHarness::quickSettings();
    quick.timeoutSeconds = 0.5;
    CrawlHarness second;
    const auto refused = second.crawl(stalled.url("/"), quick);
    // No answer at all is treated more strictly than a 404. A site whose robots.txt is missing is
    // still crawled, as the bootstrap test shows, but here the start page is blocked without being
    // requested.
    EXPECT_EQ(refused.robotsStatus, "Unreachable; crawl disallowed conservatively");
    EXPECT_EQ(second.states(refused.id)[stalled.url("/")], "blocked");
    EXPECT_EQ(stalled.count("/"), 0);
}

TEST(SiteCrawlTest, ACrawlThatFetchesNoPageFailsAndKeepsWhy)
{
    // Starting a server and stopping it again yields an address with a real port that refuses
    // connections. The address is taken while the server still runs.
    test::FixtureServer closed;
    closed.start();
    const std::string nothingListens = closed.url("/");
    closed.stop();

    CrawlFixtureSite errors;
    errors.robots("User-agent: *\nAllow: /\n");
    // The 503 page also carries a link, which does not save the crawl: the case below still
    // expects it to fail with this status.
    errors.html("/", CrawlFixtureSite::page("Down for maintenance", {"/a"}), 503);
    errors.start();

    CrawlFixtureSite forbidding;
    forbidding.robots("User-agent: *\nDisallow: /\n");
    forbidding.html("/", CrawlFixtureSite::page("Home"));
    forbidding.start();

    CrawlFixtureSite missingStart;
    missingStart.robots("User-agent: *\nAllow: /\n");
    // Unlike the 503 site, this one has a working page behind its 404 start page. The link in the
    // error page is followed, /a answers, and the crawl counts as completed.
    missingStart.html("/", CrawlFixtureSite::page("Not here", {"/a"}), 404);
    missingStart.html("/a", CrawlFixtureSite::page("A"));
    missingStart.start();

    struct Case {
        std::string name;
        std::string seed;
        CrawlState state;
        std::optional<std::string> failure;
    };
    // The reason names the step that stopped the crawl: the robots.txt request when the connection
    // is refused, the start page's status when it answers with an error, and the robots.txt answer
    // when its rules forbid the start page.
    const std::vector<Case> cases = {
        {"nothing listens", nothingListens, CrawlState::failed,
         "robots.txt request failed: The server refused the connection."},
        {"only errors", errors.url("/"), CrawlState::failed, "HTTP 503"},
        {"robots.txt forbids everything", forbidding.url("/"), CrawlState::failed, "robots.txt: HTTP 200"},
        {"a missing start page that links to a page", missingStart.url("/"), CrawlState::completed, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case keeps the store and the log free of the earlier cases.
        CrawlHarness harness;
        const auto session = harness.crawl(c.seed, CrawlHarness::quickSettings());
        EXPECT_EQ(session.state, c.state);
        EXPECT_EQ(session.failure, c.failure);
        // The outcome is checked in the returned session and again in the stored one, so that a
        // reason held in memory alone would be noticed.
        const auto stored = harness.store().session(session.id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->state, c.state);
        EXPECT_EQ(stored->failure, c.failure);
        // In these cases failing and reaching nothing go together. That is no general rule: the
        // crawl on a full disk below fails after it has reached pages.
        EXPECT_EQ(stored->reachedNothing(), c.state == CrawlState::failed);
        EXPECT_EQ(harness.log().lines().back(), std::string("stateChanged ") + std::string(toString(c.state)));
    }
}

// Seconds on the crawl's clock at which `target` was first requested.
double requestedAt(const CrawlFixtureSite& site, const std::string& target)
{
    // The first match counts. For an address that is retried, such as /busy, this gives the time
    // of the first attempt and not of the retry.
    for (const auto& request : site.requests()) {
        if (request.target == target) return request.clockSeconds;
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a value still has to be
    // returned.
    ADD_FAILURE() << target << " was never requested";
    return 0;
}

// Runs on a clock that the test moves, so that waits of 5 and 30 seconds need not pass in real
// time. The site stamps each request with the same clock, and the gaps are measured between those
// stamps.
TEST(SiteCrawlTest, CrawlDelayAndRetryAfterSpaceTheRequestsOfAnOrigin)
{
    CrawlFixtureSite site;
    site.robots("User-agent: talvix\nCrawl-delay: 5\n");
    site.html("/", CrawlFixtureSite::page("Home", {"/a", "/busy", "/after"}));
    site.html("/a", CrawlFixtureSite::page("A"));
    // The first request gets the 503 with its Retry-After of 30 seconds, the second one the page.
    // With one retry allowed, the page ends with two attempts.
    site.answers("/busy", {{503, "busy", "text/plain", {{"Retry-After", "30"}}, {}},
                           {200, CrawlFixtureSite::page("Busy"), "text/html", {}, {}}});
    site.html("/after", CrawlFixtureSite::page("After"));
    site.start();

    test::ManualClock clock;
    site.stampWith(clock);
    test::TimePump pump(clock);
    // The clock lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // usual one would delete a local object. The clock is declared before the pump and the harness
    // and therefore outlives both.
    CrawlHarness harness(std::shared_ptr<Clock>(&clock, [](Clock*) {}));
    auto settings = CrawlHarness::quickSettings();
    settings.concurrency = 1;
    settings.retries = 1;
    const auto session = harness.crawl(site.url("/"), settings);
    EXPECT_EQ(session.state, CrawlState::completed);

    const auto requests = site.requests();
    const auto home =
        std::find_if(requests.begin(), requests.end(), [](const auto& request) { return request.target == "/"; });
    // Measuring starts at the start page. The gaps among the robots.txt and sitemap requests
    // before it are left unchecked.
    ASSERT_NE(home, requests.end());
    // Each page and each retry waits the crawl-delay behind the request before it (the server
    // stamps arrivals, a few steps of the moving clock late on a busy machine).
    for (auto index = static_cast<std::size_t>(home - requests.begin()) + 1; index < requests.size(); ++index) {
        EXPECT_GE(requests[index].clockSeconds - requests[index - 1].clockSeconds, 4.5) << requests[index].target;
    }
    // The retry of the busy page, and every later request, wait for the server's Retry-After.
    const auto busy =
        std::find_if(requests.begin(), requests.end(), [](const auto& request) { return request.target == "/busy"; });
    ASSERT_NE(busy, requests.end());
    // The request after the first /busy has to exist before its time is read; without it the line
    // below would dereference the end iterator.
    ASSERT_NE(std::next(busy), requests.end());
    // The longer of the two waits counts: 30 seconds from Retry-After and not the 5 of the
    // crawl-delay, with half a second allowed for late stamps.
    EXPECT_GE(std::next(busy)->clockSeconds - busy->clockSeconds, 29.5);
    EXPECT_EQ(harness.page(session.id, site.url("/busy"))->attempts, 2);
    EXPECT_GT(requestedAt(site, "/after"), requestedAt(site, "/busy"));
}

// Pages known just from a sitemap are found before any page is fetched, yet they have to wait
// until the linked pages are done.
TEST(SiteCrawlTest, SitemapsPlainGzipAndIndexQueueSitemapOnlyPagesLast)
{
    CrawlFixtureSite site;
    site.robots("User-agent: *\nAllow: /\nSitemap: /maps/index.xml\n");
    // The index lists itself as its third entry. Each file is read once, so this neither loops nor
    // raises the count of 3 sitemaps.
    site.sitemapIndex("/maps/index.xml", {"/maps/plain.xml", "/maps/packed.xml.gz", "/maps/index.xml"});
    site.sitemap("/maps/plain.xml", {"/", "/orphan-1"});
    // The file is served packed. It also lists an address on another host, which counts as an
    // entry of the file but is not crawled.
    site.sitemap("/maps/packed.xml.gz", {"/orphan-2", "https://elsewhere.test/x"}, true);
    site.html("/", CrawlFixtureSite::page("Home", {"/linked"}));
    site.html("/linked", CrawlFixtureSite::page("Linked", {"/deeper"}));
    site.html("/deeper", CrawlFixtureSite::page("Deeper"));
    site.html("/orphan-1", CrawlFixtureSite::page("Orphan 1"));
    site.html("/orphan-2", CrawlFixtureSite::page("Orphan 2"));
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    settings.concurrency = 1;
    const auto session = harness.crawl(site.url("/"), settings);
    EXPECT_EQ(session.sitemapCount, 3);

    std::vector<std::string> fetched;
    for (const auto& line : harness.log().lines()) {
        // 13 is the length of "fetchStarted " with its space, so that the bare address remains.
        if (line.starts_with("fetchStarted ")) fetched.push_back(line.substr(13));
    }
    // /deeper sits two links down and still comes before both orphans. The order is exact because
    // one page is fetched at a time.
    EXPECT_EQ(fetched, (std::vector<std::string>{site.url("/"), site.url("/linked"), site.url("/deeper"),
                                                 site.url("/orphan-1"), site.url("/orphan-2")}));
    const auto files = harness.rows("SELECT url,kind,entries,in_robots,source FROM sitemap_files WHERE session=? "
                                    "ORDER BY url",
                                    {session.id});
    ASSERT_EQ(files.size(), 3u);
    // The 3 entries include the index's own address. It is also the one file of the three that
    // robots.txt names; the other two were found through it.
    EXPECT_EQ(files[0], (std::vector<std::string>{site.url("/maps/index.xml"), "index", "3", "1", "robots.txt"}));
    EXPECT_EQ(files[1],
              (std::vector<std::string>{site.url("/maps/packed.xml.gz"), "urlset", "2", "0", "sitemap index"}));
    EXPECT_EQ(files[2], (std::vector<std::string>{site.url("/maps/plain.xml"), "urlset", "2", "0", "sitemap index"}));
    const auto seedRow =
        harness.rows("SELECT depth,sitemap FROM pages WHERE session=? AND url=?", {session.id, site.url("/")});
    // The start page is listed in a sitemap as well. It keeps its depth of 0 and is marked as
    // listed, instead of becoming a sitemap-only page.
    EXPECT_EQ(seedRow[0], (std::vector<std::string>{"0", "1"}));

    std::vector<std::string> texts;
    for (const auto& line : harness.log().lines()) {
        if (line.starts_with("preparing Reading")) texts.push_back(line.substr(10));
    }
    // The counter appears from the second file on, so three files give one plain line and then "2
    // so far" and "3 so far".
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Reading robots.txt", "Reading the sitemap",
                                        "Reading sitemaps \xC2\xB7 2 so far", "Reading sitemaps \xC2\xB7 3 so far"}));
}

TEST(SiteCrawlTest, AResumedCrawlCountsItsSitemapsOnce)
{
    CrawlFixtureSite site;
    site.sitemap("/sitemap.xml", {"/", "/only-in-sitemap"});
    site.html("/", CrawlFixtureSite::page("Home"));
    site.html("/only-in-sitemap", CrawlFixtureSite::page("Listed"));
    site.start();

    CrawlHarness harness;
    const auto first = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
    EXPECT_EQ(first.sitemapCount, 1);
    // Clearing has to come before the resume. Otherwise the end of the first run would still be in
    // the log, and its discoveries would be counted below.
    harness.log().clear();
    harness.engine().resume(first);
    ASSERT_TRUE(harness.log().waitForEnd());
    // The session is read from the store again, since the value returned by the first crawl does
    // not change with the second run.
    const auto again = harness.stored(first.id);
    EXPECT_EQ(again.sitemapCount, 1);
    EXPECT_EQ(again.state, CrawlState::completed);
    // Reading the sitemaps again finds their rows known: no second discovery.
    const auto lines = harness.log().lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.starts_with("discovered"); }), 0);
}

// A resumed crawl holds one "Robots.txt unavailable", its own run's, on robots.txt: also where an
// older build wrote the first run's on the start address, and none once robots.txt answers again.
TEST(SiteCrawlTest, AResumedCrawlHoldsTheRobotsFindingOfItsOwnRunOnce)
{
    // Each case pairs the status robots.txt has on resume with the finding expected afterwards, as
    // path and evidence. An empty list means that no such finding may remain.
    const std::vector<std::pair<int, std::vector<std::string>>> cases{{404, {"/robots.txt", "HTTP 404"}}, {200, {}}};
    for (const auto& [resumedStatus, expected] : cases) {
        SCOPED_TRACE(resumedStatus);
        // The answer callback reads this while a crawl runs, and the test changes it between the
        // two runs. It is declared before the site, so it outlives the callback that refers to it.
        std::atomic<int> robots = 404;
        CrawlFixtureSite site;
        site.answerFrom("/robots.txt", [&robots] {
            // The status is read once, so that the status and the body of one answer belong
            // together.
            const int status = robots;
            return CrawlFixtureSite::Answer{
                status, status == 200 ? "User-agent: *\nAllow: /\n" : "missing", "text/plain", {}, {}};
        });
        site.html("/", CrawlFixtureSite::page("Home"));
        site.start();

        CrawlHarness harness;
        const auto first = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
        // Where an older build wrote it.
        harness.store().run("UPDATE issue_rows SET page=(SELECT id FROM addresses WHERE url=?) WHERE type=?",
                            {site.url("/"), "Robots.txt unavailable"});
        robots = resumedStatus;
        harness.log().clear();
        harness.engine().resume(harness.stored(first.id));
        ASSERT_TRUE(harness.log().waitForEnd());
        std::vector<std::vector<std::string>> rows;
        // The case holds a path because each round starts its own site; the full address is known
        // only here.
        if (!expected.empty()) rows.push_back({site.url(expected[0]), expected[1]});
        EXPECT_EQ(harness.rows("SELECT url,evidence FROM issues WHERE session=? AND type=?",
                               {first.id, "Robots.txt unavailable"}),
                  rows);
    }
}

// A crawl that found no sitemap and is resumed once the site has one holds no "No sitemap
// discovered"; one still without holds it once.
TEST(SiteCrawlTest, AResumedCrawlHoldsTheSitemapFindingOfItsOwnRun)
{
    // Both outcomes are needed: the old finding has to go when a sitemap has appeared, and must
    // not double when there is still none.
    for (const bool sitemapOnResume : {true, false}) {
        SCOPED_TRACE(sitemapOnResume);
        std::atomic<bool> published = false;
        CrawlFixtureSite site;
        // The answer is built at the time of the request. By then the site runs, so its own
        // address can be written into the sitemap.
        site.answerFrom("/sitemap.xml", [&published, &site] {
            if (!published) return CrawlFixtureSite::Answer{404, "missing", "text/plain", {}, {}};
            return CrawlFixtureSite::Answer{200,
                                            "<?xml version=\"1.0\"?><urlset xmlns=\"http://www.sitemaps.org/"
                                            "schemas/sitemap/0.9\"><url><loc>" +
                                                site.url("/") + "</loc></url></urlset>",
                                            "application/xml",
                                            {},
                                            {}};
        });
        site.html("/", CrawlFixtureSite::page("Home"));
        site.start();

        CrawlHarness harness;
        const auto first = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
        // The first run must have left the finding, or its absence after the resume would prove
        // nothing.
        ASSERT_EQ(harness.rows("SELECT url FROM issues WHERE session=? AND type=?", {first.id, "No sitemap discovered"})
                      .size(),
                  1u);
        published = sitemapOnResume;
        harness.log().clear();
        harness.engine().resume(harness.stored(first.id));
        ASSERT_TRUE(harness.log().waitForEnd());
        EXPECT_EQ(harness.rows("SELECT url FROM issues WHERE session=? AND type=?", {first.id, "No sitemap discovered"})
                      .size(),
                  sitemapOnResume ? 0u : 1u);
    }
}

TEST(SiteCrawlTest, AStoreFailureWhileBootstrappingFailsTheCrawl)
{
    CrawlFixtureSite site;
    // Naming a sitemap makes the crawl record a sitemap file, even though the address has no
    // answer scripted. That write is what meets the dropped table.
    site.robots("User-agent: *\nSitemap: /missing.xml\n");
    site.html("/", CrawlFixtureSite::page("Home"));
    site.start();

    CrawlHarness harness;
    harness.store().run("DROP TABLE sitemap_file_rows", {});
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
    EXPECT_EQ(session.state, CrawlState::failed);
    EXPECT_TRUE(session.ended);
    const auto activity = harness.store().activity(session.id);
    EXPECT_TRUE(std::any_of(activity.begin(), activity.end(),
                            [](const std::string& line) { return line.starts_with("Crawl error: "); }));
    // The error comes while the sitemaps are being read, which is before the first page is
    // fetched.
    EXPECT_EQ(site.count("/"), 0);
    EXPECT_EQ(harness.log().lines().back(), "stateChanged failed");
    // Why, in the session and in the last event.
    ASSERT_TRUE(session.failure);
    // rfind with position 0 tests for a prefix: it yields 0 if the text starts with these words,
    // whatever follows them.
    EXPECT_EQ(session.failure->rfind("no such table: sitemap_file_rows", 0), 0u) << *session.failure;
    EXPECT_EQ(harness.log().events().back().as<CrawlEvent::StateChanged>()->failure, session.failure);
    // It reached nothing of the site, for a reason that is its own.
    EXPECT_TRUE(harness.store().session(session.id)->reachedNothing());
}

// The disk fills up in the middle of a crawl: the crawl fails and says why, every page it
// announced as fetched is in the file, and no page is fetched twice.
TEST(SiteCrawlTest, AFullDiskFailsTheCrawlWithoutLosingOrRepeatingPages)
{
    test::FullDisk disk;
    CrawlFixtureSite site;
    site.linkedPages(400);
    site.start();

    CrawlHarness harness;
    // Fills the disk from a second thread, because the crawl call below blocks until the crawl
    // ends. Waiting for 40 finished pages of 400 makes sure that some are stored and many are
    // still to come.
    std::jthread filler([&] {
        const auto fetched = [](const CrawlEvent& event) { return event.as<CrawlEvent::FetchFinished>() != nullptr; };
        if (harness.log().waitForCount(fetched, 40)) disk.fill();
    });
    auto settings = CrawlHarness::quickSettings();
    // With 16 fetches allowed at once, several pages can be under way when the first write fails,
    // which is where a page could be announced without being stored.
    settings.concurrency = 16;
    harness.crawl(site.url("/"), settings);
    // The join has to come before the disk is emptied; a filler still at work could fill it again
    // afterwards.
    filler.join();
    disk.empty();

    const auto events = harness.log().events();
    const auto* end = events.back().as<CrawlEvent::StateChanged>();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->state, CrawlState::failed);
    ASSERT_TRUE(end->failure);
    EXPECT_EQ(end->failure->rfind("The disk is full", 0), 0u) << *end->failure;
    // Failing does not mean reaching nothing: pages had answered by then, so the session must say
    // so.
    EXPECT_FALSE(harness.engine().current()->reachedNothing()) << "pages answered before the disk filled";
    const std::string session = harness.engine().current()->id;
    for (const auto& event : events) {
        if (const auto* finished = event.as<CrawlEvent::FetchFinished>()) {
            // Each finish that was announced is looked up in the store. A page announced ahead of
            // a write that then failed would show up here as missing or not done.
            const auto page = harness.page(session, finished->page.url);
            ASSERT_TRUE(page) << finished->page.url;
            EXPECT_EQ(page->state, "done") << finished->page.url;
        }
    }
    // At most one request, not exactly one, since pages that were still waiting when the crawl
    // failed were not asked for.
    for (int index = 0; index < 400; ++index)
        EXPECT_LE(site.count("/p" + std::to_string(index)), 1) << "/p" << index;
}

// The notice that query variants were held back fails after the page was saved: the page's
// events still go out, so the live counts have the page.
TEST(SiteCrawlTest, APageIsAnnouncedEvenWhenItsSafeguardNoticeCannotBeStored)
{
    CrawlFixtureSite site;
    std::vector<std::string> links;
    // Eight addresses that differ in their query alone. With the limit of 5 set below, three are
    // held back, which is what calls for the notice.
    for (int variant = 0; variant < 8; ++variant)
        links.push_back("/shop?page=" + std::to_string(variant));
    site.html("/", CrawlFixtureSite::page("Home", links));
    site.html("/shop", CrawlFixtureSite::page("Shop"));
    site.start();

    CrawlHarness harness;
    // The trigger refuses this one kind of finding and lets other writes through, so the page
    // itself can still be saved.
    harness.store().run("CREATE TRIGGER refuse BEFORE INSERT ON finding_kinds WHEN NEW.type='Query variant "
                        "safeguard' BEGIN SELECT RAISE(ABORT,'refused'); END",
                        {});
    auto settings = CrawlHarness::quickSettings();
    settings.maxQueryVariants = 5;
    settings.concurrency = 1;
    const auto session = harness.crawl(site.url("/"), settings);

    // The refused notice still fails the crawl; it just may not swallow the events of the page
    // saved before it.
    EXPECT_EQ(session.state, CrawlState::failed);
    const auto lines = harness.log().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fetchFinished " + site.url("/") + " done 200"), 1);
    // Five of the eight variants are announced, as many as the limit allows.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [&](const std::string& line) { return line.starts_with("discovered " + site.url("/shop?page=")); }),
              5);
}

} // namespace
} // namespace talvix

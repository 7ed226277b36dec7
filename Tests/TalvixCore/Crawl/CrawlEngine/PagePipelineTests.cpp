/*
 * Runs whole crawls against a loopback site and reads the stored rows to see how each page was
 * settled: done, error, blocked or skipped. A test first sets up the routes, then crawls through
 * the harness, then looks pages up by session id and address. The request counts of the site prove
 * what was not fetched, which the stored rows alone cannot show. Covered are redirects, robots
 * directives, retries and time-outs, the limits on size, depth, query variants and pages, and the
 * replacement of a fetched document by a rendered one.
 */
#include <gtest/gtest.h>

#include "CrawlHarness.h"
#include "Support/CrawlFixtureSite.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::CrawlFixtureSite;
using test::CrawlHarness;

TEST(PagePipelineTest, RedirectChainsLoopsAndHopLimits)
{
    CrawlFixtureSite site;
    site.html("/", CrawlFixtureSite::page("Home", {"/hop/1", "/loop-a", "/long/1", "/to-private", "/mail"}));
    // Fifteen redirects are the longest chain that is followed to its end: 15 hops plus the
    // landing page make the 16 requests counted as attempts.
    for (int hop = 1; hop <= 15; ++hop) {
        site.redirect("/hop/" + std::to_string(hop), hop == 15 ? "/landing" : "/hop/" + std::to_string(hop + 1), 301);
    }
    site.html("/landing", CrawlFixtureSite::page("Landing"));
    // One redirect more than allowed. The sixteenth target is still added to redirects, hence the
    // size of 16 below, but /long/17 is not requested.
    for (int hop = 1; hop <= 16; ++hop)
        site.redirect("/long/" + std::to_string(hop), "/long/" + std::to_string(hop + 1), 302);
    site.html("/long/17", CrawlFixtureSite::page("Too far"));
    site.redirect("/loop-a", "/loop-b", 301);
    site.redirect("/loop-b", "/loop-a", 302);
    site.redirect("/to-private", "/private/page", 301);
    site.redirect("/mail", "mailto:someone@example.com", 301);
    // /to-private itself is allowed, so the block has to come from checking the rules again for
    // the redirect target.
    site.robots("User-agent: *\nDisallow: /private\n");
    site.start();

    CrawlHarness harness;
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());

    const auto chain = harness.page(session.id, site.url("/hop/1"));
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->state, "done");
    EXPECT_EQ(chain->redirects.size(), 15u);
    // The status belongs to the first answer, finalStatus to the last one received.
    EXPECT_EQ(chain->status, 301);
    EXPECT_EQ(chain->finalStatus, 200);
    EXPECT_EQ(chain->finalURL, site.url("/landing"));
    EXPECT_EQ(chain->attempts, 16);
    // The landing page is offered as a link of the redirecting page, at its depth.
    const auto landing =
        harness.rows("SELECT depth,parent FROM pages WHERE session=? AND url=?", {session.id, site.url("/landing")});
    ASSERT_EQ(landing.size(), 1u);
    EXPECT_EQ(landing[0], (std::vector<std::string>{"1", site.url("/hop/1")}));

    const auto tooLong = harness.page(session.id, site.url("/long/1"));
    EXPECT_EQ(tooLong->state, "error");
    EXPECT_EQ(tooLong->error, "Redirect hop limit (15) exceeded");
    EXPECT_EQ(tooLong->redirects.size(), 16u);
    EXPECT_EQ(site.count("/long/17"), 0);

    const auto loop = harness.page(session.id, site.url("/loop-a"));
    EXPECT_EQ(loop->state, "error");
    EXPECT_EQ(loop->error, "Redirect loop detected");
    // The address that closes the loop is recorded but not fetched again, so the last answer is
    // the 302 of /loop-b and finalURL stays there.
    EXPECT_EQ(loop->redirects, (std::vector<std::string>{site.url("/loop-b"), site.url("/loop-a")}));
    EXPECT_EQ(loop->status, 301);
    EXPECT_EQ(loop->finalStatus, 302);
    EXPECT_EQ(loop->finalURL, site.url("/loop-b"));

    const auto blocked = harness.page(session.id, site.url("/to-private"));
    EXPECT_EQ(blocked->state, "blocked");
    // For a blocked page finalURL names the refused target, although it was not requested.
    EXPECT_EQ(blocked->finalURL, site.url("/private/page"));
    EXPECT_EQ(blocked->status, 301);
    EXPECT_EQ(site.count("/private/page"), 0);

    const auto mail = harness.page(session.id, site.url("/mail"));
    EXPECT_EQ(mail->state, "done");
    EXPECT_EQ(mail->status, 301);
    // A mailto target does not count as a hop: the page is settled as done with its 301 and an
    // empty redirect list.
    EXPECT_TRUE(mail->redirects.empty());
}

TEST(PagePipelineTest, ASeedThatRedirectsMovesTheScopeToWhereItLanded)
{
    CrawlFixtureSite site;
    // Started before the routes are set, because the redirect needs the port for its absolute
    // address.
    site.start();
    const std::string landed = "http://localhost:" + std::to_string(site.server().port());
    site.redirect("/", landed + "/home", 301);
    site.html("/home", CrawlFixtureSite::page("Home", {"/inside", site.url("/old-host")}));
    site.html("/inside", CrawlFixtureSite::page("Inside"));

    CrawlHarness harness;
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
    const auto seed = harness.page(session.id, site.url("/"));
    EXPECT_EQ(seed->finalURL, landed + "/home");
    // The landed page is crawled as a page of its own and holds the links, so the seed has none
    // and /old-host gives a single external row.
    EXPECT_EQ(seed->outbound, 0);
    EXPECT_EQ(harness.states(session.id),
              (std::map<std::string, std::string>{
                  {site.url("/"), "done"}, {landed + "/home", "done"}, {landed + "/inside", "done"}}));
    // The seed's old host is now another site.
    const auto external = harness.rows("SELECT target FROM links WHERE session=? AND kind='external'", {session.id});
    ASSERT_EQ(external.size(), 1u);
    EXPECT_EQ(external[0][0], site.url("/old-host"));
}

TEST(PagePipelineTest, HeaderDirectivesComeBeforeThoseOfTheDocument)
{
    CrawlFixtureSite site;
    site.html("/", CrawlFixtureSite::page("Home", {"/a"}, "<meta name=\"robots\" content=\"nofollow\">"), 200,
              {{"X-Robots-Tag", "noindex"}});
    site.html("/a", CrawlFixtureSite::page("A"));
    site.start();

    CrawlHarness harness;
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
    const auto home = harness.page(session.id, site.url("/"));
    EXPECT_EQ(home->xRobots, "noindex");
    // The noindex of the header comes first, then the nofollow of the meta element; a directive
    // from either source ends up in the same list.
    EXPECT_EQ(home->robots, (std::vector<std::string>{"noindex", "nofollow"}));
    // A page that says nofollow offers none of its links.
    EXPECT_EQ(harness.states(session.id).count(site.url("/a")), 0u);
    // The link is counted although it was not offered.
    EXPECT_EQ(home->outbound, 1);
}

TEST(PagePipelineTest, AClaimedAddressThatDoesNotParseIsSettledAsAnError)
{
    CrawlFixtureSite site;
    site.html("/", CrawlFixtureSite::page("Home"));
    site.start();
    CrawlHarness harness;
    const auto session = harness.crawl(site.url("/"), CrawlHarness::quickSettings());
    // Written straight into the table after the crawl has ended, so that the resumed run finds one
    // page left to claim.
    harness.store().run("INSERT INTO pages(session,url,depth) VALUES(?,?,1)", {session.id, "not an address"});

    // Cleared so that waitForEnd waits for the end of the resumed run and does not find the one
    // already logged.
    harness.log().clear();
    harness.engine().resume(harness.stored(session.id));
    ASSERT_TRUE(harness.log().waitForEnd());
    // One bad address does not fail the crawl; it is settled on its own row and the session still
    // completes.
    EXPECT_EQ(harness.stored(session.id).state, CrawlState::completed);
    const auto broken = harness.page(session.id, "not an address");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->state, "error");
    EXPECT_EQ(broken->error, "The address is not a valid web address.");
}

TEST(PagePipelineTest, ServerErrorsAreRetriedAndTimeOutsBecomeErrorPages)
{
    CrawlFixtureSite site;
    site.html("/", CrawlFixtureSite::page("Home", {"/flaky", "/broken", "/slow", "/gone"}));
    // Two failures and a success fit exactly into one try plus the two retries set below, hence
    // three attempts.
    site.answers("/flaky", {{503, "busy", "text/plain", {}, {}},
                            {500, "oops", "text/plain", {}, {}},
                            {200, CrawlFixtureSite::page("Back"), "text/html", {}, {}}});
    site.answer("/broken", {500, "down", "text/html", {}, {}});
    // Five times the limit of 0.5 seconds, so each of the three tries runs out of time.
    site.answer("/slow", {200, CrawlFixtureSite::page("Slow"), "text/html", {}, std::chrono::milliseconds(2500)});
    site.answer("/gone", {404, CrawlFixtureSite::page("Not here"), "text/html", {}, {}});
    site.start();

    test::ManualClock clock;
    test::TimePump pump(clock);
    // The empty deleter keeps the shared pointer from deleting a clock that lives on the stack. As
    // clock and pump are declared before the harness, they are destroyed after it.
    CrawlHarness harness(std::shared_ptr<Clock>(&clock, [](Clock*) {}));
    auto settings = CrawlHarness::quickSettings();
    settings.retries = 2;
    settings.timeoutSeconds = 0.5;
    const auto session = harness.crawl(site.url("/"), settings);

    const auto flaky = harness.page(session.id, site.url("/flaky"));
    EXPECT_EQ(flaky->state, "done");
    EXPECT_EQ(flaky->status, 200);
    EXPECT_EQ(flaky->attempts, 3);
    EXPECT_EQ(flaky->title, "Back");

    const auto broken = harness.page(session.id, site.url("/broken"));
    // Once the retries are used up, a 500 is still an answer and settles the page as done; a
    // time-out leaves no answer to keep and makes the page an error.
    EXPECT_EQ(broken->state, "done");
    EXPECT_EQ(broken->status, 500);
    EXPECT_EQ(broken->attempts, 3);
    EXPECT_EQ(site.count("/broken"), 3);

    const auto slow = harness.page(session.id, site.url("/slow"));
    EXPECT_EQ(slow->state, "error");
    EXPECT_TRUE(slow->error && !slow->error->empty());
    EXPECT_EQ(site.count("/slow"), 3);

    const auto gone = harness.page(session.id, site.url("/gone"));
    EXPECT_EQ(gone->state, "done");
    EXPECT_EQ(gone->status, 404);
    // A 404 is not retried, even with retries left, and its page is done with an issue raised for
    // the status.
    EXPECT_EQ(site.count("/gone"), 1);
    EXPECT_EQ(harness.issueTypes(session.id, site.url("/gone")), (std::vector<std::string>{"Client error"}));
}

TEST(PagePipelineTest, OversizedPagesTrapsDepthAndQueryVariantFloods)
{
    CrawlFixtureSite site;
    // The links aim at different limits: /big at the size, /deep/1 at the depth, the repeated
    // segments at the trap check, and the eight shop variants at the limit of five.
    std::vector<std::string> links{"/big", "/deep/1", "/a/a/a/a/a/a/a/a/x"};
    for (int variant = 0; variant < 8; ++variant)
        links.push_back("/shop?page=" + std::to_string(variant));
    site.html("/", CrawlFixtureSite::page("Home", links));
    // The body is 1 MB over the limit, so the HTML is not analysed and the word count stays 0, but
    // the canonical in the Link header is still read and resolved against the site.
    site.answer(
        "/big",
        {200, std::string(9 * 1024 * 1024, 'a'), "text/html", {{"Link", "</canonical>; rel=\"canonical\""}}, {}});
    site.html("/deep/1", CrawlFixtureSite::page("Deep 1", {"/deep/2"}));
    site.html("/deep/2", CrawlFixtureSite::page("Deep 2", {"/deep/3"}));
    site.html("/deep/3", CrawlFixtureSite::page("Deep 3"));
    site.html("/shop", CrawlFixtureSite::page("Shop"));
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    // /deep/1 is at depth 1 and /deep/2 at depth 2, which is still fetched; /deep/3 at depth 3
    // gets a row with state skipped but no request.
    settings.maxDepth = 2;
    settings.maxQueryVariants = 5;
    // The 9 MB body is about size, not time: a loaded sanitizer build needs more than the quick
    // settings' two seconds to receive it.
    settings.timeoutSeconds = 30;
    const auto session = harness.crawl(site.url("/"), settings);

    const auto big = harness.page(session.id, site.url("/big"));
    EXPECT_EQ(big->state, "done");
    EXPECT_EQ(big->error, "Response exceeded 8 MB; HTML analysis omitted.");
    EXPECT_EQ(big->canonicals, (std::vector<std::string>{site.url("/canonical")}));
    EXPECT_EQ(big->wordCount, 0);

    const auto deep = harness.page(session.id, site.url("/deep/3"));
    EXPECT_EQ(deep->state, "skipped");
    EXPECT_EQ(deep->error, "Maximum crawl depth 2");
    EXPECT_EQ(site.count("/deep/3"), 0);
    EXPECT_EQ(harness.states(session.id)[site.url("/deep/2")], "done");

    const auto trap = harness.page(session.id, site.url("/a/a/a/a/a/a/a/a/x"));
    EXPECT_EQ(trap->state, "skipped");
    EXPECT_TRUE(trap->error && !trap->error->empty());

    const auto variants =
        harness.rows("SELECT COUNT(*) FROM pages WHERE session=? AND url LIKE ?", {session.id, site.url("/shop?%")});
    EXPECT_EQ(variants[0][0], "5");
    const auto notice = harness.rows("SELECT evidence FROM issues WHERE session=? AND url=? AND type=?",
                                     {session.id, site.url("/"), "Query variant safeguard"});
    // Five of the eight variants have rows. The three turned away share one notice on the page
    // that links to them, with the last of them, page=7, as its evidence.
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(notice[0][0], site.url("/shop?page=7"));
}

TEST(PagePipelineTest, PageLimitStopsWithPagesLeftAndKeepsFetchingResources)
{
    CrawlFixtureSite site;
    std::string images;
    for (int image = 0; image < 3; ++image)
        images += "<img src=\"/img/" + std::to_string(image) + ".png\" alt=\"x\">";
    site.linkedPages(6, {}, images);
    for (int image = 0; image < 3; ++image)
        site.text("/img/" + std::to_string(image) + ".png", "png", "image/png");
    site.start();

    CrawlHarness harness;
    auto settings = CrawlHarness::quickSettings();
    settings.maxPages = 3;
    const auto session = harness.crawl(site.url("/"), settings);
    // The state is stopped and not completed because pages were left over; pageLimitReached
    // records the limit that ended the crawl.
    EXPECT_EQ(session.state, CrawlState::stopped);
    EXPECT_EQ(session.pageLimitReached, 3);
    int donePages = 0;
    int doneImages = 0;
    for (const auto& [url, state] : harness.states(session.id)) {
        if (state != "done") continue;
        (url.find("/img/") != std::string::npos ? doneImages : donePages)++;
    }
    EXPECT_EQ(donePages, 3);
    // The three images are done beside the three pages, so resources do not use up the page limit.
    EXPECT_EQ(doneImages, 3);
}

// Stands in for a browser: it returns the same html whatever the address, or throws while fail is
// set. The atomics may be touched while render runs on another thread; html is a plain string, so
// it has to be set before a crawl starts.
class FakeRenderer final : public PageRenderer {
public:
    std::string html;
    std::atomic<bool> fail = false;
    std::atomic<int> calls = 0;
    std::string render(const std::string&, const std::string&, double, std::stop_token) override
    {
        ++calls;
        if (fail) throw TalvixError::crawl("The page did not render");
        return html;
    }
};

TEST(PagePipelineTest, RenderedDocumentReplacesTheFetchedOneAndIsCounted)
{
    CrawlFixtureSite site;
    site.html("/", CrawlFixtureSite::page("Before", {"/raw-only"}));
    site.html("/raw-only", CrawlFixtureSite::page("Raw"));
    site.html("/rendered-only", CrawlFixtureSite::page("Rendered"));
    site.start();

    auto renderer = std::make_shared<FakeRenderer>();
    // Differs from the fetched page in both title and link, which shows below which of the two
    // documents was used.
    renderer->html = CrawlFixtureSite::page("After", {"/rendered-only"});
    CrawlHarness harness;
    harness.engine().setRenderer(renderer);
    auto settings = CrawlHarness::quickSettings();
    settings.renderJavaScript = true;
    const auto session = harness.crawl(site.url("/"), settings);

    const auto home = harness.page(session.id, site.url("/"));
    EXPECT_EQ(home->title, "After");
    ASSERT_TRUE(home->extras);
    EXPECT_TRUE(home->extras->rendered);
    // Each document has one link, so the counts are equal although the targets differ.
    EXPECT_EQ(home->extras->rawLinkCount, 1);
    EXPECT_EQ(home->extras->renderedLinkCount, 1);
    // Links to crawl come from the rendered document, so /raw-only gets no row at all.
    EXPECT_EQ(harness.states(session.id).count(site.url("/raw-only")), 0u);
    EXPECT_EQ(harness.states(session.id)[site.url("/rendered-only")], "done");

    std::optional<MetricSample> last;
    // Later samples replace earlier ones, so the last one holds the final counts. The two renders
    // are those of the home page and /rendered-only.
    for (const auto& event : harness.log().events()) {
        if (const auto* sample = event.as<CrawlEvent::Sample>()) last = sample->sample;
    }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->rendered, 2);
    EXPECT_EQ(last->renderUnchanged, 2);

    // A failed render falls back to the fetched document: the page keeps the title "Before", is
    // not marked as rendered and gets no error. The second crawl is looked up by its own session
    // id, apart from the rows of the first.
    renderer->fail = true;
    const auto failed = harness.crawl(site.url("/"), settings);
    const auto kept = harness.page(failed.id, site.url("/"));
    EXPECT_EQ(kept->title, "Before");
    EXPECT_FALSE(kept->extras && kept->extras->rendered);
    EXPECT_FALSE(kept->error);
}

} // namespace
} // namespace talvix

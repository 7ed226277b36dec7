/*
 * Exercises the write side of CrawlStore by saving pages with their links, findings, offers and
 * activity lines, then reading back raw rows through SQL or the store's own queries. Rows
 * generally enter the frontier through discover, and savePage then completes them. Several tests
 * install SQL triggers that abort a chosen insert, which shows that a failed write leaves the
 * earlier state untouched. The tests use an in-memory database except for the two on concurrent
 * saves and on a killed process, which work on a file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "StoreFixtures.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

// Follows one page into the four places a save writes to: pages, links, issues and activity. The
// page is then saved a second time to show which of them replace, which ignore repeats and which
// append.
TEST(PageWrites, SaveStoresRowLinksIssuesAndActivity)
{
    CrawlStore store(":memory:");
    auto page = test::htmlPage("https://a.test/", "Home", 0);
    page.contentHash = "abc";
    // The two links agree in target, anchor and kind and differ only in rel, so they count as one
    // link. The first one wins, which is why the stored row still says nofollow.
    test::storePage(
        store, page,
        {PageLink("https://a.test/b", "B", "link", false, "nofollow"), PageLink("https://a.test/b", "B", "link")},
        {test::issue(page.url, "Missing H1")});
    EXPECT_EQ(store.rows("SELECT state,status,title,hash,duration,indexable FROM pages"),
              (Rows{{"done", "200", "Home", "abc", "0.25", "1"}}));
    EXPECT_EQ(store.rows("SELECT source,target,anchor,kind,rel FROM links"),
              (Rows{{"https://a.test/", "https://a.test/b", "B", "link", "nofollow"}}));
    EXPECT_EQ(store.rows("SELECT url,type,severity FROM issues"), (Rows{{"https://a.test/", "Missing H1", "warning"}}));
    EXPECT_EQ(store.activity(session), (std::vector<std::string>{"200 \u00B7 https://a.test/"}));

    // Saved again: no new link rows, the finding replaced, a second activity line.
    store.savePage(session, page, {PageLink("https://a.test/b", "B", "link")},
                   {test::issue(page.url, "Missing H1", Severity::critical)});
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM links"), 1);
    EXPECT_EQ(store.rows("SELECT severity FROM issues"), (Rows{{"critical"}}));
    EXPECT_EQ(store.activity(session).size(), 2u);
}

// Pins the stored JSON text of the extras as well as the round trip, because a value can compare
// equal after reading and still have been stored differently.
TEST(PageWrites, ExtrasKeepOnlyTheirMembersThatAreNotDefaultsAndReadBackWhole)
{
    PageExtras some;
    some.titlePixels = -0.0; // a negative zero is not the default's text
    // The largest unsigned 64-bit value does not fit a signed SQLite integer or a double exactly,
    // so it survives only if its digits pass through the JSON unchanged.
    some.simhash = UINT64_MAX;
    some.custom = {{"Price", "24"}};
    some.rendered = true;
    // The extras as saved and the members that must be stored of them.
    const std::vector<std::pair<std::optional<PageExtras>, std::string>> cases = {
        {std::nullopt, ""},
        {PageExtras{}, "{}"},
        {some, R"({"custom":{"Price":"24"},"rendered":true,"simhash":18446744073709551615,"titlePixels":-0.0})"},
    };
    for (const auto& [extras, stored] : cases) {
        SCOPED_TRACE(stored);
        CrawlStore store(":memory:");
        auto page = test::htmlPage("https://a.test/", "Home", 0);
        page.extras = extras;
        test::storePage(store, page, {}, {});
        EXPECT_EQ(store.rows("SELECT COALESCE(json_extract(data,'$.extras'),'') FROM pages"), (Rows{{stored}}));
        const auto read = store.page(session, page.url);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->extras, extras);
        if (extras) {
            // Equality alone would miss a lost sign, since -0.0 == 0.0 holds, so the sign bit is
            // compared separately.
            EXPECT_EQ(std::signbit(read->extras->titlePixels), std::signbit(extras->titlePixels));
        }
    }
}

TEST(PageWrites, ActivityLineNamesBlockedStatusOrState)
{
    // Each case gives state, status and the expected line. A blocked page gets the word Blocked, a
    // page with a status shows the number, and a page whose status is 0 falls back to its state,
    // so error with 0 reads "error".
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"blocked", 0, "Blocked \u00B7 https://a.test/x"},
        {"done", 404, "404 \u00B7 https://a.test/x"},
        {"error", 0, "error \u00B7 https://a.test/x"},
    };
    for (const auto& [state, status, line] : cases) {
        CrawlStore store(":memory:");
        PageRecord page("https://a.test/x", 1);
        page.state = state;
        page.status = status;
        store.savePage(session, page, {}, {});
        EXPECT_EQ(store.activity(session), (std::vector<std::string>{line}));
    }
}

// Checks that a page save is all or nothing: page row, links, findings and activity line stand or
// fall together.
TEST(PageWrites, FailingLinkLeavesNothingOfThatPage)
{
    CrawlStore store(":memory:");
    // link_rows holds address ids rather than text, so the trigger looks the target up in
    // addresses to recognise the one link it refuses.
    store.run("CREATE TRIGGER refuse BEFORE INSERT ON link_rows WHEN (SELECT url FROM addresses WHERE "
              "id=NEW.target)='https://a.test/bad' BEGIN SELECT RAISE(ABORT,'refused'); END");
    store.discover(session, "https://a.test/", 0, false);
    store.claimNext(session, true);
    const auto page = test::htmlPage("https://a.test/", "Home", 0);
    // The acceptable link comes first, so when the second one is refused there may already be work
    // to undo. A save that kept partial results would show up in the link count below.
    EXPECT_THROW(store.savePage(session, page,
                                {PageLink("https://a.test/ok", "", "link"), PageLink("https://a.test/bad", "", "link")},
                                {test::issue(page.url, "Missing H1")}),
                 TalvixError);
    // The row is back to what claimNext left: claimed as fetching and without page data.
    EXPECT_EQ(store.rows("SELECT state,data FROM pages"), (Rows{{"fetching", ""}}));
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM links"), 0);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM issues"), 0);
    EXPECT_TRUE(store.activity(session).empty());
    // The store goes on working.
    store.savePage(session, page, {PageLink("https://a.test/ok", "", "link")}, {});
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM links"), 1);
}

// An undone write gives back the ids of the rows it added, and the next rows get them: a writer
// that still remembered them would file the next findings and lines under another address or
// another crawl.
TEST(PageWrites, AnUndoneFindingOrLineLeavesNoIdBehind)
{
    CrawlStore store(":memory:");
    store.run("CREATE TRIGGER refuse BEFORE INSERT ON finding_kinds WHEN NEW.type='Refused' BEGIN SELECT "
              "RAISE(ABORT,'refused'); END");
    store.run("CREATE TRIGGER quiet BEFORE INSERT ON activity_rows WHEN NEW.message='refused' BEGIN SELECT "
              "RAISE(ABORT,'refused'); END");
    // Puts the session and a first address in place, so the undone finding below fails on an
    // address that is new to the store.
    store.savePage(session, test::htmlPage("https://a.test/"), {}, {});

    EXPECT_THROW(store.insertIssue(session, test::issue("https://a.test/undone", "Refused")), TalvixError);
    // Saving another address between the failure and the retry matters: it can take the id that
    // the undone address gave back. A stale remembered id would then file the retried finding
    // under /next.
    store.savePage(session, test::htmlPage("https://a.test/next"), {}, {});
    store.insertIssue(session, test::issue("https://a.test/undone", "Missing H1"));
    EXPECT_EQ(store.rows("SELECT url FROM issues WHERE type='Missing H1'"), (Rows{{"https://a.test/undone"}}));

    EXPECT_THROW(store.log("first", "refused"), TalvixError);
    // The same order for sessions: "second" logs before "first" tries again, so it can take the id
    // that the undone session row freed. With a stale id, "mine" would appear under "second".
    store.log("second", "its own");
    store.log("first", "mine");
    EXPECT_EQ(store.activity("first"), std::vector<std::string>{"mine"});
    EXPECT_EQ(store.activity("second"), std::vector<std::string>{"its own"});
}

TEST(PageWrites, NonFiniteNumberFailsBeforeAnythingIsWritten)
{
    CrawlStore store(":memory:");
    auto page = test::htmlPage("https://a.test/");
    // JSON has no form for infinity, so the page cannot be serialised. The kind of exception is
    // left open; what counts is that the accompanying link is not stored either.
    page.responseTime = std::numeric_limits<double>::infinity();
    EXPECT_ANY_THROW(store.savePage(session, page, {PageLink("https://a.test/b", "", "link")}, {}));
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM links"), 0);
}

// savePage completes an existing frontier row and does not create one. For an address that was
// never discovered, the pages table stays empty while links and findings are still recorded.
TEST(PageWrites, SaveWithoutFrontierRowStillStoresLinksAndFindings)
{
    CrawlStore store(":memory:");
    store.savePage(session, test::htmlPage("https://a.test/none"), {PageLink("https://a.test/b", "", "link")},
                   {test::issue("https://a.test/none", "Missing H1")});
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pages"), 0);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM links"), 1);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM issues"), 1);
}

TEST(PageWrites, OffersJoinThePageSaveWithTheVariantSafeguard)
{
    CrawlStore store(":memory:");
    store.discover(session, "https://a.test/", 0, false);
    // Known beforehand at depth 5, so the offer at depth 1 is reported as known yet must still
    // lower the stored depth to 1.
    store.discover(session, "https://a.test/known", 5, false, "https://a.test/");
    const auto offer = [](const std::string& url, DiscoverySource source = DiscoverySource::link) {
        FrontierOffer made;
        made.url = url;
        made.depth = 1;
        made.parent = "https://a.test/";
        made.source = source;
        return made;
    };
    std::vector<FrontierOffer> offers = {offer("https://a.test/new"), offer("https://a.test/known"),
                                         offer("https://a.test/img.png", DiscoverySource::resource)};
    // Three addresses share one prefix with a limit of two variants: x=0 and x=1 are added and x=2
    // is suppressed. Offers made earlier in the same save therefore count towards the limit.
    for (int i = 0; i < 3; ++i) {
        auto variant = offer("https://a.test/f?x=" + std::to_string(i));
        variant.variantPrefix = "https://a.test/f?";
        variant.maxVariants = 2;
        offers.push_back(variant);
    }
    const auto outcomes = store.savePage(session, test::htmlPage("https://a.test/", "", 0), {}, {}, offers).offers;
    // Outcomes come back in the order of the offers, one for each, including the known and
    // suppressed ones.
    EXPECT_EQ(outcomes,
              (std::vector<OfferOutcome>{OfferOutcome::added, OfferOutcome::known, OfferOutcome::added,
                                         OfferOutcome::added, OfferOutcome::added, OfferOutcome::suppressed}));
    // Ordered by rowid, so the address discovered before the save comes first and the new ones
    // follow in offer order. The suppressed x=2 has no row at all.
    EXPECT_EQ(store.rows("SELECT p.url,p.depth,COALESCE(a.url,''),p.source FROM page_rows p LEFT JOIN addresses a ON "
                         "a.id=p.parent WHERE p.url!='https://a.test/' ORDER BY p.rowid"),
              (Rows{{"https://a.test/known", "1", "https://a.test/", "link"},
                    {"https://a.test/new", "1", "https://a.test/", "link"},
                    {"https://a.test/img.png", "1", "https://a.test/", "resource"},
                    {"https://a.test/f?x=0", "1", "https://a.test/", "link"},
                    {"https://a.test/f?x=1", "1", "https://a.test/", "link"}}));
}

// Many offers and links at once, with repeats, deeper and shallower addresses and sitemap-only
// rows, must leave exactly what offering them one at a time leaves.
TEST(PageWrites, ManyOffersAndLinksLeaveWhatOneAtATimeWould)
{
    // Both stores start from the same four rows. The last one is known only from a sitemap and
    // carries depth -1, which means it has no link depth yet.
    const auto seed = [](CrawlStore& store) {
        store.discover(session, "https://a.test/", 0, false);
        store.discover(session, "https://a.test/deep", 5, false, "https://a.test/x");
        store.discover(session, "https://a.test/shallow", 0, false);
        store.discover(session, "https://a.test/listed", -1, true);
    };
    std::vector<FrontierOffer> offers;
    const auto offer = [&](const std::string& path, std::int64_t depth) {
        FrontierOffer made;
        made.url = "https://a.test/" + path;
        made.depth = depth;
        made.parent = "https://a.test/";
        offers.push_back(made);
    };
    for (int i = 0; i < 70; ++i)
        offer("p" + std::to_string(i % 50), 1); // 50 new addresses, 20 of them offered twice
    // Depth may only improve: deep goes from 5 to 1 and ignores the later 3, shallow stays at 0,
    // listed goes from -1 to 1 and is not reset by the later -1, and p7 drops from 1 to 0.
    offer("deep", 1);
    offer("deep", 3);
    offer("shallow", 1);
    offer("listed", 1);
    offer("listed", -1);
    offer("p7", 0);

    CrawlStore together(":memory:");
    seed(together);
    // 71 links over 60 targets: A60 to A70 point again at p0 to p10. Their anchors differ, so none
    // is a repeat and all 71 rows stay.
    std::vector<PageLink> links;
    for (int i = 0; i < 71; ++i)
        links.emplace_back("https://a.test/p" + std::to_string(i % 60), "A" + std::to_string(i), "link");
    const auto outcomes =
        together.savePage(session, test::htmlPage("https://a.test/", "", 0), links, {}, offers).offers;

    CrawlStore single(":memory:");
    seed(single);
    std::vector<OfferOutcome> expected;
    for (const auto& made : offers)
        expected.push_back(single.discover(session, made.url, made.depth, false, made.parent, made.source)
                               ? OfferOutcome::added
                               : OfferOutcome::known);
    EXPECT_EQ(outcomes, expected);
    // The start page is left out because only one of the stores saves it. Since p50 to p59 are
    // linked but not offered, equal frontiers also show that links alone add no frontier rows.
    const std::string frontier = "SELECT p.url,p.depth,p.sitemap,COALESCE(a.url,''),p.source,p.state FROM page_rows p "
                                 "LEFT JOIN addresses a ON a.id=p.parent WHERE p.url!='https://a.test/' ORDER BY "
                                 "p.rowid";
    EXPECT_EQ(together.rows(frontier), single.rows(frontier));
    EXPECT_EQ(together.rows("SELECT url,depth FROM pages WHERE url IN ('https://a.test/deep','https://a.test/listed',"
                            "'https://a.test/p7') ORDER BY url"),
              (Rows{{"https://a.test/deep", "1"}, {"https://a.test/listed", "1"}, {"https://a.test/p7", "0"}}));
    EXPECT_EQ(together.number("SELECT COUNT(*) FROM links"), 71);
    EXPECT_EQ(together.rows("SELECT anchor FROM links WHERE target='https://a.test/p70' OR anchor IN ('A0','A70') "
                            "ORDER BY anchor"),
              (Rows{{"A0"}, {"A70"}}));
}

// Storage and display have separate limits: of 250 lines the table keeps 201, and activity()
// returns the 8 latest, newest first, from 249 down to 242.
TEST(PageWrites, ActivityKeepsTheNewest201Lines)
{
    CrawlStore store(":memory:");
    for (int i = 0; i < 250; ++i)
        store.log(session, "line " + std::to_string(i));
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM activity WHERE session=?", {session}), 201);
    const auto newest = store.activity(session);
    ASSERT_EQ(newest.size(), 8u);
    EXPECT_EQ(newest.front(), "line 249");
    EXPECT_EQ(newest.back(), "line 242");
}

TEST(PageWrites, ConcurrentSavesShareCommitsAndAllArrive)
{
    test::TempDir dir;
    CrawlStore store(dir.file("c.sqlite").string());
    constexpr int threads = 8, perThread = 60;
    // The rows are discovered up front because a save without a frontier row would leave nothing
    // to count in pages.
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < perThread; ++i)
            store.discover(session, "https://a.test/" + std::to_string(t) + "/" + std::to_string(i), 1, false, "x");
    std::vector<std::jthread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                const auto url = "https://a.test/" + std::to_string(t) + "/" + std::to_string(i);
                store.savePage(session, test::htmlPage(url), {PageLink(url + "/next", "", "link")}, {});
                // Reported saved means visible to every later operation.
                EXPECT_EQ(store.rows("SELECT state FROM pages WHERE session=? AND url=?", {session, url}),
                          (Rows{{"done"}}));
            }
        });
    }
    // Destroying a jthread joins it, so every save has returned before the totals are checked: 8
    // threads with 60 pages each make 480.
    workers.clear();
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pages WHERE state='done'"), threads * perThread);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM links"), threads * perThread);
}

TEST(PageWrites, KilledProcessKeepsEveryPageReportedSaved)
{
    test::TempDir dir;
    const auto path = dir.file("c.sqlite").string();
    {
        CrawlStore store(path);
        for (int i = 0; i < 400; ++i)
            store.discover(session, "https://a.test/" + std::to_string(i), 1, false, "x");
    }
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        CrawlStore store(path);
        std::vector<std::jthread> workers;
        std::atomic<int> next{0};
        for (int t = 0; t < 4; ++t) {
            workers.emplace_back([&] {
                while (true) {
                    const int i = next++;
                    if (i >= 400) break;
                    const auto url = "https://a.test/" + std::to_string(i);
                    // Claims whichever row is next, not necessarily the one saved below, so rows
                    // can be left in the fetching state when the process dies.
                    store.claimNext(session, true);
                    store.savePage(session, test::htmlPage(url), {}, {});
                    const std::string line = url + "\n";
                    // The address is reported only after savePage has returned, so each line in
                    // the pipe is a promise the file must keep. Writes this short are atomic on a
                    // pipe, so lines from different threads do not mix.
                    if (write(report[1], line.data(), line.size()) < 0) _exit(2);
                    if (i == 250) raise(SIGKILL); // dies with saves of the other threads in flight
                }
            });
        }
        workers.clear();
        // _exit skips the destructors and the test framework's shutdown, which belong to the
        // parent; a normal return would run them in the child as well.
        _exit(0);
    }
    // The parent must close its copy of the write end, otherwise read would never see the end of
    // the stream after the child dies.
    close(report[1]);
    std::string reported;
    char buffer[4096];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    waitpid(child, nullptr, 0);

    CrawlStore store(path);
    // Clears the claims the dead process left behind, as the last check on fetching rows confirms.
    store.recover();
    std::size_t count = 0;
    for (std::size_t start = 0, end; (end = reported.find('\n', start)) != std::string::npos; start = end + 1) {
        const auto url = reported.substr(start, end - start);
        EXPECT_EQ(store.rows("SELECT state FROM pages WHERE url=?", {url}), (Rows{{"done"}})) << url;
        ++count;
    }
    // Guards against passing on an empty report. When index 250 is reported, at most three other
    // threads still hold an unreported smaller index, so at least 248 lines have arrived.
    EXPECT_GT(count, 200u);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM pages WHERE state='fetching'"), 0);
}

TEST(ExternalLinks, BrokenEvidenceNamesTheStatusOfItsOwnTarget)
{
    CrawlStore store(":memory:");
    const std::string page = "https://a.test/";
    store.savePage(session, test::htmlPage(page),
                   {PageLink("https://x.test/z", "", "external"), PageLink("https://x.test/a", "", "external"),
                    PageLink("https://x.test/m", "", "external"), PageLink("https://x.test/ok", "", "external")},
                   {});
    EXPECT_EQ(store.uncheckedExternal(session, 10).size(), 4u);
    // The results arrive in a different order from both the links and the alphabet. The finding
    // names the alphabetically first broken target, /a, so a status taken from another row would
    // show up as HTTP 503 or 404 beside it.
    store.saveExternal(session, "https://x.test/z", 503, "");
    store.saveExternal(session, "https://x.test/m", 404, "");
    store.saveExternal(session, "https://x.test/a", 0, "Could not connect to the server.");
    store.saveExternal(session, "https://x.test/ok", 200, "");
    EXPECT_TRUE(store.uncheckedExternal(session, 10).empty());
    store.flagBrokenExternal(session);
    // One finding covers the whole page: it spells out one target and counts the other two. Status
    // 0 means no response, so the error text stands in for the HTTP status.
    EXPECT_EQ(store.rows("SELECT url,type,severity,evidence FROM issues"),
              (Rows{{page, "Broken external link", "warning",
                     "https://x.test/a \u00B7 Could not connect to the server. and 2 more"}}));
    // Four targets checked, three of them broken; a session without any external links gives zeros
    // instead of failing.
    EXPECT_EQ(store.externalSummary(session), (CrawlStore::ExternalSummary{4, 3}));
    EXPECT_EQ(store.externalSummary("none"), (CrawlStore::ExternalSummary{0, 0}));
}

// The findings are made again as one write: one that fails after the old ones went keeps them.
TEST(ExternalLinks, FindingsMadeAgainKeepTheOldOnesWhenTheWriteFails)
{
    CrawlStore store(":memory:");
    const std::string page = "https://a.test/";
    store.savePage(session, test::htmlPage(page), {PageLink("https://x.test/a", "", "external")}, {});
    store.saveExternal(session, "https://x.test/a", 404, "");
    store.flagBrokenExternal(session);
    const Rows before = store.rows("SELECT url,type,evidence FROM issues");
    ASSERT_EQ(before, (Rows{{page, "Broken external link", "https://x.test/a \u00B7 HTTP 404"}}));

    store.run("CREATE TRIGGER refuse BEFORE INSERT ON finding_rows BEGIN SELECT RAISE(ABORT,'disk full'); END");
    // The new status would change the evidence to HTTP 500, so finding HTTP 404 afterwards proves
    // that the old finding was kept and not rebuilt.
    store.saveExternal(session, "https://x.test/a", 500, "");
    EXPECT_THROW(store.flagBrokenExternal(session), TalvixError);
    EXPECT_EQ(store.rows("SELECT url,type,evidence FROM issues"), before);
}

TEST(PageWrites, SamplesMapRowsAndSampleURLs)
{
    CrawlStore store(":memory:");
    store.discover(session, "https://a.test/", 0, false);
    store.discover(session, "https://a.test/img.png", 1, false, "https://a.test/", DiscoverySource::resource);
    store.discover(session, "https://a.test/broken", 1, false, "https://a.test/");
    store.savePage(session, test::htmlPage("https://a.test/", "", 0), {},
                   {test::issue("https://a.test/", "Missing H1")});
    auto image = test::htmlPage("https://a.test/img.png");
    image.contentType = "image/png";
    store.savePage(session, image, {}, {});
    auto broken = test::htmlPage("https://a.test/broken");
    broken.state = "error";
    store.savePage(session, broken, {}, {});
    // The image and the failed page are both left out, although both were saved; only the HTML
    // page that is done remains.
    EXPECT_EQ(store.sampleURLs(session, 10), (std::vector<std::string>{"https://a.test/"}));
    const auto rows = store.mapRows(session);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (CrawlStore::MapRow{"https://a.test/", std::nullopt, "done", 200, 0.25, 1, false, true}));
    EXPECT_EQ(rows[1].parent, "https://a.test/");
    EXPECT_TRUE(rows[1].isResource);
    EXPECT_EQ(store.issueCount(session), 1);

    MetricSample later, earlier;
    later.t = 2;
    earlier.t = 1;
    // Saved out of order and with t = 2 twice. Two samples come back, so a repeated time does not
    // add a row, and they are sorted by t rather than by the order of saving.
    store.saveSample(session, later);
    store.saveSample(session, earlier);
    store.saveSample(session, later);
    const auto samples = store.samples(session);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].t, 1);
}

} // namespace
} // namespace talvix

/*
 * Runs CrawlStore::recover() on databases shaped like those left by older builds or by a start
 * that was cut short, and checks what the tables and the store's readers say afterwards. A test
 * typically opens a store, writes rows through raw SQL or the old-row helpers, sets user_version
 * to choose which repairs apply, and then recovers. The version steps end at 8, while other
 * repairs also act on a database already at 8. Several tests of stored figures go through a file:
 * one store writes and alters it, and a second store opened on the same path recovers it.
 */
#include <functional>

#include <gtest/gtest.h>

#include "StoreAnswers.h"
#include "StoreFixtures.h"
#include "Support/FullDisk.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/RecordText.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

// Writes a page row as an older version left it: with its JSON but none of the later repairs.
void oldPage(CrawlStore& store, const PageRecord& page, int sitemap = 0)
{
    // The sitemap column is written separately from the flag inside the JSON, so a test can check
    // that recovery brings both into line.
    store.run("INSERT INTO pages(session,url,depth,state,status,sitemap,data) VALUES(?,?,?,?,?,?,?)",
              {session, page.url, std::to_string(page.depth), page.state, std::to_string(page.status),
               std::to_string(sitemap), recordtext::encode(page)});
}

void oldIssue(CrawlStore& store, const std::string& url, const std::string& type, const std::string& evidence = "")
{
    // The insert names no columns, so it must give a value for each column of issues in table
    // order. The explanation is 'Old.', which lets a test see whether recovery wrote the finding
    // anew.
    store.run("INSERT INTO issues VALUES(?,?,?,'warning','Test','Old.',?,'Fix.')", {session, url, type, evidence});
}

TEST(Recovery, NewDatabaseReachesTheNewestVersion)
{
    CrawlStore store(":memory:");
    store.recover();
    EXPECT_EQ(store.number("PRAGMA user_version"), 8);
    // A second run on a current database must succeed and leave the version alone, since recovery
    // runs on each start.
    store.recover();
    EXPECT_EQ(store.number("PRAGMA user_version"), 8);
}

TEST(Recovery, InterruptedRunBecomesResumable)
{
    CrawlStore store(":memory:");
    // Running and paused are the two states that recovery turns into interrupted; the other five
    // must come back unchanged.
    const std::vector<CrawlState> states = {CrawlState::running,   CrawlState::paused, CrawlState::stopped,
                                            CrawlState::completed, CrawlState::failed, CrawlState::interrupted,
                                            CrawlState::ready};
    for (std::size_t i = 0; i < states.size(); ++i)
        store.saveSession(test::makeSession("s" + std::to_string(i), "https://a.test/", states[i]));
    // A session whose data can't be parsed must neither stop the repair of the others nor be
    // overwritten.
    store.run("INSERT INTO sessions VALUES('broken','https://b.test/','not json')");
    store.discover(session, "https://a.test/", 0, false);
    // Claiming takes the page out of the queue. With no worker left to finish it, recovery has to
    // put it back to queued, or a resumed crawl would pass it over.
    store.claimNext(session, true);
    store.recover();
    EXPECT_EQ(store.rows("SELECT state FROM pages"), (Rows{{"queued"}}));
    std::vector<CrawlState> after;
    for (std::size_t i = 0; i < states.size(); ++i)
        after.push_back(store.session("s" + std::to_string(i))->state);
    EXPECT_EQ(after, (std::vector<CrawlState>{CrawlState::interrupted, CrawlState::interrupted, CrawlState::stopped,
                                              CrawlState::completed, CrawlState::failed, CrawlState::interrupted,
                                              CrawlState::ready}));
    EXPECT_EQ(store.rows("SELECT data FROM sessions WHERE id='broken'"), (Rows{{"not json"}}));
}

// Crawls that a build failed before crawls said whether they reached anything: their rows tell,
// once, without moving them in the list.
TEST(Recovery, ACrawlAnOlderBuildFailedSaysWhetherItReachedNothing)
{
    CrawlStore store(":memory:");
    // Brings the database to the current version before the failed crawls are written, so the
    // second recover() finds them in a file that needs no version step.
    store.recover();
    const auto failed = [&](const std::string& id, std::optional<std::string> why, int status) {
        auto crawl = test::makeSession(id, "https://a.test/", CrawlState::failed);
        crawl.failure = std::move(why);
        store.saveSession(crawl);
        store.run("INSERT INTO pages(session,url,depth,state,status) VALUES(?,'https://a.test/',0,'done',?)",
                  {id, std::to_string(status)});
    };
    // The three crawls differ in the two things that decide the answer: whether a failure reason
    // is stored and whether the page row holds a real answer. Only a stored reason together with a
    // 503 row gives true; a 200 row or a missing reason gives false.
    failed("answered", "The disk is full (database or disk is full)", 200);
    failed("errors only", "HTTP 503", 503);
    failed("no reason kept", std::nullopt, 503);
    store.recover();
    std::vector<std::pair<std::string, bool>> reached;
    for (const auto& crawl : store.sessions())
        reached.emplace_back(crawl.id, crawl.reachedNothing());
    // The list shows the latest saved crawl first, the reverse of the order above. Comparing it in
    // order also proves that the repair did not move a crawl by saving it again.
    EXPECT_EQ(reached, (std::vector<std::pair<std::string, bool>>{
                           {"no reason kept", false}, {"errors only", true}, {"answered", false}}));
}

TEST(Recovery, VersionZeroDerivesSitemapFlagsAndNoindexInSitemap)
{
    // No user_version is set here; SQLite starts a new database at 0, so the steps run from the
    // beginning.
    CrawlStore store(":memory:");
    oldPage(store, test::htmlPage("https://a.test/listed"));
    oldPage(store, test::htmlPage("https://a.test/other"));
    // A queued address that was never fetched has no JSON. Its sitemap column must still be set,
    // while the JSON flag has nowhere to go and reads as an empty string below.
    store.run("INSERT INTO pages(session,url,depth) VALUES(?,?,-1)", {session, "https://a.test/queued"});
    store.saveSitemapEntries(session, "https://a.test/sitemap.xml",
                             {{"https://a.test/listed", ""}, {"https://a.test/queued", ""}});
    // Both pages carry the same noindex finding, so being listed in the sitemap is the one thing
    // that can tell them apart when the new finding is derived.
    oldIssue(store, "https://a.test/listed", "Noindex", "noindex");
    oldIssue(store, "https://a.test/other", "Noindex", "noindex");
    store.recover();
    EXPECT_EQ(store.rows("SELECT url,sitemap,json_extract(data,'$.inSitemap') FROM pages ORDER BY url"),
              (Rows{{"https://a.test/listed", "1", "1"},
                    {"https://a.test/other", "0", "0"},
                    {"https://a.test/queued", "1", ""}}));
    EXPECT_EQ(store.rows("SELECT url,severity,evidence FROM issues WHERE type='Noindex in sitemap'"),
              (Rows{{"https://a.test/listed", "critical", "noindex"}}));
}

TEST(Recovery, VersionOneDropsContentFindingsOfRedirectedAddresses)
{
    CrawlStore store(":memory:");
    store.run("PRAGMA user_version=1");
    auto moved = test::htmlPage("https://a.test/moved");
    // The redirect list is what marks the address as moved. Its title finding goes because the
    // content belongs to the target, while its Redirect finding is about the address itself and
    // stays.
    moved.redirects = {"https://a.test/new"};
    oldPage(store, moved);
    oldPage(store, test::htmlPage("https://a.test/stays"));
    oldIssue(store, "https://a.test/moved", "Missing title");
    oldIssue(store, "https://a.test/moved", "Redirect");
    oldIssue(store, "https://a.test/stays", "Missing title");
    store.recover();
    EXPECT_EQ(store.rows("SELECT url,type FROM issues ORDER BY url,type"),
              (Rows{{"https://a.test/moved", "Redirect"}, {"https://a.test/stays", "Missing title"}}));
    EXPECT_EQ(store.number("PRAGMA user_version"), 8);
}

TEST(Recovery, VersionOneRechecksStructuredData)
{
    CrawlStore store(":memory:");
    store.run("PRAGMA user_version=1");
    auto fixed = test::htmlPage("https://a.test/fixed");
    fixed.extras = PageExtras();
    // The stored problem list contradicts this valid block. Recovery has to check the JSON again
    // rather than believe the list, then clear both the list and the finding.
    fixed.extras->schemaJSON = {
        R"({"@context":"https://schema.org","@type":"WebSite","name":"A","url":"https://a.test/"})"};
    fixed.extras->schemaProblems = {"An old problem that no longer applies"};
    auto broken = test::htmlPage("https://a.test/broken");
    broken.extras = PageExtras();
    // This block still fails to parse, so its finding must survive the new check.
    broken.extras->schemaJSON = {"{not json"};
    broken.extras->schemaProblems = {"Block 1 is not valid JSON"};
    oldPage(store, fixed);
    oldPage(store, broken);
    oldIssue(store, "https://a.test/fixed", "Structured data problem");
    oldIssue(store, "https://a.test/broken", "Structured data problem");
    store.recover();
    const auto remaining = store.rows("SELECT url,explanation FROM issues WHERE type='Structured data problem'");
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0][0], "https://a.test/broken");
    // oldIssue wrote 'Old.' here, so the current wording shows that the finding was made again and
    // not merely kept.
    EXPECT_EQ(remaining[0][1],
              "Structured data is missing a property Google requires for a rich result, or isn't valid JSON.");
    EXPECT_EQ(store.page(session, "https://a.test/fixed")->extras->schemaProblems, std::vector<std::string>{});
}

TEST(Recovery, VersionTwoAddsAgentDirectivesOnce)
{
    CrawlStore store(":memory:");
    store.run("PRAGMA user_version=2");
    auto page = test::htmlPage("https://a.test/g");
    // The header value is stored, but the page's robots list and its findings lack it, as in a
    // file at version 2. Recovery derives both from the header.
    page.xRobots = "googlebot: noindex";
    oldPage(store, page);
    store.recover();
    const auto repaired = store.page(session, "https://a.test/g");
    EXPECT_EQ(repaired->robots, (std::vector<std::string>{"googlebot: noindex"}));
    // Comparing the whole result with a single row also rules out a duplicate finding.
    EXPECT_EQ(store.rows("SELECT type FROM issues WHERE url='https://a.test/g' AND type='Noindex'"),
              (Rows{{"Noindex"}}));
}

TEST(Recovery, VersionThreeFillsCanonicalToNoindexForEveryCrawl)
{
    CrawlStore store(":memory:");
    store.run("PRAGMA user_version=3");
    // Two crawls hold the same addresses, so a repair that handled one crawl, or joined links to
    // findings without matching the session, would give the wrong rows.
    for (const std::string crawl : {"one", "two"}) {
        store.run("INSERT INTO pages(session,url,depth,state,status) VALUES(?,'https://a.test/t',1,'done',200)",
                  {crawl});
        store.run("INSERT INTO links(session,source,target,anchor,kind) VALUES(?,'https://a.test/s','https://a.test/t',"
                  "'','canonical')",
                  {crawl});
        store.run("INSERT INTO issues VALUES(?,'https://a.test/t','Noindex','warning','I','E','noindex','F')", {crawl});
    }
    store.recover();
    // The finding belongs to the page that declares the canonical, not to the noindexed target.
    // The target's address and its directive are joined into the evidence.
    EXPECT_EQ(
        store.rows("SELECT session,url,evidence FROM issues WHERE type='Canonical to noindex page' ORDER BY session"),
        (Rows{{"one", "https://a.test/s", "https://a.test/t \u00B7 noindex"},
              {"two", "https://a.test/s", "https://a.test/t \u00B7 noindex"}}));
}

// Writes the fixture crawls to a file at `path` as a start leaves them, then runs `alter` on it;
// answers what the screens read before `alter`.
std::string fixtureFileThen(const std::string& path, const std::function<void(CrawlStore&)>& alter)
{
    // The store is local, so the file is closed on return, before a test opens it again. The
    // answers are taken before alter runs and therefore describe the unaltered data.
    CrawlStore store(path);
    store.recover();
    test::fillFixtureCrawls(store);
    store.recover(); // the running crawl is interrupted, as on every start
    auto answers = test::screenAnswers(store);
    alter(store);
    return answers;
}

TEST(Recovery, AnOlderFileGetsItsStoredFiguresBackCountingTheRepairedFindings)
{
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    const auto before = fixtureFileThen(path, [](CrawlStore& store) {
        // As a version before the redirect repair left it: a content finding on a redirected
        // address, counted by the crawl's stored figures.
        store.insertIssue("fixture", SEOIssue("Missing title", Severity::warning, "Content", "https://a.test/moved",
                                              "Old.", "", "Fix."));
        // Setting the version back last makes the next start run the later steps over a file whose
        // figures already exist.
        store.run("PRAGMA user_version=1");
    });
    CrawlStore store(path);
    store.recover();
    EXPECT_EQ(store.number("PRAGMA user_version"), 8);
    EXPECT_EQ(store.rows("SELECT c.id FROM figure_sessions f JOIN crawls c ON c.key=f.crawl"), (Rows{{"fixture"}}))
        << "the finished crawl lists from its figures again; the running one still counts live";
    // The answers were read before the extra finding was inserted, so they match only if the
    // finding is gone and the figures no longer count it.
    EXPECT_EQ(test::screenAnswers(store), before) << "the figures count the findings as repaired";
}

TEST(Recovery, AStartThatQuitBeforeMakingTheFiguresAgainLeavesThemToTheNext)
{
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    const auto before = fixtureFileThen(path, [](CrawlStore& store) {
        // Where an older file's start stopped: repaired and at the current version, figures
        // dropped and not yet made again.
        store.run("INSERT INTO figure_rebuilds SELECT crawl FROM figure_sessions");
        // The delete has to follow the insert, which reads its crawls from this table. The version
        // stays at 8, so the rows in figure_rebuilds are what tell the next start that work
        // remains.
        store.run("DELETE FROM figure_sessions");
    });
    CrawlStore store(path);
    store.recover();
    EXPECT_EQ(store.rows("SELECT c.id FROM figure_sessions f JOIN crawls c ON c.key=f.crawl"), (Rows{{"fixture"}}));
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM figure_rebuilds"), 0);
    EXPECT_EQ(test::screenAnswers(store), before);
}

// A build from before version 8 finished a crawl in a file that already says 8: its figures carry
// no stamp of their definitions (they counted notices as issues), and are made again on opening.
TEST(Recovery, FiguresOfOlderDefinitionsAreMadeAgainWhateverTheFileSays)
{
    test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    const std::string stamps = "SELECT c.id,f.version FROM figure_sessions f JOIN crawls c ON c.key=f.crawl";
    const auto before = fixtureFileThen(path, [&](CrawlStore& store) {
        // A failed ASSERT leaves only this lambda, and it compiles here because the lambda returns
        // void; the test body would carry on.
        ASSERT_EQ(store.rows(stamps), (Rows{{"fixture", "8"}}));
        // What such a build writes: its own counts, and the crawl's row without a stamp.
        store.run("UPDATE page_figures SET issues=issues+5,flagged=flagged+5");
        // Only crawl is named, so the replacing row takes the default for version and loses the
        // stamp of 8.
        store.run("INSERT OR REPLACE INTO figure_sessions(crawl) SELECT crawl FROM figure_sessions");
        ASSERT_EQ(store.number("PRAGMA user_version"), 8);
    });
    CrawlStore store(path);
    // With later, recovery sets the outdated figures aside and lists their crawls, leaving the
    // counting to rebuildFigures(). That makes the state in between visible to the checks below.
    store.recover(CrawlStore::FigureRebuilds::later);
    EXPECT_EQ(store.figureRebuilds(), (std::vector<std::string>{"fixture"}));
    EXPECT_TRUE(store.rows(stamps).empty()) << "no list counts by the older definitions meanwhile";
    store.rebuildFigures("fixture");
    EXPECT_TRUE(store.figureRebuilds().empty());
    EXPECT_EQ(store.rows(stamps), (Rows{{"fixture", "8"}}));
    EXPECT_EQ(test::screenAnswers(store), before);
}

// A disk too full for the repair to mark a crawl left running: no engine runs it, so it is read as
// interrupted all the same, with what it found, until a save of it succeeds; the repair says so
// and the next start marks it.
TEST(Recovery, ACrawlLeftRunningThatCannotBeMarkedIsReadAsInterrupted)
{
    test::FullDisk disk;
    test::TempDir folder;
    const auto path = folder.file("crawls.sqlite").string();
    {
        CrawlStore store(path);
        store.recover();
        // Paused counts as left running, so this crawl needs marking; the completed one is there
        // to show that it is left alone.
        store.saveSession(test::makeSession(session, "https://a.test/", CrawlState::paused));
        test::storePage(store, test::htmlPage("https://a.test/", "Home", 0));
        store.saveSession(test::makeSession("done", "https://b.test/", CrawlState::completed));
    }
    // Reads the state straight from the stored JSON, past the store's own readers, to tell what is
    // on disk from what is shown.
    const std::string stored = "SELECT id,json_extract(data,'$.state') FROM sessions ORDER BY id";
    CrawlStore store(path);
    // The disk is filled after the store has opened, so it is the repair's write that fails and
    // not the opening.
    disk.fill();
    // A try block is used because the message is checked too; ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        store.recover(CrawlStore::FigureRebuilds::later);
        ADD_FAILURE() << "the repair wrote on a full disk";
    } catch (const TalvixError& error) {
        EXPECT_EQ(error.message(), "The start-up repair of the crawls left running failed (The disk is full (database or disk is full)). "
                                   "The crawls left running are shown as interrupted; the next start tries it again.");
    }
    // The row still says paused while both readers below answer interrupted, so the state shown is
    // not taken from the row alone.
    EXPECT_EQ(store.rows(stored), (Rows{{"done", "completed"}, {session, "paused"}}));
    EXPECT_EQ(store.session(session)->state, CrawlState::interrupted);
    std::vector<std::pair<std::string, CrawlState>> listed;
    for (const auto& crawl : store.sessions())
        listed.emplace_back(crawl.id, crawl.state);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, CrawlState>>{{"done", CrawlState::completed},
                                                                       {session, CrawlState::interrupted}}));
    EXPECT_EQ(store.summary(session).crawled, 1);

    disk.empty();
    // A resume saves it as it runs again: that state is the one read.
    auto resumed = *store.session(session);
    // The session was read as interrupted, so the state is set before saving. Once the save
    // succeeds, the stored state must win over the interrupted reading.
    resumed.state = CrawlState::running;
    store.saveSession(resumed);
    EXPECT_EQ(store.session(session)->state, CrawlState::running);
    // With room on the disk, the same repair now writes the mark into the row.
    store.recover();
    EXPECT_EQ(store.rows(stored), (Rows{{"done", "completed"}, {session, "interrupted"}}));
}

// Figures stamped with older definitions that cannot be set aside for making again stay what the
// lists count: the repair says that they are of the older definition.
TEST(Recovery, FiguresOfOlderDefinitionsThatStaySaySo)
{
    CrawlStore store(":memory:");
    store.saveSession(test::makeSession(session, "https://a.test/", CrawlState::completed));
    test::storePage(store, test::htmlPage("https://a.test/", "Home", 0));
    // Finishing the crawl and recovering leaves it with stored figures; the update below then
    // gives them an outdated stamp.
    store.finalize(session, "https://a.test/");
    store.recover();
    store.run("UPDATE figure_sessions SET version=0");
    // The trigger refuses the insert that would set the crawl aside, with no need for a full disk.
    // Its text is what appears in parentheses in the expected message.
    store.run("CREATE TRIGGER refuse BEFORE INSERT ON figure_rebuilds BEGIN SELECT RAISE(ABORT,'disk full'); END");
    try {
        store.recover(CrawlStore::FigureRebuilds::later);
        ADD_FAILURE() << "the repair went through";
    } catch (const TalvixError& error) {
        EXPECT_EQ(error.message(), "The start-up repair of the figures of older definitions failed (disk full). The "
                                   "figures shown are of the older definition; the next start tries it again.");
    }
    // The failed attempt must not have removed the old figures: the row is still there with its
    // outdated stamp, as the message says.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM figure_sessions WHERE version=0"), 1);
}

TEST(Recovery, StaleOrphanFindingsOfFilesGo)
{
    CrawlStore store(":memory:");
    // The database is already at the current version when the old rows are added, so this cleanup
    // can't depend on a version step.
    store.recover();
    auto image = test::htmlPage("https://a.test/i.png");
    // The content type is what separates the two otherwise alike pages: the image loses its
    // finding, and the HTML page keeps the same one.
    image.contentType = "image/png";
    oldPage(store, image);
    oldPage(store, test::htmlPage("https://a.test/p"));
    oldIssue(store, "https://a.test/i.png", "No discovered incoming links");
    oldIssue(store, "https://a.test/p", "No discovered incoming links");
    store.recover();
    EXPECT_EQ(store.rows("SELECT url FROM issues"), (Rows{{"https://a.test/p"}}));
}

} // namespace
} // namespace talvix

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "StoreFixtures.h"
#include "Support/FullDisk.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Store/CrawlStore/GroupCommit.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

std::string address(int index)
{
    return "https://a.test/p" + std::to_string(index);
}

// What the workers were told was done, to be held against what the file keeps.
struct Reported {
    std::mutex mutex;
    std::multiset<std::string> claimed;
    std::set<std::string> requested;
    std::set<std::string> noted;
    std::set<std::string> saved;
    std::vector<std::string> failures;
};

// Crawl workers claim, mark their request, note a finding and save, while the disk fills under them.
// Whatever a worker was told it did must be in the file afterwards: a write that a failed shared
// commit undid must have failed for its caller too. And no address may be handed out twice.
TEST(GroupCommit, EveryWriteReportedDoneSurvivesAFailedSharedCommit)
{
    test::FullDisk disk;
    test::TempDir folder;
    CrawlStore store(folder.file("crawls.sqlite").string());
    store.saveSession(test::makeSession(session, "https://a.test/", CrawlState::running));
    constexpr int addresses = 3000;
    std::vector<FrontierOffer> offers;
    for (int index = 0; index < addresses; ++index)
        offers.push_back({address(index), 1, "https://a.test/", DiscoverySource::link, std::nullopt, 0});
    store.discover(session, "https://a.test/", 0, false);
    store.savePage(session, test::htmlPage("https://a.test/", "Home", 0), {}, {}, offers);

    Reported reported;
    std::atomic<int> saves{0};
    {
        std::vector<std::jthread> workers;
        for (int worker = 0; worker < 8; ++worker) {
            workers.emplace_back([&] {
                try {
                    while (const auto page = store.claim(session)) {
                        {
                            const std::lock_guard lock(reported.mutex);
                            reported.claimed.insert(page->url);
                        }
                        store.markRequest(session, page->url);
                        {
                            const std::lock_guard lock(reported.mutex);
                            reported.requested.insert(page->url);
                        }
                        store.insertIssue(session, test::issue(page->url, "Noted"));
                        {
                            const std::lock_guard lock(reported.mutex);
                            reported.noted.insert(page->url);
                        }
                        store.savePage(session, test::htmlPage(page->url, "Page", 1),
                                       {PageLink("https://a.test/", "Home", "link")}, {});
                        {
                            const std::lock_guard lock(reported.mutex);
                            reported.saved.insert(page->url);
                        }
                        if (++saves == 300) disk.fill();
                    }
                } catch (const TalvixError& error) {
                    const std::lock_guard lock(reported.mutex);
                    reported.failures.push_back(error.message());
                }
            });
        }
    }
    disk.empty();

    ASSERT_GT(disk.refusedWrites(), 0);
    ASSERT_EQ(reported.failures.size(), 8u) << "every worker learns that the disk is full";
    for (const auto& failure : reported.failures)
        EXPECT_EQ(failure.rfind("The disk is full", 0), 0u) << failure;
    // Handed out once each, and each still marked in the file unless its page was saved.
    std::set<std::string> once(reported.claimed.begin(), reported.claimed.end());
    EXPECT_EQ(once.size(), reported.claimed.size()) << "an address was handed out twice";
    for (const auto& url : once) {
        const auto state = store.rows("SELECT state FROM pages WHERE session=? AND url=?", {session, url});
        ASSERT_EQ(state.size(), 1u);
        EXPECT_EQ(state[0][0], reported.saved.count(url) ? "done" : "fetching") << url;
    }
    for (const auto& url : reported.requested)
        EXPECT_NE(store.rows("SELECT fetch_started FROM pages WHERE session=? AND url=?", {session, url})[0][0], "")
            << url;
    for (const auto& url : reported.noted)
        EXPECT_EQ(
            store.number("SELECT COUNT(*) FROM issues WHERE session=? AND url=? AND type='Noted'", {session, url}), 1)
            << url;
    // The store goes on once the disk has room again.
    store.log(session, "room again");
    EXPECT_EQ(store.activity(session).front(), "room again");
}

// A full disk is named as such, whichever write meets it.
TEST(GroupCommit, AFullDiskSaysSo)
{
    test::FullDisk disk;
    test::TempDir folder;
    CrawlStore store(folder.file("crawls.sqlite").string());
    store.saveSession(test::makeSession(session, "https://a.test/", CrawlState::running));
    store.discover(session, "https://a.test/", 0, false);
    const std::vector<std::pair<std::string, std::function<void()>>> writes = {
        {"claim", [&] { store.claim(session); }},
        {"request mark", [&] { store.markRequest(session, "https://a.test/"); }},
        {"discovery", [&] { store.discover(session, "https://a.test/b", 1, false, "https://a.test/"); }},
        {"finding", [&] { store.insertIssue(session, test::issue("https://a.test/", "Missing H1")); }},
        {"activity line", [&] { store.log(session, "line"); }},
        {"sample", [&] { store.saveSample(session, MetricSample{}); }},
        {"external result", [&] { store.saveExternal(session, "https://b.test/", 404, ""); }},
        {"page", [&] { store.savePage(session, test::htmlPage("https://a.test/", "Home", 0), {}, {}); }},
        {"session", [&] { store.saveSession(test::makeSession()); }},
    };
    disk.fill();
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        try {
            write();
            ADD_FAILURE() << "the write was reported done";
        } catch (const TalvixError& error) {
            EXPECT_EQ(error.message(), "The disk is full (database or disk is full)");
        }
    }
    disk.empty();
    store.log(session, "line");
    EXPECT_EQ(store.activity(session), (std::vector<std::string>{"line"}));
}

// SQLite ends the open transaction when a read inside it meets an I/O error. The batch ends with
// that failure at once, its writers told so, and the next write begins a batch of its own instead
// of committing by itself while the old batch waits for a COMMIT that can only fail.
TEST(GroupCommit, AReadThatEndsTheTransactionEndsTheBatch)
{
    test::FullDisk disk;
    test::TempDir folder;
    const auto path = folder.file("batch.sqlite").string();
    {
        sqlite::Connection setup(path);
        setup.execute("PRAGMA journal_mode=WAL;CREATE TABLE kept(v);CREATE TABLE big(v);WITH RECURSIVE n(i) AS "
                      "(SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) INSERT INTO big SELECT randomblob(200) "
                      "FROM n");
    }
    sqlite::Connection db(path);
    sqlite::GroupCommit group(db);
    const auto first = group.join(sqlite::GroupCommit::Write::small);
    db.run("INSERT INTO kept VALUES('undone')");
    disk.breakReads();
    EXPECT_THROW(db.rows("SELECT SUM(length(v)) FROM big"), TalvixError);
    disk.mendReads();
    ASSERT_FALSE(db.inTransaction()) << "the read no longer ends the transaction; the test shows nothing";
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(first->failure.has_value());
    EXPECT_FALSE(group.isOpen());

    const auto second = group.join(sqlite::GroupCommit::Write::small);
    db.run("INSERT INTO kept VALUES('kept')");
    group.flush();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->failure.has_value()) << second->failure.value_or("");
    EXPECT_EQ(db.rows("SELECT v FROM kept"), (Rows{{"kept"}}));
}

// A write of several statements (a finding and then its page's figures; an activity line and then
// the trim of the oldest lines) is kept whole or not at all, in a shared commit or on its own.
TEST(GroupCommit, AWriteOfSeveralStatementsIsKeptWholeOrNotAtAll)
{
    CrawlStore store(":memory:");
    const std::string seed = "https://a.test/";
    store.saveSession(test::makeSession(session, seed));
    test::storePage(store, test::htmlPage(seed, "Home", 0));
    store.finalize(session, seed);
    for (int line = 0; line < 201; ++line)
        store.log(session, "line " + std::to_string(line));
    // The second statement of each write fails.
    store.run("CREATE TEMP TRIGGER no_trim BEFORE DELETE ON main.activity_rows BEGIN SELECT RAISE(ABORT,'no "
              "trim'); END");
    store.run("CREATE TEMP TRIGGER no_order BEFORE INSERT ON main.issue_order BEGIN SELECT RAISE(ABORT,'no "
              "order'); END");

    EXPECT_THROW(store.log(session, "half"), TalvixError);
    EXPECT_EQ(store.activity(session).front(), "line 200");
    EXPECT_THROW(store.insertIssue(session, test::issue(seed, "Noted")), TalvixError);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM issues WHERE session=? AND type='Noted'", {session}), 0);
}

} // namespace
} // namespace talvix

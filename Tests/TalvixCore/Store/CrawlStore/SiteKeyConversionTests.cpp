/*
 * Builds database files marked as data version 6 and checks how recover() moves project records
 * and speed checks from a key made of the host alone to one that includes a non-default port. One
 * test goes through the combinations of crawled sites that decide where the project record ends
 * up. The other makes the conversion fail midway and then lets it succeed. Both reopen the file
 * with a new CrawlStore, since opening alone does not convert; recover() does.
 */
#include <gtest/gtest.h>

#include "StoreFixtures.h"
#include "Support/TempDir.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {
namespace {

using test::Rows;

// A file of data version 6, when a site's key was its host alone: crawls of the seeds given, a
// project record under the host's key, a speed check of every page address given, and a site on
// another host whose rows must come through untouched.
struct FormerFile {
    std::vector<std::string> seeds;
    std::vector<std::string> checkedPages;
};

// The tables are set up by the current code and filled with rows under host-only keys. Only the
// version number written at the end makes the file count as a former one, so it must come after
// the recover() call here, which would otherwise convert the rows or leave a newer version behind.
void writeFormerFile(const std::string& path, const FormerFile& former)
{
    CrawlStore store(path);
    store.recover();
    int next = 0;
    for (const auto& seed : former.seeds) {
        // Numbered ids keep two crawls of the same seed apart, so a repeated seed gives two
        // sessions of one site.
        store.saveSession(test::makeSession("crawl-" + std::to_string(next++), seed));
    }
    store.saveSession(test::makeSession("elsewhere", "https://www.example.com/"));
    ProjectInfo project("127.0.0.1");
    project.clientName = "Loopback Ltd";
    project.notes = "Three shops on one machine.";
    // The first byte is not valid UTF-8 on its own, so the comparison later also shows that the
    // logo is kept as raw bytes.
    project.logoPNG = std::string("\x89PNG", 4);
    store.saveProject(project);
    ProjectInfo elsewhere("example.com");
    elsewhere.clientName = "Example";
    store.saveProject(elsewhere);
    store.deleteSpeed("nothing"); // creates the table
    for (const auto& page : former.checkedPages)
        store.run("INSERT INTO speed_checks VALUES(?,'127.0.0.1',?,'phone',0,'{}','[]')", {page, page});
    // Plain SQL lets the test choose the ids. For the other rows the id is the page address, which
    // makes the sorted result easy to read; this one gets "e", which sorts before "http".
    store.run("INSERT INTO speed_checks VALUES('e','example.com','https://www.example.com/','phone',0,'{}','[]')");
    store.run("PRAGMA user_version=6");
}

Rows speedChecks(CrawlStore& store)
{
    return store.rows("SELECT id,project FROM speed_checks ORDER BY id");
}

TEST(SiteKeyConversion, WhatAHostsKeyHeldForASiteOnAnotherPortMovesToThatSitesKey)
{
    const std::string docs = "http://127.0.0.1:8741/";
    const std::string shop = "http://127.0.0.1:8742/";
    const std::string plain = "http://127.0.0.1/";
    const std::string nothing = "http://127.0.0.1:9/";
    struct Case {
        std::string name;
        std::vector<std::string> seeds;
        // Where the project record of "127.0.0.1" is afterwards.
        std::string projectKey;
    };
    const std::vector<Case> cases = {
        {"with a default-port site the record stays with it", {plain, docs, shop}, "127.0.0.1"},
        {"the only site takes the record", {docs, docs}, "127.0.0.1:8741"},
        {"between sites on other ports the record stays", {docs, shop, nothing}, "127.0.0.1"},
        {"without a crawl the record stays", {}, "127.0.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir folder;
        const auto path = folder.file("crawls.sqlite").string();
        // The same four pages are checked in all cases, so ports without a crawl are covered too:
        // in the last case nothing on this host was crawled, yet the checks still move.
        writeFormerFile(path, {c.seeds, {plain + "a", docs, docs + "b", shop + "c?d"}});
        std::string elsewhereData;
        {
            // Reads the untouched project's data before the conversion. The block closes this
            // connection before the store under test opens the file.
            CrawlStore before(path);
            elsewhereData = before.rows("SELECT data FROM projects WHERE host='example.com'")[0][0];
        }

        CrawlStore store(path);
        store.recover();
        EXPECT_EQ(store.number("PRAGMA user_version"), 8);
        const auto projects = store.projects();
        ASSERT_EQ(projects.size(), 2u);
        // Asserted first because at() throws when the key is absent.
        ASSERT_EQ(projects.count(c.projectKey), 1u);
        const ProjectInfo& moved = projects.at(c.projectKey);
        EXPECT_EQ(moved.host, c.projectKey) << "a record saved again keeps its new key";
        EXPECT_EQ(moved.clientName, "Loopback Ltd");
        EXPECT_EQ(moved.notes, "Three shops on one machine.");
        EXPECT_EQ(moved.logoPNG, std::string("\x89PNG", 4));
        // Each check goes with the page it measured, whichever crawls there are.
        EXPECT_EQ(speedChecks(store), (Rows{{"e", "example.com"},
                                            {plain + "a", "127.0.0.1"},
                                            {docs, "127.0.0.1:8741"},
                                            {docs + "b", "127.0.0.1:8741"},
                                            {shop + "c?d", "127.0.0.1:8742"}}));
        // The default-port sites keep their key and their rows exactly.
        EXPECT_EQ(store.rows("SELECT data FROM projects WHERE host='example.com'"), (Rows{{elsewhereData}}));
        // The extra one is the crawl of the other host; the conversion must not drop or merge
        // sessions.
        EXPECT_EQ(store.sessions().size(), c.seeds.size() + 1);

        // Done once: a second start changes nothing.
        store.saveProject(ProjectInfo("127.0.0.1"));
        store.recover();
        EXPECT_EQ(store.projects().size(), c.projectKey == "127.0.0.1" ? 2u : 3u);
    }
}

TEST(SiteKeyConversion, AConversionThatFailsLeavesTheFileAsItWas)
{
    test::TempDir folder;
    const auto path = folder.file("crawls.sqlite").string();
    writeFormerFile(path, {{"http://127.0.0.1:8741/"}, {"http://127.0.0.1:8741/"}});
    CrawlStore store(path);
    // Makes the conversion fail when it rewrites a speed check. If its steps were not undone
    // together, the project could be left under its new key while the checks and the version
    // number stayed old.
    store.run("CREATE TRIGGER refuse BEFORE UPDATE ON speed_checks BEGIN SELECT RAISE(ABORT,'disk full'); END");
    EXPECT_THROW(store.recover(), TalvixError);
    EXPECT_EQ(store.number("PRAGMA user_version"), 6);
    EXPECT_EQ(store.rows("SELECT host FROM projects ORDER BY host"), (Rows{{"127.0.0.1"}, {"example.com"}}));
    EXPECT_EQ(speedChecks(store), (Rows{{"e", "example.com"}, {"http://127.0.0.1:8741/", "127.0.0.1"}}));

    // With the obstacle gone the same store converts the file completely, so a failed attempt does
    // not prevent a later one.
    store.run("DROP TRIGGER refuse");
    store.recover();
    EXPECT_EQ(store.number("PRAGMA user_version"), 8);
    EXPECT_EQ(store.rows("SELECT host FROM projects ORDER BY host"), (Rows{{"127.0.0.1:8741"}, {"example.com"}}));
}

} // namespace
} // namespace talvix

/*
 * Checks the compact form of links by target, in which the ids of all sources linking to one
 * target under one kind are packed into a blob. The tests go from the packing itself, through
 * building the sets from link rows in chunks, to opening a file that still holds one row per link.
 * In each case the unpacked rows must equal the plain list of distinct links.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StoreFixtures.h"
#include "Support/TempDir.h"
#include "TalvixCore/Store/CrawlStore/CrawlSchema.h"
#include "TalvixCore/Store/CrawlStore/LinkSources.h"
#include "TalvixCore/Store/CrawlStore/LinkTargets.h"
#include "TalvixCore/Store/CrawlStore/SqliteConnection.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

// The ids must be given in ascending order, as in all cases here. The value in last passes from
// one append to the next and starts at 0 for a new blob.
std::string packed(const std::vector<std::int64_t>& sources)
{
    std::string blob;
    std::int64_t last = 0;
    for (const auto source : sources)
        linksources::append(blob, last, source);
    return blob;
}

// Packed sources read back the same, through C++ and through the SQL functions, and a union
// keeps each once, in order.
TEST(LinkSources, PackedSourcesReadBackAndUniteInOrder)
{
    struct Case {
        std::vector<std::int64_t> first, second, united;
    };
    // The lists cover empty sides, an id present in both (4 is kept once), an id that goes between
    // two others, and 5'000'000'000, which does not fit in 32 bits.
    const std::vector<Case> cases = {
        {{}, {}, {}},
        {{7}, {}, {7}},
        {{1, 2, 127, 128, 16'511, 16'512, 5'000'000'000}, {3}, {1, 2, 3, 127, 128, 16'511, 16'512, 5'000'000'000}},
        {{4, 9}, {1, 4, 12}, {1, 4, 9, 12}},
    };
    CrawlStore store(":memory:");
    // Spells the bytes as an SQL blob literal, so that 0x80 becomes x'80'. The cast to unsigned
    // matters because char may be signed, and a negative byte would index outside the digits.
    const auto hex = [](const std::string& bytes) {
        std::string text = "x'";
        for (const auto byte : bytes) {
            constexpr char digits[] = "0123456789abcdef";
            text += digits[static_cast<unsigned char>(byte) >> 4];
            text += digits[static_cast<unsigned char>(byte) & 15];
        }
        return text + "'";
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linksources::decode(packed(c.first)), c.first);
        EXPECT_EQ(linksources::decode(linksources::unite(packed(c.first), packed(c.second))), c.united);
        Rows expected;
        for (const auto source : c.united)
            expected.push_back({std::to_string(source)});
        EXPECT_EQ(store.rows("SELECT source FROM link_sources(link_sources_union(" + hex(packed(c.first)) + "," +
                             hex(packed(c.second)) + "))"),
                  expected);
    }
    // A single id joins a blob; a number cut short ends the sources.
    EXPECT_EQ(store.rows("SELECT source FROM link_sources(link_sources_union(NULL,300))"), Rows{{"300"}});
    EXPECT_EQ(linksources::decode(packed({5, 6}) + "\x80"), (std::vector<std::int64_t>{5, 6}));
}

// However many links are sorted at a time, the sets give the crawl's distinct links by target in
// key order: kinds as codes before kinds as texts, one link under several anchors once.
TEST(LinkTargetSets, EveryChunkSizeGivesTheDistinctLinksInKeyOrder)
{
    sqlite::Connection db(":memory:");
    db.execute(schema::script());
    // Of crawl 1's eleven rows, two repeat a link under another anchor, leaving nine. They are not
    // in target order, and the row of crawl 2 must not show up.
    for (const char* link : {"(1,5,900,1,'a')", "(1,5,900,1,'b')", "(1,5,20,2,'')", "(1,7,900,1,'a')",
                             "(1,7,20,'x','')", "(1,7,20,2,'')", "(1,200,900,1,'a')", "(1,200,20,'w','')",
                             "(1,20000,900,1,'c')", "(1,20000,900,1,'d')", "(1,20001,5,3,'')", "(2,6,900,1,'z')"})
        db.run(std::string("INSERT INTO link_rows(crawl,source,target,kind,anchor) VALUES") + link);
    // SQLite sorts integers before texts, so this order puts kinds stored as codes ahead of those
    // stored as texts.
    const auto expected =
        db.rows("SELECT DISTINCT crawl,target,kind,source FROM link_rows WHERE crawl=1 ORDER BY 2,3,4");
    ASSERT_EQ(expected.size(), 9u);
    // With a chunk of 1 the four sources of target 900 arrive in separate chunks and have to be
    // united; with 1000 everything is sorted at once.
    for (const std::size_t chunk : {1, 2, 3, 5, 1000}) {
        // The sets of the previous size have to go first, or they would be mixed into the result
        // of this one.
        db.run("DELETE FROM link_target_sets");
        writeLinkTargetSets(db, 1, readLinkTargetSets(db, 1, "link_rows", "source", chunk));
        EXPECT_EQ(db.rows("SELECT crawl,target,kind,source FROM link_targets"), expected) << chunk;
        // Nine links fall into five pairs of target and kind: 5 with 3, 20 with 2, 'w' and 'x',
        // and 900 with 1.
        EXPECT_EQ(db.rows("SELECT COUNT(*) FROM link_target_sets"), Rows{{"5"}}) << chunk;
    }
}

// A file whose links by target are one row per link opens with them packed and reads the same;
// a link written afterwards through the links view joins its target's set.
TEST(LinkTargetSets, TheFormerTableOfOneRowPerLinkConvertsOnOpen)
{
    const test::TempDir dir;
    const auto path = (dir.path() / "crawls.sqlite").string();
    const std::string all = "SELECT crawl,target,kind,source FROM link_targets";
    Rows before;
    {
        // The inner scope closes the store before a second connection rebuilds its tables.
        CrawlStore store(path);
        store.saveSession(test::makeSession(session, "https://a.test/"));
        for (int i = 0; i < 4; ++i)
            test::storePage(store, test::htmlPage("https://a.test/s" + std::to_string(i)),
                            {PageLink("https://a.test/dead", "a", "link"), PageLink("https://a.test/s0", "", "link"),
                             PageLink("https://a.test/i.png", "", "image")});
        auto dead = test::htmlPage("https://a.test/dead");
        dead.status = 404;
        test::storePage(store, dead);
        store.finalize(session, "https://a.test/");
        before = store.rows(all);
        // Four pages with three targets each, the link of s0 to itself included.
        ASSERT_EQ(before.size(), 12u);
    }
    {
        sqlite::Connection db(path);
        // The view reads from the packed table, so its rows are copied to kept before both are
        // dropped. The table of one row per link then takes over the view's name.
        db.execute("CREATE TABLE kept AS SELECT * FROM link_targets;DROP VIEW link_targets;DROP TABLE "
                   "link_target_sets;CREATE TABLE link_targets(crawl INTEGER NOT NULL, target INTEGER NOT NULL, "
                   "kind INTEGER NOT NULL, source INTEGER NOT NULL, PRIMARY KEY(crawl,target,kind,source)) WITHOUT "
                   "ROWID;INSERT INTO link_targets SELECT * FROM kept ORDER BY 1,2,3,4;DROP TABLE kept");
    }
    // Opening the store is all it takes to convert the file; no other call comes before the rows
    // are compared.
    CrawlStore store(path);
    EXPECT_EQ(store.rows(all), before);
    // By name the packed table sorts before the view, as an underscore comes before the letter s.
    EXPECT_EQ(store.rows("SELECT type FROM sqlite_schema WHERE name LIKE '%link_target%' ORDER BY name"),
              (Rows{{"table"}, {"view"}}));
    // One set for each target: dead, s0 and the image.
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM link_target_sets"), 3);
    // The page dead had no links until now, so it must appear exactly once as a source, and the
    // total goes from 12 to 13.
    store.run("INSERT INTO links(session,source,target,anchor,kind,rel) VALUES(?,'https://a.test/dead',"
              "'https://a.test/s0','','link','')",
              {session});
    EXPECT_EQ(store.rows("SELECT COUNT(*) FROM link_targets x JOIN addresses a ON a.id=x.source AND "
                         "a.url='https://a.test/dead'"),
              Rows{{"1"}});
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM link_targets"), 13);
}

} // namespace
} // namespace talvix

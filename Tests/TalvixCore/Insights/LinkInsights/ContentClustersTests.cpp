/*
 * Checks how pages with equal or similar content are grouped into clusters, and how the rows
 * behind them are read from a stored crawl. The first tests hand-build ContentRows and pass them
 * straight to contentclusters, which fixes the thresholds, the order and the cuts without a
 * database. The later ones write pages through InsightCrawl and read them back with LinkInsights,
 * either from the page records or from the facts kept when a crawl is finalized; both sources must
 * give the same clusters. Some of them edit the tables with SQL to force one source or the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "InsightCrawl.h"
#include "Support/TempDir.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"

namespace talvix {
namespace {

using Kind = DuplicateCluster::Kind;
using test::InsightCrawl;

// Builds an indexable page from the fields that clustering looks at. The default fingerprint of 0
// keeps a row out of near-text clusters, so tests on other kinds can leave it out.
ContentRow row(std::string url, std::int64_t words, std::string hash, std::uint64_t simhash = 0,
               std::string title = {}, std::string description = {})
{
    ContentRow made;
    made.url = "https://example.com" + url;
    made.words = words;
    made.hash = std::move(hash);
    made.simhash = simhash;
    made.title = std::move(title);
    made.description = std::move(description);
    made.indexable = true;
    return made;
}

std::vector<std::string> paths(const DuplicateCluster& cluster)
{
    std::vector<std::string> out;
    for (const auto& page : cluster.pages)
        out.push_back(page.url.substr(std::string("https://example.com").size()));
    return out;
}

// Keeps the order of the input, so positions in the result still reflect how the clusters were
// sorted.
std::vector<DuplicateCluster> ofKind(const std::vector<DuplicateCluster>& clusters, Kind kind)
{
    std::vector<DuplicateCluster> out;
    for (const auto& cluster : clusters)
        if (cluster.kind == kind) out.push_back(cluster);
    return out;
}

TEST(DuplicateClusters, SameTextNeedsFiftyWords)
{
    struct Case {
        std::int64_t words;
        std::size_t clusters;
    };
    // One word either side of the limit: 49 words give no cluster, 50 give one.
    for (const auto& item : {Case{49, 0}, Case{50, 1}}) {
        ContentRows content;
        // /c has words enough but an empty hash, and must not join the other two.
        content.rows = {row("/a", item.words, "h"), row("/b", item.words, "h"), row("/c", 500, "")};
        const auto clusters = ofKind(contentclusters::duplicates(content, 50), Kind::sameText);
        ASSERT_EQ(clusters.size(), item.clusters) << item.words;
        if (item.clusters) {
            EXPECT_EQ(paths(clusters[0]), (std::vector<std::string>{"/a", "/b"}));
            EXPECT_EQ(clusters[0].shared, "");
            EXPECT_EQ(clusters[0].distance, 0);
        }
    }
}

TEST(DuplicateClusters, NearTextJoinsChainsAndMeasuresFromTheFirstListed)
{
    // A and B, B and C are 3 bits apart; A and C are 6.
    const std::uint64_t a = 0xFFFF'FFFF'0000'0000ULL;
    // Flips the three lowest bits; the next line flips the three above them, so the two changes
    // add up to 6 bits between A and C.
    const std::uint64_t b = a ^ 0b111;
    const std::uint64_t c = b ^ 0b111000;
    struct Case {
        const char* first; // the page given the most inbound links
        int distance;
    };
    // The distance is the largest one from the first page. From /a it is 6, to /c; from /b it is 3
    // to either side; from /c it is 6 again, to /a.
    for (const auto& item : {Case{"/a", 6}, Case{"/b", 3}, Case{"/c", 6}}) {
        ContentRows content;
        content.rows = {row("/a", 60, "ha", a), row("/b", 60, "hb", b), row("/c", 60, "hc", c)};
        // Inbound links decide which member is listed first, and with it the page that distances
        // are measured from.
        content.inbound["https://example.com" + std::string(item.first)] = 5;
        const auto near = ofKind(contentclusters::duplicates(content, 50), Kind::nearText);
        ASSERT_EQ(near.size(), 1u);
        EXPECT_EQ(near[0].pages.size(), 3u);
        EXPECT_EQ(paths(near[0]).front(), item.first);
        EXPECT_EQ(near[0].distance, item.distance) << item.first;
    }
}

TEST(DuplicateClusters, NearTextOfOneHashIsOnlySameText)
{
    struct Case {
        std::string thirdHash;
        std::size_t near;
        std::size_t same;
    };
    // When the three pages share one hash, the near group would only repeat the same-text cluster
    // and is dropped. With one other hash it stays and lists all three, while /a and /b also form
    // their same-text cluster.
    for (const auto& item : {Case{"h", 0, 1}, Case{"other", 1, 1}}) {
        ContentRows content;
        // The fingerprints differ by one bit from /a to /b and from /b to /c, so closeness is
        // given in both cases and only the hash varies.
        content.rows = {row("/a", 60, "h", 0x10), row("/b", 60, "h", 0x11), row("/c", 60, item.thirdHash, 0x13)};
        const auto clusters = contentclusters::duplicates(content, 50);
        const auto near = ofKind(clusters, Kind::nearText);
        EXPECT_EQ(near.size(), item.near) << item.thirdHash;
        if (!near.empty()) {
            EXPECT_EQ(near[0].pages.size(), 3u);
        }
        EXPECT_EQ(ofKind(clusters, Kind::sameText).size(), item.same);
    }
}

// `crowd` fingerprints that share their three low bands and keep at least 4 bits apart in the top
// one, the first two excepted: those are 1 bit apart, so they meet only in a shared low band.
std::vector<std::uint64_t> crowdWithPair(std::size_t crowd)
{
    std::vector<std::uint64_t> tops{0x0000, 0x0001};
    // Takes each value that is far enough from those already chosen. The top band has 16 bits,
    // hence the bound; if the values ran out, fewer than `crowd` would come back.
    for (std::uint64_t top = 2; top < 65536 && tops.size() < crowd; ++top) {
        const bool far = std::all_of(tops.begin(), tops.end(),
                                     [&](std::uint64_t other) { return std::popcount(top ^ other) >= 4; });
        if (far) tops.push_back(top);
    }
    // The chosen value fills bits 48 to 63, and the constant gives every fingerprint the same
    // lower 48 bits.
    std::vector<std::uint64_t> fingerprints;
    for (const auto top : tops)
        fingerprints.push_back(top << 48 | 0x0000'1234'5678'9ABCULL);
    return fingerprints;
}

TEST(DuplicateClusters, CrowdedBucketsAreSkipped)
{
    struct Case {
        std::size_t crowd;
        std::size_t groups;
    };
    // Each low band puts the whole crowd in one bucket. At 400 the bucket is still searched and
    // the close pair found; at 401 it is skipped, and since the pair differs in its top band, no
    // other bucket brings it together.
    for (const auto& item : {Case{400, 1}, Case{401, 0}}) {
        const auto groups = contentclusters::nearGroups(crowdWithPair(item.crowd));
        ASSERT_EQ(groups.size(), item.groups) << item.crowd;
        if (item.groups) {
            // Groups hold positions in the input, and the close pair was put in first.
            EXPECT_EQ(groups[0], (std::vector<std::size_t>{0, 1}));
        }
    }
}

TEST(DuplicateClusters, TitlesAndDescriptionsFoldCaseAndBlanks)
{
    ContentRows content;
    // With 10 words each, these pages are too short for text clusters, yet their titles and
    // descriptions still count. Empty ones are shared by several rows here and must form no
    // cluster.
    content.rows = {row("/b", 10, "1", 0, "Home", ""), row("/a", 10, "2", 0, "  home\n", "Same"),
                    row("/c", 10, "3", 0, "", "same "), row("/d", 10, "4", 0, "", "")};
    const auto clusters = contentclusters::duplicates(content, 50);
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0].kind, Kind::sameTitle);
    EXPECT_EQ(clusters[0].shared, "Home"); // the first in row order
    // Members are sorted by address, so /a leads although the shared title was taken from /b.
    EXPECT_EQ(paths(clusters[0]), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(clusters[1].kind, Kind::sameDescription);
    EXPECT_EQ(clusters[1].shared, "Same");
}

TEST(DuplicateClusters, MembersByLinksThenScoreThenAddressAndCut)
{
    ContentRows content;
    // Sixty pages for a limit of 50. Their hashes differ, so the description is all they share.
    for (int i = 0; i < 60; ++i)
        content.rows.push_back(row("/p" + std::to_string(100 + i), 10, std::to_string(i), 0, {}, "One text"));
    content.inbound["https://example.com/p150"] = 3;
    content.scores["https://example.com/p120"] = 1;
    const auto clusters = contentclusters::duplicates(content, 50);
    ASSERT_EQ(clusters.size(), 1u);
    ASSERT_EQ(clusters[0].pages.size(), 50u);
    // The most linked, then a scored page before unscored ones, then by address.
    EXPECT_EQ(paths(clusters[0])[0], "/p150");
    EXPECT_EQ(paths(clusters[0])[1], "/p120");
    EXPECT_EQ(paths(clusters[0])[2], "/p100");
    EXPECT_EQ(clusters[0].pages[1].linkScore, 1.0);
    EXPECT_EQ(clusters[0].pages[2].linkScore, std::nullopt);
    // The id joins the kind's raw value and the first page's address with a \x01 byte. The escape
    // ends there because the h after it is no hex digit.
    EXPECT_EQ(clusters[0].id(), "Same meta description\x01https://example.com/p150");
    // A limit of 0 still reports the cluster but leaves it without pages, so its id ends after the
    // separator.
    EXPECT_EQ(contentclusters::duplicates(content, 0)[0].id(), "Same meta description\x01");
}

TEST(DuplicateClusters, OrderByKindThenSizeThenFirstAddress)
{
    ContentRows content;
    // The pair with hash h comes first in the rows, so only sorting can put the three pages of g
    // ahead of it. The title pair has one word per page and so forms no text cluster.
    content.rows = {row("/z", 60, "h"), row("/y", 60, "h"), row("/b", 60, "g"), row("/a", 60, "g"),
                    row("/c", 60, "g"), row("/t1", 1, "1", 0, "T"), row("/t2", 1, "2", 0, "T")};
    const auto clusters = contentclusters::duplicates(content, 50);
    // Five pages have 60 words and the fingerprint 0; a fourth cluster here would mean that 0 had
    // been matched as near text.
    ASSERT_EQ(clusters.size(), 3u);
    EXPECT_EQ(paths(clusters[0]), (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_EQ(paths(clusters[1]), (std::vector<std::string>{"/y", "/z"}));
    EXPECT_EQ(clusters[2].kind, Kind::sameTitle);
}

TEST(DuplicateClusters, KindsKeepTheirRawValues)
{
    // Goes through allKinds, so a kind added there is checked for its way to text and back as
    // well.
    for (const auto kind : DuplicateCluster::allKinds())
        EXPECT_EQ(DuplicateCluster::fromRawValue(DuplicateCluster::rawValue(kind)), kind);
    EXPECT_EQ(DuplicateCluster::fromRawValue("Same body"), std::nullopt);
}

TEST(Words, SplitAtEverythingButLettersAndNumbers)
{
    // Accented letters count as letters and stay inside their word; the result is in lower case.
    EXPECT_EQ(LinkInsights::words("Cr\u00E8me br\u00FBl\u00E9e, 2 ways!"),
              (std::vector<std::string>{"cr\u00E8me", "br\u00FBl\u00E9e", "2", "ways"}));
    // Letters and digits side by side stay one word, while a hyphen splits.
    EXPECT_EQ(LinkInsights::words("h2o e-mail"), (std::vector<std::string>{"h2o", "e", "mail"}));
    EXPECT_TRUE(LinkInsights::words("").empty());
}

TEST(ContentRowsQuery, ReadsFetchedHTMLWithDistinctInboundCounts)
{
    InsightCrawl crawl;
    // The link to /a is written twice but must count once, as inbound counts are of linking pages.
    crawl.page("/", {.title = "Home", .links = {"/a", "/a", "/b"}});
    crawl.page("/a", {.title = "A", .links = {"/b"}});
    crawl.page("/b", {.title = "B", .status = 404});
    crawl.page("/c.pdf", {.title = "File", .contentType = "application/pdf"});
    // XHTML counts as HTML even with a charset behind the type. The noindex page is still read,
    // only marked as not indexable.
    crawl.page("/x", {.title = "X", .contentType = "application/xhtml+xml; charset=utf-8", .noindex = true});
    crawl.rank("/a", 0.5, 42);
    const auto content = LinkInsights(crawl.store()).contentRows(InsightCrawl::session);
    std::vector<std::string> titles;
    for (const auto& page : content.rows)
        titles.push_back(page.title + (page.indexable ? "+" : "-"));
    // Sorted because the order of the rows is not what this test checks.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"A+", "Home+", "X-"}));
    EXPECT_EQ(content.inbound.at("https://example.com/a"), 1);
    // /b answered 404 and is no content row, yet its links from / and /a are counted.
    EXPECT_EQ(content.inbound.at("https://example.com/b"), 2);
    EXPECT_EQ(content.scores.at("https://example.com/a"), 42);

    // Once the crawl's figures are stored, the counts come from them and stay the same.
    crawl.store().computeMetrics(InsightCrawl::session);
    // Makes sure the figures really were stored; otherwise the second reading would just repeat
    // the first.
    ASSERT_EQ(crawl.store().number("SELECT COUNT(*) FROM figure_sessions f JOIN crawls c ON c.key=f.crawl WHERE c.id=?",
                                   {InsightCrawl::session}),
              1);
    const auto stored = LinkInsights(crawl.store()).contentRows(InsightCrawl::session);
    EXPECT_EQ(stored.inbound.at("https://example.com/a"), 1);
    EXPECT_EQ(stored.inbound.at("https://example.com/b"), 2);
}

TEST(DuplicateClusters, AFinishedCrawlReadsItsKeptFactsAsItsRecordsGiveThem)
{
    using test::TempDir;
    const TempDir folder;
    // Run once in memory and once on a file, with the same expectations.
    for (const auto& path : {std::string(":memory:"), folder.file("crawls.sqlite").string()}) {
        SCOPED_TRACE(path);
        InsightCrawl crawl(path);
        auto& store = crawl.store();
        // The fingerprint's top bit is set: it is kept as a negative integer.
        constexpr std::uint64_t print = 0xF0F0F0F0F0F0F0F0ull;
        crawl.page("/", {.title = "Home", .hash = "h0", .links = {"/a", "/b", "/n"}});
        crawl.page("/a", {.title = "Shop", .description = "Fresh bread daily", .hash = "h1", .simhash = print});
        crawl.page("/b", {.title = "Blog", .hash = "h1", .simhash = print});
        // Not indexable, so the pages query lists it before the others.
        crawl.page("/n", {.title = "  SHOP ", .description = "fresh bread DAILY", .hash = "h2", .simhash = print ^ 1,
                          .noindex = true});
        // This page and /gone carry the shared title too, but a PDF and a 404 are no content rows.
        crawl.page("/c.pdf", {.title = "Shop", .contentType = "application/pdf"});
        crawl.page("/gone", {.title = "Shop", .status = 404});
        crawl.page("/broken", {.title = "Shop"});
        // Takes the address out of the record's JSON, so that both sources have to treat such a
        // page alike.
        store.run("UPDATE page_records SET data=json_remove(data,'$.url') WHERE address=(SELECT id FROM addresses "
                  "WHERE url=?)",
                  {InsightCrawl::address("/broken")});
        LinkInsights insights(store);
        // Reads the store anew at each call, so the same question can be put after each change to
        // the tables.
        const auto clusters = [&] { return insights.duplicateClusters(InsightCrawl::session, 50); };
        const auto kept = [&] { return store.number("SELECT COUNT(*) FROM content_crawls"); };

        store.finalize(InsightCrawl::session, InsightCrawl::seed);
        ASSERT_EQ(kept(), 1);
        const auto fromFacts = clusters();
        // Removing the crawl's entry here is enough to send the next reading back to the page
        // records, though the facts themselves stay.
        store.run("DELETE FROM content_crawls");
        const auto fromRecords = clusters();
        EXPECT_EQ(fromFacts, fromRecords);
        // One cluster of each kind.
        ASSERT_EQ(fromRecords.size(), 4u);
        EXPECT_EQ(paths(ofKind(fromRecords, Kind::sameText).at(0)), (std::vector<std::string>{"/a", "/b"}));
        EXPECT_EQ(paths(ofKind(fromRecords, Kind::nearText).at(0)), (std::vector<std::string>{"/a", "/b", "/n"}));
        // The spelling of /n, the row listed first, is the one shown.
        EXPECT_EQ(ofKind(fromRecords, Kind::sameTitle).at(0).shared, "  SHOP ");
        EXPECT_EQ(ofKind(fromRecords, Kind::sameDescription).at(0).shared, "fresh bread DAILY");

        // The start-up repair keeps them for a finished crawl that has none, and they alone give
        // the same clusters.
        store.storeMissingContentFacts();
        ASSERT_EQ(kept(), 1);
        // With the records gone, equal clusters can only come from the kept facts.
        store.run("DELETE FROM page_records");
        EXPECT_EQ(clusters(), fromRecords);

        // A page written afterwards leaves them behind: the records count again (only its own is left).
        crawl.page("/late", {.title = "Shop"});
        EXPECT_EQ(kept(), 0);
        // A single page can't form a cluster.
        EXPECT_TRUE(clusters().empty());
    }
}

// The kept facts leave out the texts their page row holds; a row whose texts differ from its
// record's keeps the record's. A file of the former form, which kept every text, converts on open.
TEST(DuplicateClusters, KeptFactsHoldOnlyTextsTheirPageRowLacksAndTheFormerFormConverts)
{
    using test::TempDir;
    const TempDir folder;
    const auto path = folder.file("crawls.sqlite").string();
    // Shows a text that was not kept as '-', which tells it apart from one kept as empty.
    const auto keptTexts = [](CrawlStore& store) {
        return store.rows("SELECT a.url,COALESCE(f.title,'-'),COALESCE(f.description,'-') FROM content_facts f JOIN "
                          "addresses a ON a.id=f.address ORDER BY a.url");
    };
    // /a and /c match their page rows, so nothing is kept for them. /b keeps both its texts,
    // although only its title is altered below.
    const std::vector<std::vector<std::string>> expected = {{InsightCrawl::address("/a"), "-", "-"},
                                 {InsightCrawl::address("/b"), "Shop", ""},
                                 {InsightCrawl::address("/c"), "-", "-"}};
    std::vector<DuplicateCluster> before;
    {
        // The crawl lives in this block so that its store is closed before the file is opened
        // again.
        InsightCrawl crawl(path);
        auto& store = crawl.store();
        crawl.page("/a", {.title = "Shop", .description = "Fresh bread", .hash = "h1"});
        crawl.page("/b", {.title = "Shop", .hash = "h1"});
        crawl.page("/c", {.title = "Blog", .description = "Fresh bread", .hash = "h2"});
        // Alters the page row but not the record, and must come before finalize, which compares
        // the two when it writes the facts.
        store.run("UPDATE page_rows SET title='Other' WHERE address=(SELECT id FROM addresses WHERE url=?)",
                  {InsightCrawl::address("/b")});
        store.finalize(InsightCrawl::session, InsightCrawl::seed);
        ASSERT_EQ(store.number("SELECT COUNT(*) FROM content_crawls"), 1);
        EXPECT_EQ(keptTexts(store), expected);
        LinkInsights insights(store);
        before = insights.duplicateClusters(InsightCrawl::session, 50);
        store.run("DELETE FROM content_crawls");
        EXPECT_EQ(insights.duplicateClusters(InsightCrawl::session, 50), before);
        ASSERT_EQ(ofKind(before, Kind::sameTitle).size(), 1u);
        // /b is grouped under the title of its record; with 'Other' from the page row there would
        // be no pair.
        EXPECT_EQ(paths(ofKind(before, Kind::sameTitle).at(0)), (std::vector<std::string>{"/a", "/b"}));
        // Puts back the entry deleted above, so the file is opened again with kept facts to
        // convert.
        store.storeMissingContentFacts();
        // The former form: every text kept, none nullable.
        store.run("CREATE TABLE former(crawl INTEGER NOT NULL, address INTEGER NOT NULL, words INTEGER NOT NULL, "
                  "simhash INTEGER NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL, PRIMARY "
                  "KEY(crawl,address)) WITHOUT ROWID");
        // Fills each text left out from the page row, as the new columns allow no null. /b keeps
        // 'Shop' from its facts. Joining on the address alone is enough because the file holds one
        // crawl.
        store.run("INSERT INTO former SELECT f.crawl,f.address,f.words,f.simhash,COALESCE(f.title,p.title),"
                  "COALESCE(f.description,p.description) FROM content_facts f JOIN page_rows p ON p.address=f.address");
        store.run("DROP TABLE content_facts");
        store.run("ALTER TABLE former RENAME TO content_facts");
    }
    CrawlStore reopened(path);
    // The conversion must preserve the kept facts, not drop them to be built again later.
    EXPECT_EQ(reopened.number("SELECT COUNT(*) FROM content_crawls"), 1);
    // A title column that allows null again shows that the table has its new form.
    EXPECT_EQ(reopened.number("SELECT \"notnull\" FROM pragma_table_info('content_facts') WHERE name='title'"), 0);
    // The texts filled in for /a and /c are left out again, and those of /b survive.
    EXPECT_EQ(keptTexts(reopened), expected);
    LinkInsights insights(reopened);
    EXPECT_EQ(insights.duplicateClusters(InsightCrawl::session, 50), before);
}

} // namespace
} // namespace talvix

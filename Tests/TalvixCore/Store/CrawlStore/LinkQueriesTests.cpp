/*
 * Fills a small crawl with known broken links, shared titles and findings, finishes it, and reads
 * it back through the store's link, duplicate, issue and graph queries. Several answers can come
 * either from lists stored when the crawl ended or from a live join. Those tests take the stored
 * lists away step by step and expect the same answer each time. The expected counts follow from
 * the fixture's pages, so a change to the fixture alters numbers in many tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>

#include "StoreFixtures.h"

namespace talvix {
namespace {

using test::Rows;
using test::session;

// Five pages s0 to s4 link to dead, and s0 and s1 link to gone as well, which makes seven pages
// and seven links. The titles of s0, s1 and s2 are the same.
class LinkQueries : public ::testing::Test {
protected:
    // Finishing comes last, because the broken link findings need the 404 status of both targets,
    // which are stored after the pages linking to them.
    void SetUp() override
    {
        store.saveSession(test::makeSession(session, "https://a.test/"));
        for (int i = 0; i < 5; ++i) {
            const auto source = "https://a.test/s" + std::to_string(i);
            std::vector<PageLink> links = {PageLink("https://a.test/dead", "a" + std::to_string(i), "link")};
            if (i < 2) links.push_back(PageLink("https://a.test/gone", "g", "link"));
            test::storePage(store, test::htmlPage(source, i < 3 ? "Shared" : "Own " + std::to_string(i)), links);
        }
        for (const char* dead : {"https://a.test/dead", "https://a.test/gone"}) {
            auto page = test::htmlPage(dead);
            page.status = 404;
            page.error = "Not found";
            test::storePage(store, page);
        }
        store.finalize(session, "https://a.test/");
    }

    // A broken image, a redirected page and a hub linking to both, to s1 and to the dead page,
    // then to `more`.
    void storeHub(std::vector<PageLink> more = {})
    {
        // These pages are written after the crawl was finished in SetUp, so callers finalize again
        // to get findings for the hub.
        auto logo = test::htmlPage("https://a.test/logo.png");
        logo.status = 410;
        logo.contentType = "image/png";
        test::storePage(store, logo);
        // The finding stored with the page is what marks it as redirected here; no redirect status
        // is set.
        test::storePage(store, test::htmlPage("https://a.test/old"), {},
                        {test::issue("https://a.test/old", "Redirect", Severity::warning)});
        std::vector<PageLink> links = {
            PageLink("https://a.test/logo.png", "", "image"), PageLink("https://a.test/old", "Old", "link"),
            PageLink("https://a.test/s1", "S1", "link"), PageLink("https://a.test/dead", "D", "link")};
        links.insert(links.end(), more.begin(), more.end());
        test::storePage(store, test::htmlPage("https://a.test/hub"), links);
    }

    // Each test gets a fixture object of its own and with it a fresh database, so rows deleted or
    // added by one test never reach another.
    CrawlStore store{":memory:"};
};

TEST_F(LinkQueries, LinkInstancesListTheLinksBehindAFinding)
{
    // Five links to dead and two to gone make 7.
    const auto all = store.linkInstances(session, "Broken internal link", std::nullopt, 10, 0);
    EXPECT_EQ(all.total, 7);
    ASSERT_EQ(all.rows.size(), 7u);
    EXPECT_EQ(all.rows[0], LinkInstance("https://a.test/s0", "https://a.test/dead", "a0", 404, "Not found",
                                        "https://a.test/dead", 200));
    // The source s1 has two broken links. Offset 1 skips the one to dead and leaves gone, while
    // the total still counts both.
    const auto one = store.linkInstances(session, "Broken internal link", "https://a.test/s1", 1, 1);
    EXPECT_EQ(one.total, 2);
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(one.rows[0].target, "https://a.test/gone");
    // A type that is not about links has no links behind it and gives an empty result, not an
    // error.
    EXPECT_EQ(store.linkInstances(session, "Thin content", std::nullopt, 10, 0).total, 0);

    // Grouped by target, the one with the most linking pages comes first: dead with five, then
    // gone with two.
    const auto byTarget = store.linkInstancesByTarget(session, "Broken internal link", std::nullopt);
    EXPECT_EQ(byTarget.total, 7);
    EXPECT_EQ(byTarget.targets, 2);
    EXPECT_EQ(byTarget.rows.front().target, "https://a.test/dead") << "linked from five pages";
    EXPECT_EQ(byTarget.rows.back().target, "https://a.test/gone");
}

// The rows stop at the limit, one page's links to a target can fill it alone; the report still
// counts every page that links to the target.
TEST_F(LinkQueries, LinkingPagesAreCountedBeyondTheLimit)
{
    // The three rows all belong to dead, yet its count stays 5. The target gone has no row within
    // the limit, so it is missing from the counts as well.
    const auto cut = store.linkInstancesByTarget(session, "Broken internal link", 3);
    ASSERT_EQ(cut.rows.size(), 3u);
    EXPECT_EQ(cut.linkingPages, (std::map<std::string, std::int64_t>{{"https://a.test/dead", 5}}));
    const auto all = store.linkInstancesByTarget(session, "Broken internal link", std::nullopt);
    EXPECT_EQ(all.linkingPages,
              (std::map<std::string, std::int64_t>{{"https://a.test/dead", 5}, {"https://a.test/gone", 2}}));
}

// A finished crawl lists its internal link findings from what it stored at the end; the lists
// are the same as those joined live, and findings written after the end that change them make
// them live again.
TEST_F(LinkQueries, StoredLinkFindingsListLikeLiveOnes)
{
    storeHub();
    store.finalize(session, "https://a.test/");
    // Each finding type adds four results: two windows by source, then the whole list and a
    // one-row list by target. Type number n therefore starts at index 4 * n, which is why 0, 4 and
    // 8 are looked at below.
    const auto lists = [&] {
        std::vector<CrawlStore::LinkInstances> result;
        for (const auto& type : CrawlStore::linkFindings()) {
            result.push_back(store.linkInstances(session, type, std::nullopt, 3, 0));
            result.push_back(store.linkInstances(session, type, std::nullopt, 10, 2));
            result.push_back(store.linkInstancesByTarget(session, type, std::nullopt));
            result.push_back(store.linkInstancesByTarget(session, type, 1));
        }
        return result;
    };
    const auto stored = lists();
    // The fixture's seven links and the hub's link to dead.
    EXPECT_EQ(stored[0].total, 8);
    EXPECT_EQ(stored[4].total, 1) << "the broken image";
    EXPECT_EQ(stored[8].total, 1) << "the redirected link";
    ASSERT_EQ(store.number("SELECT COUNT(*) FROM finding_totals"), 1);
    // Without this row the stored lists no longer count as present, so the second reading has to
    // work the links out another way.
    store.run("DELETE FROM finding_totals");
    EXPECT_EQ(lists(), stored);

    // Computing the metrics stores the lists again, so the inserts below start from a crawl that
    // has them.
    store.computeMetrics(session);
    ASSERT_EQ(store.number("SELECT COUNT(*) FROM finding_totals"), 1);
    // A client error on s1 turns the hub's link to it into a broken one, which raises the total
    // from 8 to 9. A stale stored list would still say 8.
    store.insertIssue(session, test::issue("https://a.test/s1", "Client error", Severity::critical));
    store.insertIssue(session, test::issue("https://a.test/hub", "Broken internal link", Severity::warning));
    const auto changed = store.linkInstances(session, "Broken internal link", std::nullopt, 10, 0);
    EXPECT_EQ(changed.total, 9);
    EXPECT_EQ(changed.rows.front(), LinkInstance("https://a.test/hub", "https://a.test/dead", "D", 404, "Not found",
                                                 "https://a.test/dead", 200));
}

// One page's links behind a finding, as the inspector reads them from the page's own links, are
// that page's rows of the crawl's whole list, read from every failing target's links, counted
// alike and in the order of target and anchor: with the lists a finished crawl stores, with its
// links by target, and live.
TEST_F(LinkQueries, APagesLinkInstancesAreItsShareOfTheWholeList)
{
    // The hub now links to dead twice, with the anchors D and none, so the order by anchor within
    // one target is tested too. Only one of the two external addresses is going to fail.
    storeHub({PageLink("https://a.test/gone", "G2", "link"), PageLink("https://a.test/dead", "", "link"),
              PageLink("https://x.test/down", "", "external"), PageLink("https://x.test/up", "", "external")});
    store.finalize(session, "https://a.test/");
    // The answers of the external addresses must be saved before they are flagged, since the
    // flagging has only these to go by. With 503 and 200, one finding results.
    store.saveExternal(session, "https://x.test/down", 503, "");
    store.saveExternal(session, "https://x.test/up", 200, "");
    store.flagBrokenExternal(session);
    // The last two sources have no links behind a finding: dead has no links, and none was never
    // stored.
    const std::vector<std::string> sources = {"https://a.test/s0", "https://a.test/s1", "https://a.test/s4",
                                              "https://a.test/hub", "https://a.test/dead", "https://a.test/none"};
    // Pairs of limit and offset. No page has more than three rows for one type, so offset 7 asks
    // beyond the end and must give no rows with an unchanged total.
    const std::vector<std::pair<std::int64_t, std::int64_t>> windows = {{10, 0}, {1, 1}, {2, 1}, {10, 7}};
    const auto compare = [&] {
        std::int64_t compared = 0;
        for (const auto& type : CrawlStore::linkFindings()) {
            const auto whole = store.linkInstances(session, type, std::nullopt, 1000, 0);
            for (const auto& source : sources) {
                std::vector<LinkInstance> own;
                std::copy_if(whole.rows.begin(), whole.rows.end(), std::back_inserter(own),
                             [&](const LinkInstance& row) { return row.source == source; });
                // A page's own links are read by target and anchor, so its share of the whole list
                // is put in that order before windows are cut from it.
                std::sort(own.begin(), own.end(), [](const LinkInstance& one, const LinkInstance& other) {
                    return std::tie(one.target, one.anchor) < std::tie(other.target, other.anchor);
                });
                compared += static_cast<std::int64_t>(own.size());
                for (const auto& [limit, offset] : windows) {
                    SCOPED_TRACE(type + " from " + source + ", " + std::to_string(limit) + " from " +
                                 std::to_string(offset));
                    const auto read = store.linkInstances(session, type, source, limit, offset);
                    EXPECT_EQ(read.total, static_cast<std::int64_t>(own.size()));
                    // Both ends are held within the list. With three rows, the window 2 from 1
                    // covers rows 1 and 2, and 10 from 7 becomes the empty range 3 to 3.
                    const auto from = std::min<std::size_t>(own.size(), static_cast<std::size_t>(offset));
                    const auto to = std::min<std::size_t>(own.size(), from + static_cast<std::size_t>(limit));
                    EXPECT_EQ(read.rows, std::vector<LinkInstance>(own.begin() + from, own.begin() + to));
                }
            }
        }
        // The number of rows compared lets the caller notice a comparison that passed only because
        // both sides were empty.
        return compared;
    };
    ASSERT_EQ(store.number("SELECT COUNT(*) FROM finding_totals"), 1);
    ASSERT_EQ(store.number("SELECT COUNT(*) FROM target_crawls"), 1);
    // The pages' broken links (two, two, one and three), the hub's redirected, image and external one.
    EXPECT_EQ(compare(), 8 + 1 + 1 + 1) << "the stored lists";
    store.run("DELETE FROM finding_totals");
    EXPECT_EQ(compare(), 11) << "by target";
    // The new page is not among the sources compared, so the count stays 11. Writing it is what
    // takes away the links by target and forces the live reading.
    test::storePage(store, test::htmlPage("https://a.test/later"), {PageLink("https://a.test/dead", "L", "link")});
    ASSERT_EQ(store.number("SELECT COUNT(*) FROM target_crawls"), 0);
    EXPECT_EQ(compare(), 11) << "live";
}

TEST_F(LinkQueries, DuplicateGroupsAndSharedValues)
{
    // At most ten groups with two addresses each: the group still counts its three pages, though
    // s2 is not listed.
    const auto groups = store.duplicateGroups(session, "Duplicate title", 10, 2);
    EXPECT_EQ(groups.total, 1);
    ASSERT_EQ(groups.groups.size(), 1u);
    EXPECT_EQ(groups.groups[0].value, "Shared");
    EXPECT_EQ(groups.groups[0].count, 3);
    EXPECT_EQ(groups.groups[0].urls, (std::vector<std::string>{"https://a.test/s0", "https://a.test/s1"}));
    EXPECT_TRUE(store.duplicateGroups(session, "Thin content", 10, 2).groups.empty());
    // The page asked about is left out of both the addresses and the total, so 2 remain of the
    // three.
    const auto shared = store.pagesSharing(session, "https://a.test/s0", "Duplicate title", 10);
    EXPECT_EQ(shared.value, "Shared");
    EXPECT_EQ(shared.urls, (std::vector<std::string>{"https://a.test/s1", "https://a.test/s2"}));
    EXPECT_EQ(shared.total, 2);
}

TEST_F(LinkQueries, IssueGroupsIssuesAndFindings)
{
    // The count is of findings, one for each linking page, so it is 5 and not the seven links.
    const auto groups = store.issueGroups(session);
    ASSERT_GE(groups.size(), 2u);
    EXPECT_EQ(groups[0].type, "Broken internal link");
    EXPECT_EQ(groups[0].count, 5);
    // A page with several broken links has a single finding that names the first target and counts
    // the others.
    EXPECT_EQ(store.findings(session, "Broken internal link", 1),
              (std::vector<CrawlStore::Finding>{{"https://a.test/s0", "https://a.test/dead and 1 more"}}));
    // Written by SQL because the severity is none the enum knows. Reading it must fall back to
    // info.
    store.run("INSERT INTO issues VALUES(?,'https://a.test/s0','Odd','unusual','C','E','V','F')", {session});
    const auto odd = store.issues(session, "https://a.test/s0", "Odd", 0);
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].severity, Severity::info);
    EXPECT_EQ(store.issues(session, std::nullopt, std::nullopt, 0).front().severity, Severity::critical);
    EXPECT_EQ(store.criticalURLs(session).size(), 5u);
}

TEST_F(LinkQueries, KeptIssueGroupsFollowEveryFindingWrittenAfterTheEnd)
{
    // Counts the findings directly, in the order the groups must have: by severity, then the
    // larger count, then the type.
    const auto live = [&] {
        return store.rows("SELECT type,severity,category,COUNT(*) FROM issues WHERE session=? GROUP BY type ORDER BY "
                          "CASE severity WHEN 'critical' THEN 0 WHEN 'warning' THEN 1 ELSE 2 END,COUNT(*) DESC,type",
                          {session});
    };
    const auto groups = [&] {
        Rows rows;
        for (const auto& group : store.issueGroups(session))
            rows.push_back({group.type, group.severity, group.category, std::to_string(group.count)});
        return rows;
    };
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM issue_group_crawls"), 1) << "kept when the crawl finished";
    EXPECT_EQ(groups(), live());
    // The new type is critical but has one finding, so the broken links with five stay in front.
    store.insertIssue(session, SEOIssue("Odd", Severity::critical, "C", "https://a.test/s1", "E", "V", "F"));
    EXPECT_EQ(groups(), live());
    EXPECT_EQ(groups().front()[0], "Broken internal link");
    // The rows are deleted by plain SQL, past the store's own methods for findings, and the groups
    // must follow all the same.
    store.run("DELETE FROM issues WHERE session=? AND type='Broken internal link'", {session});
    EXPECT_EQ(groups(), live());
    EXPECT_EQ(groups().front()[0], "Odd");
    store.computeMetrics(session);
    EXPECT_EQ(store.number("SELECT COUNT(*) FROM issue_group_crawls"), 1);
    EXPECT_EQ(groups(), live());
}

// A page's many anchors to itself take one row of its outgoing links, not all of the 500.
// The pages listed under a file are those it is counted as used on: each page once, whether it
// shows the file, loads it or links to it, the file itself left out; the same while the crawl runs
// and once it has ended.
TEST(ReferringPages, EachPageOnceByAddressWithTheirCount)
{
    CrawlStore store{":memory:"};
    store.saveSession(test::makeSession(session, "https://a.test/"));
    const std::string picture = "https://a.test/pic.png";
    // The pages are stored out of order, so a result in address order cannot come from the order
    // of writing.
    for (const char* name : {"e", "b", "d", "a", "c"}) {
        const std::string url = std::string("https://a.test/") + name;
        std::vector<PageLink> links = {PageLink(picture, "", "image")};
        // Here b shows the picture twice and c both shows and links to it; each must count as one
        // page.
        if (std::string(name) == "b") links.push_back(PageLink(picture, "twice", "image"));
        if (std::string(name) == "c") links.push_back(PageLink(picture, "full size", "link"));
        test::storePage(store, test::htmlPage(url), links);
    }
    auto file = test::htmlPage(picture);
    file.contentType = "image/png";
    // The file refers to itself, which would make six if it were not left out.
    test::storePage(store, file, {PageLink(picture, "", "image")});
    // The limit cuts the addresses to three, while the count covers all five pages.
    const CrawlStore::ReferringPages firstThree{{"https://a.test/a", "https://a.test/b", "https://a.test/c"}, 5};
    EXPECT_EQ(store.referringPages(session, picture, 3), firstThree) << "while the crawl runs";
    store.finalize(session, "https://a.test/");
    EXPECT_EQ(store.referringPages(session, picture, 3), firstThree) << "once it has ended";
    EXPECT_EQ(store.referringPages(session, picture, 8).urls.size(), 5u);
    EXPECT_EQ(store.referringPages(session, "https://a.test/unknown.png", 3), CrawlStore::ReferringPages{});
}

TEST_F(LinkQueries, OutgoingLinksAreOneRowPerTarget)
{
    // The page links to itself 600 times under different anchors, and these links are stored ahead
    // of the three others.
    std::vector<PageLink> links;
    for (int i = 0; i < 600; ++i)
        links.emplace_back("https://a.test/long", "Section " + std::to_string(i), "link");
    for (const char* other : {"https://a.test/s0", "https://a.test/s1", "https://a.test/s2"})
        links.emplace_back(other, "Other", "link");
    test::storePage(store, test::htmlPage("https://a.test/long"), links);
    const auto out = store.links(session, "https://a.test/long", false);
    std::vector<std::string> targets;
    for (const auto& link : out)
        targets.push_back(link.url + " " + link.anchor);
    // The 600 links shrink to one row with the first anchor. It comes last although long sorts
    // before s0 by address.
    EXPECT_EQ(targets, (std::vector<std::string>{"https://a.test/s0 Other", "https://a.test/s1 Other",
                                                 "https://a.test/s2 Other", "https://a.test/long Section 0"}));
}

TEST_F(LinkQueries, LinksRowsAndNeighbourhood)
{
    EXPECT_EQ(store.links(session, "https://a.test/gone", true).size(), 2u);
    const auto rows = store.linkRows(session, "https://a.test/s0", false, "link", 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], LinkRow(0, "https://a.test/dead", "a0", 404, "done"));
    // The page links to two targets, but a limit of 0 still leaves one neighbour and the edge to
    // it.
    const auto around = store.neighborhood(session, "https://a.test/s0", false, 0);
    ASSERT_EQ(around.nodes.size(), 2u) << "the page and one neighbour";
    EXPECT_EQ(around.edges.size(), 1u);
    // The whole graph has the five linking pages and both failing ones, joined by the fixture's
    // seven links.
    const auto graph = store.graph(session);
    EXPECT_EQ(graph.nodes.size(), 7u);
    EXPECT_EQ(graph.edges.size(), 7u);
    EXPECT_EQ(graph.nodes.front().resourceType, "HTML");
}

} // namespace
} // namespace talvix

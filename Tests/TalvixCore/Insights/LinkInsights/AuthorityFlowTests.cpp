/*
 * Checks how authority, a page's share of the summed rank, is spread over a site's sections and
 * passed between them by links. AuthorityFlowBuilder takes the site's map, the start address and
 * the ranked pages, is then given links one by one, and build turns them into sections, flows and
 * findings. The builder tests feed it by hand so that shares can be worked out exactly, and the
 * findings test calls authorityFindings on sections made up for it. The query tests go through
 * LinkInsights, from a stored crawl to the finished flow.
 */
#include <gtest/gtest.h>

#include "InsightCrawl.h"
#include "Support/TempDir.h"
#include "TalvixCore/Insights/LinkInsights/AuthorityFlowBuilder.h"
#include "TalvixCore/Insights/LinkInsights/LinkInsights.h"

namespace talvix {
namespace {

using test::InsightCrawl;
const std::string seed = "https://example.com/";

std::string at(const std::string& path) { return "https://example.com" + path; }

// Writes each section as "name:pages" in the flow's order, so one comparison covers names, page
// counts and ranking.
std::vector<std::string> names(const AuthorityFlow& flow)
{
    std::vector<std::string> out;
    for (const auto& section : flow.sections)
        out.push_back(section.name + ":" + std::to_string(section.pages));
    return out;
}

// The crawl's map, holding its ranked pages.
SiteGraph mapOf(const std::vector<std::pair<std::string, double>>& ranked)
{
    // The seed goes in first because the other pages name it as the page they were found on.
    SiteGraph map(seed);
    map.add(seed, std::nullopt, false);
    for (const auto& [url, rank] : ranked)
        map.add(url, seed, false);
    return map;
}

TEST(AuthorityFlowBuilder, LabelsSectionsByThePathsTheyName)
{
    // The ranks add up to 20 and the blog's three pages to 4 + 2 + 1 = 7, hence the 7 / 20
    // expected below. The seven sections stay under the limit of eight, so none are merged, and
    // those with equal rank keep the order of this list.
    const std::vector<std::pair<std::string, double>> ranked{
        {seed, 8},
        {at("/blog/a"), 4},
        {at("/blog/b"), 2},
        {at("/blog"), 1}, // the start of the blog, no segment below it
        {at("/contact/form"), 1},
        {at("/about.html"), 1},
        {at("/team/"), 1},
        {at("/pricing"), 1},
        {"https://shop.example.org/x", 1}};
    const auto flow = AuthorityFlowBuilder(mapOf(ranked), seed, ranked).build(8);
    // A section of one page keeps its section's name, as the map's sections list calls it: a
    // folder's path, a page's or a file's.
    EXPECT_EQ(names(flow), (std::vector<std::string>{"Start and top-level pages:1", "/blog/:3", "/contact/:1",
                                                     "/about.html:1", "/team/:1", "/pricing:1",
                                                     "shop.example.org:1"}));
    EXPECT_EQ(flow.pages, 9);
    EXPECT_EQ(flow.sections[1].topPage, at("/blog/a"));
    EXPECT_DOUBLE_EQ(flow.sections[1].authority, 7.0 / 20);
    EXPECT_DOUBLE_EQ(flow.sections[1].pageShare, 3.0 / 9);
}

// A crawl started at a folder without its slash, which redirects to it: the flow names every
// section as the map does, the start folder's own page opens the site, and the site's own
// /bugs.html (a page outside the folder) stays apart from the folder's bugs.html.
TEST(AuthorityFlowBuilder, NamesSectionsAsTheMapDoes)
{
    const std::string start = "http://127.0.0.1:8771/3.11";
    const std::string folder = start + "/";
    const std::vector<std::string> pages = {folder + "library/os.html", folder + "library/re.html",
                                            folder + "bugs.html", "http://127.0.0.1:8771/bugs.html",
                                            folder + "c-api/index.html"};
    SiteGraph map(start);
    // The start address is recorded as a redirect. The folder it leads to is a page of its own in
    // the map and the one that gets a rank.
    map.update(map.add(start, std::nullopt, false), "done", 301, 0.1, 0, false);
    map.add(folder, start, false);
    for (const auto& page : pages)
        map.add(page, folder, false);

    std::vector<std::pair<std::string, double>> ranked{{folder, 3}};
    for (const auto& page : pages)
        ranked.emplace_back(page, 1);
    const auto flow = AuthorityFlowBuilder(map, start, ranked).build(8);
    EXPECT_EQ(names(flow), (std::vector<std::string>{"Start and top-level pages:1", "/3.11/library/:2",
                                                     "/3.11/bugs.html:1", "/bugs.html:1", "/3.11/c-api/:1"}));
    for (const auto& section : flow.sections) {
        // The start section carries the flow's own fixed name, not a label from the map, so it is
        // left out of the comparison.
        if (section.name == AuthorityFlow::startSection) continue;
        // The section's top page leads back to its node in the map, and the node's section gives
        // the label that the flow must repeat.
        const auto node = map.node(section.topPage);
        ASSERT_TRUE(node) << section.topPage;
        EXPECT_EQ(section.name, map.sectionLabel(map.nodes()[static_cast<std::size_t>(*node)].section));
    }
}

TEST(AuthorityFlowBuilder, PassesRankAlongCountedLinks)
{
    // The map holds no more than the seed here, so the sections /a/ and /b/ are named from the
    // ranked addresses alone.
    AuthorityFlowBuilder builder(SiteGraph(seed), seed,
                                 {{seed, 4}, {at("/a/1"), 2}, {at("/a/2"), 1}, {at("/b/1"), 1}, {at("/b/2"), 2}});
    for (const auto& target : {at("/a/1"), at("/a/2"), at("/b/1"), at("/b/2")})
        builder.addLink(seed, target); // four targets: a quarter each
    // Links that count for nothing must not thin out the others either: /a/1 is left with one
    // counted target, which gets all that the page passes on.
    builder.addLink(at("/a/1"), at("/a/1")); // to itself: nothing
    builder.addLink(at("/a/1"), at("/gone")); // to an unranked page: nothing
    builder.addLink(at("/a/1"), at("/a/2"));
    const auto flow = builder.build(8);
    // A page passes on 0.85 of its share of the total rank, split evenly over its targets. The
    // seed gives 0.4 * 0.85 / 4 = 0.085 to each of four pages and /a/1 gives 0.2 * 0.85 = 0.17 to
    // one, so 0.51 is passed in all and each of the three flows carries a third.
    const double total = 10;
    const double fromSeed = 4 / total * 0.85 / 4;
    const double fromA = 2 / total * 0.85;
    const double passed = 4 * fromSeed + fromA;
    ASSERT_EQ(flow.flows.size(), 3u);
    EXPECT_EQ(flow.flows[0].id(), "Start and top-level pages\u2192/a/");
    EXPECT_EQ(flow.flows[0].links, 2);
    EXPECT_DOUBLE_EQ(flow.flows[0].share, 2 * fromSeed / passed);
    EXPECT_EQ(flow.flows[1].id(), "Start and top-level pages\u2192/b/");
    EXPECT_EQ(flow.flows[2].id(), "/a/\u2192/a/");
    EXPECT_DOUBLE_EQ(flow.flows[2].share, fromA / passed);
    // Rank passed inside a section counts as retained and not as inflow or outflow, so the link
    // from /a/1 to /a/2 leaves the outflow at 0.
    const auto& a = flow.sections[1];
    EXPECT_EQ(a.name, "/a/");
    EXPECT_DOUBLE_EQ(a.inflow, 2 * fromSeed);
    EXPECT_DOUBLE_EQ(a.retained, fromA);
    EXPECT_DOUBLE_EQ(a.outflow, 0);
    EXPECT_DOUBLE_EQ(flow.sections[0].outflow, 4 * fromSeed);
}

// Links given by the store's address ids count exactly as links given by address, whether the
// ids are compact or scattered; ids of no ranked page count nothing.
TEST(AuthorityFlowBuilder, LinksByIdCountAsLinksByAddress)
{
    const std::vector<std::pair<std::string, double>> ranked = {
        {seed, 4}, {at("/a/1"), 2}, {at("/a/2"), 1}, {at("/b/1"), 1}, {at("/b/2"), 2}};
    // The pairs are indexes into the ranked list. {1, 1} is a link from a page to itself, which
    // must count for nothing by either route.
    const std::vector<std::pair<int, int>> links = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}, {1, 2}, {4, 3}, {3, 0}};
    AuthorityFlowBuilder byAddress(SiteGraph(seed), seed, ranked);
    for (const auto& [from, to] : links) byAddress.addLink(ranked[from].first, ranked[to].first);
    const auto expected = byAddress.build(8);
    // Each scheme gives one id per ranked page, in the order of the list. The compact ids still
    // have gaps and are not sorted, the scattered ones reach into the trillions, and the last
    // scheme has ids below zero.
    const struct {
        const char* name;
        std::vector<std::int64_t> ids;
    } schemes[] = {
        {"compact", {7, 3, 12, 5, 9}},
        {"scattered", {7, 4'000'000'000'000, 12, 5, 9'000'000'000}},
        {"negative", {-7, 3, 12, -5, 9}},
    };
    for (const auto& scheme : schemes) {
        AuthorityFlowBuilder byId(SiteGraph(seed), seed, ranked);
        // The ids have to be tied to the ranked pages before links can be given by id.
        byId.identify(scheme.ids);
        for (const auto& [from, to] : links) byId.addLink(scheme.ids[from], scheme.ids[to]);
        // 11 lies between the ids in use but belongs to no page, -1 lies below most of them and
        // the last id above them all. If one counted as a target, the shares of the page's real
        // links would shrink and the flows would differ.
        byId.addLink(scheme.ids[1], 11);          // an id of no ranked page
        byId.addLink(-1, scheme.ids[2]);
        byId.addLink(scheme.ids[2], 8'000'000'000'000);
        EXPECT_TRUE(byId.build(8) == expected) << scheme.name;
    }
}

TEST(AuthorityFlowBuilder, LimitNamesTheStrongestAndMergesTheRest)
{
    // Section totals fall from 24 for /s0/ to 2 for /s11/, two pages each. A limit of eight leaves
    // /s8/ to /s11/ to be merged, with 8 + 6 + 4 + 2 = 20 between them.
    std::vector<std::pair<std::string, double>> ranked;
    for (int section = 0; section < 12; ++section)
        for (int page = 0; page < 2; ++page)
            ranked.emplace_back(at("/s" + std::to_string(section) + "/" + std::to_string(page)), 12 - section);
    AuthorityFlowBuilder builder(SiteGraph(seed), seed, ranked);
    builder.addLink(at("/s0/0"), at("/s11/0"));
    builder.addLink(at("/s11/0"), at("/s10/1"));

    // The merged group comes on top of the limit, so nine sections are expected. It takes its
    // place by authority instead of going last.
    const auto eight = builder.build(8);
    ASSERT_EQ(eight.sections.size(), 9u);
    // The merged four (ranks 4 + 3 + 2 + 1, twice) outweigh all named sections but two.
    EXPECT_EQ(names(eight), (std::vector<std::string>{"/s0/:2", "/s1/:2", "Other sections:8", "/s2/:2", "/s3/:2",
                                                      "/s4/:2", "/s5/:2", "/s6/:2", "/s7/:2"}));
    EXPECT_EQ(eight.sections[2].topPage, at("/s8/0"));

    // The same builder is used a second time with another limit, so build must leave the collected
    // ranks and links as they were. With no section named, both links fall inside the merged
    // group, and findings that need a named section are left out.
    const auto none = builder.build(0);
    ASSERT_EQ(none.sections.size(), 1u);
    EXPECT_EQ(none.sections[0].name, "Other sections");
    for (const auto& flow : none.flows)
        EXPECT_EQ(flow.id(), "Other sections\u2192Other sections");
    for (const auto& finding : none.findings) {
        EXPECT_EQ(finding.find("under-linked"), std::string::npos);
        EXPECT_EQ(finding.find("strongest flow"), std::string::npos);
    }
}

// Makes a section by hand for the findings test. Retained and outflow are zero unless given, which
// keeps the finding about sections that hold on to their authority out of the other cases.
AuthorityFlow::Section section(std::string name, std::int64_t pages, double authority, double pageShare,
                               double retained = 0, double outflow = 0)
{
    AuthorityFlow::Section made;
    made.name = std::move(name);
    made.pages = pages;
    made.authority = authority;
    made.pageShare = pageShare;
    made.retained = retained;
    made.outflow = outflow;
    return made;
}

TEST(AuthorityFindings, FollowTheirBoundaries)
{
    struct Case {
        const char* name;
        std::vector<AuthorityFlow::Section> sections;
        std::vector<AuthorityFlow::Flow> flows;
        std::vector<std::string> findings;
    };
    // The cases sit on both sides of each limit. 12.5 % becomes 13 % and 0.5 % becomes 1 %, where
    // rounding halves to even would give 12 % and 0 %. Under-linked needs five pages: with the
    // same shares, four give no finding. A keeper's outflow must be less than a quarter of what it
    // retains: with 0.4 retained, 0.09 counts and 0.1 does not. Its authority must also be above 5
    // %, so exactly 0.05 is not enough, even with no outflow. A flow from a section to itself is
    // not one between sections.
    const std::vector<Case> cases{
        {"empty", {}, {}, {}},
        {"halves away from zero",
         {section("/a/", 2, 0.125, 0.005)},
         {},
         {"/a/ holds 13% of internal authority with 1% of pages."}},
        {"five pages can be under-linked",
         {section("/a/", 2, 0.9, 0.4), section("/b/", 5, 0.1, 0.6)},
         {{"/a/", "/b/", 0.6, 3}, {"/b/", "/b/", 0.4, 1}},
         {"/a/ holds 90% of internal authority with 40% of pages.",
          "/b/ is under-linked: 60% of pages but only 10% of authority. Link to it from stronger sections.",
          "The strongest flow between sections is /a/ \u2192 /b/, 60% of all authority passed."}},
        {"four pages never are",
         {section("/a/", 2, 0.9, 0.4), section("/b/", 4, 0.1, 0.6)},
         {},
         {"/a/ holds 90% of internal authority with 40% of pages."}},
        {"other sections never are",
         {section("/a/", 2, 0.9, 0.4), section("Other sections", 9, 0.1, 0.6)},
         {},
         {"/a/ holds 90% of internal authority with 40% of pages."}},
        {"a keeper above 5% authority",
         {section("/a/", 2, 0.9, 0.5, 0.4, 0.09), section("/b/", 2, 0.1, 0.5)},
         {},
         {"/a/ holds 90% of internal authority with 50% of pages.",
          "/a/ keeps most of its authority to itself; few of its links point to other sections."}},
        {"outflow of a quarter is not keeping",
         {section("/a/", 2, 0.9, 0.5, 0.4, 0.1), section("/b/", 2, 0.1, 0.5)},
         {},
         {"/a/ holds 90% of internal authority with 50% of pages."}},
        {"exactly 5% authority is no keeper",
         {section("/a/", 2, 0.05, 0.5, 0.04, 0)},
         {},
         {"/a/ holds 5% of internal authority with 50% of pages."}},
    };
    for (const auto& item : cases) {
        AuthorityFlow flow;
        flow.sections = item.sections;
        flow.flows = item.flows;
        EXPECT_EQ(authorityFindings(flow), item.findings) << item.name;
    }
}

TEST(AuthorityFlowQuery, EmptyForAnUnknownCrawlOrOneWithoutRanks)
{
    InsightCrawl crawl;
    LinkInsights insights(crawl.store());
    // A crawl the store does not know gives the same empty flow as one without ranks, not an
    // error.
    EXPECT_EQ(insights.authorityFlow("nothing", 8), AuthorityFlow());
    // An image alone gets no rank even after the metrics are computed.
    crawl.page("/logo.png", {.contentType = "image/png"});
    EXPECT_EQ(insights.authorityFlow(InsightCrawl::session, 8), AuthorityFlow());
}

TEST(AuthorityFlowQuery, ComputesMissingMetricsOnceAndReadsStoredRanksAsNumbers)
{
    // The folder is declared before the crawl and so is destroyed after it, when the crawl no
    // longer uses its file.
    test::TempDir folder;
    InsightCrawl crawl((folder.file("crawl.db")).string());
    crawl.page("/", {.links = {"/blog/a", "/blog/b"}});
    crawl.page("/blog/a", {.links = {"/", "/blog/b", "/blog/b"}});
    crawl.page("/blog/b", {.links = {"/"}});
    LinkInsights insights(crawl.store());
    // The crawl has pages and links but no metrics yet, so this first call has to compute and
    // store them before it can build the flow.
    const auto first = insights.authorityFlow(InsightCrawl::session, 8);
    ASSERT_EQ(first.pages, 3);
    // One distinct row means that both columns hold real numbers on all stored pages; ranks kept
    // as text would show up here as another type.
    EXPECT_EQ(crawl.store().rows("SELECT DISTINCT typeof(rank),typeof(link_score) FROM page_metrics"),
              (std::vector<std::vector<std::string>>{{"real", "real"}}));
    // A stored rank (bound as text) is used as it is: nothing is computed again.
    crawl.rank("/", 100);
    const auto second = insights.authorityFlow(InsightCrawl::session, 8);
    EXPECT_EQ(second.sections.front().name, "Start and top-level pages");
    // A rank of 100 outweighs the two blog pages by far. Had the second call computed the metrics
    // again, the value would have been replaced and the share would be much lower.
    EXPECT_GT(second.sections.front().authority, 0.9);
    // Two links from /blog/a to /blog/b with other anchors count once.
    for (const auto& flow : second.flows)
        if (flow.id() == "/blog/\u2192/blog/") {
            EXPECT_EQ(flow.links, 1);
        }
}

TEST(AuthorityFlowQuery, AFileCrawlReadInRunsGivesTheFlowOfOneRead)
{
    test::TempDir folder;
    InsightCrawl onFile(folder.file("crawl.db").string());
    InsightCrawl inMemory;
    // Spreads 40 pages over five sections of eight: page 7 becomes /s2/p7.
    const auto path = [](int page) { return "/s" + std::to_string(page % 5) + "/p" + std::to_string(page); };
    // Both crawls get the same pages and links in the same order, so a difference in the flows can
    // only come from how they are stored and read. The links go home, to the next page and to
    // seven times the page number, both wrapped at 40; pages 0 and 20 thereby link to themselves.
    for (auto* crawl : {&onFile, &inMemory}) {
        crawl->page("/", {.links = {path(0), path(1), path(2)}});
        for (int page = 0; page < 40; ++page)
            crawl->page(path(page), {.links = {"/", path((page + 1) % 40), path(page * 7 % 40)}});
    }
    const auto flow = LinkInsights(onFile.store()).authorityFlow(InsightCrawl::session, 8);
    // The 40 numbered pages and the start page make 41, which shows that no page is lost or
    // counted twice where one run ends and the next begins.
    EXPECT_EQ(flow.pages, 41);
    EXPECT_EQ(flow, LinkInsights(inMemory.store()).authorityFlow(InsightCrawl::session, 8));
}

} // namespace
} // namespace talvix

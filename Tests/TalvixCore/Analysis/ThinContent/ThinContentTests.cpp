/*
 * Pins how thin pages are found: words in blocks that many pages share are taken off, and what is
 * left is compared with the median of the page's group. A group is a section, the first path
 * segment, or the rest of the site for sections with too few indexable pages. Most tests build
 * pages with section(), whose blocks are unique, and then add shared blocks or change single
 * pages. The last test covers forEachBandPair(), which pairs fingerprints that agree in a band.
 */
#include <gtest/gtest.h>


#include "TalvixCore/Analysis/ThinContent/FingerprintBands.h"
#include "TalvixCore/Analysis/ThinContent/ThinContent.h"

namespace talvix {
namespace {

using ThinContent::Page;

// One block that holds the page's whole text. Pages given the same hash share it, so callers keep
// hashes apart unless sharing is the point.
std::vector<TextBlocks::Block> ownBlock(std::uint32_t hash, std::int64_t words)
{
    return {{hash, static_cast<int>(words)}};
}

// Pages of one section with the given own words (each page's only block is unique to it).
std::vector<Page> section(std::string_view prefix, std::vector<std::int64_t> words, std::uint32_t seed)
{
    // Hashes run from seed upwards, one per page, so two calls in one test need seeds further
    // apart than their page counts, or their blocks would coincide.
    std::vector<Page> pages;
    for (std::size_t i = 0; i < words.size(); ++i)
        pages.push_back({std::string(prefix) + std::to_string(i), words[i], 0,
                         ownBlock(seed + static_cast<std::uint32_t>(i), words[i]), true});
    return pages;
}

std::vector<std::string> urls(const std::vector<ThinContent::Finding>& findings)
{
    std::vector<std::string> result;
    for (const auto& finding : findings)
        result.push_back(finding.url);
    return result;
}

TEST(ThinContentTests, SectionsAreTheFirstPathSegment)
{
    // An address without a path, or one that can't be read as an address, falls into "/". Empty
    // segments are skipped, percent-encoding is decoded and the query is left out.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"https://a.example/blog/2024/post", "/blog/"},
        {"https://a.example/", "/"},
        {"https://a.example", "/"},
        {"https://a.example//x/", "/x/"},
        {"not an address", "/"},
        {"https://a.example/caf%C3%A9/x", "/café/"},
        {"https://a.example/page?x=1", "/page/"},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(ThinContent::section(url), expected) << url;
}

TEST(ThinContentTests, FewerThanFivePagesGiveNothing)
{
    EXPECT_TRUE(ThinContent::find(section("https://a.example/blog/", {1, 1, 1, 1}, 1)).empty());
    // Five pages are enough: the median is 210, the limit 210 / 4 = 52, and 40 lies below it.
    EXPECT_EQ(ThinContent::find(section("https://a.example/blog/", {40, 200, 210, 220, 230}, 1)).size(), 1U);
}

TEST(ThinContentTests, GroupMedianAndLimit)
{
    const auto findings = ThinContent::find(section("https://a.example/blog/", {40, 200, 210, 220, 230, 240}, 1));
    ASSERT_EQ(findings.size(), 1U);
    const auto& finding = findings[0];
    EXPECT_EQ(finding.url, "https://a.example/blog/0");
    EXPECT_EQ(finding.own, 40);
    // With six values there are two middle ones, 210 and 220, and the upper one is taken. The
    // limit is then 220 / 4 = 55.
    EXPECT_EQ(finding.median, 220);
    EXPECT_EQ(finding.group, "/blog/ pages");
    const auto issue = finding.issue();
    EXPECT_EQ(issue.type, "Thin content");
    EXPECT_EQ(issue.severity, Severity::info);
    EXPECT_EQ(issue.category, "Content");
    EXPECT_EQ(issue.evidence,
              "40 words of its own (40 in all, the rest shared with other pages); /blog/ pages have a median of 220");
}

TEST(ThinContentTests, MedianBoundaries)
{
    // Five members, median at the middle; limit = min(150, median / 4).
    const std::vector<std::tuple<std::int64_t, std::int64_t, bool>> cases = {
        {149, 0, false},   {150, 36, true},  {150, 37, false},  {599, 148, true},
        {599, 149, false}, {600, 149, true}, {2000, 149, true}, {2000, 150, false},
    };
    for (const auto& [median, thin, flagged] : cases) {
        const auto findings =
            ThinContent::find(section("https://a.example/s/", {thin, median, median, median + 1, median + 2}, 10));
        EXPECT_EQ(!findings.empty(), flagged) << median << " " << thin;
    }
}

TEST(ThinContentTests, SharedBlocksAreNotOwnText)
{
    // 10 pages: a footer of 100 words on 3 of them reaches the site threshold (3) and is shared.
    auto pages = section("https://a.example/p/", {400, 400, 400, 400, 400, 400, 400, 120, 120, 120}, 1);
    for (std::size_t i = 7; i < 10; ++i)
        pages[i].blocks.push_back({999, 100});
    const auto findings = ThinContent::find(pages);
    EXPECT_EQ(urls(findings),
              (std::vector<std::string>{"https://a.example/p/7", "https://a.example/p/8", "https://a.example/p/9"}));
    // 120 words less the shared footer of 100. The median is 400, so the limit is 100.
    EXPECT_EQ(findings[0].own, 20);
    // A page whose shared blocks add up to more than its words has no own words.
    pages[7].blocks.push_back({998, 500});
    pages[8].blocks.push_back({998, 500});
    pages[9].blocks.push_back({998, 500});
    // 100 and 500 shared words exceed the page's 120; the count stops at 0 and does not go
    // negative.
    EXPECT_EQ(ThinContent::find(pages)[0].own, 0);
}

TEST(ThinContentTests, SiteThresholdGrowsWithThePageCount)
{
    // With 100 pages a block must be on 20 of them to count as shared; on 19 it stays own text
    // (and no section threshold applies, each page being its own section).
    const auto run = [](int pagesWithBlock, int total) {
        std::vector<Page> pages;
        for (int i = 0; i < total; ++i) {
            const bool withBlock = i < pagesWithBlock;
            pages.push_back({"https://a.example/s" + std::to_string(i) + "/p", withBlock ? 100 : 400, 0,
                             withBlock ? ownBlock(5, 100) : ownBlock(static_cast<std::uint32_t>(1000 + i), 400), true});
        }
        return ThinContent::find(pages).size();
    };
    EXPECT_EQ(run(19, 100), 0U);
    EXPECT_EQ(run(20, 100), 20U);
    // A fifth of 101 is 20.2 and rounds up, so 20 pages no longer suffice and 21 do.
    EXPECT_EQ(run(20, 101), 0U);
    EXPECT_EQ(run(21, 101), 21U);
}

TEST(ThinContentTests, SmallSectionsJoinTheRestOfTheSite)
{
    // /a/ holds 4 indexable and 3 non-indexable pages: its pages are compared with the rest.
    auto pages = section("https://a.example/a/", {10, 300, 300, 300}, 1);
    // If these counted towards the size of the group, /a/ would reach five pages and be compared
    // on its own.
    for (int i = 0; i < 3; ++i)
        pages.push_back({"https://a.example/a/n" + std::to_string(i), 5, 0, ownBlock(50 + i, 5), false});
    for (auto& page : section("https://a.example/b", {300, 300}, 100))
        pages.push_back(page);
    const auto findings = ThinContent::find(pages);
    ASSERT_EQ(urls(findings), std::vector<std::string>{"https://a.example/a/0"});
    // The group has six pages, the four of /a/ and two from /b0/ and /b1/, with a median of 300
    // and a limit of 75.
    EXPECT_EQ(findings[0].group, "other pages on the site");
}

TEST(ThinContentTests, SectionThresholdCountsEveryStoredPage)
{
    // 32 pages put the site threshold at 7; in the 4 pages of /x/ a block on 3 of them is shared
    // all the same (section threshold 3), which leaves those three with 50 own words of 400.
    auto pages = section("https://a.example/y/", std::vector<std::int64_t>(26, 400), 1);
    auto x = section("https://a.example/x/", {400, 400, 400, 400}, 100);
    for (std::size_t i = 0; i < 3; ++i)
        x[i].blocks.push_back({77, 350});
    pages.insert(pages.end(), x.begin(), x.end());
    // These two, each its own section, bring the group to six pages with own words 50, 50, 50,
    // 400, 400, 400. The upper middle value is 400, so the limit is 100 and the three fifties are
    // found.
    pages.push_back({"https://a.example/z1", 400, 0, ownBlock(200, 400), true});
    pages.push_back({"https://a.example/z2", 400, 0, ownBlock(201, 400), true});
    const auto findings = ThinContent::find(pages);
    EXPECT_EQ(urls(findings),
              (std::vector<std::string>{"https://a.example/x/0", "https://a.example/x/1", "https://a.example/x/2"}));
    EXPECT_EQ(findings.at(0).own, 50);
    EXPECT_EQ(findings.at(0).group, "other pages on the site");
}

TEST(ThinContentTests, LinkShareInEvidence)
{
    // 5 / 8 is 62.5% and reads 63%. At 4 / 9, about 44%, the link part is left out.
    ThinContent::Finding finding{"https://a.example/", 8, 8, 2000, "/ pages", 5.0 / 8.0};
    EXPECT_EQ(finding.issue().evidence,
              "8 words of its own (8 in all, the rest shared with other pages); / pages have a median of 2000; 63% "
              "of its text is link text");
    finding.linkShare = 4.0 / 9.0;
    EXPECT_EQ(finding.issue().evidence.find("link text"), std::string::npos);

    auto pages = section("https://a.example/z/", {0, 300, 300, 300, 300}, 1);
    // With no words at all the share must come out as 0 and not as a division by zero.
    pages[0].linkWords = 0;
    EXPECT_EQ(ThinContent::find(pages).at(0).linkShare, 0);
}

TEST(ThinContentTests, NonIndexablePagesCountButAreNeverFound)
{
    auto pages = section("https://a.example/q/", {300, 300, 300, 300, 300}, 1);
    pages.push_back({"https://a.example/q/thin", 1, 0, ownBlock(900, 1), false});
    EXPECT_TRUE(ThinContent::find(pages).empty());
}

TEST(ThinContentTests, FindingsAreSortedByAddress)
{
    auto pages = section("https://a.example/m/", {300, 300, 300, 300, 300}, 1);
    for (auto& page : section("https://a.example/k/", {300, 300, 300, 300, 300}, 100))
        pages.push_back(page);
    pages[1].words = 10;
    pages[1].blocks = ownBlock(500, 10);
    // The second section starts at index 5, so this is /k/3. It was added after /m/1 but comes
    // first in the findings, which are sorted across groups.
    pages[5 + 3].words = 10;
    pages[5 + 3].blocks = ownBlock(501, 10);
    EXPECT_EQ(urls(ThinContent::find(pages)),
              (std::vector<std::string>{"https://a.example/k/3", "https://a.example/m/1"}));
}

TEST(FingerprintBands, PairsByBucketKeyThenPositionSkippingCrowdedBuckets)
{
    // Bands from the lowest 16 bits up: 5|7 and 0 in band 0, 0 for all in bands 1 and 2, 1|2|0 in
    // band 3.
    const std::vector<std::uint64_t> prints = {0x0001'0000'0000'0005, 0x0002'0000'0000'0005, 0x0001'0000'0000'0007, 0};
    using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
    // In bands 1 and 2 the four prints share the value 0, so each band gives all six pairs.
    const Pairs everyBand = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    struct Case {
        std::size_t maxBucket;
        Pairs expected;
    };
    // Pairs are not merged across bands: {0, 1} comes from the 5 in band 0 and again from bands 1
    // and 2, and {0, 2} last from the 1 in band 3.
    Pairs all = {{0, 1}};
    all.insert(all.end(), everyBand.begin(), everyBand.end());
    all.insert(all.end(), everyBand.begin(), everyBand.end());
    all.push_back({0, 2});
    // A limit of 3 skips the buckets of four whole and keeps the two pairs from small buckets. A
    // limit of 1 leaves nothing, since a pair needs two members.
    for (const auto& [maxBucket, expected] : std::vector<Case>{{400, all}, {3, {{0, 1}, {0, 2}}}, {1, {}}}) {
        Pairs visited;
        forEachBandPair(prints, [&](std::size_t a, std::size_t b) { visited.emplace_back(a, b); }, maxBucket);
        EXPECT_EQ(visited, expected) << maxBucket;
    }
}

} // namespace
} // namespace talvix

/*
 * Checks the text helpers that the fix list is built from, each with literal input and output and
 * no crawl. One group reads addresses: origin, section and the shared-folder hint. Another makes
 * text fit for Markdown: code spans, anchors, counts and the boxed banner. The last draws the site
 * tree, whose bars come from the same rounding rule that is tested on its own. Lengths are counted
 * in characters as a reader sees them, not in bytes, which matters for accents and box-drawing
 * signs.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteReports/FixList.h"
#include "TalvixCore/Insights/SiteReports/UserCharacters.h"

namespace talvix {
namespace {

const std::string origin = "https://example.com";

// A port is kept when it is written, even 443 for https, so the result matches the address's own
// spelling. Text without a scheme and "//" comes back unchanged.
TEST(FixListTest, OriginKeepsSchemeHostAndAWrittenPort)
{
    EXPECT_EQ(FixList::origin("https://example.com/a/b?c"), "https://example.com");
    EXPECT_EQ(FixList::origin("http://127.0.0.1:8080/"), "http://127.0.0.1:8080");
    EXPECT_EQ(FixList::origin("https://example.com:443/"), "https://example.com:443");
    EXPECT_EQ(FixList::origin("example.com/page"), "example.com/page");
    EXPECT_EQ(FixList::origin("mailto:someone@example.com"), "mailto:someone@example.com");
}

// A section needs a slash after the first path part, so `/blog/` has one and `/about` has none.
// Slashes in the query don't count, and the address must belong to the origin's host: sharing its
// first characters isn't enough.
TEST(FixListTest, SectionIsTheFirstFolderBelowTheOrigin)
{
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {origin + "/blog/post", "/blog/"},
        {origin + "/blog/", "/blog/"},
        {origin + "/blog/a/b?x=/y/", "/blog/"},
        {origin + "/about", std::nullopt},
        {origin + "/about?page=/a/b", std::nullopt},
        {origin + "/", std::nullopt},
        {origin, std::nullopt},
        {"https://other.example/blog/post", std::nullopt},
        {"https://example.com.evil.test/blog/post", std::nullopt},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(FixList::section(address, origin), expected) << address;
}

// Both conditions must hold. Three of three fails for being fewer than four addresses, three of
// five passes at exactly 60 percent, and two of four fails at 50 percent. Addresses directly below
// the origin have no section, so four of them give no hint.
TEST(FixListTest, ClusterNeedsFourAddressesAndSixtyPercent)
{
    const auto page = [](const std::string& path) { return origin + path; };
    EXPECT_EQ(FixList::cluster({page("/a/1"), page("/a/2"), page("/a/3")}, origin), std::nullopt);
    EXPECT_EQ(FixList::cluster({page("/a/1"), page("/a/2"), page("/a/3"), page("/b/1"), page("/x")}, origin),
              "3 of 5 are under `/a/`, so look for a shared template first.");
    EXPECT_EQ(FixList::cluster({page("/a/1"), page("/a/2"), page("/a/3"), page("/a/4")}, origin),
              "All are under `/a/`, so look for a shared template first.");
    EXPECT_EQ(FixList::cluster({page("/a/1"), page("/a/2"), page("/b/3"), page("/b/4")}, origin), std::nullopt);
    EXPECT_EQ(FixList::cluster({page("/x"), page("/y"), page("/z"), page("/w")}, origin), std::nullopt);
}

// The fence is one backtick longer than the longest run inside: a run of three gets a fence of
// four, padded with spaces. White space, including line separators and zero-width spaces, shrinks
// to single spaces, text with nothing left becomes "(empty)", and an invalid byte becomes the
// replacement character.
TEST(FixListTest, CodeSpansCannotBreakOut)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "`plain`"},
        {"a`b", "`` a`b ``"},
        {"x```y`", "```` x```y` ````"},
        {" \n\t\r\n ", "`(empty)`"},
        {"", "`(empty)`"},
        {"  two\n lines\u2028here \u200b end ", "`two lines here end`"},
        {"caf\u00e9", "`caf\u00e9`"},
        {"bad\xffutf8", "`bad\uFFFDutf8`"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(FixList::code(text, 300), expected) << text;
    // The limit applies to the text without its ellipsis: 301 characters become 300 plus "…",
    // while exactly 300 stay as they are.
    EXPECT_EQ(FixList::code(std::string(301, 'a'), 300), "`" + std::string(300, 'a') + "…`");
    EXPECT_EQ(FixList::code(std::string(300, 'a'), 300), "`" + std::string(300, 'a') + "`");
    // Cut by user-perceived characters: an e with a combining accent stays whole.
    EXPECT_EQ(FixList::code("e\u0301e\u0301e\u0301", 2), "`e\u0301e\u0301…`");
}

// Links within the document depend on these matching the headings. Letters become lower case,
// punctuation goes and each space becomes a hyphen. Hyphens aren't merged: removing the dash in
// "Ümlaut – test" leaves two spaces and so "--".
TEST(FixListTest, AnchorsFollowTheHeadingRule)
{
    EXPECT_EQ(FixList::anchor("12. Missing H1"), "12-missing-h1");
    EXPECT_EQ(FixList::anchor("3. Title may be truncated"), "3-title-may-be-truncated");
    EXPECT_EQ(FixList::anchor("1. robots.txt has problems"), "1-robotstxt-has-problems");
    EXPECT_EQ(FixList::anchor("2. HTTP to HTTPS redirect"), "2-http-to-https-redirect");
    EXPECT_EQ(FixList::anchor("4. Ümlaut – test"), "4-ümlaut--test");
}

// Only 1 takes the singular, so zero reads "0 pages". The ending goes on the last word of a
// phrase, and "address" takes "es".
TEST(FixListTest, CountsGroupThousandsAndPluralise)
{
    EXPECT_EQ(FixList::count(1, "address"), "1 address");
    EXPECT_EQ(FixList::count(3, "address"), "3 addresses");
    EXPECT_EQ(FixList::count(0, "page"), "0 pages");
    EXPECT_EQ(FixList::count(1234, "problem"), "1,234 problems");
    EXPECT_EQ(FixList::count(1234567, "more link"), "1,234,567 more links");
    EXPECT_EQ(FixList::count(1, "more page"), "1 more page");
    EXPECT_EQ(FixList::count(999, "page"), "999 pages");
    EXPECT_EQ(FixList::number(1669), "1,669");
    EXPECT_EQ(FixList::number(89413), "89,413");
    EXPECT_EQ(FixList::number(999), "999");
}

TEST(FixListTest, BannerBoxesEachLine)
{
    const auto banner = FixList::banner({"START HERE", "Read this."});
    std::string border;
    // The line sign takes several bytes in UTF-8, so the border is built by appending strings
    // instead of repeating a single `char`.
    for (int cell = 0; cell < 66; ++cell)
        border += "─";
    // The inside is 66 cells wide: two spaces, ten characters of text and 54 spaces of padding.
    EXPECT_EQ(banner, "<!--\n╭" + border + "╮\n│  START HERE" + std::string(54, ' ') + "│\n│  Read this." +
                          std::string(54, ' ') + "│\n╰" + border + "╯\n-->");
    const auto wide = FixList::banner({std::string(70, 'x')});
    const auto row = wide.substr(wide.find("│"), wide.find("│\n╰") - wide.find("│") + std::string("│").size());
    // A line that is too long is neither cut nor wrapped and pushes its right edge out: two edges,
    // two spaces and 70 characters make 74, which is 6 more than the usual 68.
    EXPECT_EQ(UserCharacters::count(row), 68u + 6u);
}

// The arguments are the value, the largest value and the width. A value above zero gets at least
// one cell, as 1 of 1000 would otherwise round to none, and a largest value of zero gives no bar
// instead of a division by zero. The result isn't capped at the width: 2 of 1 gives 40.
TEST(FixListTest, BarsRoundHalfAwayAndNeverVanish)
{
    EXPECT_EQ(FixList::bar(1, 1000, 20), 1);
    EXPECT_EQ(FixList::bar(0, 1000, 20), 0);
    EXPECT_EQ(FixList::bar(500, 1000, 20), 10);
    EXPECT_EQ(FixList::bar(5, 0, 20), 0);
    EXPECT_EQ(FixList::bar(1, 8, 20), 3); // 2.5 rounds up
    EXPECT_EQ(FixList::bar(2, 1, 20), 40);
}

// Sections come from both maps, and a missing count shows as zero. They are ordered by pages, with
// "top level" last even though its 3 pages exceed the 1 of `/docs/`. Bars follow the issues: the
// largest count, 8, fills 20 cells, 4 fills 10, and 1 gives 2.5, rounded to 3.
TEST(FixListTest, TreeListsSectionsBiggestFirstWithTopLevelLast)
{
    const auto tree = FixList::tree("example.com", {{"/blog/", 12}, {"top level", 3}, {"/docs/", 1}},
                                    {{"/blog/", 4}, {"top level", 8}, {"/shop/", 1}});
    EXPECT_EQ(tree, "example.com\n"
                    "│\n"
                    "├── /blog/     12 pages  ██████████            4 issues\n"
                    "├── /docs/      1 page                         0 issues\n"
                    "├── /shop/      0 pages  ███                   1 issue\n"
                    "└── top level   3 pages  ████████████████████  8 issues");
}

TEST(FixListTest, TreeGroupsThousandsAsTheApplicationDoes)
{
    const auto tree = FixList::tree("example.com", {{"/library/", 1669}, {"top level", 3}}, {{"/library/", 89413}});
    EXPECT_NE(tree.find("1,669 pages"), std::string::npos) << tree;
    EXPECT_NE(tree.find("89,413 issues"), std::string::npos) << tree;
}

TEST(FixListTest, TreeFoldsSectionsBeyondTenAndShortensNames)
{
    std::map<std::string, long long> pages;
    std::map<std::string, long long> issues;
    // Creates `/sa/` to `/so/` with 100 down to 86 pages. The ten largest end at `/sj/`, and the
    // other five add up to 90 + 89 + 88 + 87 + 86 = 440.
    for (int index = 0; index < 15; ++index) {
        const auto key = "/s" + std::string(1, static_cast<char>('a' + index)) + "/";
        pages[key] = 100 - index;
    }
    pages["top level"] = 1;
    auto tree = FixList::tree("example.com", pages, issues);
    EXPECT_NE(tree.find("├── /sj/"), std::string::npos);
    EXPECT_EQ(tree.find("/sk/"), std::string::npos);
    EXPECT_NE(tree.find("├── 5 other sections  440 pages"), std::string::npos) << tree;
    EXPECT_NE(tree.find("└── top level"), std::string::npos);
    // With no issues at all, no bar is drawn.
    EXPECT_EQ(tree.find("█"), std::string::npos);

    // Backticks become apostrophes in the host and in section names. The long name is cut to 27
    // characters, its slash and 26 letters, followed by an ellipsis.
    const auto named = FixList::tree("a`b", {{"/" + std::string(40, 'n') + "/", 1}, {"/x`y/", 1}}, {});
    EXPECT_TRUE(named.starts_with("a'b\n│\n"));
    EXPECT_NE(named.find("/x'y/"), std::string::npos);
    EXPECT_NE(named.find("/" + std::string(26, 'n') + "…  1 page "), std::string::npos) << named;
    EXPECT_EQ(FixList::tree("example.com", {}, {}), "example.com\n│");
}

} // namespace
} // namespace talvix

/*
 * Checks the lists printed under each problem: links grouped under their targets, duplicate pages
 * under what they share, and plain findings. Each builder takes the rows that were fetched
 * together with the full totals, so titles, notes and the closing "more" line can speak of rows
 * that aren't printed. The small helpers below make the site and its links, and the tests compare
 * the finished wording exactly. Wording, counts and row order are thus all part of what is pinned.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportList.h"

namespace talvix {
namespace {

using Row = ReportList::Row;

// The seed decides which addresses shorten to a path, and the number of HTML pages decides when a
// target counts as linked from most of the site.
ReportContent site(std::int64_t htmlPages = 100)
{
    ReportContent content;
    content.seed = "https://site.test/";
    content.report.htmlPages = htmlPages;
    content.numbers = test::englishLocale();
    return content;
}

// The defaults describe a link answered with 404, without an error text or a redirect target.
LinkInstance link(const std::string& source, const std::string& target, const std::string& anchor = "a",
                  int status = 404, const std::string& error = {}, const std::string& final = {})
{
    return LinkInstance(source, target, anchor, status, error, final, 0);
}

// Deals the links out in turn but returns them target by target, each from a different page.
// spread(40, 3) gives 14 links to the first target and 13 to each of the others.
std::vector<LinkInstance> spread(int rows, int targets)
{
    std::vector<LinkInstance> out;
    for (int t = 0; t < targets; ++t)
        for (int k = t; k < rows; k += targets)
            out.push_back(link("https://site.test/from/" + std::to_string(k), "https://site.test/gone/" + std::to_string(t)));
    return out;
}

TEST(ReportListTest, OneTargetLinkedFromOnePage)
{
    // The two numbers after the rows are the totals of links and of distinct targets.
    const auto list = ReportList::links({link("https://site.test/a", "https://site.test/gone")}, 1, 1,
                                        "Broken internal link", site());
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0], (Row{Row::Kind::heading, "/gone", "https://site.test/gone", "1 page links here", 404, true}));
    EXPECT_EQ(list.rows[1], (Row{Row::Kind::item, "/a", "https://site.test/a", "“a”", std::nullopt, true}));
    EXPECT_EQ(list.title, "The broken address, and where it’s linked");
    // One link to one address needs no summary of how few things there are to fix.
    EXPECT_FALSE(list.note);
    EXPECT_EQ(list.more, "");
    EXPECT_EQ(list.detail, "");
    EXPECT_FALSE(list.isPlain());
}

TEST(ReportListTest, ManyLinksToFewTargetsSayHowFewThingsToFix)
{
    const auto all = ReportList::links(spread(40, 3), 40, 3, "Broken internal link", site());
    EXPECT_EQ(all.title, "The 3 broken addresses, and where they’re linked");
    EXPECT_EQ(all.note, "40 links lead to just 3 addresses, so there are 3 things to fix, not 40.");
    EXPECT_EQ(all.more, "");

    auto some = spread(40, 3);
    // Keeps the 14 links of the first target and 11 of the second, so the third address is missing
    // from the rows and the title can no longer promise all three.
    some.resize(25);
    const auto cut = ReportList::links(some, 40, 3, "Broken internal link", site());
    EXPECT_EQ(cut.title, "Where they are");
    EXPECT_EQ(cut.more, "15 more links are in the Issues CSV.");
    // The note comes from the totals, so cutting the rows leaves it unchanged.
    EXPECT_EQ(cut.note, all.note);

    const auto one = ReportList::links(spread(2, 1), 2, 1, "Broken internal link", site());
    EXPECT_EQ(one.note, "2 links lead to one address, so there is one thing to fix, not 2.");
    EXPECT_EQ(one.rows[0].note, "2 pages link here");
}

// The store's rows stopped at the limit inside one page's links: the heading counts the linking
// pages the store counted, not those that fit in the rows.
TEST(ReportListTest, TheHeadingCountsEveryLinkingPage)
{
    const std::vector<LinkInstance> rows{link("https://site.test/a", "https://site.test/gone"),
                                         link("https://site.test/a", "https://site.test/gone")};
    // The last argument gives linking pages by target. Without an entry the heading would have
    // only the one page in these rows to count.
    const auto list = ReportList::links(rows, 40, 1, "Broken internal link", site(), {{"https://site.test/gone", 17}});
    EXPECT_EQ(list.rows[0].note, "17 pages link here");
}

// A contents page links to every #part of a long page: those links differ only by their fragment,
// so the page is printed once under the target, with the count of its links.
TEST(ReportListTest, LinksThatDifferOnlyByFragmentArePrintedOnceWithACount)
{
    // The helper stores no fragments, so the merging rests on neighbouring rows having the same
    // source and target.
    std::vector<LinkInstance> rows;
    for (int k = 0; k < 25; ++k)
        rows.push_back(link("https://site.test/contents.html", "https://site.test/changelog.html", "Part " + std::to_string(k)));
    rows.push_back(link("https://site.test/index.html", "https://site.test/changelog.html", "Changelog"));
    rows.push_back(link("https://site.test/a.html", "https://site.test/logo.png", "", 404));
    rows.push_back(link("https://site.test/a.html", "https://site.test/logo.png", "", 404));
    const auto list = ReportList::links(rows, 378, 1, "Broken internal link", site());
    // Two headings and three pages: 25 links fold into one row, the index page has its own, and
    // the two logo links fold as well.
    ASSERT_EQ(list.rows.size(), 5u);
    EXPECT_EQ(list.rows[0].note, "2 pages link here");
    EXPECT_EQ(list.rows[1], (Row{Row::Kind::item, "/contents.html", "https://site.test/contents.html",
                                 "“Part 0” and 24 more links", std::nullopt, true}));
    EXPECT_EQ(list.rows[2].note, "“Changelog”");
    // The remainder counts links and not printed rows: 378 − 28 = 350, though only three page rows
    // were printed.
    EXPECT_EQ(list.more, "350 more links are in the Issues CSV.");
    const auto images = ReportList::links({rows[26], rows[27]}, 2, 1, "Broken image reference", site());
    ASSERT_EQ(images.rows.size(), 2u);
    // An image has no link text to quote, so a repeat is given as a number of uses.
    EXPECT_EQ(images.rows[1].note, "2 uses");
}

TEST(ReportListTest, ImagesRedirectsAndErrors)
{
    const auto image = ReportList::links(
        {link("https://site.test/a", "https://site.test/i.png"), link("https://site.test/b", "https://site.test/i.png")}, 2,
        1, "Broken image reference", site());
    EXPECT_EQ(image.rows[0].note, "used on 2 pages");
    EXPECT_EQ(image.rows[1].note, "");
    EXPECT_EQ(image.title, "The broken image, and where it’s used");
    EXPECT_EQ(image.note, "2 uses lead to one address, so there is one thing to fix, not 2.");

    // With status 0 there is no code to show, so the error text gets a row of its own between the
    // heading and the linking page. The target is on another host and keeps its full address.
    const auto failed = ReportList::links({link("https://site.test/a", "https://far.test/x", "", 0, "Timed out")}, 1, 1,
                                          "Broken external link", site());
    ASSERT_EQ(failed.rows.size(), 3u);
    EXPECT_FALSE(failed.rows[0].code);
    EXPECT_EQ(failed.rows[0].text, "https://far.test/x");
    EXPECT_EQ(failed.rows[1], (Row{Row::Kind::item, "Timed out", std::nullopt, "", std::nullopt, false}));
    EXPECT_EQ(failed.rows[2].note, "no link text");

    const auto answered = ReportList::links({link("https://site.test/a", "https://far.test/x", "", 404, "Timed out")},
                                            1, 1, "Broken external link", site());
    // A status code outranks the error text, so the extra row is gone.
    EXPECT_EQ(answered.rows.size(), 2u);

    const auto moved = ReportList::links(
        {link("https://site.test/a", "https://site.test/old", "x", 301, "", "https://site.test/new"),
         link("https://site.test/b", "https://site.test/old2", "x", 301, "", "")},
        2, 2, "Redirected internal link", site());
    // The first target has a heading, its new address and one page; the second has no known
    // destination and goes without the middle row: 3 + 2 = 5.
    ASSERT_EQ(moved.rows.size(), 5u);
    EXPECT_EQ(moved.rows[1], (Row{Row::Kind::item, "Now at /new", "https://site.test/new", "", std::nullopt, true}));
    EXPECT_EQ(moved.rows[3].kind, Row::Kind::heading);
    EXPECT_EQ(moved.title, "The 2 redirected addresses, and where they’re linked");
}

TEST(ReportListTest, TemplateWideTargetListsTenRows)
{
    std::vector<LinkInstance> rows;
    for (int k = 0; k < 60; ++k) rows.push_back(link("https://site.test/p" + std::to_string(k), "https://site.test/gone"));
    // Repeats /p0 away from its first row, so it isn't folded: there are 61 item rows but only 60
    // distinct pages.
    rows.push_back(link("https://site.test/p0", "https://site.test/gone", "again"));
    const struct {
        std::int64_t htmlPages;
        std::size_t rows;
    } cases[] = {{100, 12}, {120, 62}};
    for (const auto& c : cases) {
        const auto list = ReportList::links(rows, 61, 1, "Broken internal link", site(c.htmlPages));
        ASSERT_EQ(list.rows.size(), c.rows) << c.htmlPages;
        if (c.htmlPages == 100) {
            EXPECT_EQ(list.rows.back().text, "and 51 more. It’s on most of the site, so it’s probably in a menu, footer or "
                                             "template: one change there fixes them all.");
        }
    }
}

TEST(ReportListTest, CutsAtTheirLimits)
{
    // A text exactly at its limit stays whole; one character more brings the cut, and the ellipsis
    // comes on top of the limit.
    const struct {
        std::size_t length;
        std::size_t limit;
        bool cut;
    } cases[] = {{160, 160, false}, {161, 160, true}, {300, 300, false}, {301, 300, true}, {0, 10, false}};
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        EXPECT_EQ(reportCut(text, c.limit), c.cut ? std::string(c.limit, 'a') + "…" : text) << c.length;
    }
    // The limit counts characters, not bytes: each é takes two bytes in UTF-8, and a cut by bytes
    // would leave only one.
    EXPECT_EQ(reportCut("ééé", 2), "éé…");

    const auto list = ReportList::links({link("https://site.test/a", "https://site.test/gone", std::string(161, 'x'))}, 1,
                                        1, "Broken internal link", site());
    EXPECT_EQ(list.rows[1].note, "“" + std::string(160, 'x') + "…”");

    // A printed address stays within a page; its link keeps the whole address.
    const auto longAddress = "https://site.test/" + std::string(8000, 'p');
    const auto findings = ReportList::findings("Client error", {{longAddress, longAddress}}, 1, site());
    // The limit of 600 includes the leading slash, hence 599 letters.
    EXPECT_EQ(findings.rows[0].text, "/" + std::string(599, 'p') + "…");
    EXPECT_EQ(findings.rows[0].url, longAddress);
}

TEST(ReportListTest, DuplicateGroupsShareOneBudget)
{
    std::vector<CrawlStore::DuplicateGroup> groups(3);
    groups[0] = {"Home", 20, {}};
    groups[1] = {"", 10, {}};
    groups[2] = {"Third", 4, {}};
    for (int k = 0; k < 20; ++k) groups[0].urls.push_back("https://site.test/a" + std::to_string(k));
    for (int k = 0; k < 10; ++k) groups[1].urls.push_back("https://site.test/b" + std::to_string(k));
    for (int k = 0; k < 4; ++k) groups[2].urls.push_back("https://site.test/c" + std::to_string(k));
    // The budget of 25 is spent in order: 20 pages of the first group, 5 of the second, none of
    // the third. Headings cost nothing, so 2 + 25 = 27 rows.
    const auto list = ReportList::duplicates(groups, 3, 34, 25, site());
    ASSERT_EQ(list.rows.size(), 27u);
    EXPECT_EQ(list.rows[0], (Row{Row::Kind::heading, "“Home”", std::nullopt, "20 pages", std::nullopt, false}));
    // A group without a shared text is one whose pages have the same body, and the heading says so
    // instead of quoting nothing.
    EXPECT_EQ(list.rows[21].text, "Same body text");
    EXPECT_EQ(list.rows[26].text, "/b4");
    // Title and note use the totals, so they count the third group although it has no rows here.
    EXPECT_EQ(list.title, "The 3 groups, and what each one shares");
    EXPECT_EQ(list.note, "34 pages fall into 3 groups. Each group is one decision.");
    EXPECT_EQ(list.more, "9 more pages are in the Issues CSV.");

    // An empty limit prints the whole group.
    const auto single = ReportList::duplicates({groups[2]}, 1, 4, std::nullopt, site());
    EXPECT_EQ(single.title, "The group that shares it");
    EXPECT_FALSE(single.note);
    EXPECT_EQ(single.more, "");
}

TEST(ReportListTest, FindingsTitlesNotesAndSharedDetail)
{
    const auto one = ReportList::findings("Insecure HTTP", {{"https://site.test/a", "https://site.test/a"}}, 1, site());
    EXPECT_EQ(one.title, "The page it affects");
    // A detail that merely repeats the page's address is dropped, which also keeps the list plain.
    EXPECT_EQ(one.rows[0].note, "");
    EXPECT_TRUE(one.isPlain());

    const auto only = ReportList::findings("Missing image alt attribute", {{"https://site.test/a", "1 of 1 images"}}, 1, site());
    EXPECT_EQ(only.rows[0].note, "its only image");
    EXPECT_EQ(only.detail, "");

    // When the rows agree on their detail it moves above the list once and leaves the rows bare,
    // so they count as plain. A single row, as just before, keeps its own note.
    const auto shared = ReportList::findings(
        "Missing image alt attribute", {{"https://site.test/a", "1 of 1 images"}, {"https://site.test/b", "1 of 1 images"}}, 7, site());
    EXPECT_EQ(shared.detail, "Found on each: its only image");
    EXPECT_EQ(shared.rows[0].note, "");
    EXPECT_TRUE(shared.isPlain());
    EXPECT_EQ(shared.title, "The first 2 of 7 pages");
    EXPECT_EQ(shared.more, "5 more pages are in the Issues CSV.");

    const auto rewritten = ReportList::findings(
        "Canonical chain", {{"https://site.test/a", "links to https://site.test/x and https://site.test/y"}, {"https://site.test/b", "z"}}, 2,
        site());
    // Addresses on the site itself shorten to paths inside a detail too, just as they do in the
    // rows.
    EXPECT_EQ(rewritten.rows[0].note, "links to /x and /y");
    const auto measured = ReportList::findings("HTML not compressed", {{"https://site.test/a", "No Content-Encoding \u00B7 13019 bytes"}}, 1, site());
    // Bare numbers in a detail get the locale's digit grouping.
    EXPECT_EQ(measured.rows[0].note, "No Content-Encoding \u00B7 13,019 bytes");
    EXPECT_EQ(rewritten.title, "All 2 pages");
    EXPECT_FALSE(rewritten.isPlain());

    std::vector<CrawlStore::Finding> many;
    for (int k = 0; k < 25; ++k) many.push_back({"https://site.test/" + std::to_string(k), ""});
    const auto capped = ReportList::findings("Missing H1", many, 130, site());
    EXPECT_EQ(capped.title, "The first 25 of 130 pages");
    EXPECT_EQ(capped.more, "105 more pages are in the Issues CSV.");
    // A list without rows counts as plain.
    EXPECT_TRUE(ReportList{}.isPlain());
}

} // namespace
} // namespace talvix

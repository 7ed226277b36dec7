/*
 * Checks how findings grouped by check become the sections of the issues list, and the texts
 * beside a selected check. IssueSections first filters the groups by category and then splits the
 * visible ones by severity; the selection rules work on that same order. IssueDetailText turns one
 * group, its loaded findings and the totals of the crawl into captions, evidence lines and the
 * choice of content. The tests are mainly tables, each row a situation with the text or selection
 * expected for it.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Issues/IssueDetailText.h"
#include "TalvixCore/Screens/Issues/IssueSections.h"

namespace talvix {
namespace {

using T = FigureTone;

// Shared by the list tests, so changed counts show up in several expectations. "Content" occurs
// under two severities, and the lone notice has a count large enough to be noticed if it were
// added to the issues.
const std::vector<IssueGroup> groups{
    {"Missing title", "critical", "Content", 1200},
    {"Broken internal link", "critical", "Links", 34},
    {"Thin content", "warning", "Content", 1},
    {"Image without dimensions", "info", "Images", 617},
};

TEST(IssueSectionsTest, SectionsOfTheVisibleGroups)
{
    // No category means all groups pass the filter. The critical note adds up 1,200 and 34.
    const auto all = IssueSections::sections(IssueSections::visible(groups, std::nullopt), test::englishLocale());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].title, "Critical");
    EXPECT_EQ(all[0].note, "1,234 issues") << "the findings of the section, not its pages";
    EXPECT_EQ(all[0].groups.size(), 2u);
    EXPECT_EQ(all[1].note, "1 issue") << "the noun follows the number";
    EXPECT_EQ(all[2].title, "Notice");
    // The notices have a fixed note in place of their 617 findings.
    EXPECT_EQ(all[2].note, "not counted as issues");
    const auto content = IssueSections::sections(IssueSections::visible(groups, std::string("Content")), test::englishLocale());
    ASSERT_EQ(content.size(), 2u) << "a section with none of the category disappears";
    EXPECT_EQ(content[0].note, "1,200 issues");
    EXPECT_TRUE(IssueSections::sections(IssueSections::visible(groups, std::string("Gone")), test::englishLocale()).empty());
    // "Content" belongs to two groups but is listed once, and the names are sorted rather than
    // kept in group order.
    EXPECT_EQ(IssueSections::categories(groups), (std::vector<std::string>{"Content", "Images", "Links"}));
}

TEST(IssueSectionsTest, MarksSubtitleEmptyStateAndFirstSelection)
{
    // A mark has two colour slots. Critical and warning use the first and info the second, so a
    // notice looks different in kind and not just in colour.
    EXPECT_EQ(IssueSections::mark("critical"), (IssueSections::Mark{T::critical, std::nullopt}));
    EXPECT_EQ(IssueSections::mark("warning"), (IssueSections::Mark{T::warning, std::nullopt}));
    EXPECT_EQ(IssueSections::mark("info"), (IssueSections::Mark{std::nullopt, T::info}));
    // Each noun follows its own number, and zero takes the plural.
    EXPECT_EQ(IssueSections::subtitle(1, 1, 1, test::englishLocale()), "1 issue on 1 URL \u00B7 1 notice");
    EXPECT_EQ(IssueSections::subtitle(1234, 56, 0, test::englishLocale()), "1,234 issues on 56 URLs \u00B7 0 notices");
    EXPECT_EQ(IssueSections::emptyMessage(std::nullopt), "No checks found anything on the crawled pages.");
    EXPECT_EQ(IssueSections::emptyMessage(std::string("Links")), "No Links checks found anything.");
    // Proposes a check only while none is selected. An empty result means there is nothing to
    // change, either because a selection exists or because there are no groups.
    EXPECT_EQ(IssueSections::firstSelection(std::nullopt, groups), "Missing title");
    EXPECT_EQ(IssueSections::firstSelection(std::string("Thin content"), groups), std::nullopt);
    EXPECT_EQ(IssueSections::firstSelection(std::nullopt, {}), std::nullopt);
}

// The check shown and lit is always a row on show: a category that hides it selects its own
// first row, one that lists it keeps it.
TEST(IssueSectionsTest, ACategoryKeepsTheSelectionItListsAndElseSelectsItsFirstRow)
{
    // The warning comes before the critical group here, so taking the first stored group would
    // give a different answer from taking the first row on show.
    const std::vector<IssueGroup> mixed{
        {"Thin content", "warning", "Content", 1},
        {"Missing title", "critical", "Content", 1200},
        {"Image without dimensions", "info", "Images", 617},
    };
    // The last two rows are the empty ends: a category without any group leaves nothing selected,
    // and where nothing was selected a category does not select anything by itself.
    const struct {
        std::optional<std::string> selected;
        std::optional<std::string> category;
        std::optional<std::string> kept;
    } cases[]{
        {"Missing title", std::string("Content"), "Missing title"},
        {"Missing title", std::nullopt, "Missing title"},
        {"Missing title", std::string("Images"), "Image without dimensions"},
        // The first row is the first of the most severe section, whatever the store's order.
        {"Image without dimensions", std::string("Content"), "Missing title"},
        {"Missing title", std::string("Gone"), std::nullopt},
        {std::nullopt, std::string("Images"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IssueSections::selectionIn(c.selected, mixed, c.category), c.kept)
            << c.selected.value_or("none") << " in " << c.category.value_or("All");
}

TEST(IssueDetailTextTest, TagsButtonAndShares)
{
    EXPECT_EQ(IssueDetailText::severityTag("critical"), (IssueDetailText::Tag{"Critical", T::critical}));
    EXPECT_EQ(IssueDetailText::severityTag("warning"), (IssueDetailText::Tag{"Warning", T::warning}));
    EXPECT_EQ(IssueDetailText::severityTag("info"), (IssueDetailText::Tag{"Notice", T::info}));
    EXPECT_EQ(IssueDetailText::showInPages(1234, test::englishLocale()), "Show 1,234 in Pages");
    // Each share is of the whole its findings count; the site's own findings are a share of nothing.
    const CrawlFigures::FindingWholes crawl{480, 553};
    // 12 of 480 pages are 2.5%, while 3 of 553 responses are 0.54%, shown as 0.5%. A whole of zero
    // reads as 100.0% instead of dividing by it. The check's type decides the wording, not its
    // category: "Sitemaps" holds a finding about responses as well as one about the site.
    const struct {
        IssueGroup group;
        CrawlFigures::FindingWholes wholes;
        const char* caption;
    } shares[] = {
        {{"Missing meta description", "warning", "Metadata", 12}, crawl, "pages \u00B7 2.5% of HTML pages"},
        {{"Missing meta description", "warning", "Metadata", 3}, {0, 0}, "pages \u00B7 100.0% of HTML pages"},
        {{"Missing meta description", "warning", "Metadata", 5}, {}, "pages \u00B7 100.0% of HTML pages"},
        // Counted at another moment than its whole: never more than all of it.
        {{"Thin content", "warning", "Content", 512}, {268, 300}, "pages \u00B7 100.0% of HTML pages"},
        // A 404 is a response, a page's or a file's, and no HTML page.
        {{"Client error", "warning", "HTTP", 3}, crawl, "responses \u00B7 0.5% of all responses"},
        {{"Redirect", "info", "Redirects", 11}, crawl, "responses \u00B7 2.0% of all responses"},
        {{"Sitemap URL returns an error", "critical", "Sitemaps", 2}, crawl, "responses \u00B7 0.4% of all responses"},
        {{"Robots restriction", "info", "Indexability", 4}, crawl, "URLs \u00B7 not fetched"},
        {{"No sitemap discovered", "info", "Essentials", 1}, crawl, "about the site, not a page"},
        {{"Robots.txt unavailable", "info", "Essentials", 1}, crawl, "about the site, not a page"},
        {{"Sitemap unreadable", "critical", "Sitemaps", 2}, crawl, "about the site, not a page"},
        // "Essentials" holds page findings too.
        {{"Insecure HTTP", "warning", "Essentials", 480}, crawl, "pages \u00B7 100.0% of HTML pages"},
    };
    for (const auto& share : shares)
        EXPECT_EQ(IssueDetailText::shareCaption(share.group, share.wholes, test::englishLocale()), share.caption)
            << share.group.type;
}

// Every page of a check records its own evidence: two pages that link two missing targets name
// both, each line says whose it is, and a long list says how many pages it leaves out.
TEST(IssueDetailTextTest, EvidenceOfEveryLoadedPage)
{
    using Recorded = std::vector<std::pair<std::string, std::string>>; // page path, evidence
    // A row gives the findings loaded so far and the total count of the check, which can be
    // larger. Findings without evidence produce no line, and if none has any the result is a dash.
    const struct {
        const char* name;
        const char* type;
        Recorded recorded;
        std::int64_t count;
        const char* shown;
    } cases[] = {
        {"nothing recorded", "Broken internal link", {{"/a", ""}, {"/b", ""}}, 2, "\u2014"},
        {"no page loaded yet", "Broken internal link", {}, 40, "\u2014"},
        {"two pages, two targets", "Broken internal link",
         {{"/app/", "https://shop.example/catalogue-archive.html"}, {"/app/b", "https://shop.example/offers.html and 2 more"}},
         2, "/app/ \u2192 /catalogue-archive.html\n/app/b \u2192 /offers.html and 2 more"},
        {"the same evidence on three pages", "Missing viewport",
         {{"/a", "meta[name=viewport] absent"}, {"/b", ""}, {"/c", "meta[name=viewport] absent"},
          {"/d", "meta[name=viewport] absent"}},
         4, "/a and 2 more pages: meta[name=viewport] absent"},
        {"more pages than loaded", "Broken internal link", {{"/x", "/a and 2 more"}}, 1'235,
         "/x \u2192 /a and 2 more\nand 1,234 more pages"},
        {"six texts", "Redirect", {{"/1", "1"}, {"/2", "2"}, {"/3", "3"}, {"/4", "4"}, {"/5", "5"}, {"/6", "6"}, {"/7", "1"}},
         7, "/1 and 1 more page: 1\n/2: 2\n/3: 3\n/4: 4\n/5: 5\nand 1 more page"},
        {"counts of measures", "HTML not compressed", {{"/", "No Content-Encoding \u00B7 13019 bytes"}}, 1,
         "/: No Content-Encoding \u00B7 13,019 bytes"},
        {"a page's own title", "Duplicate title", {{"/", "Top 1000 links for 2024"}}, 1, "/: Top 1000 links for 2024"},
    };
    // In the six-text row "/7" repeats the text of "/1" and joins its line. Five lines is the
    // limit, so the sixth text is dropped and its page counted as "1 more page". With 1 page
    // loaded of 1,235 the rest is 1,234. Numbers are grouped in measured evidence, 13019 to
    // 13,019, but a title is quoted unchanged, as its digits belong to the page.
    for (const auto& c : cases) {
        std::vector<SEOIssue> recorded;
        // The path is put behind a host because a finding stores a full address; the expected
        // lines show that the host is removed again, from the page and from a link target.
        for (const auto& [path, evidence] : c.recorded)
            recorded.emplace_back(c.type, Severity::warning, "Links", "https://shop.example" + path, "", evidence, "");
        EXPECT_EQ(IssueDetailText::evidence(c.type, recorded, c.count, test::englishLocale()), c.shown) << c.name;
    }
}

TEST(IssueDetailTextTest, CaptionsAndContent)
{
    using C = IssueDetailText::Content;
    // The list shows at most 200 rows. With 500 loaded the caption says 200, with 120 loaded it
    // says 120, and it names the CSV whenever fewer than the total are shown.
    EXPECT_EQ(IssueDetailText::listCaption(150, 150, test::englishLocale()), "150 shown");
    EXPECT_EQ(IssueDetailText::listCaption(500, 1234, test::englishLocale()), "first 200 of 1,234 \u00B7 all are in the Issues CSV");
    EXPECT_EQ(IssueDetailText::listCaption(120, 130, test::englishLocale()), "first 120 of 130 \u00B7 all are in the Issues CSV");
    EXPECT_EQ(IssueDetailText::listCaption(0, 40, test::englishLocale()), "first 0 of 40 \u00B7 all are in the Issues CSV");
    EXPECT_EQ(IssueDetailText::mapLabel(12, test::englishLocale()), "Map highlighting the 12 affected pages");
    EXPECT_EQ(IssueDetailText::mapLabel(1, test::englishLocale()), "Map highlighting the 1 affected page");
    EXPECT_EQ(IssueDetailText::mapLabel(1500, test::englishLocale()), "Map highlighting the 1,500 affected pages");
    // The key joins all three parts, so a new count alone is enough to make it differ from the
    // previous one.
    EXPECT_EQ(IssueDetailText::loadKey(std::string("s1"), "Missing title", 12), "s1Missing title12");
    const std::string image = "Broken image reference";
    const std::string redirect = "Redirected internal link";
    // After the type come the check whose links are loaded, then whether loading them failed,
    // whether pages are loading and whether the page list is empty. Links loaded for another check
    // count as not loaded, so the old ones are not shown under the new title. Pages that are
    // already listed stay on show during a reload: the loading text needs both loading and an
    // empty list.
    const std::vector<std::tuple<std::string, std::optional<std::string>, bool, bool, bool, IssueDetailText::ContentChoice>>
        cases{
            {image, std::nullopt, false, false, true, {C::loadingLinks, "Loading image references\u2026"}},
            {redirect, std::string("Broken internal link"), false, false, true, {C::loadingLinks, "Loading links\u2026"}},
            {redirect, redirect, false, false, true, {C::links, ""}},
            {redirect, std::nullopt, true, false, true, {C::linksFailed, "Couldn't read the links of this check."}},
            {"Missing title", std::nullopt, false, true, true, {C::loadingPages, "Loading affected pages\u2026"}},
            {"Missing title", std::nullopt, false, true, false, {C::affectedPages, ""}},
            {"Missing title", std::nullopt, false, false, true, {C::affectedPages, ""}},
        };
    for (const auto& [type, linksType, failed, loading, empty, expected] : cases)
        EXPECT_EQ(IssueDetailText::content(type, linksType, failed, loading, empty), expected) << type;
}

} // namespace
} // namespace talvix

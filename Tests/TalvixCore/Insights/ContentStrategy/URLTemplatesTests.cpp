/*
 * Checks how pages that share an address pattern and a title shape are grouped into templates.
 * Title words that also occur in the last segment of the page's address become {x}, and the words
 * around them make the shape. templatesOf groups pages by folder and shape, merges sibling folders
 * whose shapes agree, and leaves out groups smaller than its second argument. A minimum of 1 lets
 * a single page show its shape.
 */
#include <gtest/gtest.h>

#include "StrategyFixtures.h"

namespace talvix {
namespace {

using Pages = std::vector<ContentStrategy::Page>;
using test::page;

// The count must not exceed six, the number of products. "Acme Phone X" gives the slug
// acme-phone-x, so the title repeats its address. Word counts rise by 100, which puts the median
// of five pages at 300.
Pages reviews(std::size_t count)
{
    const std::vector<std::string> products = {"Acme Phone X", "Nova Tab",  "Zeta Watch",
                                               "Orbit Buds",   "Lumen Cam", "Pico Drone"};
    Pages pages;
    for (std::size_t index = 0; index < count; ++index) {
        auto slug = products[index];
        std::transform(slug.begin(), slug.end(), slug.begin(), [](char c) { return c == ' ' ? '-' : std::tolower(c); });
        pages.push_back(page("https://shop.test/reviews/" + slug, products[index] + " Review | Shop Name",
                             static_cast<std::int64_t>(100 * (index + 1))));
    }
    return pages;
}

Pages cityGuides(const std::string& year, const std::vector<std::string>& cities)
{
    Pages pages;
    for (const auto& city : cities)
        pages.push_back(page("https://trips.test/guides/" + year + "/" + city, "Things to do in " + city));
    return pages;
}

TEST(URLTemplatesTest, FivePagesWithOneShapeFormATemplate)
{
    const auto found = ContentStrategy::templatesOf(reviews(5), 5);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].pattern, "/reviews/*");
    // The part of the title after the bar does not enter the shape.
    EXPECT_EQ(found[0].shape, "{x} review");
    EXPECT_EQ(found[0].pages, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(found[0].medianWords, 300);
    EXPECT_TRUE(ContentStrategy::templatesOf(reviews(4), 5).empty());
    EXPECT_TRUE(ContentStrategy::templatesOf({}, 5).empty());
    // Even with a minimum of one page, the start page, a title that only repeats its slug and a
    // folder's own address form no template.
    EXPECT_TRUE(ContentStrategy::templatesOf({page("https://a.test/"), page("https://a.test/about", "About about"),
                                              page("https://a.test/blog/", "Blog news")},
                                             1)
                    .empty());
}

// A word with an apostrophe keeps it in the shape: the shape reads as the titles do.
TEST(URLTemplatesTest, ShapesKeepTheApostrophesOfTheirTitles)
{
    Pages pages;
    for (const auto* version : {"3.7", "3.8", "3.9", "3.10", "3.11"})
        pages.push_back(page(std::string("https://docs.test/whatsnew/") + version + ".html",
                             std::string("What\u2019s New In Python ") + version));
    // The possessive is taken as the slug's own word, so "rome's" becomes {x} as a whole.
    for (const auto* city : {"rome", "oslo", "bern", "kiev", "riga"})
        pages.push_back(page(std::string("https://trips.test/guides/") + city, std::string(city) + "'s best cafés"));
    const auto found = ContentStrategy::templatesOf(pages, 5);
    std::vector<std::string> shapes;
    for (const auto& made : found)
        shapes.push_back(made.shape);
    // Both templates have five pages. /guides/ sorts before /whatsnew/, so it comes first although
    // its pages were added last.
    EXPECT_EQ(shapes, (std::vector<std::string>{"{x} best café", "what\u2019s new in python {x}"}));
}

TEST(URLTemplatesTest, SiblingFoldersMergeWhenTheyShareAShape)
{
    // Three pages a year are too few for a minimum of five; only the merged six reach it, and the
    // year becomes a second star.
    auto pages = cityGuides("2023", {"lisbon", "porto", "faro"});
    const auto later = cityGuides("2024", {"madrid", "sevilla", "bilbao"});
    pages.insert(pages.end(), later.begin(), later.end());
    const auto merged = ContentStrategy::templatesOf(pages, 5);
    ASSERT_EQ(merged.size(), 1U);
    EXPECT_EQ(merged[0].pattern, "/guides/*/*");
    EXPECT_EQ(merged[0].shape, "thing to do in {x}");
    EXPECT_EQ(merged[0].pages, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));

    // With no sibling to merge with, the year stays in the pattern.
    const auto alone = ContentStrategy::templatesOf(later, 1);
    ASSERT_EQ(alone.size(), 1U);
    EXPECT_EQ(alone[0].pattern, "/guides/2024/*");
    EXPECT_TRUE(ContentStrategy::templatesOf(later, 5).empty());
}

TEST(URLTemplatesTest, ShapesOfSlugWordsAndStopWords)
{
    struct Case {
        std::string url;
        std::string title;
        std::optional<std::string> shape;
    };
    // Each occurrence of a slug word is replaced, and neighbouring ones share one {x}. A slug word
    // missing from the title, such as 2024, does no harm. No shape remains when nothing matches,
    // when the slug words are the whole title, or when only a stop word is left over. The query
    // and fragment are not part of the slug, and escapes are decoded before comparing.
    const std::vector<Case> cases = {
        {"https://a.test/city/lisbon", "Lisbon hotels: best Lisbon areas", "{x} hotel best {x} area"},
        {"https://a.test/x/acme-x", "The Acme X", std::nullopt},
        {"https://a.test/x/acme-x", "Acme X", std::nullopt},
        {"https://a.test/x/acme-x", "Nothing shared", std::nullopt},
        {"https://a.test/gear/running_shoes-2024", "Running Shoes we love", "{x} we love"},
        {"https://a.test/gear/red-shoes?page=2#top", "Red shoes on sale", "{x} on sale"},
        {"https://a.test/gear/---", "Dash", std::nullopt},
        {"https://a.test/caf%C3%A9/cr%C3%A8me", "Cr\xc3\xa8me recipe", "{x} recipe"},
        {"not a url", "Red shoes", std::nullopt},
    };
    for (const auto& [url, title, shape] : cases) {
        SCOPED_TRACE(url + " " + title);
        const auto found = ContentStrategy::templatesOf({page(url, title)}, 1);
        if (!shape) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].shape, *shape);
    }
    EXPECT_EQ(ContentStrategy::templatesOf({page("https://a.test/caf%C3%A9/cr%C3%A8me", "Cr\xc3\xa8me recipe")}, 1)[0]
                  .pattern,
              "/caf\xc3\xa9/*");
}

TEST(URLTemplatesTest, MorePagesFirstThenById)
{
    Pages pages;
    const auto add = [&](const std::string& folder, const std::string& suffix, int count) {
        for (int index = 0; index < count; ++index) {
            const auto slug = "item" + std::to_string(index) + "x";
            pages.push_back(page("https://a.test" + folder + slug, slug + " " + suffix));
        }
    };
    add("/blog/a/", "notes", 3);
    add("/blog/b/", "notes", 4);
    add("/blog/", "story", 7);
    add("/zoo/", "animal", 12);
    const auto found = ContentStrategy::templatesOf(pages, 5);
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0].pattern, "/zoo/*");
    EXPECT_EQ(found[1].pattern, "/blog/*");
    EXPECT_EQ(found[2].pattern, "/blog/*/*");
}

} // namespace
} // namespace talvix

/*
 * Checks how a list of page inputs becomes a ContentStrategy: which dates are kept, which title
 * tails are cut, what is compared with an earlier crawl, and how sections and authors are grouped
 * and ordered. The tests make inputs with the fixture helpers, pass them through `build` and read
 * the result. `build` runs at the fixed `strategyNow`, so ages given through `daysBefore` do not
 * drift with the clock. Pages come back in input order, which the tests rely on when they index
 * `strategy.pages`; a section's page list holds the same indices.
 */
#include <gtest/gtest.h>

#include "StrategyFixtures.h"

namespace talvix {
namespace {

using Stage = ContentStrategy::Stage;
using test::build;
using test::input;
using test::strategyNow;
using Inputs = std::vector<ContentStrategy::Input>;

// Drops the time of day, in UTC: `strategyNow`, which is noon, becomes 2024-06-15. An expected
// date for such a page must therefore go through this text too, or it would be off by the lost
// hours.
std::string isoDay(Date date)
{
    // Flooring, unlike truncation toward zero, keeps an instant before 1970 on its own day.
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::duration<double>(date.unixSeconds()));
    const std::chrono::year_month_day day{std::chrono::sys_days(days)};
    // Four-digit years need ten characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

// Makes `count` inputs whose only date is the sitemap's. The first `onOneDay` of them share one
// day; the others are spread so that no two fall on the same day.
Inputs sitemapDated(std::size_t count, std::size_t onOneDay)
{
    Inputs inputs;
    for (std::size_t index = 0; index < count; ++index) {
        auto made = input("https://example.com/p" + std::to_string(index));
        // With 25 inputs and 13 on one day, pages 0 to 12 get 2024-06-12, and pages 13 to 24 get
        // dates 23 to 34 days back, so the shared day stays at exactly 13.
        made.lastmod = isoDay(test::daysBefore(index < onOneDay ? 3.0 : 10.0 + static_cast<double>(index)));
        inputs.push_back(made);
    }
    return inputs;
}

TEST(StrategyBuilderTest, NoInputsGiveTheEmptyStrategyOfTheSite)
{
    // An earlier crawl without pages: its date must still reach the strategy when there is nothing
    // to compare.
    const ContentStrategy::Previous previous{test::daysBefore(30), {}};
    const auto strategy = build({}, "example.com", {}, previous);
    EXPECT_EQ(strategy.site, "example.com");
    EXPECT_EQ(strategy.asOf, strategyNow);
    EXPECT_EQ(strategy.previousCrawl, test::daysBefore(30));
    EXPECT_TRUE(strategy.pages.empty() && strategy.sections.empty() && strategy.topics.empty() &&
                strategy.templates.empty() && strategy.authors.empty());
    EXPECT_EQ(strategy.datedPages + strategy.modifiedOnly + strategy.undated + strategy.sitemapDatesUsed, 0);
    EXPECT_FALSE(strategy.sitemapDatesIgnored);
}

// The cases sit on both sides of two limits. With 19 dated pages even a single shared day is
// accepted, while 20 are enough to judge. Then the shared day must hold more than half: 10 of 20
// is accepted, 11 of 20 is not. Ignoring drops the sitemap dates of the whole site, not just those
// of the shared day.
TEST(StrategyBuilderTest, SitemapDatesAreTrustedUnlessMostShareOneDay)
{
    struct Case {
        std::size_t dated;
        std::size_t oneDay;
        bool ignored;
    };
    for (const auto& [count, oneDay, ignored] :
         std::vector<Case>{{25, 13, true}, {19, 19, false}, {20, 10, false}, {20, 11, true}}) {
        SCOPED_TRACE(std::to_string(count) + " dated, " + std::to_string(oneDay) + " on one day");
        const auto strategy = build(sitemapDated(count, oneDay));
        EXPECT_EQ(strategy.sitemapDatesIgnored, ignored);
        EXPECT_EQ(strategy.sitemapDatesUsed, ignored ? 0 : static_cast<std::int64_t>(count));
        // Page 0 has no other date, so its modified date shows directly whether the sitemap was
        // used.
        EXPECT_EQ(strategy.pages[0].modified.has_value(), !ignored);
        EXPECT_EQ(strategy.modifiedOnly, ignored ? 0 : static_cast<std::int64_t>(count));
    }
}

// A published date may lie at most one day ahead of `strategyNow`, while a modified date has no
// such limit here. Text that is not an ISO date counts as no date.
TEST(StrategyBuilderTest, DatesOfEachPage)
{
    auto future = input("https://example.com/a");
    // Becomes 2024-06-17 without a time, a day and a half after noon on the 15th, so it is past
    // the limit.
    future.published = isoDay(strategyNow.addingSeconds(2 * test::strategyDay));
    future.modified = "2030-01-01";
    auto dayAhead = input("https://example.com/b");
    // Exactly 24 hours ahead, the last instant that this test shows as accepted.
    dayAhead.published = "2024-06-16T12:00:00Z";
    auto fromSitemap = input("https://example.com/c");
    fromSitemap.published = "2024-05-01";
    fromSitemap.lastmod = "2024-06-01";
    auto undated = input("https://example.com/d");
    undated.published = "01/05/2024";
    undated.lastmod = "soon";
    const auto strategy = build({future, dayAhead, fromSitemap, undated});
    const auto& pages = strategy.pages;
    EXPECT_FALSE(pages[0].published);
    EXPECT_EQ(pages[0].modified, ContentStrategy::date("2030-01-01"));
    EXPECT_EQ(pages[1].published, strategyNow.addingSeconds(test::strategyDay));
    EXPECT_EQ(pages[2].modified, ContentStrategy::date("2024-06-01"));
    EXPECT_FALSE(pages[3].published || pages[3].modified);
    EXPECT_EQ(strategy.sitemapDatesUsed, 1);
    // Pages b and c have a published date. Page a lost its own and counts as modified only, and
    // page d has neither, so the three counts add up to the four inputs.
    EXPECT_EQ(strategy.datedPages, 2);
    EXPECT_EQ(strategy.modifiedOnly, 1);
    EXPECT_EQ(strategy.undated, 1);
}

TEST(StrategyBuilderTest, TailsSharedByThreeTitlesAreCutForStagesAndText)
{
    const auto strategy = build({
        input("https://example.com/x/1", "Spring notes | Pick of the day", {{1, "Spring"}, {2, "Soil"}, {3, "Why?"}}),
        input("https://example.com/x/2", "Winter notes | Pick of the day"),
        input("https://example.com/x/3", "Summer notes | Pick of the day"),
        input("https://example.com/x/4", "Autumn notes | Best of season"),
        input("https://example.com/x/5", "Rain notes | Best of season"),
    });
    // The text joins the normalised title and headings with a bar. The shared tail is gone, and
    // "Why?" is left out because it goes to the questions instead.
    EXPECT_EQ(strategy.pages[0].text, "spring note | spring | soil");
    // Only the matching text is cut; the title for display keeps its tail.
    EXPECT_EQ(strategy.pages[0].title, "Spring notes | Pick of the day");
    EXPECT_EQ(strategy.pages[0].stage, Stage::unsorted);
    EXPECT_EQ(strategy.pages[0].questions, (std::vector<std::string>{"Why?"}));
    // A tail of only two titles stays, and it reads as a "best" title.
    EXPECT_EQ(strategy.pages[3].text, "autumn note best of season");
    EXPECT_EQ(strategy.pages[3].stageRule, "title: best / top");

    // Only two titles share this tail, which is too few for the count, but it names the site
    // example.com and is cut for that reason.
    const auto named = build({input("https://example.com/x/1", "Spring notes | Example"),
                              input("https://example.com/x/2", "Winter notes | Example"),
                              input("https://example.com/x/3", "Summer notes")});
    EXPECT_EQ(named.pages[0].text, "spring note");
}

TEST(StrategyBuilderTest, PagesCopyTheirFactsAndCompareWithTheEarlierCrawl)
{
    // Question headings of levels 1 to 3 are kept, trimmed and in heading order, so the level 4
    // one must not appear.
    auto first = input("https://example.com/blog/post", "Post",
                       {{2, "  Does it scale?  "}, {4, "Is this one?"}, {1, "What next?"}}, 640);
    first.author = "  Ann Lee \n";
    first.schemaTypes = {"BlogPosting"};
    first.simhash = 0b1111;
    first.linkScore = 42.5;
    auto second = input("https://example.com/about", "About");
    second.simhash = 0b0111;
    second.indexable = false;
    auto third = input("https://example.com/blog/new");
    third.simhash = 0;
    // The earlier hashes set the distances: the first page differs in 8 bits and is changed, the
    // second in 3 bits and the third in 2, and these count as unchanged.
    const ContentStrategy::Previous previous{test::daysBefore(7),
                                             {{first.url, 0b11110000}, {second.url, 0b0000}, {third.url, 5}}};
    const auto strategy = build({first, second, third}, "example.com", {}, previous);
    const auto& page = strategy.pages[0];
    EXPECT_EQ(page.section, "/blog");
    EXPECT_EQ(page.author, "Ann Lee");
    EXPECT_EQ(page.questions, (std::vector<std::string>{"Does it scale?", "What next?"}));
    EXPECT_EQ(page.words, 640);
    EXPECT_EQ(page.linkScore, 42.5);
    EXPECT_EQ(page.stage, Stage::learning);
    EXPECT_FALSE(page.firstSeen);
    EXPECT_TRUE(page.changed);
    EXPECT_FALSE(strategy.pages[1].changed);
    EXPECT_FALSE(strategy.pages[1].indexable);
    // A page directly under the root has no folder of its own, so /about belongs to "/", while
    // /blog/post belongs to "/blog".
    EXPECT_EQ(strategy.pages[1].section, "/");
    EXPECT_FALSE(strategy.pages[2].changed);

    // With an earlier crawl that lacks the page, it is first seen but not changed, as there is no
    // hash to compare. With no earlier crawl at all, nothing is called first seen.
    const auto allNew = build({first, second}, "example.com", {}, ContentStrategy::Previous{test::daysBefore(7), {}});
    EXPECT_TRUE(allNew.pages[0].firstSeen && allNew.pages[1].firstSeen);
    EXPECT_FALSE(allNew.pages[0].changed);
    EXPECT_FALSE(build({first}).pages[0].firstSeen);

    auto near = previous;
    // One bit away from the page's hash 0b1111, so still unchanged.
    near.pages[first.url] = 0b0111;
    EXPECT_FALSE(build({first}, "example.com", {}, near).pages[0].changed);
}

TEST(StrategyBuilderTest, SectionsAuthorsAndPageOrder)
{
    // A negative `daysAgo` leaves the page without a published date.
    const auto dated = [](const std::string& url, double daysAgo, std::int64_t words, const std::string& author) {
        auto made = input(url, "", {}, words);
        if (daysAgo >= 0) made.published = isoDay(test::daysBefore(daysAgo));
        made.author = author;
        return made;
    };
    const auto strategy = build({
        dated("https://example.com/blog/b", 10, 100, "Ann"),
        dated("https://example.com/blog/a", 10, 100, "Ann"),
        dated("https://example.com/news/x", 1, 50, "Bob"),
        dated("https://example.com/blog/c", -1, 900, ""),
        dated("https://example.com/Blog/d", 200, 10, "Ann"),
        dated("https://example.com/news/y", 5, 300, "Bob"),
        dated("https://example.com/about", 400, 10, "Ann"),
    });
    ASSERT_EQ(strategy.sections.size(), 4U);
    const auto& blog = strategy.sections[0];
    EXPECT_EQ(blog.path, "/blog");
    // Newest first: inputs 0 and 1 share a date, so the address puts blog/a before blog/b, and the
    // undated page 3 comes last.
    EXPECT_EQ(blog.pages, (std::vector<std::size_t>{1, 0, 3}));
    EXPECT_EQ(blog.words, 1100);
    // The median of 100, 100 and 900, which the one long page does not pull up as it would a mean.
    EXPECT_EQ(blog.medianWords, 100);
    EXPECT_EQ(blog.recent, 2);
    EXPECT_EQ(blog.dated, 2);
    EXPECT_EQ(strategy.sections[1].path, "/news");
    EXPECT_EQ(strategy.sections[1].pages, (std::vector<std::size_t>{2, 5}));
    // Sections with more pages come first. "/" and "/Blog" tie with one page of 10 words each and
    // stand in path order. Case matters in paths, so "/Blog" is not merged into "/blog".
    EXPECT_EQ(strategy.sections[2].path, "/");
    EXPECT_EQ(strategy.sections[3].path, "/Blog");

    // The page with an empty author adds no entry.
    ASSERT_EQ(strategy.authors.size(), 2U);
    EXPECT_EQ(strategy.authors[0].name, "Ann");
    EXPECT_EQ(strategy.authors[0].pages, 4);
    EXPECT_EQ(strategy.authors[0].recent, 2);
    EXPECT_EQ(strategy.authors[0].newest, ContentStrategy::date(isoDay(test::daysBefore(10))));
    // Ann's sections are ordered by her pages in them: two in /blog, then one each in "/" and
    // "/Blog".
    EXPECT_EQ(strategy.authors[0].sections, (std::vector<std::string>{"/blog", "/", "/Blog"}));
    EXPECT_EQ(strategy.authors[1].name, "Bob");
}

} // namespace
} // namespace talvix

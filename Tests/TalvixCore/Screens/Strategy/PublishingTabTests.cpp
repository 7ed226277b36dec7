/*
 * Checks the wording and figures that the publishing tab derives from a ContentStrategy. A helper
 * makes a strategy whose pages have known ages, the tests then adjust its fields by hand, and
 * headlineSentence, dateNote or build turns it into text that is compared with the expected
 * English. loadedOf wraps one site for build and comparingOf wraps two, which brings in the other
 * site's figures. Several cases keep unknown apart from zero: a figure that no page can give reads
 * as a dash or as words, while 0 is kept for something that was counted.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/Strategy/PublishingTab.h"

namespace talvix {
namespace {

using namespace publishingtab;
using Stage = ContentStrategy::Stage;


// Puts the dated pages first, under /blog, and the undated ones after them, under /shop, so tests
// can address pages by index: with six ages and two undated pages, 0 to 5 are /blog and 6 to 7 are
// /shop. Ages are days before test::strategyNow. Sections, topics and authors are not filled in; a
// test that needs them sets them itself.
ContentStrategy dated(const std::string& site, std::vector<double> ages, int undated = 0)
{
    ContentStrategy strategy(site, test::strategyNow);
    for (std::size_t i = 0; i < ages.size(); ++i) {
        auto page = test::stagedPage("https://" + site + "/blog/" + std::to_string(i), Stage::learning, ages[i]);
        page.section = "/blog";
        strategy.pages.push_back(page);
    }
    for (int i = 0; i < undated; ++i) {
        auto page = test::stagedPage("https://" + site + "/shop/" + std::to_string(i), Stage::buying);
        page.section = "/shop";
        strategy.pages.push_back(page);
    }
    // The total is a separate field that does not follow from pushing pages, so it has to be set
    // to match the ages.
    strategy.datedPages = static_cast<std::int64_t>(ages.size());
    return strategy;
}

// The strategies are changed step by step, so each expectation builds on the fields set before it.
TEST(PublishingTab, HeadlineAndDateNote)
{
    ContentStrategy undated = dated("s.example", {}, 3);
    EXPECT_EQ(headlineSentence(undated, nullptr, test::englishNumbers()),
              "s.example gives no publishing dates; crawl it again later to see what\u2019s new.");
    undated.previousCrawl = test::daysBefore(30);
    // Marking one page as new matters only together with previousCrawl set above: the headline
    // then reports the new page in place of the advice to crawl again.
    undated.pages[1].firstSeen = true;
    EXPECT_EQ(headlineSentence(undated, nullptr, test::englishNumbers()),
              "s.example gives no publishing dates, but 1 page appeared since the previous crawl.");
    // Ages 5, 20 and 80 fall within 90 days, which gives the 3 pages; all six fall within the
    // year, and 6 / 12 gives 0.5 a month.
    const ContentStrategy busy = dated("s.example", {5, 20, 80, 200, 300, 360});
    EXPECT_EQ(headlineSentence(busy, nullptr, test::englishNumbers()),
              "s.example published 3 pages in the last 90 days, about 0.5 a month over the year.");
    // Twelve pages, all within the year, against the six of busy: 12 / 6 gives the factor of 2.
    // The sentence names the own count first.
    const ContentStrategy other = dated("t.example", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(headlineSentence(busy, &other, test::englishNumbers()),
              "They publish 2\u00D7 as often as you: 6 new pages against 12 in the last 12 months.");

    // One dated page and two undated ones give "1 of 3", and the verb is singular because the
    // first number is 1; with none dated, the last check of this test expects "0 of 2 pages give
    // one".
    ContentStrategy one = dated("s.example", {5}, 2);
    EXPECT_EQ(dateNote(one, test::englishNumbers()),
              "First-publishing dates are what each page says in its structured data, its article meta tags or an "
              "article\u2019s <time> element: 1 of 3 pages gives one. Updates use the page\u2019s own modified date.");
    one.sitemapDatesUsed = 2;
    EXPECT_TRUE(dateNote(one, test::englishNumbers()).ends_with(", else its sitemap lastmod (2 pages)."));
    // sitemapDatesUsed is still 2 here, yet the expected ending has no "else its sitemap lastmod"
    // clause: the ignored flag takes precedence over the count. Setting previousCrawl adds the
    // closing sentence on what "new" and "changed" mean.
    one.sitemapDatesIgnored = true;
    one.previousCrawl = test::daysBefore(30);
    EXPECT_TRUE(dateNote(one, test::englishNumbers()).ends_with(
        "date. Sitemap lastmod was left out because most URLs share one date, which is usually the day the sitemap was "
        "built. \u201CNew\u201D and \u201Cchanged\u201D compare this crawl with the previous one of the same project, "
        "which Kelmar measured itself."));
    EXPECT_TRUE(dateNote(dated("s.example", {}, 2), test::englishNumbers()).find("0 of 2 pages give one.") != std::string::npos);
}

// Where a figure would be 0 the headline says so in words, or leaves the clause out.
TEST(PublishingTab, HeadlinesWithoutZeroFigures)
{
    // Unlike the undated site in the test above, no page is marked firstSeen, so a previous crawl
    // alone must lead to "no page is new" and not to a count of 0.
    ContentStrategy nothingNew = dated("s.example", {}, 3);
    nothingNew.previousCrawl = test::daysBefore(30);
    // Both ages lie between 90 days and a year, so the recent count is put as "no pages" while the
    // yearly rate remains: 2 / 12 is 0.17, shown as 0.2.
    const ContentStrategy quiet = dated("s.example", {120, 200});
    // Both pages are dated but older than a year. That differs from having no dates: the headline
    // can state that nothing was published, and no rate follows.
    const ContentStrategy old = dated("s.example", {400, 500});
    // Three pages over twelve months make 0.25 a month, and the expected text shows 0.2, so a tie
    // at this digit is not rounded up.
    const ContentStrategy busy = dated("s.example", {5, 20, 80});
    const ContentStrategy undated = dated("t.example", {}, 2);
    const std::vector<std::tuple<const char*, const ContentStrategy*, const ContentStrategy*, std::string>> cases = {
        {"no dates, nothing new", &nothingNew, nullptr,
         "s.example gives no publishing dates, and no page is new since the previous crawl."},
        {"none in 90 days", &quiet, nullptr,
         "s.example published no pages in the last 90 days, about 0.2 a month over the year."},
        {"none in a year", &old, nullptr, "s.example published no pages in the last 12 months."},
        {"three in 90 days", &busy, nullptr,
         "s.example published 3 pages in the last 90 days, about 0.2 a month over the year."},
        {"rival without dates", &busy, &undated, "t.example gives no publishing dates to compare."},
        {"own none against some", &old, &busy, "They publish far more often than you: no new pages against 3 in the last 12 "
                                             "months."},
        {"own some against none", &busy, &old, "You publish far more often than they do: 3 new pages against none in the "
                                             "last 12 months."},
        {"neither", &old, &old, "Neither site published a new page in the last 12 months."},
    };
    // Comparing cases give a second strategy and the others pass nullptr, which selects the
    // headline for a single site. The name is printed on failure to tell the rows apart.
    for (const auto& [name, own, other, text] : cases)
        EXPECT_EQ(headlineSentence(*own, other, test::englishNumbers()), text) << name;
}

// Runs build on one site with no section, then /blog, then /shop, and finally on two sites. The
// filters object is reused, so each step replaces the section chosen before it.
TEST(PublishingTab, PaceFiguresFollowTheSectionAndTheOtherSite)
{
    const auto style = test::englishStyle();
    ContentStrategy site = dated("s.example", {5, 20, 80, 200, 300, 360}, 2);
    ContentStrategy::Section blog;
    blog.path = "/blog";
    // Only three of the six /blog pages are listed. The narrowed figures below are therefore 3 and
    // not 6, which shows that the section's index list decides, not the section text on each page.
    blog.pages = {0, 1, 2};
    blog.dated = 3;
    ContentStrategy::Section shop;
    shop.path = "/shop";
    // Indexes 6 and 7 are the two undated pages that follow the six dated ones, so this section
    // has pages but no publishing date at all.
    shop.pages = {6, 7};
    site.sections = {blog, shop};
    StrategyFilters filters;
    auto model = build(test::loadedOf(site), filters, style);
    ASSERT_EQ(model.pace.size(), 5u);
    EXPECT_EQ(model.pace[2].value, "6");
    EXPECT_EQ(model.pace[2].note, "pages first published");
    EXPECT_EQ(model.pace[4].value, "6 of 8");
    EXPECT_EQ(model.pace[3].unit, "days");
    ASSERT_EQ(model.picker.size(), 2u);
    EXPECT_EQ(model.picker[1], (PickerOption{"/blog \u00B7 3", "/blog"}));
    EXPECT_FALSE(model.monthsEmpty);
    filters.section = "/blog";
    model = build(test::loadedOf(site), filters, style);
    EXPECT_EQ(model.pace[2].value, "3");
    EXPECT_EQ(model.pace[4].value, "3 of 3");
    filters.section = "/shop";
    model = build(test::loadedOf(site), filters, style);
    // With no dates there is no gap to measure. The unit goes together with the number, so that
    // the dash is not followed by "days".
    EXPECT_EQ(model.pace[3].value, "\u2014");
    EXPECT_FALSE(model.pace[3].unit);
    EXPECT_EQ(model.monthsEmpty, "No page here gives a publishing date. Crawl the site again later: pages that "
                                 "weren\u2019t there before are marked new.");

    // While comparing the picker goes, the section still narrows the own figures and the other
    // site's replace the notes.
    auto loaded = test::comparingOf(site, dated("t.example", {1, 2}));
    filters.section = "/blog";
    model = build(loaded, filters, style);
    EXPECT_TRUE(model.picker.empty());
    EXPECT_EQ(model.pace[2].value, "3");
    EXPECT_EQ(model.pace[2].them, "2");
    // The other site has two dated pages, and its typical gap is still expected as a dash, while
    // its count of dated pages reads "2 of 2".
    EXPECT_EQ(model.pace[3].them, "\u2014");
    EXPECT_EQ(model.pace[4].them, "2 of 2");
    EXPECT_TRUE(model.rivalMonths);
    EXPECT_EQ(model.legend[1].text, "t.example \u00B7 first published");
    EXPECT_EQ(model.rivalRankings.size(), 2u);
    EXPECT_EQ(model.rivalRankings[0].title.title, "t.example: recent focus");
}

// Pages that give no date say nothing of when they were published: the counts read "—", not 0,
// on either site, while the count of dated pages stays a count. (The typical gap has its own
// rule and is left out here.)
TEST(PublishingTab, PaceWithoutADateIsUnknown)
{
    const auto style = test::englishStyle();
    const ContentStrategy undated = dated("s.example", {}, 2);
    const ContentStrategy busy = dated("t.example", {5, 20, 80});
    using Texts = std::vector<std::optional<std::string>>;
    // Each list holds the expected text for pace figures 0, 1, 2 and 4, in that order. The last
    // one is a count of dated pages, which is known even when no page has a date: "0 of 2".
    const Texts none{"\u2014", "\u2014", "\u2014", "0 of 2"};
    // Of the ages 5, 20 and 80 the first figure counts two and the wider windows count all three.
    const Texts some{"2", "3", "3", "3 of 3"};
    // Without a second site the comparison value must be absent, which is different from a dash.
    const Texts alone{std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    const struct {
        const char* name;
        StrategyLoaded loaded;
        Texts values, them;
        // "Updated this year": its value, the share in its note, the other site's.
        const char* updated;
        const char* share;
        std::optional<std::string> updatedThem;
    } cases[] = {
        {"no page gives a date", test::loadedOf(undated), none, alone, "\u2014", "\u2014", std::nullopt},
        {"against a rival with dates", test::comparingOf(undated, busy), none, some, "\u2014", "\u2014", "0 (0%)"},
        {"against a rival without", test::comparingOf(busy, undated), some, none, "0", "0%", "\u2014"},
    };
    for (const auto& c : cases) {
        const auto model = build(c.loaded, StrategyFilters(), style);
        ASSERT_EQ(model.pace.size(), 5u) << c.name;
        for (std::size_t i = 0; i < 4; ++i) {
            // Maps the four expected texts to the figures: i = 0, 1, 2 are used as they are, and i
            // = 3 reads figure 4, which passes over the typical gap at index 3.
            const auto& figure = model.pace[i < 3 ? i : 4];
            EXPECT_EQ(figure.value, c.values[i].value_or("")) << c.name << " " << figure.label;
            EXPECT_EQ(figure.them, c.them[i]) << c.name << " " << figure.label;
        }
        EXPECT_EQ(model.freshness[0].value, c.updated) << c.name;
        EXPECT_EQ(model.freshness[0].note, std::string(c.share) + " of pages: a modified date in the last 12 months")
            << c.name;
        // The rival in the second case has publishing dates but no modified dates, and it reads "0
        // (0%)". A site with no date of either kind reads a dash instead.
        EXPECT_EQ(model.freshness[0].them, c.updatedThem) << c.name;
    }
}

// Builds the same site twice: first without a previous crawl, where the parts that depend on one
// are empty, then with a previous crawl, an author and a topic filled in.
TEST(PublishingTab, FreshnessRankingsAuthorsAndFirstSeen)
{
    // Process zone and display style are both New York, so an instant and a calendar date near
    // midnight UTC come out differently and each must be read in its own way.
    const test::ZoneGuard zone("America/New_York");
    const auto style = test::englishStyle();
    // Both dates are more than 24 months old. The months chart must then say that no dated page is
    // recent, not that dates are missing.
    ContentStrategy site = dated("s.example", {800, 900}, 1);
    auto model = build(test::loadedOf(site), {}, style);
    EXPECT_EQ(model.freshness[0].note, "0% of pages: a modified date in the last 12 months");
    EXPECT_EQ(model.freshness[2].value, "\u2014");
    EXPECT_EQ(model.freshness[2].note, "crawl again to measure this");
    EXPECT_EQ(model.freshness[3].value, "2 of 3");
    EXPECT_EQ(model.monthsEmpty, "No dated page in the last 24 months.");
    EXPECT_EQ(model.rankings[0].empty, "No topic has two or more pages from the last 90 days.");
    EXPECT_EQ(model.authorsEmpty, "No page names an author in structured data or an author meta tag.");
    EXPECT_FALSE(model.firstSeen);

    // The previous crawl started at 02:00 UTC on 4 March: 3 March for a user in New York.
    site.previousCrawl = test::utcDate(2024, 3, 4, 2);
    // Page 2 is the undated /shop/0. Being new, it is left out of the pages crawled both times, so
    // 3 - 1 = 2 remain, and page 0 is the one that changed.
    site.pages[2].firstSeen = true;
    site.pages[0].changed = true;
    ContentStrategy::Author author;
    author.name = "Ada";
    // A count of 1 checks the singular "1 page", and 1500 recent pages checks the digit grouping
    // in "+1,500 recent".
    author.pages = 1;
    author.recent = 1500;
    author.sections = {"/blog", "/shop"};
    site.authors = {author};
    auto quiet = test::topic("quiet", 3);
    quiet.dated = 3;
    // Midnight UTC on 1 January is still 31 December 2022 in New York, so reading this date in the
    // user's zone would give "Dec 2022".
    quiet.newest = test::utcDate(2023, 1, 1);
    site.topics = {quiet};
    model = build(test::loadedOf(site), {}, style);
    EXPECT_EQ(model.freshness[2].value, "1");
    EXPECT_EQ(model.freshness[2].note, "of 2 pages also crawled on Mar 3, 2024; measured by Kelmar");
    ASSERT_TRUE(model.firstSeen);
    EXPECT_EQ(model.firstSeen->label, "Pages new since Mar 3, 2024");
    EXPECT_EQ(model.firstSeen->value, "1");
    EXPECT_EQ(model.firstSeen->tone, StrategyTone::ok);
    EXPECT_EQ(model.firstSeen->sections, (std::vector<strategyfigures::KeyValue>{{"/shop", "1"}}));
    EXPECT_EQ(model.firstSeen->open, "https://s.example/shop/0");
    EXPECT_EQ(model.authors[0].pages, "1 page");
    EXPECT_EQ(model.authors[0].recent, "+1,500 recent");
    EXPECT_EQ(model.authors[0].sections, "/blog, /shop");
    ASSERT_EQ(model.rankings[2].rows.size(), 1u);
    // A topic's newest page is a UTC calendar date.
    EXPECT_EQ(model.rankings[2].rows[0].value, "Jan 2023");
    EXPECT_EQ(model.rankings[2].rows[0].topicID, quiet.id());
}

} // namespace
} // namespace talvix

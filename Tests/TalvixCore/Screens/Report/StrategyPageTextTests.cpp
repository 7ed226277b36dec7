/*
 * Checks the wording, figures, bar fractions and row limits of the report's topics, sections,
 * publishing, funnel and gaps pages. Small helpers build strategies by hand, the tests adjust
 * single fields, pass the result to a page function and compare the returned text. Nothing is
 * analysed on the way, so totals such as datedPages or modifiedOnly have to be set next to the
 * pages they describe. A fixed crawl date, English number formatting and a UTC date style keep the
 * expected strings independent of the machine. Several tests go on changing one strategy between
 * calls, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Report/StrategyPageText.h"

namespace talvix {
namespace {

using namespace ReportText;
using Stage = ContentStrategy::Stage;
using Topic = ContentStrategy::Topic;

// In seconds, the unit addingSeconds takes; the tests use it to place dates relative to asOf.
constexpr double day = 86400;
// UTC matters because some test dates fall on midnight of the first of a month; a zone further
// west would show the month before.
const DateStyle english{"en_US", "UTC"};
// 2025-03-15T00:00:00Z.
const Date asOf = Date::fromUnixSeconds(1741996800);

// Sets the number locale explicitly, since expected strings such as "1,240" depend on its grouping
// mark.
ReportContent content()
{
    ReportContent c;
    c.numbers = test::englishLocale();
    return c;
}

// The page indices simply count up from 0 and may run past the strategy the topic is put into: t0
// gets eight pages in a four-page strategy. Such a topic suits code that counts its pages, not
// code that looks them up.
Topic topic(const std::string& name, std::size_t pages, Topic::Source source = Topic::Source::phrase)
{
    Topic t;
    t.name = name;
    t.source = source;
    t.origin = "/" + name;
    for (std::size_t k = 0; k < pages; ++k) t.pages.push_back(k);
    return t;
}

// The pages carry 100 words each and no dates, so a test that needs a total, a median or a
// publishing date sets it on the page itself.
ContentStrategy strategy(std::size_t pages)
{
    ContentStrategy s("site.test", asOf);
    for (std::size_t k = 0; k < pages; ++k) {
        ContentStrategy::Page page;
        page.url = "https://site.test/p" + std::to_string(k);
        page.words = 100;
        s.pages.push_back(page);
    }
    return s;
}

TEST(StrategyPageTextTest, CompactCounts)
{
    const auto c = content();
    // Counts are written in full up to 9,999 and shortened from 10,000. Shortening cuts off rather
    // than rounds: 15,500 gives 15k and 999,999 stays 999k instead of becoming 1000k. Negative
    // numbers are not shortened, whatever their size.
    const struct {
        std::int64_t n;
        const char* text;
    } cases[] = {{0, "0"},        {9999, "9,999"},     {10000, "10k"},        {15500, "15k"},
                 {999999, "999k"}, {1000000, "1.0M"}, {12345678, "12.3M"}, {-12345, "-12,345"}};
    for (const auto& k : cases) EXPECT_EQ(compact(c, k.n), k.text) << k.n;
    // This is midnight UTC on 1 March 2024, so the result also shows that the style's time zone is
    // respected.
    EXPECT_EQ(monthYear(Date::fromUnixSeconds(1709251200), english), "Mar 2024");
}

TEST(StrategyPageTextTest, MonthScaleAndLabels)
{
    // The peak is at least 1, for no months as well as for months without pages, so it can serve
    // as a divisor. Otherwise it is the largest value in either count of any month, here the 200
    // in the second count of the first month.
    EXPECT_EQ(monthsPeak({}), 1);
    EXPECT_EQ(monthsPeak({{asOf, 0, 0}}), 1);
    EXPECT_EQ(monthsPeak({{asOf, 3, 200}, {asOf, 12, 1}}), 200);
    EXPECT_EQ(peakLine(content(), 1240), "1,240 a month");
    // The peak month is 170 high and the rest scale with it: 6 of 12 gives 85. A count of 1 of 200
    // would come to 0.85 and is raised to 2 so that it stays visible, while 0 stays 0. A peak of 0
    // is treated as 1, hence 5 × 170 = 850.
    const struct {
        std::int64_t count, peak;
        double height;
    } bars[] = {{0, 200, 0}, {1, 200, 2}, {200, 200, 170}, {6, 12, 85}, {5, 0, 850}};
    for (const auto& b : bars) EXPECT_DOUBLE_EQ(monthBarHeight(b.count, b.peak), b.height) << b.count << "/" << b.peak;

    // Twenty-four months from April 2023.
    std::vector<ContentStrategy::Month> months;
    for (int k = 0; k < 24; ++k) {
        // Months count from 0 here, so 3 is April. At k = 9 the sum reaches 12, which wraps to
        // January and moves the year on to 2024.
        const int month = (3 + k) % 12, year = 2023 + (3 + k) / 12;
        std::tm parts{};
        parts.tm_year = year - 1900;
        parts.tm_mon = month;
        parts.tm_mday = 1;
        // timegm reads the parts as UTC, matching the date style; mktime would use the machine's
        // zone and could shift a label by a month.
        months.push_back({Date::fromUnixSeconds(static_cast<double>(timegm(&parts))), 0, 0});
    }
    const auto labels = monthLabels(months, english);
    const std::vector<std::string> shown{"Apr \u201923", "Jul", "Oct", "Jan \u201924", "Apr", "Jul", "Oct", "Jan \u201925"};
    ASSERT_EQ(labels.size(), 24u);
    // Only every third month has a label, the others are empty strings so that labels and months
    // keep the same index. The year appears on the first label and on the Januaries.
    for (std::size_t k = 0; k < 24; ++k) EXPECT_EQ(labels[k], k % 3 ? "" : shown[k / 3]) << k;
    EXPECT_TRUE(monthLabels({}, english).empty());
}

TEST(StrategyPageTextTest, TopicsPage)
{
    const auto c = content();
    auto s = strategy(4);
    // With the untouched fourth page at 100 words the total is 1,000.
    s.pages[0].words = 400, s.pages[1].words = 300, s.pages[2].words = 200;
    s.sections = {ContentStrategy::Section{}};
    auto none = topicsPage(c, s);
    // Only the first 40 characters are compared, so the rest of the lead may be reworded without
    // touching this test.
    EXPECT_EQ(none.lead.substr(0, 40), "4 pages and 1,000 words across 1 section");
    EXPECT_EQ(none.figures[0], (Figure{"0", "topics", "none from the site\u2019s structure"}));
    EXPECT_EQ(none.figures[1].value, "300"); // the upper middle of 100, 200, 300, 400
    EXPECT_TRUE(none.rows.empty());

    // Thirteen topics are one more than the page lists: the figure still says 13 while the rows
    // stop at 12. The first has 8 pages and sets the full bar, so a topic with 4 gets 0.5.
    for (int k = 0; k < 13; ++k) s.topics.push_back(topic("t" + std::to_string(k), k == 0 ? 8 : 4));
    s.topics[0].source = Topic::Source::folder;
    s.topics[0].origin = "/guides";
    s.topics[1].source = Topic::Source::category;
    s.topics[1].origin = "https://site.test/c";
    s.topics[1].recent = 1;
    s.topics[2].medianWords = 1240;
    s.topics[3].recent = 1500;
    const auto page = topicsPage(c, s);
    // Folder and category topics count as coming from the structure, phrase topics don't; t0 and
    // t1 make 2.
    EXPECT_EQ(page.figures[0], (Figure{"13", "topics", "2 from the site\u2019s structure"}));
    ASSERT_EQ(page.rows.size(), 12u);
    // A row's note gives the recent pages if there are any and the median words otherwise. t0 has
    // neither, which leaves "0 words".
    EXPECT_EQ(page.rows[0], (RankRowText{"t0", "folder \u00B7 /guides", 1.0, "8 pages", "0 words", ReportInk::teal}));
    EXPECT_EQ(page.rows[1].detail, "category page \u00B7 https://site.test/c");
    EXPECT_DOUBLE_EQ(page.rows[1].fraction, 0.5);
    EXPECT_EQ(page.rows[1].note, "+1 in 90 days");
    EXPECT_EQ(page.rows[2].detail, "in titles and headings");
    EXPECT_EQ(page.rows[2].note, "1,240 words");
    EXPECT_EQ(page.rows[3].note, "+1,500 in 90 days");

    auto one = strategy(1);
    one.sections = {ContentStrategy::Section{}};
    // Large enough for the lead to use the short form, and with one page it also covers the
    // singular.
    one.pages[0].words = 2500000;
    EXPECT_EQ(topicsPage(c, one).lead.substr(0, 38), "1 page and 2.5M words across 1 section");
}

TEST(StrategyPageTextTest, SectionsPage)
{
    const auto c = content();
    auto s = strategy(8);
    for (int k = 0; k < 20; ++k) {
        ContentStrategy::Section section;
        section.path = "/s" + std::to_string(k);
        // Only the number of entries matters, so they all point at page 0. The sizes 8, 2 and 1
        // give the bar fractions 1 and 0.25 and the singular "1 page".
        section.pages.assign(k == 0 ? 8 : (k == 1 ? 2 : 1), 0);
        section.medianWords = 640;
        section.indexable = 38;
        s.sections.push_back(section);
    }
    // The other sections have no newest date and show "undated".
    s.sections[1].newest = Date::fromUnixSeconds(1709251200);
    const auto plain = sectionsPage(c, s, english);
    EXPECT_EQ(plain.lead, "Where the pages sit, by the first folder of each address.");
    // Without templates the page has room for 16 of the 20 sections. Once templates exist,
    // sections are cut to 9 and up to 8 templates share the page.
    EXPECT_EQ(plain.sections.size(), 16u);
    EXPECT_FALSE(plain.templates);
    EXPECT_EQ(plain.sections[0], (RankRowText{"/s0", "median 640 words \u00B7 38 indexable", 1.0, "8 pages", "undated",
                                              ReportInk::teal}));
    EXPECT_DOUBLE_EQ(plain.sections[1].fraction, 0.25);
    EXPECT_EQ(plain.sections[1].note, "newest Mar 2024");
    EXPECT_EQ(plain.sections[2].value, "1 page");

    for (int k = 0; k < 10; ++k) {
        ContentStrategy::Template made;
        made.pattern = "/shop/*";
        // Each {x} in a shape is shown as an ellipsis; the form with two of them makes sure that
        // not just the first is replaced.
        made.shape = k ? "{x} and {x} | shop" : "{x} | Shop";
        made.pages.assign(3, 0);
        s.templates.push_back(made);
    }
    const auto templated = sectionsPage(c, s, english);
    EXPECT_EQ(templated.sections.size(), 9u);
    ASSERT_TRUE(templated.templates);
    ASSERT_EQ(templated.templates->size(), 8u);
    EXPECT_EQ((*templated.templates)[0], (TemplateRowText{"/shop/*", "\u2026 | Shop", "3 pages"}));
    EXPECT_EQ((*templated.templates)[1].shape, "\u2026 and \u2026 | shop");

    // A site without sections still gets its template list.
    s.sections.clear();
    const auto bare = sectionsPage(c, s, english);
    EXPECT_TRUE(bare.sections.empty());
    EXPECT_TRUE(bare.templates);
}

TEST(StrategyPageTextTest, MedianGap)
{
    const auto c = content();
    // No value gives a dash, and 0.4 gives "<1 day" instead of a rounded 0. From one day on the
    // value is rounded to whole days, and singular or plural follows the rounded number: 1.49 is
    // "1 day", 1.5 is "2 days".
    const struct {
        std::optional<double> days;
        const char* text;
    } cases[] = {{std::nullopt, "\u2014"}, {0.4, "<1 day"}, {1.0, "1 day"}, {1.49, "1 day"}, {1.5, "2 days"}, {30.2, "30 days"}};
    for (const auto& k : cases) EXPECT_EQ(medianGapText(c, k.days), k.text) << k.days.value_or(-1);
}

TEST(StrategyPageTextTest, PublishingPage)
{
    const auto c = content();
    auto s = strategy(40);
    auto none = publishingPage(c, s, english);
    EXPECT_EQ(none.lead.substr(0, 29), "No page gives a publishing da");
    // No page gives a date: how many were published is unknown, not 0.
    EXPECT_EQ(none.figures[0].value, "\u2014");
    EXPECT_EQ(none.figures[1].value, "\u2014");
    EXPECT_EQ(none.figures[2].value, "\u2014");
    EXPECT_EQ(none.figures[3], (Figure{"\u2014", "updated this year", "no page gives a date"}));
    EXPECT_EQ(none.figures[4].value, "\u2014");
    EXPECT_EQ(none.figures[5], (Figure{"\u2014", "changed since the last crawl", "needs a second crawl"}));
    EXPECT_FALSE(none.listHeading);
    // The month chart says why it has no bars.
    EXPECT_EQ(none.monthsEmpty, "No page here gives a publishing date. Crawl the site again later: pages that "
                                "weren\u2019t there before are marked new.");
    EXPECT_EQ(none.note, "Dates are what each page says in its structured data, its article meta tags or an article\u2019s "
                         "<time> element. Updates also use the sitemap\u2019s lastmod.");

    // datedPages is set by hand to agree with the one page dated below. That page lies one day
    // before the crawl and so inside the 90-day window.
    s.datedPages = 1;
    s.pages[0].published = asOf.addingSeconds(-day);
    s.previousCrawl = asOf.addingSeconds(-30 * day);
    s.sitemapDatesIgnored = true;
    // Page 3 is new since the previous crawl, which leaves 39 of the 40 pages to compare for
    // changes.
    s.pages[3].firstSeen = true;
    const auto one = publishingPage(c, s, english);
    EXPECT_EQ(one.lead, "1 page first published in the 90 days before the crawl, by the dates the pages give. 1 of 40 "
                        "pages gives a date.");
    EXPECT_EQ(one.figures[4].value, "1 day");
    EXPECT_FALSE(one.monthsEmpty);
    EXPECT_EQ(one.figures[1].value, "1");
    EXPECT_EQ(one.figures[5], (Figure{"0", "changed since the last crawl", "of 39 pages also crawled before"}));
    EXPECT_NE(one.note.find("lastmod, except here: most URLs share one date, which is usually the day the sitemap was built. "
                            "1 page wasn\u2019t in the previous crawl of this project."),
              std::string::npos);
    // With a previous crawl but no new page, the note switches to its other closing sentence.
    s.pages[3].firstSeen = false;
    EXPECT_TRUE(publishingPage(c, s, english).note.ends_with(" Every page was already in the previous crawl of this project."));
    // 800 days lie outside the 24 months of the chart. datedPages is still 1, so the chart
    // explains that the dates are too old, not that there are none.
    s.pages[0].published = asOf.addingSeconds(-800 * day);
    EXPECT_EQ(publishingPage(c, s, english).monthsEmpty, "No dated page in the last 24 months.");

    // Updated share: one page of 1,000.
    auto big = strategy(1000);
    big.pages[0].modified = asOf.addingSeconds(-day);
    big.modifiedOnly = 1;
    EXPECT_EQ(publishingPage(c, big, english).figures[3],
              (Figure{"<1%", "updated this year", "1 page with a modified date in the last 12 months"}));
    // Dated pages but none updated this year: none, said in words.
    big.pages[0].modified = asOf.addingSeconds(-800 * day);
    EXPECT_EQ(publishingPage(c, big, english).figures[3],
              (Figure{"0%", "updated this year", "no pages with a modified date in the last 12 months"}));
}

// The page has one list with two possible contents. Topics with recent pages win, and quiet ones
// are listed only when there is no recent focus.
TEST(StrategyPageTextTest, PublishingListsFocusBeforeQuiet)
{
    const auto c = content();
    auto s = strategy(10);
    for (int k = 0; k < 7; ++k) {
        auto quiet = topic("quiet" + std::to_string(k), 5);
        // Three of the five pages are dated, and the row's "3 pages" counts those. With the newest
        // 400 days old the topic counts as quiet.
        quiet.dated = 3;
        quiet.newest = asOf.addingSeconds(-400 * day);
        s.topics.push_back(quiet);
    }
    auto quiet = publishingPage(c, s, english);
    EXPECT_EQ(quiet.listHeading, "Gone quiet");
    // The quiet list stops at 4 of the 7 topics, the focus list further down at 6 of 9.
    ASSERT_EQ(quiet.rows.size(), 4u);
    EXPECT_EQ(quiet.rows[0].fraction, 1.0);
    EXPECT_EQ(quiet.rows[0].value, "3 pages");
    EXPECT_EQ(quiet.rows[0].color, ReportInk::mist);
    EXPECT_TRUE(quiet.rows[0].note.starts_with("last "));

    // The quiet topics stay in the strategy, so the changed heading shows which list takes
    // precedence. Bars scale to the highest recent count: 4 of 8 gives 0.5.
    for (int k = 0; k < 9; ++k) {
        auto busy = topic("busy" + std::to_string(k), 6);
        busy.recent = k == 0 ? 8 : 4;
        s.topics.push_back(busy);
    }
    const auto focus = publishingPage(c, s, english);
    EXPECT_EQ(focus.listHeading, "Recent focus");
    ASSERT_EQ(focus.rows.size(), 6u);
    EXPECT_EQ(focus.rows[0], (RankRowText{"busy0", "", 1.0, "+8", "of 6 pages", ReportInk::teal}));
    EXPECT_DOUBLE_EQ(focus.rows[1].fraction, 0.5);
}

// Adds pages stage by stage in the order given, so a test can find a stage by index: if the first
// count is 0, the second stage starts at page 0. The stage name in the address keeps addresses
// distinct across stages.
ContentStrategy funnelOf(std::vector<std::pair<Stage, int>> counts)
{
    ContentStrategy s("site.test", asOf);
    for (const auto& [stage, n] : counts)
        for (int k = 0; k < n; ++k) {
            ContentStrategy::Page page;
            page.url = "https://site.test/" + std::string(toString(stage)) + std::to_string(k);
            page.stage = stage;
            s.pages.push_back(page);
        }
    return s;
}

TEST(StrategyPageTextTest, FunnelLeadNamesThePinchBelowTenPercent)
{
    const auto c = content();
    // Exactly 10% is not a pinch, but 110 of 1,109 is: 9.92% falls below the limit although it is
    // displayed as 10%. When two stages tie, as with 1, 10 and 1, the earlier one is named. In the
    // last case comparing is also under 10%, yet the empty stage comes first.
    const struct {
        int learning, comparing, buying;
        const char* lead;
    } cases[] = {
        {45, 45, 10, "Pages sorted into learning, comparing and buying. Each stage"},
        {500, 499, 110, "The funnel pinches at buying: 10% of the funnel\u2019s pages."},
        {1, 10, 1, "The funnel pinches at learning: 8% of the funnel\u2019s pages."},
        // A stage with no page is named as such, not as 0 %.
        {26, 2, 0, "The funnel has no buying pages. Each stage fills in proportion to its share."},
    };
    for (const auto& k : cases) {
        const auto s = funnelOf({{Stage::learning, k.learning}, {Stage::comparing, k.comparing}, {Stage::buying, k.buying}});
        EXPECT_TRUE(funnelPage(c, s, nullptr).lead.starts_with(k.lead)) << funnelPage(c, s, nullptr).lead;
    }
    // Buying is 1 of 21 here and would pinch on its own; with a second site the lead names both
    // sites instead.
    const auto s = funnelOf({{Stage::learning, 10}, {Stage::comparing, 10}, {Stage::buying, 1}});
    auto other = funnelOf({{Stage::learning, 1}, {Stage::comparing, 1}, {Stage::buying, 2}});
    other.site = "rival.test";
    const auto both = funnelPage(c, s, &other);
    EXPECT_TRUE(both.lead.starts_with("Pages sorted into learning, comparing and buying, for site.test and rival.test."));
    EXPECT_EQ(both.stages[0].bandFigures, "48% \u00B7 them 25%");
    EXPECT_EQ(both.stages[0].pages, "10 pages \u00B7 them 1");
    ASSERT_TRUE(both.rival);
    // The rival's fills are relative to its own largest stage, buying with 2 pages, not to the
    // audited site's counts.
    EXPECT_EQ(*both.rival, (std::array<double, 3>{0.5, 0.5, 1}));
}

TEST(StrategyPageTextTest, FunnelStagesAndDeadEnds)
{
    const auto c = content();
    auto s = funnelOf({{Stage::learning, 0}, {Stage::comparing, 7}, {Stage::buying, 3}, {Stage::other, 1}, {Stage::unsorted, 3}});
    // The first seven pages are the comparing ones, as learning has none. Their scores run 0, 1,
    // 2, 0, 1, 2 and the seventh has none; the mix of http and https shows that either scheme is
    // removed from the listed address.
    for (std::size_t k = 0; k < 7; ++k) {
        s.pages[k].url = (k % 2 ? "http://site.test/c" : "https://site.test/c") + std::to_string(k);
        if (k != 6) s.pages[k].linkScore = static_cast<double>(k % 3);
    }
    const auto page = funnelPage(c, s, nullptr);
    EXPECT_EQ(page.fills[0], 0);
    EXPECT_EQ(page.fills[1], 1);
    // Fills are relative to the largest stage, 7 pages, rather than to the total.
    EXPECT_NEAR(page.fills[2], 3.0 / 7, 1e-12);
    EXPECT_EQ(page.stages[0].bandFigures, "0% \u00B7 0 pages");
    EXPECT_EQ(page.stages[0].onward, "no pages");
    EXPECT_EQ(page.stages[1].title, "Comparing (MoFu)");
    EXPECT_EQ(page.stages[1].onward, "no page links on to a later stage");
    // Buying is the last stage, so there is nothing to link on to; for the same reason its pages
    // are not among the dead ends.
    EXPECT_FALSE(page.stages[2].onward);
    // The heading counts all 7, while the list stops at 5. Pages c0 and c3 tie at score 0 and the
    // earlier one takes the last place.
    EXPECT_EQ(page.deadEndHeading, "Dead ends: 7");
    // Highest link score first, ties in page order, no score last.
    const std::vector<DeadEndText> ends{{"site.test/c2", "comparing"}, {"site.test/c5", "comparing"},
                                        {"site.test/c1", "comparing"}, {"site.test/c4", "comparing"},
                                        {"site.test/c0", "comparing"}};
    EXPECT_EQ(page.deadEnds, ends);
    EXPECT_NE(page.note.find(" 1 page is a company, help or legal page and 3 matched no rule. "), std::string::npos);

    const auto none = funnelPage(c, funnelOf({{Stage::buying, 2}, {Stage::other, 2}}), nullptr);
    EXPECT_EQ(none.deadEndHeading, "Dead ends: 0");
    EXPECT_TRUE(none.deadEnds.empty());
    EXPECT_NE(none.note.find(" learning. 2 pages are company, help or legal pages. \u201CLink on\u201D"), std::string::npos)
        << none.note;

    // A count of 0 is left out.
    const struct {
        int other, unsorted;
        const char* said;
    } notes[] = {
        {0, 2, " learning. 2 pages matched no rule. \u201CLink on\u201D"},
        {0, 0, " learning. \u201CLink on\u201D"},
        {1, 1, " learning. 1 page is a company, help or legal page and 1 matched no rule. \u201CLink on\u201D"},
    };
    // The expected pieces include the end of the sentence before and the start of the one after,
    // so a stray "0 pages" between them would fail.
    for (const auto& n : notes) {
        const auto shown = funnelPage(c, funnelOf({{Stage::buying, 2}, {Stage::other, n.other}, {Stage::unsorted, n.unsorted}}), nullptr);
        EXPECT_NE(shown.note.find(n.said), std::string::npos) << shown.note;
    }
}

TEST(StrategyPageTextTest, GapsPage)
{
    const auto c = content();
    auto s = strategy(1);
    auto other = strategy(1);
    other.site = "rival.test";
    ContentGaps gaps;
    // The shared count is taken from the gaps as given, not worked out from the two strategies,
    // which have no topics yet.
    gaps.shared = 4;
    const auto empty = gapsPage(c, s, other, gaps);
    EXPECT_EQ(empty.figures[0], (Figure{"0", "topics only on rival.test", "0 questions only it answers"}));
    // Counted from the audited site's topics only: the words claim no more than that direction.
    s.topics = {topic("a", 1), topic("b", 1), topic("c", 1), topic("d", 1), topic("e", 1)};
    EXPECT_EQ(gapsPage(c, s, other, gaps).figures[2], (Figure{"4", "topics also on rival.test", "of site.test\u2019s 5 topics"}));
    EXPECT_EQ(empty.otherNone, "None: site.test mentions every topic rival.test has.");
    EXPECT_EQ(empty.ownNone, "None: rival.test mentions every topic site.test has.");
    EXPECT_TRUE(empty.otherRows.empty() && empty.ownRows.empty());

    // In the gaps, b is the other site and a the audited one. With 12 and 7 topics both lists
    // exceed their limits of 9 and 5 rows.
    for (int k = 0; k < 12; ++k) gaps.b.only.push_back({topic("theirs" + std::to_string(k), k == 0 ? 12 : 3), 0, {}});
    for (int k = 0; k < 7; ++k) gaps.a.only.push_back({topic("ours" + std::to_string(k), 1, Topic::Source::category), 0, {}});
    gaps.b.only[0].topic.recent = 2;
    gaps.b.only[1].topic.words = 15500;
    // Own rows show the word count even if there are recent pages, while the other site's rows put
    // "+2 in 90 days" first. This topic has both values to tell the two apart.
    gaps.a.only[0].topic.recent = 5;
    gaps.a.only[0].topic.words = 900;
    gaps.b.questions.resize(1);
    const auto page = gapsPage(c, s, other, gaps);
    EXPECT_EQ(page.lead, "rival.test compared with site.test, from each site\u2019s latest crawl. A topic counts as covered "
                         "when the other site has it too, or when a title or heading there contains the same words.");
    EXPECT_EQ(page.figures[0], (Figure{"12", "topics only on rival.test", "1 question only it answers"}));
    EXPECT_EQ(page.figures[1].value, "7");
    EXPECT_FALSE(page.otherNone);
    ASSERT_EQ(page.otherRows.size(), 9u);
    ASSERT_EQ(page.ownRows.size(), 5u);
    EXPECT_EQ(page.otherRows[0].note, "+2 in 90 days");
    EXPECT_EQ(page.otherRows[1], (RankRowText{"theirs1", "titles and headings", 0.25, "3 pages", "15k words", ReportInk::teal}));
    // Both lists share one scale, the largest topic on either side. theirs0 has 12 pages, so 3
    // pages give 0.25 and this single page 1/12.
    EXPECT_EQ(page.ownRows[0], (RankRowText{"ours0", "category page", 1.0 / 12, "1 page", "900 words", ReportInk::mist}));
}

} // namespace
} // namespace talvix

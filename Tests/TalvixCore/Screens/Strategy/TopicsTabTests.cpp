/*
 * Turns a site's topics, sections and gaps into the texts and rows the topics tab shows. One
 * sample site feeds most cases: filters narrow its topics to a list, the list decides which topic
 * is current, and that topic's detail is worked out from the pages it points to by index. With a
 * second site loaded, build chooses one view from the topic filter. The site, topic and gap data
 * are edited between calls, so the order of the steps inside a test matters.
 */
#include <gtest/gtest.h>

#include "ScreenFixtures.h"
#include "Support/EnglishNumbers.h"
#include "TalvixCore/Screens/Strategy/TopicsTab.h"

namespace talvix {
namespace {

using namespace topicstab;
using Source = ContentStrategy::Topic::Source;
using Stage = ContentStrategy::Stage;


// Ten pages: 0 to 2 are learning, 3 is buying and 4 to 9 are other. The topics stand largest first
// with 6, 2 and 1 pages, and the expectations below rely on that order and on those counts.
ContentStrategy sampleSite()
{
    ContentStrategy strategy("own.example", test::strategyNow);
    for (int i = 0; i < 10; ++i)
        strategy.pages.push_back(test::stagedPage("https://own.example/guides/" + std::to_string(i),
                                                  i < 3 ? Stage::learning : (i < 4 ? Stage::buying : Stage::other)));
    auto folder = test::topic("guides", 6, 900, Source::folder);
    folder.name = "Guides";
    folder.origin = "https://own.example/guides/";
    folder.recent = 3;
    auto phrase = test::topic("coffee grinder", 2, 300);
    phrase.name = "Coffee grinder";
    auto crumb = test::topic("beans", 1, 100, Source::breadcrumb);
    crumb.name = "Beans";
    strategy.topics = {folder, phrase, crumb};
    return strategy;
}

TEST(TopicsTab, HeadlinesCountTopicsAndTheirSources)
{
    // The sentence writes the topic's name in lower case, so "Espresso" becomes "espresso", and
    // uses the singular for one topic and one page.
    ContentStrategy one("s.example", test::strategyNow);
    one.topics = {test::topic("Espresso", 1)};
    EXPECT_EQ(headline(one, test::englishNumbers()).title, "s.example writes about 1 topic; the largest is espresso, with 1 page.");
    EXPECT_EQ(headline(one, test::englishNumbers()).detail,
              "0 come from the site\u2019s own folders, category pages and breadcrumbs; the rest from phrases its titles "
              "and headings repeat.");
    // The same topic 1,234 times over: only the count and the first topic's name and pages reach
    // the sentence.
    one.topics.assign(1234, test::topic("x", 3, 1, Source::folder));
    EXPECT_EQ(headline(one, test::englishNumbers()).title, "s.example writes about 1,234 topics; the largest is x, with 3 pages.");
    EXPECT_EQ(headline(ContentStrategy("e", test::strategyNow), test::englishNumbers()).title, "No topic has enough pages to show.");
}

TEST(TopicsTab, ChipsSearchAndTheCurrentTopic)
{
    const auto style = test::englishStyle();
    const ContentStrategy site = sampleSite();
    StrategyFilters filters;
    auto made = explorer(site, filters, style);
    ASSERT_EQ(made.chips.size(), 5u);
    // The first chip has no source and stands for all three topics. The category chip stays in the
    // row although its count is 0, with both its flags off.
    EXPECT_EQ(made.chips[0], (Chip{std::nullopt, "All", "3", true, true}));
    EXPECT_EQ(made.chips[2], (Chip{Source::category, "Category page", "0", false, false}));
    ASSERT_TRUE(made.detail);
    EXPECT_EQ(made.detail->name, "Guides");
    // With nothing selected the first row is current, and the detail shows that same topic.
    EXPECT_TRUE(made.list.rows[0].current);
    EXPECT_EQ(made.list.rows[0].origin, "Folder \u00B7 /guides/");
    EXPECT_EQ(made.list.rows[1].origin, "Titles and headings");
    EXPECT_EQ(made.list.rows[0].recent, "+3");
    // The phrase topic has no recent pages set, so a dash stands in the column instead of "+0".
    EXPECT_EQ(made.list.rows[1].recent, "\u2014");
    // Bars are measured against the largest topic in the list: Beans has 1 page and Guides 6.
    EXPECT_DOUBLE_EQ(made.list.rows[2].fraction, 1.0 / 6);

    // The search ignores case and leaves the chips' counts alone; a hidden selection falls back.
    filters.search = "GRIND";
    // The stored selection is Guides, which the search hides, so the current row becomes the first
    // one left.
    filters.selected = site.topics[0].id();
    made = explorer(site, filters, style);
    ASSERT_EQ(made.list.rows.size(), 1u);
    EXPECT_EQ(made.list.rows[0].name, "Coffee grinder");
    EXPECT_TRUE(made.list.rows[0].current);
    // The scale follows the visible rows: Coffee grinder has 2 pages, and is now the largest
    // listed, so its bar goes from 2/6 to full.
    EXPECT_DOUBLE_EQ(made.list.rows[0].fraction, 1.0);
    EXPECT_EQ(made.chips[0].count, "3");
    filters.search = "";
    filters.source = Source::breadcrumb;
    made = explorer(site, filters, style);
    EXPECT_EQ(made.detail->name, "Beans");
    filters.source.reset();
    made = explorer(site, filters, style);
    // The selection was never cleared, and Guides is also the first row again, so it returns once
    // the source filter is gone.
    EXPECT_EQ(made.detail->name, "Guides");
    filters.search = "nothing";
    made = explorer(site, filters, style);
    EXPECT_EQ(made.list.empty, "No topic matches.");
    EXPECT_FALSE(made.detail);
    // A site without topics gets another text than a search without a match, so the reader can
    // tell the two apart.
    EXPECT_EQ(explorer(ContentStrategy("e", test::strategyNow), {}, style).list.empty,
              "No topic has enough pages to show. Small sites may have none.");
}

TEST(TopicsTab, TheListShowsThreeHundredTopics)
{
    ContentStrategy site("s.example", test::strategyNow);
    // The list stops at 300 rows: 300 topics leave nothing over, 301 leave 1 and 1,300 leave
    // 1,000.
    for (const auto& [count, overflow] : std::vector<std::pair<int, std::optional<std::string>>>{
             {300, std::nullopt}, {301, "1 smaller topics not shown"}, {1300, "1,000 smaller topics not shown"}}) {
        site.topics.assign(static_cast<std::size_t>(count), test::topic("t", 1));
        // The pointers lead into site.topics, and assign may move or replace its elements, so they
        // are collected anew in each round.
        std::vector<const ContentStrategy::Topic*> topics;
        for (const auto& topic : site.topics)
            topics.push_back(&topic);
        const auto list = topicList(site, topics, std::nullopt, test::englishNumbers());
        EXPECT_EQ(list.rows.size(), 300u);
        EXPECT_EQ(list.overflow, overflow);
    }
}

TEST(TopicsTab, TopicDetail)
{
    const test::ZoneGuard zone("America/New_York");
    const auto style = test::englishStyle();
    ContentStrategy site = sampleSite();
    // Nine questions go to pages 0 and 1 in turn, five to the first and four to the second. Eight
    // are listed, which leaves "1 more".
    for (int i = 0; i < 9; ++i)
        site.pages[static_cast<std::size_t>(i % 2)].questions.push_back("Q" + std::to_string(i) + "?");
    // A copy, so the dates and words set here do not reach the topic stored in the site.
    auto topic = site.topics[0];
    topic.dated = 4;
    topic.newest = test::utcDate(2024, 5, 1);
    topic.oldest = test::utcDate(2023, 3, 1);
    topic.words = 12'400;
    auto detail = topicDetail(site, topic, style);
    EXPECT_EQ(detail.sourceTag, "Folder");
    EXPECT_EQ(detail.origin, "/guides/");
    EXPECT_EQ(detail.figures[0].value, "6");
    // Large word counts are shortened to thousands: 12,400 reads "12k".
    EXPECT_EQ(detail.figures[1].value, "12k");
    EXPECT_EQ(detail.figures[3].note, "last 12 months");
    // The six pages include 0 to 3, which give 3 learning and 1 buying. The remaining two are
    // other pages and are left out of the line.
    EXPECT_EQ(detail.funnelMix, "Funnel: 3 learning \u00B7 1 buying");
    EXPECT_EQ(detail.datedNote, "4 of 6 dated");
    ASSERT_TRUE(detail.months);
    EXPECT_EQ(detail.months->size(), 24u);
    // Calendar dates read in UTC, so May 1 does not turn into April 30 in New York.
    EXPECT_EQ(detail.range, "From Mar 1, 2023 to May 1, 2024");
    EXPECT_EQ(detail.questions.size(), 8u);
    EXPECT_EQ(detail.questions[0].url, "https://own.example/guides/0");
    EXPECT_EQ(detail.moreQuestions, "1 more");

    // A phrase topic without dates but with an update shows the chart; without either, a sentence.
    auto phrase = site.topics[1];
    EXPECT_FALSE(topicDetail(site, phrase, style).origin);
    EXPECT_EQ(topicDetail(site, phrase, style).datedNote, "no publishing dates; updates only");
    EXPECT_TRUE(topicDetail(site, phrase, style).noDates);
    // Without a modified date its updates are unknown, not none.
    EXPECT_EQ(topicDetail(site, phrase, style).figures[3].value, "\u2014");
    // Page 1 belongs to the phrase topic as well, so one modified date there is enough for a chart
    // without any publishing date.
    site.pages[1].modified = test::daysBefore(3);
    EXPECT_TRUE(topicDetail(site, phrase, style).months);
    phrase.updated = 1;
    EXPECT_EQ(topicDetail(site, phrase, style).figures[3].value, "1");
    // Only the newest date is set. The range needs the oldest too, so there is still none.
    phrase.newest = test::utcDate(2024, 5, 1);
    EXPECT_FALSE(topicDetail(site, phrase, style).range);
    // Only other and unsorted pages: no funnel line.
    auto crumb = site.topics[2];
    // Index 5 is one of the sample's other pages.
    crumb.pages = {5};
    EXPECT_FALSE(topicDetail(site, crumb, style).funnelMix);
}

TEST(TopicsTab, SectionsShowThirtyRows)
{
    const auto style = test::englishStyle();
    ContentStrategy site("s.example", test::strategyNow);
    for (int i = 0; i < 31; ++i) {
        ContentStrategy::Section section;
        section.path = "/s" + std::to_string(i);
        // Only the number of entries counts here, so each section repeats page 0. The first has 10
        // pages and the rest 5, which gives bars of 1 and 0.5.
        section.pages.assign(i == 0 ? 10 : 5, 0);
        section.words = 12'400;
        if (i == 0) section.newest = test::utcDate(2024, 5, 1);
        site.sections.push_back(section);
    }
    const auto table = sections(site, style);
    EXPECT_EQ(table.rows.size(), 30u);
    // 31 sections against a limit of 30 leave one over; taking the last away below makes the
    // overflow line vanish.
    EXPECT_EQ(table.overflow, "1 smaller sections not shown");
    EXPECT_DOUBLE_EQ(table.rows[0].fraction, 1);
    EXPECT_DOUBLE_EQ(table.rows[1].fraction, 0.5);
    EXPECT_EQ(table.rows[0].words, "12k");
    EXPECT_EQ(table.rows[0].newest, "May 1, 2024");
    EXPECT_EQ(table.rows[1].newest, "\u2014");
    site.sections.pop_back();
    EXPECT_FALSE(sections(site, style).overflow);
}

TEST(TopicsTab, ComparingFiltersShowOneViewEach)
{
    const auto style = test::englishStyle();
    auto loaded = test::comparingOf(sampleSite(), ContentStrategy("them.example", test::strategyNow));
    ContentGaps gaps;
    // The b side is them.example and the a side the open site, so these two topics are the ones
    // only the other site has.
    gaps.b.only = {{test::topic("a", 1), 0, {}}, {test::topic("b", 1), 0, {}}};
    gaps.b.questions = {{"Why?", "https://them.example/q"}};
    gaps.shared = 1234;
    // The model reads a constant copy of the gaps. Later edits to the local gaps have no effect
    // until a new copy is stored in loaded.
    loaded.gaps = std::make_shared<const ContentGaps>(gaps);
    StrategyFilters filters;
    auto model = build(loaded, filters, style);
    EXPECT_EQ(model.headline.title, "them.example covers 2 topics and answers 1 question you don\u2019t.");
    // The count is of the open site's topics, so the sentence names that one direction.
    EXPECT_EQ(model.headline.detail,
              "1,234 of your topics also appear on them.example. A topic counts as covered when the other site has it "
              "too, or when a title, H1 or H2 there contains the same words.");
    ASSERT_EQ(model.filters.size(), 4u);
    EXPECT_EQ(model.filters[1].title, "Only theirs \u00B7 2");
    EXPECT_EQ(model.filters[2].title, "Deeper on one site \u00B7 0");
    // Without a topic filter the explorer of the open site's own topics is shown.
    EXPECT_TRUE(model.explorer);
    filters.topicFilter = "theirs";
    model = build(loaded, filters, style);
    ASSERT_TRUE(model.topicGaps);
    EXPECT_EQ(model.topicGaps->title.title, "Topics only on them.example");
    EXPECT_EQ(model.topicGaps->title.detail, "no title or heading on own.example mentions them");
    EXPECT_EQ(model.topicGaps->tone, StrategyTone::rival);
    ASSERT_TRUE(model.questionGaps);
    // The a side has no topics of its own here, so the view keeps its title tone and says in a
    // sentence that there is nothing to list.
    filters.topicFilter = "yours";
    model = build(loaded, filters, style);
    EXPECT_EQ(model.topicGaps->none, "None: them.example mentions every topic own.example has.");
    EXPECT_EQ(model.topicGaps->tone, StrategyTone::accent);
    filters.topicFilter = "deeper";
    model = build(loaded, filters, style);
    EXPECT_FALSE(model.moreTheirs);
    EXPECT_EQ(model.deeperEmpty, "No topic you share has at least twice the pages on them.example.");
    EXPECT_FALSE(model.moreOurs);
    // The deeper view lists both sites' deeper topics, and its title counts what it lists.
    gaps.b.more = {{test::topic("c", 9), 2, {}}};
    gaps.a.more = {{test::topic("d", 8), 1, {}}, {test::topic("e", 7), 1, {}}};
    loaded.gaps = std::make_shared<const ContentGaps>(gaps);
    model = build(loaded, filters, style);
    // One topic on their side and two on ours make 3, the same number as the rows of both lists
    // together.
    EXPECT_EQ(model.filters[2].title, "Deeper on one site \u00B7 3");
    ASSERT_TRUE(model.moreTheirs && model.moreOurs);
    EXPECT_EQ(model.moreTheirs->rows.size() + model.moreOurs->rows.size(), 3u);
    gaps.a.more.clear();
    gaps.b.more.clear();
    loaded.gaps = std::make_shared<const ContentGaps>(gaps);
    // A filter value that names no view falls back to the explorer instead of an empty tab.
    filters.topicFilter = "elsewhere";
    EXPECT_TRUE(build(loaded, filters, style).explorer);
    // Nothing only they cover.
    gaps.b.only.clear();
    loaded.gaps = std::make_shared<const ContentGaps>(gaps);
    // The unanswered question is still in the gaps, yet the headline changes: it goes by the
    // topics alone.
    EXPECT_EQ(build(loaded, filters, style).headline.title, "own.example mentions every topic them.example has.");
}

} // namespace
} // namespace talvix

/*
 * Compares two small sites made in memory and checks what each has that the other lacks: topics,
 * deeper topics, questions, page types and formats. Tests fill in a strategy's pages, topics and
 * templates, then call ContentGaps::compare, whose side a belongs to the first site and side b to
 * the second. Matching runs on words in page texts, so most sites here are just lists of texts.
 * Several tests compare the sites in reverse too, since what is shared depends on which comes
 * first.
 */
#include <gtest/gtest.h>

#include "StrategyFixtures.h"
#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"

namespace talvix {
namespace {

using Source = ContentStrategy::Topic::Source;
using Indices = std::vector<std::size_t>;
using test::topic;

ContentStrategy siteWithTexts(const std::string& site, const std::vector<std::string>& texts)
{
    ContentStrategy strategy(site, test::strategyNow);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        auto made = test::page("https://" + site + "/p" + std::to_string(index));
        made.text = texts[index];
        strategy.pages.push_back(made);
    }
    return strategy;
}

// Keeps the order of the gaps, so comparing the keys checks the sorting as well.
std::vector<std::string> keysOf(const std::vector<ContentGaps::TopicGap>& gaps)
{
    std::vector<std::string> keys;
    for (const auto& gap : gaps)
        keys.push_back(gap.topic.key);
    return keys;
}

TEST(ContentGapsTest, KeysMatchWholeWordsInsideOnePart)
{
    // A bar parts the title and headings within a text. "seo | tip" has both words but in two
    // parts, and "tipping" and "aseo" are other words, so "seo tip" is found in texts 0, 1, 6 and
    // 7 only.
    const auto other = siteWithTexts("b.test", {"seo tip | x", "best seo tip", "seo | tip", "seo tipping", "aseo tip",
                                                "", "a | seo tip", "seo tip"});
    EXPECT_EQ(ContentGaps::matches("seo tip", other), (Indices{0, 1, 6, 7}));
    EXPECT_EQ(ContentGaps::matches("tip", other), (Indices{0, 1, 2, 4, 6, 7}));
    // An empty key matches nothing, not everything.
    EXPECT_TRUE(ContentGaps::matches("", other).empty());

    auto mine = siteWithTexts("a.test", {});
    // "seo tip" has 12 pages against 4 and is much deeper here. "tip" has 2 against 6, so it is
    // shared without being deeper. The empty key is found nowhere and counts as missing there.
    mine.topics = {topic("seo tip", 12), topic("", 1), topic("tip", 2)};
    const auto gaps = ContentGaps::compare(mine, other);
    ASSERT_EQ(gaps.a.more.size(), 1U);
    EXPECT_EQ(gaps.a.more[0].otherPages, 4);
    // The examples are the first three matching pages in page order; p6 follows p1 because the
    // texts between don't match.
    EXPECT_EQ(gaps.a.more[0].otherExamples,
              (std::vector<std::string>{"https://b.test/p0", "https://b.test/p1", "https://b.test/p6"}));
    EXPECT_EQ(keysOf(gaps.a.only), (std::vector<std::string>{""}));
    EXPECT_EQ(gaps.shared, 2);
}

// A site covers a topic that is one of its own or whose words a title or heading of it holds.
// `shared` counts the first site's topics only, so it and the first site's own gaps add up to its
// topics, whatever the second site has; the reverse comparison counts the second site's.
TEST(ContentGapsTest, SharedCountsTheFirstSitesTopicsOnly)
{
    using Keys = std::vector<std::string>;
    struct Case {
        const char* name;
        // Topics are given as keys, texts as one page each; a site may have a topic that none of
        // its texts names.
        Keys yourTopics, yourTexts, theirTopics, theirTexts;
        // In "both ways at once" their text names python but not tutori, so one of your two topics
        // is shared. Your text names mug but not tea, so one of theirs is as well.
        std::int64_t shared, theirShared;
        Keys yoursOnly, theirsOnly;
    } cases[] = {
        {"yours in their headings", {"python"}, {"python tutori"}, {"coffe mug"}, {"python mug", "coffe mug"}, 1, 0, {},
         {"coffe mug"}},
        {"theirs in your headings", {"python"}, {"python mug"}, {"mug"}, {"mug", "mug"}, 0, 1, {"python"}, {}},
        {"a topic of both that no heading names", {"librari"}, {"os modul"}, {"librari"}, {"re modul"}, 1, 1, {}, {}},
        {"the same topic written on both", {"python"}, {"python"}, {"python"}, {"python"}, 1, 1, {}, {}},
        {"nothing in common", {"python"}, {"python"}, {"mug"}, {"mug"}, 0, 0, {"python"}, {"mug"}},
        {"both ways at once", {"python", "tutori"}, {"python tutori", "mug"}, {"mug", "tea"}, {"python", "mug tea"}, 1,
         1, {"tutori"}, {"tea"}},
        {"many of yours, one of theirs", {"os", "sys", "re"}, {"os"}, {"os"}, {"os | sys | re"}, 3, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto yours = siteWithTexts("a.test", c.yourTexts);
        for (const auto& key : c.yourTopics)
            yours.topics.push_back(topic(key, 2));
        auto theirs = siteWithTexts("b.test", c.theirTexts);
        for (const auto& key : c.theirTopics)
            theirs.topics.push_back(topic(key, 2));
        const auto gaps = ContentGaps::compare(yours, theirs);
        // The same two sites with their places changed; its side a must list what side b listed
        // before.
        const auto reverse = ContentGaps::compare(theirs, yours);
        EXPECT_EQ(gaps.shared, c.shared);
        EXPECT_EQ(reverse.shared, c.theirShared);
        EXPECT_EQ(keysOf(gaps.a.only), c.yoursOnly);
        EXPECT_EQ(keysOf(gaps.b.only), c.theirsOnly);
        EXPECT_EQ(keysOf(reverse.a.only), c.theirsOnly);
        // Each topic of the first site is either shared or missing on the other, never both or
        // neither. A topic that is deeper here still counts as shared.
        EXPECT_EQ(gaps.shared + static_cast<std::int64_t>(gaps.a.only.size()),
                  static_cast<std::int64_t>(yours.topics.size()));
        EXPECT_EQ(reverse.shared + static_cast<std::int64_t>(reverse.a.only.size()),
                  static_cast<std::int64_t>(theirs.topics.size()));
    }
}

TEST(ContentGapsTest, DeeperCoverageNeedsTwiceThePagesAndThreeMore)
{
    // Both conditions must hold. 5 against 2 passes with twice 2 and exactly 3 more; 4 against 2
    // is double but only 2 more; 19 against 10 has 9 more but falls short of 20.
    struct Case {
        std::size_t own;
        std::size_t theirs;
        bool more;
    };
    for (const auto& [own, theirs, more] :
         std::vector<Case>{{6, 3, true}, {5, 2, true}, {4, 2, false}, {2, 1, false}, {20, 10, true}, {19, 10, false}}) {
        SCOPED_TRACE(std::to_string(own) + " against " + std::to_string(theirs));
        auto mine = siteWithTexts("a.test", {});
        mine.topics = {topic("soil", own)};
        // The other site has no topics of its own, so its depth is the number of its pages that
        // name the word.
        const auto gaps = ContentGaps::compare(mine, siteWithTexts("b.test", std::vector<std::string>(theirs, "soil")));
        EXPECT_EQ(gaps.a.more.size(), more ? 1U : 0U);
        EXPECT_TRUE(gaps.a.only.empty());
        // Being deeper doesn't take a topic out of the shared ones, so this is 1 in every row.
        EXPECT_EQ(gaps.shared, 1);
        if (more) {
            EXPECT_EQ(gaps.a.more[0].otherPages, static_cast<std::int64_t>(theirs));
            // At most three examples, and fewer when the other site has fewer pages: 5 against 2
            // gives two.
            EXPECT_EQ(gaps.a.more[0].otherExamples.size(), std::min<std::size_t>(theirs, 3));
        }
    }
}

// A topic both sites have is weighed by each site's own pages on it, as each Topics tab counts
// them, so it is much deeper on one site at most; a topic the other site lacks is weighed by the
// pages there that name it.
TEST(ContentGapsTest, ATopicOfBothSitesIsDeeperOnOneOfThemAtMost)
{
    struct Case {
        const char* name;
        // Pages are those the site's own topic holds; mentions are those whose text names the
        // word. The rows set them apart on purpose: in the first, weighing 30 against 5 mentions
        // and 20 against 7 would make the topic deeper on both sites, while 30 against 20 makes it
        // deeper on neither.
        std::size_t yourPages, yourMentions, theirPages, theirMentions;
        std::int64_t yourLeadOver, theirLeadOver; // otherPages of the `more` entry; -1 for none
    } cases[] = {
        {"the same topic, not twice as deep on either", 30, 7, 20, 5, -1, -1},
        {"much deeper here by the two topics' pages", 30, 7, 10, 25, 10, -1},
        {"much deeper there by the two topics' pages", 10, 25, 30, 7, -1, 10},
        {"not a topic there: the pages that name it", 30, 7, 0, 5, 5, -1},
    };
    const auto site = [](const std::string& host, std::size_t topicPages, std::size_t mentions) {
        // There are enough pages for the larger number. The first `mentions` of them name the word
        // and the rest name something else, so 30 pages with 7 mentions give 7 "librari" and 23
        // "os modul".
        std::vector<std::string> texts(std::max(topicPages, mentions), "os modul");
        std::fill_n(texts.begin(), mentions, "librari");
        auto made = siteWithTexts(host, texts);
        // With 0 pages the topic is left out altogether, which makes the other site's comparison
        // fall back on mentions: the last row reports 5.
        if (topicPages > 0) made.topics = {topic("librari", topicPages, 0, Source::folder)};
        return made;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto yours = site("a.test", c.yourPages, c.yourMentions);
        const auto theirs = site("b.test", c.theirPages, c.theirMentions);
        const auto gaps = ContentGaps::compare(yours, theirs);
        const auto lead = [](const ContentGaps::Side& side) {
            return side.more.empty() ? std::int64_t{-1} : side.more.front().otherPages;
        };
        // In the second row this is 10, the pages of their topic, although 25 of their pages name
        // the word.
        EXPECT_EQ(lead(gaps.a), c.yourLeadOver);
        EXPECT_EQ(lead(gaps.b), c.theirLeadOver);
        for (const auto* side : {&gaps.a, &gaps.b}) {
            for (const auto& gap : side->more)
                EXPECT_EQ(gap.otherExamples.size(), std::min<std::size_t>(gap.otherPages, 3));
        }
        // The examples of a topic of both are that topic's first pages there.
        if (c.theirPages > 0 && !gaps.a.more.empty())
            EXPECT_EQ(gaps.a.more[0].otherExamples,
                      (std::vector<std::string>{"https://b.test/p0", "https://b.test/p1", "https://b.test/p2"}));
        // Holds in the last row too: the other site has no such topic, but its pages name it, so
        // it isn't missing there.
        EXPECT_TRUE(gaps.a.only.empty());
    }
}

TEST(ContentGapsTest, OnlyAndMoreHaveTheirOrders)
{
    auto mine = siteWithTexts("a.test", {});
    // Topics missing there are sorted by pages, then by the third number, then by source. "fig"
    // leads with 5 pages; "date" follows with 950; the other three tie at 900 and come as
    // breadcrumb, folder, phrase, which here is the reverse of the alphabet.
    mine.topics = {topic("apple", 4, 900, Source::phrase),
                   topic("banana", 4, 900, Source::folder),
                   topic("cherry", 4, 900, Source::breadcrumb),
                   topic("date", 4, 950, Source::phrase),
                   topic("fig", 5, 1, Source::phrase),
                   topic("kiwi", 10, 0),
                   topic("lime", 12, 0)};
    // "kiwi" has 10 pages against 2 and "lime" 12 against 6, just enough to count as deeper.
    // "kiwi" comes first although it has fewer pages, as it is further ahead of the other site.
    std::vector<std::string> texts(2, "kiwi");
    texts.insert(texts.end(), 6, "lime");
    const auto gaps = ContentGaps::compare(mine, siteWithTexts("b.test", texts));
    EXPECT_EQ(keysOf(gaps.a.only), (std::vector<std::string>{"fig", "date", "cherry", "banana", "apple"}));
    EXPECT_EQ(keysOf(gaps.a.more), (std::vector<std::string>{"kiwi", "lime"}));
    EXPECT_EQ(gaps.b.site, "b.test");
    EXPECT_TRUE(gaps.b.only.empty());
}

TEST(ContentGapsTest, QuestionsThatNoSinglePageOfTheOtherSiteAnswers)
{
    auto mine = siteWithTexts("a.test", {"", "", ""});
    // Questions are compared by their telling words, whatever their case or plural. The first two
    // both come down to plant and grow, so only the first is kept; "Is it ok?" has too little to
    // match on and is dropped. The last is answered by the third page there, which holds soil and
    // pest in separate parts.
    mine.pages[0].questions = {"How do plants grow?", "Why do PLANT grow?", "Is it ok?", "What are soil pests?"};
    // Repeats are dropped across pages as well, so "Where do plants grow?" is not listed again.
    // Word order doesn't matter for the question on soil pests.
    mine.pages[1].questions = {"Where do plants grow?", "Which compost heaps work?", "Soil pests, what are they?"};
    // One page there has mulch and another has root, but no single page has both, so the question
    // stays open.
    mine.pages[2].questions = {"Does mulch help roots?"};
    const auto other = siteWithTexts("b.test", {"mulch | care", "root", "soil | tip | pest"});
    const auto gaps = ContentGaps::compare(mine, other);
    std::vector<std::pair<std::string, std::string>> asked;
    for (const auto& gap : gaps.a.questions)
        asked.emplace_back(gap.question, gap.url);
    EXPECT_EQ(asked,
              (std::vector<std::pair<std::string, std::string>>{{"How do plants grow?", "https://a.test/p0"},
                                                                {"Which compost heaps work?", "https://a.test/p1"},
                                                                {"Does mulch help roots?", "https://a.test/p2"}}));

    // The word with the number differs in each question, so none is dropped as a repeat; of the
    // 301, the list keeps 300.
    auto many = siteWithTexts("a.test", {""});
    for (int index = 0; index < 301; ++index)
        many.pages[0].questions.push_back("Why plant q" + std::to_string(index) + "x?");
    EXPECT_EQ(ContentGaps::compare(many, siteWithTexts("b.test", {})).a.questions.size(), 300U);
}

// The same page on both sites: a question it asks in a level-3 heading, which the matching text
// leaves out, is answered there, and only the page the other site lacks has gaps.
TEST(ContentGapsTest, AQuestionThePageOfTheOtherSiteAsksIsAnsweredThere)
{
    // Both questions stand in level-3 headings, so they can be found in the copy only through the
    // questions its page asks.
    const auto doctest =
        test::input("https://a.test/3.11/library/doctest.html", "doctest \u2014 Test interactive Python examples",
                    {{1, "doctest \u2014 Test interactive Python examples"},
                     {2, "Simple Usage: Checking Examples in Docstrings"},
                     {3, "Which Docstrings Are Examined?"},
                     {3, "How are Docstring Examples Recognized?"}});
    const auto sky = test::input("https://a.test/3.11/faq/sky.html", "Sky", {{3, "Why Is The Sky Blue?"}});
    // Only the address changes, so the copy asks just what the first page asks.
    auto copied = doctest;
    copied.url = "https://b.test/3.11/library/doctest.html";
    const auto docs = test::build({doctest, sky}, "a.test");
    const auto copy = test::build({copied}, "b.test");

    const auto gaps = ContentGaps::compare(docs, copy);
    ASSERT_EQ(gaps.a.questions.size(), 1U);
    EXPECT_EQ(gaps.a.questions[0].question, "Why Is The Sky Blue?");
    EXPECT_TRUE(gaps.b.questions.empty());
    // The copy has nothing the first site lacks, so the reverse comparison finds no question
    // either.
    EXPECT_TRUE(ContentGaps::compare(copy, docs).a.questions.empty());

    // A page holds a question's words in its title and all its question headings together, in any
    // order and case; words spread over two pages still answer nothing.
    struct Case {
        const char* name;
        // Given to the first page of the other site, whose text already holds docstring.
        std::vector<std::string> theirQuestions;
        bool answered;
    } cases[] = {
        {"asked there word for word", {"Which docstrings are examined?"}, true},
        {"asked there in other words and case", {"WHAT EXAMINED DOCSTRING?"}, true},
        {"one word in the title, one in a question", {"What is examined?"}, true},
        {"one word on each page", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto asking = siteWithTexts("a.test", {""});
        asking.pages[0].questions = {"Which Docstrings Are Examined?"};
        // Each page has one of the two words needed. Once the first page asks "What is examined?"
        // it holds both; without that question the words stay on two pages and the question
        // remains a gap.
        auto other = siteWithTexts("b.test", {"docstring", "examined"});
        other.pages[0].questions = c.theirQuestions;
        EXPECT_EQ(ContentGaps::compare(asking, other).a.questions.empty(), c.answered);
    }
}

TEST(ContentGapsTest, PageTypesWithoutACounterpart)
{
    auto mine = siteWithTexts("a.test", {});
    mine.templates = {{"/reviews/*", "{x} review", {0}, 1},   {"/Guides/*", "thing to do in {x}", {1}, 1},
                      {"/*/*", "{x} deal", {2}, 1},           {"/city/*", "{x} hotel best {x} area", {3}, 1},
                      {"/recipes/*/*", "{x} recipe", {4}, 1}, {"/tools/*", "{x} calculator", {5}, 1}};
    auto other = siteWithTexts("b.test", {"", "", "", ""});
    other.pages[0].url = "https://b.test/guides/lisbon";
    other.pages[1].url = "https://b.test/reviews";
    other.pages[2].url = "https://b.test/RECIPES/pasta/x";
    // Text that can't be read as an address has to be passed over without ending the comparison.
    other.pages[3].url = "not an address";
    other.templates = {{"/town/*", "{x} hotel best area {x}", {0}, 1}};
    const auto gaps = ContentGaps::compare(mine, other);
    std::vector<std::string> patterns;
    for (const auto& made : gaps.a.templates)
        patterns.push_back(made.pattern);
    // The gaps keep the order in which the site lists its templates.
    EXPECT_EQ(patterns, (std::vector<std::string>{"/reviews/*", "/*/*", "/tools/*"}));
}

TEST(ContentGapsTest, FormatsUsedThreeTimesHereAndNeverThere)
{
    auto mine = siteWithTexts("a.test", {"", "", ""});
    // Recipe and FAQPage reach three uses and are missing there. HowTo has three as well but is
    // used by the other site, and Event stops at two.
    mine.pages[0].schemaTypes = {"Recipe", "FAQPage", "HowTo"};
    mine.pages[1].schemaTypes = {"Recipe", "FAQPage", "HowTo", "Event"};
    mine.pages[2].schemaTypes = {"Recipe", "FAQPage", "HowTo", "Event"};
    auto other = siteWithTexts("b.test", {""});
    other.pages[0].schemaTypes = {"HowTo"};
    const auto gaps = ContentGaps::compare(mine, other);
    // Equal counts are ordered by name, so FAQPage comes before Recipe although the pages list
    // Recipe first.
    EXPECT_EQ(gaps.a.formats, (std::vector<ContentStrategy::Count>{{"FAQPage", 3}, {"Recipe", 3}}));

    auto counted = gaps.a;
    // Two sides stay equal when only the count of a format differs; taking a format away makes
    // them differ.
    counted.formats[0].second = 99;
    EXPECT_EQ(counted, gaps.a);
    counted.formats.pop_back();
    EXPECT_NE(counted, gaps.a);
}

TEST(ContentGapsTest, AgainstASiteWithoutPages)
{
    // With no pages to match, each topic counts as missing there and none as deeper, whatever its
    // number of pages.
    auto mine = siteWithTexts("a.test", {"", ""});
    mine.topics = {topic("soil", 2), topic("compost heap", 1)};
    // "Why?" has no word to look for, so only the first question becomes a gap.
    mine.pages[0].questions = {"Why compost heaps?", "Why?"};
    // Uses are counted, not pages: one page that lists a type three times reaches the threshold.
    mine.pages[1].schemaTypes = {"Article", "Article", "Article"};
    mine.templates = {{"/reviews/*", "{x} review", {0, 1}, 1}};
    const auto gaps = ContentGaps::compare(mine, siteWithTexts("b.test", {}));
    EXPECT_EQ(keysOf(gaps.a.only), (std::vector<std::string>{"soil", "compost heap"}));
    EXPECT_TRUE(gaps.a.more.empty());
    EXPECT_EQ(gaps.shared, 0);
    EXPECT_EQ(gaps.a.questions.size(), 1U);
    EXPECT_EQ(gaps.a.templates.size(), 1U);
    EXPECT_EQ(gaps.a.formats, (std::vector<ContentStrategy::Count>{{"Article", 3}}));
    // The side of the site without pages holds its name and nothing else; the name is filled in
    // even when there is nothing to report.
    ContentGaps::Side empty;
    empty.site = "b.test";
    EXPECT_EQ(gaps.b, empty);
    EXPECT_EQ(ContentGaps(), (ContentGaps{{}, {}, 0}));
}

} // namespace
} // namespace talvix

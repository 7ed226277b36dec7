/*
 * Checks which topics a content strategy finds in a list of pages, whether from folders, listing
 * pages, breadcrumbs or phrases in titles and headings. The tests build small sites in memory, pad
 * most of them with untitled filler pages, and compare the keys, names, sources and page lists
 * that come back from build. The total number of pages matters as much as the pages under test,
 * since both the fewest pages a topic needs and the most a phrase may have depend on it. The
 * helpers number pages by the list's current size, so addresses stay distinct when their calls are
 * mixed.
 */
#include <gtest/gtest.h>

#include "StrategyFixtures.h"

namespace talvix {
namespace {

using Source = ContentStrategy::Topic::Source;
using Inputs = std::vector<ContentStrategy::Input>;
using Keys = std::vector<std::string>;
using test::build;
using test::input;
using test::topicKeys;
using test::topicWithKey;

const std::string site = "https://example.com";

// The second argument is the wanted size of the whole list, not a number to add: with 2 pages
// present and 59 wanted, 57 are added, and a list already that long is left alone. The pages sit
// at the top level without a title, so they raise the total and bring no topic of their own.
void addFiller(Inputs& inputs, std::size_t until)
{
    for (std::size_t index = inputs.size(); inputs.size() < until; ++index)
        inputs.push_back(input(site + "/f" + std::to_string(index)));
}

// Addresses take their number from the list's size rather than from the loop, so a second call for
// the same folder can't repeat one. The shared title is what gives a phrase its page count.
void addTitled(Inputs& inputs, const std::string& title, std::size_t count, const std::string& folder = "")
{
    for (std::size_t index = 0; index < count; ++index)
        inputs.push_back(input(site + folder + "/t" + std::to_string(inputs.size()), title));
}

// Builds the JSON-LD text of one breadcrumb trail, with positions counted from 1. Names go in
// without escaping, so they must hold no quotes or backslashes.
std::string crumbs(const std::vector<std::string>& names)
{
    std::string items;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0) items += ",";
        items += "{\"position\":" + std::to_string(index + 1) + ",\"name\":\"" + names[index] + "\"}";
    }
    return "{\"@type\":\"BreadcrumbList\",\"itemListElement\":[" + items + "]}";
}

TEST(TopicDiscoveryTest, TopicsNeedTwoPagesUnderSixtyAndThreeFromSixty)
{
    // The same two-page folder is tried on both sides of the limit: two pages are enough on a site
    // of 59, while a site of 60 asks for three and gets no topic. The key is the singular of the
    // folder's word.
    for (const auto& [pages, expected] : std::vector<std::pair<std::size_t, Keys>>{{59, {"guide"}}, {60, {}}}) {
        Inputs inputs = {input(site + "/blog/guides/a"), input(site + "/blog/guides/b")};
        addFiller(inputs, pages);
        EXPECT_EQ(topicKeys(build(inputs)), expected) << pages << " pages";
    }
}

TEST(TopicDiscoveryTest, FoldersSkipListingWordsYearsAndWholeSiteFolders)
{
    // Two pages are enough for a topic on a site of eight, so "category", "page" and the year are
    // turned down for what they say, not for their size. The escaped folder name is decoded before
    // it becomes a key.
    Inputs inputs;
    for (const auto* path :
         {"/shop/category/shoes/red", "/shop/category/shoes/blue", "/blog/2024/one", "/blog/2024/two", "/news/page/2/x",
          "/news/page/3/y", "/blog/caf%C3%A9/x1", "/blog/caf%C3%A9/x2"})
        inputs.push_back(input(site + path));
    const auto strategy = build(inputs);
    EXPECT_EQ(topicKeys(strategy), (Keys{"caf\xc3\xa9", "shoe"}));
    const auto* shoes = topicWithKey(strategy, "shoe");
    ASSERT_TRUE(shoes);
    // The origin keeps the whole folder path, with the skipped "category" still in it. The name
    // keeps the plural that the key has lost.
    EXPECT_EQ(shoes->origin, "/shop/category/shoes");
    EXPECT_EQ(shoes->name, "Shoes");
    EXPECT_EQ(shoes->source, Source::folder);
    EXPECT_EQ(topicWithKey(strategy, "caf\xc3\xa9")->name, "Caf\xc3\xa9");

    // The folder holds the whole site, so it tells no pages apart and gives no topic.
    Inputs everywhere;
    for (const auto* path : {"/shop/shoes/a", "/shop/shoes/b", "/shop/shoes/c", "/shop/shoes/d"})
        everywhere.push_back(input(site + path));
    EXPECT_TRUE(build(everywhere).topics.empty());
    // Six addresses are listed, but the listing's own and the last one are not among the inputs,
    // so four pages count. Unlike a folder, a listing may cover the whole site and still give a
    // topic.
    const ContentStrategy::Hubs hubs = {{site + "/tag/red/",
                                         {site + "/shop/shoes/a", site + "/shop/shoes/b", site + "/shop/shoes/c",
                                          site + "/shop/shoes/d", site + "/tag/red/", site + "/elsewhere"}}};
    const auto listed = build(everywhere, "example.com", hubs);
    ASSERT_EQ(listed.topics.size(), 1U);
    EXPECT_EQ(listed.topics[0].source, Source::category);
    EXPECT_EQ(listed.topics[0].name, "Red");
    EXPECT_EQ(listed.topics[0].pages.size(), 4U);
}

// A folder is named as its pages' titles or headings write its path word, and a phrase that no
// title holds as a heading writes it: words in capitals keep them.
TEST(TopicDiscoveryTest, NamesFollowTheSitesOwnSpelling)
{
    Inputs inputs;
    for (int k = 0; k < 3; ++k) {
        const auto n = std::to_string(k);
        // One title of the three writes out the folder's words, and that is enough to name it "C
        // API".
        inputs.push_back(input(site + "/docs/c-api/p" + n, k == 2 ? "Python/C API Reference" : "Objects"));
        inputs.push_back(input(site + "/docs/faq/q" + n, "Programming FAQ"));
        // No title or heading holds "misc", so the name falls back to the path word with a capital
        // first letter.
        inputs.push_back(input(site + "/docs/misc/m" + n, "Notes"));
        // The version number is left out of the phrase, which ends at "Python". The name keeps the
        // heading's capitals, while the key is in lower case.
        inputs.push_back(input(site + "/w" + n, "Release " + n, {{1, "Release"}, {2, "API Changes"}, {2, "Porting to Python 3.11"}}));
    }
    const auto strategy = build(inputs);
    const struct {
        const char* key;
        const char* name;
    } cases[] = {{"c api", "C API"}, {"faq", "FAQ"}, {"misc", "Misc"}, {"api change", "API Changes"},
                 {"porting to python", "Porting to Python"}};
    for (const auto& c : cases) {
        const auto* topic = topicWithKey(strategy, c.key);
        ASSERT_TRUE(topic) << c.key;
        EXPECT_EQ(topic->name, c.name) << c.key;
    }
}

TEST(TopicDiscoveryTest, ListingPagesAreNamedFromTheirLastTellingSegment)
{
    Inputs inputs;
    // These untitled pages share one folder that spans the site, which gives no topic, so a topic
    // found below comes from the listing.
    addTitled(inputs, "", 3, "/shop");
    // The second page is listed twice and must count once, which is why four addresses give three
    // pages.
    const std::vector<std::string> listed = {inputs[0].url, inputs[1].url, inputs[2].url, inputs[1].url};
    // The name comes from the last path segment that says something: the page number and the word
    // "page" are passed over to reach "running-shoes". Hyphens and underscores become spaces and
    // escapes are decoded. "%zz" is no valid escape, so that segment is kept raw behind a slash. A
    // year alone, or text that is no address, leaves nothing to name a topic by.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {site + "/category/running-shoes/page/2/", "Running shoes"},
        {site + "/tag/seo/", "Seo"},
        {site + "/tag/caf%C3%A9_bar/", "Caf\xc3\xa9 bar"},
        {site + "/tag/100%zz/", "/100%zz"},
        {site + "/tag/2024/", std::nullopt},
        {"no address", std::nullopt},
    };
    for (const auto& [listing, name] : cases) {
        SCOPED_TRACE(listing);
        const auto strategy = build(inputs, "example.com", {{listing, listed}});
        if (!name) {
            EXPECT_TRUE(strategy.topics.empty());
            continue;
        }
        ASSERT_EQ(strategy.topics.size(), 1U);
        EXPECT_EQ(strategy.topics[0].name, *name);
        EXPECT_EQ(strategy.topics[0].origin, listing);
        EXPECT_EQ(strategy.topics[0].pages.size(), 3U);
    }
}

TEST(TopicDiscoveryTest, BreadcrumbsGiveTheirMiddleCrumbs)
{
    Inputs inputs;
    addFiller(inputs, 6);
    // The first and last crumbs are dropped, so these three pages count for Garden, Soil and
    // Compost.
    for (std::size_t index = 0; index < 3; ++index)
        inputs[index].schemaJSON = {crumbs({"Home", "Garden", "Soil", "Compost", "This page"})};
    // A page may carry several trails and counts for the middle crumbs of both: this one adds to
    // Soil and to Example. On the next page the second trail has two crumbs and so no middle, and
    // Hedges gives nothing.
    inputs[3].schemaJSON = {crumbs({"Home", "Soil", "This page"}), crumbs({"Home", "Example", "This page"})};
    inputs[4].schemaJSON = {crumbs({"Home", "Example", "This page"}), crumbs({"Home", "Hedges"})};
    const auto strategy = build(inputs, "example.com");
    // Soil leads with pages 0 to 3. Compost and Garden have three pages each and follow in key
    // order, and Example has two.
    EXPECT_EQ(topicKeys(strategy), (Keys{"soil", "compost", "garden", "example"}));
    EXPECT_EQ(topicWithKey(strategy, "soil")->pages.size(), 4U);
    EXPECT_EQ(topicWithKey(strategy, "soil")->source, Source::breadcrumb);

    // The site's own name as a crumb is no topic: every title here ends in it.
    for (auto& made : inputs)
        made.title = "Page | Example";
    EXPECT_FALSE(topicWithKey(build(inputs), "example"));
}

TEST(TopicDiscoveryTest, SameKeyGoesToTheStrongerSourceThenToMorePages)
{
    struct Case {
        const char* name;
        bool folder;
        bool listing;
        bool crumb;
        Source winner;
    };
    // Page counts work against the stronger source: the folder has two pages, the listing three,
    // the crumbs and the phrase four. The cases hold only if the source is compared before the
    // count.
    for (const auto& [name, folder, listing, crumb, winner] :
         std::vector<Case>{{"folder", true, true, true, Source::folder},
                           {"listing", false, true, true, Source::category},
                           {"crumb", false, false, true, Source::breadcrumb},
                           {"phrase", false, false, false, Source::phrase}}) {
        SCOPED_TRACE(name);
        Inputs inputs;
        // Without the folder the two pages move to the top level instead of going away, so the
        // total and the indexes used below stay the same.
        for (int index = 0; index < 2; ++index)
            inputs.push_back(input(site + (folder ? "/shop/running-shoes/" : "/x") + std::to_string(index)));
        addTitled(inputs, "Running Shoes", 4);
        for (std::size_t index = 2; index < 6 && crumb; ++index)
            inputs[index].schemaJSON = {crumbs({"Home", "Running Shoes", "Here"})};
        addFiller(inputs, 12);
        ContentStrategy::Hubs hubs;
        if (listing) hubs[site + "/tag/running-shoes/"] = {inputs[2].url, inputs[3].url, inputs[4].url};
        const auto strategy = build(inputs, "example.com", hubs);
        const auto* topic = topicWithKey(strategy, "running shoe");
        ASSERT_TRUE(topic);
        EXPECT_EQ(topic->source, winner);
    }

    // Now equal sources compete. Both guides folders have two pages, and the tie goes to the path
    // that sorts first, /blog/guides, although the /docs pages come first in the list.
    Inputs inputs;
    for (const auto* path : {"/docs/guides/a", "/docs/guides/b", "/blog/guides/c", "/blog/guides/d"})
        inputs.push_back(input(site + path));
    addFiller(inputs, 8);
    // The "red" listings hold two, two and three pages, so /labels/red/ wins on count. Both "blue"
    // listings hold two, so /archive/blue/ wins because it sorts before /topics/blue/.
    const ContentStrategy::Hubs hubs = {{site + "/tag/red/", {inputs[0].url, inputs[1].url}},
                                        {site + "/category/red/", {inputs[2].url, inputs[3].url}},
                                        {site + "/labels/red/", {inputs[4].url, inputs[5].url, inputs[6].url}},
                                        {site + "/topics/blue/", {inputs[4].url, inputs[5].url}},
                                        {site + "/archive/blue/", {inputs[6].url, inputs[7].url}}};
    const auto strategy = build(inputs, "example.com", hubs);
    EXPECT_EQ(topicWithKey(strategy, "guide")->origin, "/blog/guides");
    EXPECT_EQ(topicWithKey(strategy, "red")->origin, site + "/labels/red/");
    EXPECT_EQ(topicWithKey(strategy, "blue")->origin, site + "/archive/blue/");
}

TEST(TopicDiscoveryTest, PhrasesWithinTheBandOfPages)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::size_t>> titles;
        std::size_t pages;
        Keys keys;
    };
    // On ten pages a phrase on four is kept, one on five is too common and one on a single page
    // too rare. On three pages two are still allowed, but three are the whole site. The fourth
    // case has 14 titled pages among 40, so its phrases fail for their words and not their counts:
    // a stop word or a one-letter word at an end, bare numbers, or boilerplate. A stop word
    // between two others does no harm.
    const std::vector<Case> cases = {
        {"ten pages keep 2 to 4", {{"Alpha Beta", 4}, {"Gamma Delta", 5}, {"Kappa Omega", 1}}, 10, {"alpha beta"}},
        {"three pages keep exactly 2", {{"Alpha Beta", 2}, {"Gamma Delta", 1}}, 3, {"alpha beta"}},
        {"three pages of one phrase", {{"Alpha Beta", 3}}, 3, {}},
        {"stop words, short words, numbers and boilerplate",
         {{"The garden", 2},
          {"Garden of", 2},
          {"a b", 2},
          {"2024 2025", 2},
          {"x garden", 2},
          {"Privacy policy", 2},
          {"Best of the best", 2}},
         40,
         {}},
        {"a stop word inside", {{"Salt and pepper", 2}}, 10, {"salt and pepper"}},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.name);
        Inputs inputs;
        for (const auto& [title, count] : given.titles)
            addTitled(inputs, title, count);
        addFiller(inputs, given.pages);
        EXPECT_EQ(topicKeys(build(inputs)), given.keys);
    }

    // The title and each heading are parts of their own: no phrase spans two of them.
    Inputs parted;
    // If the parts were joined, "alpha beta" and "beta gamma" would appear on the same three pages
    // as "gamma delta" and be expected too.
    for (int index = 0; index < 3; ++index)
        parted.push_back(input(site + "/p" + std::to_string(index), "Alpha", {{1, "Beta"}, {2, "Gamma delta"}}));
    addFiller(parted, 10);
    EXPECT_EQ(topicKeys(build(parted)), (Keys{"gamma delta"}));
}

TEST(TopicDiscoveryTest, TwoWordPhrasesGiveWayToThreeWordPhrasesOnFourFifthsOfTheirPages)
{
    // "garden soil" is on five pages in both rounds. With the longer phrase on four of them, 4 / 5
    // = 80 %, the shorter one goes; with three, 60 %, both stay. "soil mix" has no page outside
    // the longer phrase, so it goes in both rounds.
    for (const auto& [triples, expected] :
         std::vector<std::pair<std::size_t, Keys>>{{4, {"garden soil mix"}}, {3, {"garden soil", "garden soil mix"}}}) {
        Inputs inputs;
        addTitled(inputs, "Garden soil mix", triples);
        addTitled(inputs, "Garden soil", 5 - triples);
        addFiller(inputs, 20);
        EXPECT_EQ(topicKeys(build(inputs)), expected) << triples;
    }
    Inputs inputs;
    addTitled(inputs, "Garden soil mix", 4);
    addFiller(inputs, 20);
    const auto strategy = build(inputs);
    ASSERT_EQ(strategy.topics.size(), 1U);
    EXPECT_EQ(strategy.topics[0].name, "Garden soil mix");
    EXPECT_EQ(strategy.topics[0].source, Source::phrase);
}

TEST(TopicDiscoveryTest, ASiteNameDropsOnlyPhrasesHoldingItAsWholeWords)
{
    struct Case {
        std::string name;
        std::string phrase;
        bool kept;
    };
    // The kept phrases hold the name's letters but not its words: "ear" is inside "search", "tea"
    // begins "team" and "shop co" begins "shop cover".
    for (const auto& [name, phrase, kept] : std::vector<Case>{{"Ear", "Search engine", true},
                                                              {"Ear", "Ear tips", false},
                                                              {"Tea", "Team building", true},
                                                              {"Tea", "Green tea", false},
                                                              {"Shop Co", "Shop Co news", false},
                                                              {"Shop Co", "Shop cover", true}}) {
        SCOPED_TRACE(name + ": " + phrase);
        Inputs inputs;
        // The name closes eight titles on a site of ten pages, which marks it as the site's name.
        // The phrase itself is on three pages, inside the band, so a missing topic is due to the
        // name.
        addTitled(inputs, phrase + " | " + name, 3);
        for (std::size_t index = 0; index < 5; ++index)
            inputs.push_back(input(site + "/n" + std::to_string(index), "Note" + std::to_string(index) + " | " + name));
        addFiller(inputs, 10);
        const auto strategy = build(inputs);
        EXPECT_EQ(topicWithKey(strategy, ContentStrategy::normalised(phrase)) != nullptr, kept);
    }
}

TEST(TopicDiscoveryTest, PhrasesThatRepeatATemplateOrAStrongerTopicArePruned)
{
    // Five reviews form the template "{x} review guide"; a sixth page shares the phrase.
    Inputs inputs;
    for (const auto* product : {"alpha", "bravo", "delta", "echo", "golf"})
        inputs.push_back(input(site + "/reviews/" + product, std::string(product) + " review guide"));
    inputs.push_back(input(site + "/other/page", "A review guide"));
    addFiller(inputs, 20);
    // Five of the phrase's six pages, 83 %, belong to the template, and the phrase is dropped.
    EXPECT_FALSE(topicWithKey(build(inputs), "review guide"));
    // A seventh page lowers that share to 5 / 7, 71 %, and the phrase stays.
    inputs.push_back(input(site + "/more/one", "Review guide"));
    EXPECT_TRUE(topicWithKey(build(inputs), "review guide"));

    // The same pages in a folder: the folder topic stays, the phrase sharing its word goes.
    Inputs foldered;
    for (const auto* product : {"alpha", "bravo", "delta", "echo", "golf"})
        foldered.push_back(input(site + "/gear/reviews/" + product, std::string(product) + " review guide"));
    addFiller(foldered, 20);
    const auto strategy = build(foldered);
    EXPECT_EQ(topicKeys(strategy), (Keys{"review"}));
    // Pruning takes away topics, not templates: the five pages are still reported as one.
    EXPECT_EQ(strategy.templates.size(), 1U);

    // A phrase sharing a word with a listing topic that holds under 80 % of its pages stays.
    Inputs listed;
    // The listing first holds three of the phrase's five pages, 60 %, and both topics stay,
    // ordered by page count. With four it holds exactly 80 %, which is enough to drop the phrase.
    addTitled(listed, "Compost heap tips", 5);
    addFiller(listed, 20);
    const auto few =
        build(listed, "example.com", {{site + "/tag/compost/", {listed[0].url, listed[1].url, listed[2].url}}});
    EXPECT_EQ(topicKeys(few), (Keys{"compost heap tip", "compost"}));
    const auto most = build(listed, "example.com",
                            {{site + "/tag/compost/", {listed[0].url, listed[1].url, listed[2].url, listed[3].url}}});
    EXPECT_EQ(topicKeys(most), (Keys{"compost"}));
}

TEST(TopicDiscoveryTest, FiguresAndOrderOfTopics)
{
    Inputs inputs;
    // Publishes a page the given number of days before 15 June 2024, so the number must stay below
    // 15. Six days back is day 9, padded to "2024-06-09". The one heading is a question, so a
    // topic's question count equals its page count.
    const auto dated = [&](const std::string& path, double daysAgo, std::int64_t words,
                           const std::string& modified = "") {
        auto made = input(site + path, "", {{2, "Why this?"}}, words);
        const int dayOfMonth = 15 - static_cast<int>(daysAgo);
        made.published = std::string("2024-06-") + (dayOfMonth < 10 ? "0" : "") + std::to_string(dayOfMonth);
        made.modified = modified;
        inputs.push_back(made);
    };
    dated("/a/bee/1", 1, 100);
    dated("/a/bee/2", 5, 300, "2024-06-14");
    dated("/a/bee/3", 3, 200);
    dated("/a/cat/1", 2, 300);
    dated("/a/cat/2", 4, 100);
    dated("/a/cat/3", 6, 50);
    dated("/a/ant/1", 1, 900);
    dated("/a/ant/2", 2, 900);
    addFiller(inputs, 10);
    const auto strategy = build(inputs);
    // "ant" comes last although it has the most words, 1800, because it has two pages against
    // three.
    EXPECT_EQ(topicKeys(strategy), (Keys{"bee", "cat", "ant"}));
    const auto& bee = strategy.topics[0];
    // Pages are listed newest first: 14, 12 and 10 June, which are indexes 0, 2 and 1.
    EXPECT_EQ(bee.pages, (std::vector<std::size_t>{0, 2, 1}));
    EXPECT_EQ(bee.words, 600);
    EXPECT_EQ(bee.medianWords, 200);
    EXPECT_EQ(bee.questions, 3);
    EXPECT_EQ(bee.dated, 3);
    EXPECT_EQ(bee.recent, 3);
    // The second page was changed four days after it was published, and that does not count as an
    // update.
    EXPECT_EQ(bee.updated, 0);
    EXPECT_EQ(bee.newest, ContentStrategy::date("2024-06-14"));
    EXPECT_EQ(bee.oldest, ContentStrategy::date("2024-06-10"));
}

TEST(TopicDiscoveryTest, LargeSitesGiveTheSameTopicsInParallelParts)
{
    // Enough pages for the per-page work and the phrase counts to run in parts at the same time.
    constexpr int pages = 6000;
    constexpr int phrases = 50;
    Inputs inputs;
    for (int index = 0; index < pages; ++index) {
        // Words repeat after 50 pages and days after 28, so dates inside a topic don't follow page
        // order and the sort has work to do. Days run from 01 to 28.
        const auto word = std::to_string(index % phrases);
        auto made = input(site + "/p" + std::to_string(index), "Alpha" + word + "x Beta" + word + "x");
        made.published = "2024-05-" + std::string(index % 28 < 9 ? "0" : "") + std::to_string(index % 28 + 1);
        inputs.push_back(made);
    }
    const auto strategy = build(inputs);
    ASSERT_EQ(strategy.topics.size(), static_cast<std::size_t>(phrases));
    std::vector<std::string> keys;
    for (const auto& topic : strategy.topics) {
        EXPECT_EQ(topic.pages.size(), static_cast<std::size_t>(pages / phrases));
        EXPECT_EQ(topic.dated, pages / phrases);
        // The comparison is strict, so pages with the same date may stand in either order.
        EXPECT_TRUE(std::is_sorted(topic.pages.begin(), topic.pages.end(), [&](std::size_t a, std::size_t b) {
            return strategy.pages[a].published > strategy.pages[b].published;
        }));
        keys.push_back(topic.key);
    }
    // The topics tie at 120 pages each, so their keys decide, compared as text: "alpha10x" comes
    // before "alpha2x".
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(strategy.datedPages, pages);
}

} // namespace
} // namespace talvix

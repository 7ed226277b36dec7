/*
 * Pins down the text rules under the strategy: word splitting, stemming, title tails, question
 * headings, display names, word lists and breadcrumbs. The tests call the static functions
 * directly, mostly over tables of input and expected output, with `SCOPED_TRACE` naming the case
 * that failed. The rules build on one another: `normalised` text is lower-cased, split and
 * stemmed, so list entries meant to match it are stored in stemmed form. The breadcrumb tests put
 * together JSON text from `item` and `trail`.
 */
#include <gtest/gtest.h>

#include "StrategyFixtures.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {
namespace {

using Words = std::vector<std::string>;

TEST(StoreWordsTest, LowerCasesAndCutsAtAnythingButLettersAndNumbers)
{
    // Some literals are split because a hex escape takes in all hex digits that follow: "\xa9"
    // directly before "e" would be read as one longer escape. Among the results, the one-half sign
    // counts as a number and forms a word, while the long dash between the Greek and the Japanese
    // word only separates.
    const std::vector<std::pair<std::string, Words>> cases = {
        {"Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
         "e, 2 ways!",
         {"cr\xc3\xa8me",
          "br\xc3\xbbl\xc3\xa9"
          "e",
          "2", "ways"}},
        {"", {}},
        {"  --  ", {}},
        {"H2O e-mail", {"h2o", "e", "mail"}},
        {"SEO Tips: 10 Ideas!", {"seo", "tips", "10", "ideas"}},
        // A combining accent stays with its letter; the dotted capital I lowers to i and a mark.
        {"Cafe\xcc\x81 \xc4\xb0stanbul", {"cafe\xcc\x81", "i\xcc\x87stanbul"}},
        {"\xce\x9a\xce\x91\xce\x9b\xce\x97\xce\x9c\xce\x95\xce\xa1\xce\x91 \xe2\x80\x94 \xe6\x9d\xb1\xe4\xba\xac",
         {"\xce\xba\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xb5\xcf\x81\xce\xb1", "\xe6\x9d\xb1\xe4\xba\xac"}},
        {"\xc2\xbd price", {"\xc2\xbd", "price"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CrawlStore::words(text), expected);
    }
}

TEST(StrategyTextTest, StemsDropOneFinalS)
{
    // An s is dropped only from words of at least four characters that do not end in "ss": "tips"
    // becomes "tip", while "bus" and "glass" stay. Length is counted in characters, not bytes: the
    // last word has three characters in four bytes and keeps its s. A capital S stays, so callers
    // lower-case first. Runs of spaces collapse to one, but a tab does not separate words.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"   ", ""},
        {"bus stop signs", "bus stop sign"},
        {"glass boss", "glass boss"},
        {"TIPS", "TIPS"},
        {"tips news plans analysis business", "tip new plan analysi business"},
        {"  two   spaces\tkept ", "two spaces\tkept"},
        {"caf\xc3\xa9s", "caf\xc3\xa9"},
        {"\xc3\xa9t\xc3\xa9s", "\xc3\xa9t\xc3\xa9"},
        {"\xc3\xa9"
         "es",
         "\xc3\xa9"
         "es"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ContentStrategy::stems(text), expected);
    }
    // Shows the steps combined: case and punctuation go first, then "tips" and "ideas" lose their
    // s.
    EXPECT_EQ(ContentStrategy::normalised("SEO Tips: 10 Ideas!"), "seo tip 10 idea");
    EXPECT_EQ(ContentStrategy::normalised("?!"), "");
}

TEST(StrategyTextTest, PlainTitleCutsTailsThatNameTheSite)
{
    // Keys are lower-case tails with the number of titles that share them. Three titles are enough
    // for a cut and two are not, so "Other" stays.
    const std::unordered_map<std::string, std::int64_t> tails = {{"acme shop", 3}, {"other", 2}};
    const std::optional<std::string> site = "acme";
    // Tails match in any case. The cut removes exactly one space before the bar, so the title with
    // two keeps a trailing space, and an empty tail is left alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"No separator here", "No separator here"}, {"Red shoes | Acme", "Red shoes"},
        {"Red shoes  | ACME Shop", "Red shoes "},   {"Red shoes | Other", "Red shoes | Other"},
        {"Red shoes | ", "Red shoes | "},
    };
    for (const auto& [title, expected] : cases) {
        SCOPED_TRACE(title);
        EXPECT_EQ(ContentStrategy::plainTitle(title, site, tails), expected);
    }
    // Without a site name only the counted tails can be cut, and "acme" alone is not among them.
    EXPECT_EQ(ContentStrategy::plainTitle("Red shoes | Acme", std::nullopt, tails), "Red shoes | Acme");
}

TEST(StrategyTextTest, QuestionHeadingsAreLevelsOneToThree)
{
    EXPECT_TRUE(ContentStrategy::isQuestionHeading({2, "Does it scale?"}));
    // No question mark is needed when the heading opens with a question word, and leading spaces
    // do not hide it.
    EXPECT_TRUE(ContentStrategy::isQuestionHeading({3, "  how it works"}));
    EXPECT_FALSE(ContentStrategy::isQuestionHeading({4, "Does it scale?"}));
    EXPECT_FALSE(ContentStrategy::isQuestionHeading({1, "Pricing"}));
}

TEST(StrategyTextTest, DisplayNamesFollowTheFirstTitlesThatHoldTheKey)
{
    std::vector<ContentStrategy::Page> pages;
    // 25 pages, more than the lookup goes through, so that its limit shows.
    for (int index = 0; index < 25; ++index)
        pages.push_back(test::page("https://example.com/" + std::to_string(index), "Plain page"));
    pages[3].title = "SEO Audit Checklist \xe2\x80\x93 2024";
    pages[24].title = "Deep Dive";
    pages[5].title = "Best Running Shoes";
    pages[6].title = "\xc3\xa9t\xc3\xa9 menu";
    std::vector<std::size_t> all(25);
    // Lists the pages in reverse, so a lookup that followed the order of the list would reach page
    // 24 first.
    for (std::size_t index = 0; index < all.size(); ++index)
        all[index] = all.size() - 1 - index;
    EXPECT_EQ(ContentStrategy::display("seo audit", pages, all), "SEO Audit");
    // The key is stemmed but the name keeps the title's own spelling, so "shoe" finds "Shoes".
    EXPECT_EQ(ContentStrategy::display("running shoe", pages, {5}), "Running Shoes");
    // Page 24 holds the words but is the last of 25 in page order, and the lookup stops before it.
    // The name falls back to the key with its first letter raised; given page 24 alone, the title
    // is found.
    EXPECT_EQ(ContentStrategy::display("deep dive", pages, all), "Deep dive");
    EXPECT_EQ(ContentStrategy::display("deep dive", pages, {24}), "Deep Dive");
    EXPECT_EQ(ContentStrategy::display("seo audit", pages, {}), "Seo audit");
    // The fallback also raises a first letter outside ASCII, and leaves a leading digit as it is.
    EXPECT_EQ(ContentStrategy::display("\xc3\xa9t\xc3\xa9", pages, {2}), "\xc3\x89t\xc3\xa9");
    EXPECT_EQ(ContentStrategy::display("2024 plan", pages, {}), "2024 plan");
}

TEST(StrategyWordListsTest, ListsHoldTheirEntriesAndMatchWholeEntries)
{
    // Adding or removing a list entry means updating its count here.
    EXPECT_EQ(ContentStrategy::buyingPaths().size(), 27U);
    EXPECT_EQ(ContentStrategy::comparingPaths().size(), 15U);
    EXPECT_EQ(ContentStrategy::learningPaths().size(), 22U);
    EXPECT_EQ(ContentStrategy::otherPaths().size(), 36U);
    EXPECT_EQ(ContentStrategy::taxonomy().size(), 12U);
    EXPECT_EQ(ContentStrategy::taxonomyWords().size(), 12U);
    EXPECT_EQ(ContentStrategy::stopWords().size(), 91U);
    EXPECT_EQ(ContentStrategy::boilerplate().size(), 34U);
    EXPECT_EQ(ContentStrategy::comparingTitle().size(), 11U);
    EXPECT_EQ(ContentStrategy::learningTitle().size(), 16U);
    EXPECT_TRUE(ContentStrategy::buyingPaths().contains("pricing"));
    EXPECT_FALSE(ContentStrategy::buyingPaths().contains("pricing-plans"));
    // "doe" is the stem of "does", and "share thi" that of "share this"; unstemmed entries would
    // not match normalised text.
    EXPECT_TRUE(ContentStrategy::stopWords().contains("doe"));
    EXPECT_TRUE(ContentStrategy::boilerplate().contains("share thi"));
    // The spaces are part of the entry, so it matches only as a separate word. The index also
    // fixes the order of the list.
    EXPECT_EQ(ContentStrategy::comparingTitle()[1], " vs. ");
    EXPECT_EQ(ContentStrategy::learningTitle().back(), "everything you need");
}

// `blocks` holds the JSON texts of one page, and `crumbs` the names expected from all of them
// together.
struct CrumbCase {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<std::string> crumbs;
};

// Both arguments are inserted as raw JSON, so a string must bring its own quotes. This lets a case
// pass a list as the type.
std::string trail(const std::string& items, const std::string& type = "\"BreadcrumbList\"")
{
    return "{\"@type\":" + type + ",\"itemListElement\":[" + items + "]}";
}

// An empty `position` leaves the key out altogether. Both values are raw JSON, so a case can give
// a position as text or a name as a number.
std::string item(const std::string& position, const std::string& name)
{
    return "{" + (position.empty() ? std::string() : "\"position\":" + position + ",") + "\"name\":" + name + "}";
}

// The usual ends of a trail. Position 9 keeps the last crumb behind the middle ones, whose
// positions are lower.
const std::string home = item("1", "\"Home\"");
const std::string here = item("9", "\"This page\"");

// A trail is sorted by position, then its first and last crumbs are dropped, as they stand for the
// home page and the page itself. Crumbs without a usable text name are left out, and results from
// several blocks are joined without removing duplicates.
TEST(StrategyBreadcrumbsTest, MiddleCrumbsOfEveryTrail)
{
    // In the case of integral positions, 2.0 counts as 2, while a missing position, the text "2"
    // and 1.5 count as 0. Equal positions keep their given order, so the sorted trail is None,
    // Text, Half, One, Two, Three, and without its ends Text, Half, One and Two remain.
    const std::vector<CrumbCase> cases = {
        {"middle crumbs",
         {trail(home + "," + item("2", "\"Blog\"") + "," + item("3", "\"SEO\"") + "," + here)},
         {"Blog", "SEO"}},
        {"two crumbs add nothing", {trail(home + "," + here)}, {}},
        {"ordered by position",
         {trail(item("3", "\"C\"") + "," + item("1", "\"A\"") + "," + item("2", "\"B\""))},
         {"B"}},
        {"integral positions count, others are 0",
         {trail(item("2.0", "\"Two\"") + "," + item("", "\"None\"") + "," + item("1", "\"One\"") + "," +
                item("\"2\"", "\"Text\"") + "," + item("1.5", "\"Half\"") + "," + item("3", "\"Three\""))},
         {"Text", "Half", "One", "Two"}},
        {"names from the item",
         {trail(home +
                ",{\"position\":2,\"item\":{\"name\":\"Shoes\"}},{\"position\":3,\"item\":\"https://a.test/\"}," +
                item("4", "5") + "," + here)},
         {"Shoes"}},
        {"blank crumbs dropped",
         {trail(home + "," + item("2", "\"  \\n \"") + "," + item("3", "\" Red \"") + "," + here)},
         {"Red"}},
        {"a graph is searched",
         {"{\"@graph\":[{\"@type\":\"WebPage\"},[" + trail(home + "," + item("2", "\"Guides\"") + "," + here) + "]]}"},
         {"Guides"}},
        {"a type list counts by its first entry",
         {trail(home + "," + item("2", "\"First\"") + "," + here, "[\"BreadcrumbList\",\"Thing\"]"),
          "{\"@type\":[\"Thing\",\"BreadcrumbList\"],\"itemListElement\":[" + home + "," + item("2", "\"No\"") + "," +
              here + "],\"@graph\":[" + trail(home + "," + item("2", "\"Second\"") + "," + here) + "]}"},
         {"First", "Second"}},
        {"a trail's own graph is not searched",
         {"{\"@type\":\"BreadcrumbList\",\"itemListElement\":[" + home + "," + item("2", "\"Kept\"") + "," + here +
          "],\"@graph\":[" + trail(home + "," + item("2", "\"Skipped\"") + "," + here) + "]}"},
         {"Kept"}},
        {"type case counts", {trail(home + "," + item("2", "\"X\"") + "," + here, "\"breadcrumblist\"")}, {}},
        {"broken blocks are skipped",
         {"{not json", "\"BreadcrumbList\"", trail(home + "," + item("2", "\"Y\"") + "," + here)},
         {"Y"}},
        {"two blocks give a crumb twice",
         {trail(home + "," + item("2", "\"Z\"") + "," + here), trail(home + "," + item("2", "\"Z\"") + "," + here)},
         {"Z", "Z"}},
    };
    for (const auto& [name, blocks, crumbs] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ContentStrategy::breadcrumbs(blocks), crumbs);
    }
}

TEST(StrategyBreadcrumbsTest, DeeplyNestedBlocksAreHarmless)
{
    // Deep enough that parsing or searching with one nested call per level could exhaust the
    // stack.
    constexpr std::size_t depth = 100'000;
    std::string nested(depth, '[');
    // A real trail in the innermost array proves that the search reaches the bottom instead of
    // giving up on depth.
    nested += trail(home + "," + item("2", "\"Deep\"") + "," + here);
    nested += std::string(depth, ']');
    std::string graphs;
    for (std::size_t level = 0; level < depth; ++level)
        graphs += "{\"@graph\":";
    // The chain of graphs ends in a plain number, so it must add no crumbs.
    graphs += "1" + std::string(depth, '}');
    EXPECT_EQ(ContentStrategy::breadcrumbs({nested, graphs}), (std::vector<std::string>{"Deep"}));
}

} // namespace
} // namespace talvix

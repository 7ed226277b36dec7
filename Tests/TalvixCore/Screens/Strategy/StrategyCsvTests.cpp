/*
 * Checks the CSV export of the strategy screen: which file a tab produces, what it is called and
 * what it contains. plan picks the kind and name from the loaded state and the tab, and file
 * writes the text for a kind. Two hand-made sites supply awkward texts, missing dates and a score
 * that is not a number, and the complete output is compared with stored copies. Further tests look
 * at single rules, such as record order, blank cells for unknown values, and output without
 * records, and so show which rule broke when a stored copy no longer matches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "ScreenFixtures.h"
#include "TalvixCore/Screens/Strategy/StrategyCsv.h"

namespace talvix {
namespace {

using namespace strategycsv;
using Stage = ContentStrategy::Stage;
using Source = ContentStrategy::Topic::Source;

// Reads in binary mode so that line ends are compared byte for byte. If the file can't be opened
// the result is an empty string, which makes the comparison fail against any text that was
// written.
std::string golden(const std::string& name)
{
    std::ifstream file(std::filesystem::path(TALVIX_TEST_DATA_DIR) / "StrategyScreen" / name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Two small sites whose texts hold what a CSV file must carry safely: quotes, commas, a line
// break, and texts a spreadsheet would run as formulas.
ContentStrategy ownSite()
{
    ContentStrategy strategy("own.example", test::utcDate(2025, 6, 15, 12));
    auto first = test::stagedPage("https://own.example/guides/brew", Stage::learning);
    // Holds both a quote and a comma, so the field needs enclosing quotes and the inner quotes
    // need escaping.
    first.title = "Brew \"better\", faster";
    first.section = "/guides";
    first.published = test::utcDate(2025, 3, 5);
    first.modified = test::utcDate(2025, 5, 1, 3, 30);
    first.leadsOn = true;
    first.author = "Ada";
    first.words = 1200;
    // 42.5 and the 42.49 of the next page lie on either side of the rounding limit: the cells read
    // 43 and 42.
    first.linkScore = 42.5;
    first.firstSeen = true;
    auto second = test::stagedPage("https://own.example/guides/grind", Stage::comparing);
    // Starts with an equals sign, one of the leading characters that make a spreadsheet treat a
    // cell as a formula. The minus, the at sign, the plus and the tab used in other texts here
    // cover more of them.
    second.title = "=HYPERLINK(\"https://evil.example\")";
    second.section = "/guides";
    second.stageRule = "title has \u201Cvs\u201D";
    second.words = 800;
    second.linkScore = 42.49;
    auto third = test::stagedPage("https://own.example/pricing", Stage::buying);
    third.title = "-5% today\nonly";
    third.section = "/";
    // The page is at the buying stage, where the cell for leadsOn is expected to be blank even
    // though the flag is true.
    third.leadsOn = true;
    third.changed = true;
    // Not a number stands for a score that is unknown; its cell must be blank.
    third.linkScore = std::numeric_limits<double>::quiet_NaN();
    strategy.pages = {first, second, third};
    auto guides = test::topic("guides", 2, 2000, Source::folder);
    guides.name = "Guides";
    guides.origin = "/guides/";
    guides.medianWords = 800;
    guides.questions = 1;
    guides.recent = 1;
    guides.updated = 1;
    guides.dated = 1;
    guides.newest = test::utcDate(2025, 3, 5);
    guides.oldest = test::utcDate(2025, 3, 5);
    auto empty = test::topic("nothing", 0);
    auto price = test::topic("@price", 0);
    // Points at the third page, which has neither a published nor a modified date, so this topic
    // has a page but no date counts.
    price.pages = {2};
    strategy.topics = {guides, empty, price};
    strategy.previousCrawl = test::utcDate(2025, 5, 1);
    return strategy;
}

// One page is enough to be the other site of a comparison; its title begins with a tab.
ContentStrategy otherSite()
{
    ContentStrategy strategy("them.example", test::utcDate(2025, 6, 15, 12));
    auto page = test::stagedPage("https://them.example/reviews/a", Stage::other);
    page.title = "\tTabbed";
    strategy.pages = {page};
    return strategy;
}

// Starts from a real comparison to get both sites' data, then replaces the computed gaps with
// hand-made ones. The content of the gaps file is thus fixed by this function and does not change
// with the way ContentGaps::compare finds topics.
StrategyLoaded comparingBoth()
{
    StrategyLoaded loaded = test::comparingOf(ownSite(), otherSite());
    ContentGaps gaps;
    gaps.a.site = "own.example";
    gaps.b.site = "them.example";
    auto reviews = test::topic("reviews", 1, 300);
    reviews.name = "Reviews";
    gaps.b.only = {{reviews, 0, {}}};
    // Copies of the own site's topics are used, so the gaps refer to the same pages as
    // loaded.data. Index 0 is guides and index 2 is @price.
    auto deeper = loaded.data->topics[0];
    gaps.a.more = {{deeper, 0, {"https://them.example/x"}}};
    gaps.a.only = {{loaded.data->topics[2], 0, {}}};
    gaps.b.questions = {{"Is \"it\" worth it?", "https://them.example/reviews/a"}};
    ContentStrategy::Template type;
    type.pattern = "/reviews/*";
    type.shape = "{x} review";
    type.pages = {0};
    gaps.b.templates = {type};
    gaps.a.formats = {{"HowTo", 4}};
    // make_shared copies the object, so the gaps have to be complete at this point; later changes
    // to the local variable would not reach loaded.
    loaded.gaps = std::make_shared<const ContentGaps>(gaps);
    SiteProfile own;
    own.site = "own.example";
    own.health = 82;
    own.htmlPages = 3;
    own.cleanPages = 2;
    own.medianResponse = 0.0125;
    own.topLinked = {{"https://own.example/guides/brew", "Brew", 42.5, 2}};
    own.outbound = {{"+partner.example", 3}};
    own.languages = {{"en", 3}};
    loaded.profile = std::make_shared<const SiteProfile>(own);
    SiteProfile other;
    other.site = "them.example";
    // The other fields keep their defaults, so the profile file also has to deal with a site for
    // which little was measured.
    other.medianResponse = 0.25;
    loaded.otherProfile = std::make_shared<const SiteProfile>(other);
    return loaded;
}

TEST(StrategyCsv, EachTabWritesItsFileUnderItsName)
{
    const auto single = test::loadedOf(ownSite());
    const auto both = comparingBoth();
    struct Case {
        std::string tab;
        bool comparing;
        Kind kind;
        std::string name;
    };
    // Overview exports topics even while comparing, and its name then leaves out the other site;
    // an unknown tab is treated the same way as overview. The topics tab changes from topics to
    // gaps when two sites are compared.
    const std::vector<Case> cases = {
        {"overview", false, Kind::topics, "own.example-topics.csv"},
        {"overview", true, Kind::topics, "own.example-topics.csv"},
        {"nonsense", false, Kind::topics, "own.example-topics.csv"},
        {"topics", false, Kind::topics, "own.example-topics.csv"},
        {"topics", true, Kind::gaps, "own.example-vs-them.example-content-gaps.csv"},
        {"funnel", false, Kind::pages, "own.example-pages.csv"},
        {"publishing", true, Kind::pages, "own.example-vs-them.example-pages.csv"},
        {"types", false, Kind::pages, "own.example-pages.csv"},
        {"priorities", true, Kind::profile, "own.example-vs-them.example-priorities.csv"},
        {"technical", false, Kind::profile, "own.example-technical.csv"},
    };
    for (const auto& c : cases) {
        const auto made = plan(c.comparing ? both : single, c.tab);
        ASSERT_TRUE(made) << c.tab;
        EXPECT_EQ(made->kind, c.kind) << c.tab;
        EXPECT_EQ(made->name, c.name) << c.tab;
    }
    // Nothing is loaded, so there is no site to name the file after and no plan is made.
    EXPECT_FALSE(plan(StrategyLoaded{}, "overview"));
    // A loaded second site counts only while comparing.
    auto half = single;
    // Only the second site's data is added, without gaps. Both the kind and the name must stay
    // those of a single site.
    half.other = both.other;
    EXPECT_EQ(plan(half, "topics")->kind, Kind::topics);
    EXPECT_EQ(plan(half, "funnel")->name, "own.example-pages.csv");
    // A site named by a whole seed cannot lead the name into another folder.
    auto seeded = test::loadedOf(ContentStrategy("https://a.example/x\\y\tz\x7F", test::strategyNow));
    EXPECT_EQ(plan(seeded, "overview")->name, "https---a.example-x-y-z--topics.csv");
    // Two sites on one host export to two files.
    EXPECT_EQ(plan(test::loadedOf(ContentStrategy("127.0.0.1:8741", test::strategyNow)), "overview")->name,
              "127.0.0.1-8741-topics.csv");
}

// Apart from the stored copies, each file must use bare line feeds and end with one.
TEST(StrategyCsv, TheFourFilesMatchTheirGoldenCopies)
{
    const auto both = comparingBoth();
    const std::vector<std::pair<Kind, std::string>> files = {
        {Kind::topics, "topics.csv"}, {Kind::pages, "pages.csv"}, {Kind::gaps, "content-gaps.csv"},
        {Kind::profile, "profile.csv"}};
    for (const auto& [kind, name] : files) {
        const std::string text = file(kind, both);
        EXPECT_EQ(text, golden(name)) << name << ":\n" << text;
        EXPECT_EQ(text.find('\r'), std::string::npos) << name;
        EXPECT_TRUE(text.ends_with("\n")) << name;
    }
}

TEST(StrategyCsv, TheTopicsFileHoldsEveryTopicInItsOrder)
{
    const auto single = test::loadedOf(ownSite());
    for (const std::string tab : {"topics", "overview"}) {
        const auto made = plan(single, tab);
        ASSERT_TRUE(made) << tab;
        EXPECT_EQ(made->kind, Kind::topics) << tab;
    }
    const std::string text = file(Kind::topics, single);
    // from is the position where the next search starts, and it carries over from topic to topic.
    // A record that came too early would lie before it and not be found.
    std::size_t from = 0;
    for (const auto& topic : single.data->topics) {
        // One record is expected for each page of a topic, so a topic without pages is asked for
        // none.
        for (std::size_t page = 0; page < topic.pages.size(); ++page) {
            const auto at =
                text.find("\n\"" + (topic.name.starts_with("@") ? "'" + topic.name : topic.name) + "\",", from);
            ASSERT_NE(at, std::string::npos) << topic.name << " record " << page << " in order:\n" << text;
            // Moves just past the line feed that was matched, so the same record can't be found
            // twice, while the line feed before the next record is still ahead.
            from = at + 1;
        }
    }
}

TEST(StrategyCsv, CountsThePagesCannotGiveAreEmptyNotZero)
{
    // "@price" has one page with no date at all: the screen shows "\u2014", the file no number.
    const auto single = test::loadedOf(ownSite());
    const std::string text = file(Kind::topics, single);
    // The nine cells run from Topic to Updated in last 12 months. Words, median words and
    // questions are counted as 0, but the last two are blank because they depend on dates. The
    // apostrophe before @price keeps a spreadsheet from reading it as a formula.
    EXPECT_NE(text.find("\"'@price\",\"Titles and headings\",\"'@price\",\"1\",\"0\",\"0\",\"0\",\"\",\"\""),
              std::string::npos)
        << text;
    // Only the site is set, so values that were not measured must come out blank in both the item
    // and the value column.
    SiteProfile unrendered;
    unrendered.site = "e.example";
    StrategyLoaded loaded = test::loadedOf(ContentStrategy("e.example", test::strategyNow));
    loaded.profile = std::make_shared<const SiteProfile>(unrendered);
    const std::string profile = file(Kind::profile, loaded);
    EXPECT_NE(profile.find("\"Pages that need JavaScript\",\"\",\"\"\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("\"Median response (ms)\",\"\",\"\"\n"), std::string::npos) << profile;
}

TEST(StrategyCsv, FilesWithoutRecordsHoldTheHeaderLine)
{
    const auto none = test::loadedOf(ContentStrategy("e.example", test::strategyNow));
    // The column names are written without quotes, unlike the cells of the records.
    EXPECT_EQ(file(Kind::topics, none), "Topic,Found from,Where,Pages,Words,Median "
                                        "words,Questions,Published in last 90 days,Updated in last 12 "
                                        "months,Newest,Oldest,URL\n");
    EXPECT_EQ(file(Kind::profile, none), "Site,Kind,Item,Value\n");
    // Without a previous crawl the new and changed cells are empty.
    ContentStrategy site = ownSite();
    site.previousCrawl.reset();
    const auto cells = pageCells(site, site.pages[0]);
    // The page still has firstSeen set from ownSite, so the blank comes from the missing previous
    // crawl and not from the page.
    EXPECT_EQ(cells[10], "");
    EXPECT_EQ(cells[11], "");
    EXPECT_EQ(cells[6], "yes");
    EXPECT_EQ(cells[14], "43");
    EXPECT_EQ(pageCells(site, site.pages[1])[14], "42");
    EXPECT_EQ(pageCells(site, site.pages[1])[6], "no");
    EXPECT_EQ(pageCells(site, site.pages[2])[6], "");
    EXPECT_EQ(pageCells(site, site.pages[2])[14], "");
}

} // namespace
} // namespace talvix

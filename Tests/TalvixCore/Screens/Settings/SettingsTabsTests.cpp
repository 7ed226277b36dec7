/*
 * Checks the logic behind the settings screens without any interface: the speed slider's scale,
 * the conversion between stored crawl settings and what the controls show, custom rules, storage
 * rows, the map style preview and map choices. Most tests run a table of inputs through plain
 * functions and name the failing case in the message. Stored settings may hold values a control
 * can't show, so reading and writing are tested separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Settings/CrawlSettingsBindings.h"
#include "TalvixCore/Screens/Settings/CustomRuleList.h"
#include "TalvixCore/Screens/Settings/MapChoices.h"
#include "TalvixCore/Screens/Settings/SpeedScale.h"
#include "TalvixCore/Screens/Settings/StorageRows.h"
#include "TalvixCore/Screens/Settings/StylePreviewLayout.h"

namespace talvix {
namespace {

namespace Bindings = CrawlSettingsBindings;

// The settings' slider runs to 10, the live card's to 10 on a public host and to 50 and no cap
// (51) on a local one: each puts the rates up to the default 5/s at the same share of its track.
TEST(SpeedScaleTest, TheDefaultRateSitsAtTheSamePlaceOnEverySlider)
{
    // Span is the highest position, not the number of rates, so the top rate has share 1. The cast
    // prevents integer division, which would turn the shares between into 0.
    const auto share = [](const SpeedScale& scale, int rate) {
        return static_cast<double>(scale.positionOf(rate)) / scale.span();
    };
    const SpeedScale settings(10);
    const SpeedScale local(51);
    for (int rate = 1; rate <= 5; ++rate)
        EXPECT_DOUBLE_EQ(share(local, rate), share(settings, rate)) << rate;
    EXPECT_DOUBLE_EQ(share(settings, 5), 4.0 / 9);
    // The public scale is even; the local one spreads 6…51 evenly over the rest.
    struct Case {
        int top, rate, position;
    };
    // On the local scale the rates up to 5 are 46 positions apart and those above it 5 apart: rate
    // 30 is 184 + 25 × 5 = 309. Rates outside the scale go to its nearest end, and a scale with
    // top 1 has position 0 only.
    const std::vector<Case> positions = {
        {10, 1, 0},   {10, 5, 4},   {10, 10, 9},   {10, 30, 9},   {10, 0, 0},    {51, 1, 0},    {51, 2, 46},
        {51, 5, 184}, {51, 6, 189}, {51, 30, 309}, {51, 50, 409}, {51, 51, 414}, {51, 99, 414}, {1, 5, 0},
    };
    for (const auto& c : positions) {
        SCOPED_TRACE(std::to_string(c.top) + ": " + std::to_string(c.rate));
        const SpeedScale scale(c.top);
        EXPECT_EQ(scale.positionOf(c.rate), c.position);
        // The way back returns the clamped rate, so a slider that merely displays 30 on a scale to
        // 10 would report 10.
        EXPECT_EQ(scale.rateAt(c.position), std::clamp(c.rate, 1, c.top));
    }
    EXPECT_EQ(SpeedScale(10).span(), 9);
    EXPECT_EQ(SpeedScale(51).span(), 414);
    // A position between two rates is the nearer one's.
    const std::vector<std::tuple<int, int, int>> nearest = {{51, 22, 1},  {51, 23, 2}, {51, 160, 4}, {51, 186, 5},
                                                            {51, 187, 6}, {51, -5, 1}, {51, 900, 51}};
    for (const auto& [top, position, rate] : nearest)
        EXPECT_EQ(SpeedScale(top).rateAt(position), rate) << position;
}

TEST(CrawlSettingsBindingsTest, SpeedAndConnectionsShowWhatTheControlsOffer)
{
    // No cap and rates above 10 are both shown as 10, the slider's end. A rate below 1 is shown as
    // stored, not raised or rounded.
    const std::vector<std::pair<std::optional<double>, double>> shown = {
        {5.0, 5}, {std::nullopt, 10}, {30.0, 10}, {10.0, 10}, {0.5, 0.5}};
    for (const auto& [stored, limit] : shown) {
        CrawlSettings settings;
        settings.requestsPerSecond = stored;
        EXPECT_EQ(Bindings::speedLimit(settings), limit) << stored.value_or(-1);
    }
    const std::vector<std::pair<double, double>> written = {{7.4, 7}, {2.5, 3}, {9.5, 10}, {1, 1}};
    for (const auto& [moved, stored] : written) {
        CrawlSettings settings;
        // Starting without a cap shows that moving the slider stores a number again. The number is
        // whole, with halves going up: 2.5 becomes 3.
        settings.requestsPerSecond = std::nullopt;
        Bindings::setSpeedLimit(settings, moved);
        EXPECT_EQ(settings.requestsPerSecond, stored) << moved;
        EXPECT_TRUE(settings.autoSpeed);
    }
    // At most 16 connections are offered, so a stored 20 is shown as 16.
    for (const auto& [stored, offered] : std::vector<std::pair<int, int>>{{7, 7}, {16, 16}, {20, 16}, {1, 1}}) {
        CrawlSettings settings;
        settings.concurrency = stored;
        EXPECT_EQ(Bindings::connections(settings), offered) << stored;
    }
    EXPECT_EQ(Bindings::timeoutTitle(60), "60 s");
    EXPECT_EQ(Bindings::depthTitle(5), "5 clicks");
}

TEST(CrawlSettingsBindingsTest, EveryLineOfTheExclusionFieldIsKept)
{
    struct Case {
        const char* text;
        std::vector<std::string> stored;
        std::size_t active;
    };
    // Blank lines are stored but not counted as active patterns. Dropping them would change the
    // text that is read back, and a line break just typed at the end would vanish from the field.
    // Even an empty text is stored as one empty line.
    const std::vector<Case> cases = {
        {"a\n\nb", {"a", "", "b"}, 2},
        {"", {""}, 0},
        {"/user/*\n", {"/user/*", ""}, 1},
        {"  /x  \n\t", {"  /x  ", "\t"}, 1},
    };
    for (const auto& c : cases) {
        CrawlSettings settings;
        Bindings::setExcludeText(settings, c.text);
        EXPECT_EQ(settings.excludePatterns, c.stored) << c.text;
        EXPECT_EQ(settings.activeExcludePatterns().size(), c.active) << c.text;
        EXPECT_EQ(Bindings::excludeText(settings), c.text);
    }
}

TEST(CrawlSettingsBindingsTest, RestoringDefaultsKeepsTheCustomRules)
{
    CrawlSettings settings;
    settings.concurrency = 3;
    settings.requestsPerSecond = std::nullopt;
    settings.maxPages = 10;
    settings.autoSpeed = false;
    settings.excludePatterns = {"/a"};
    settings.userAgent = "Mine";
    settings.customRules = {CustomRule("Price", CustomRule::Kind::extract, ".price")};
    // Fresh settings with only the rules copied over, so a changed field that isn't reset makes
    // the comparison fail.
    CrawlSettings expected;
    expected.customRules = settings.customRules;
    EXPECT_EQ(Bindings::restoredDefaults(settings), expected);
    EXPECT_EQ(Bindings::restoredDefaults(settings).requestsPerSecond, 5.0);
}

TEST(CustomRuleListTest, ValidityRemovalByIdentityAndExamples)
{
    using Kind = CustomRule::Kind;
    // A rule needs a name that isn't just spaces and tabs, and a pattern that isn't empty. The
    // pattern is not trimmed, so a single space is valid there. Three of the six rules pass, which
    // is the active count checked below.
    const std::vector<std::pair<CustomRule, bool>> rules = {
        {CustomRule("Tag", Kind::contains, "gtag"), true}, {CustomRule(" \t ", Kind::contains, "gtag"), false},
        {CustomRule("Tag", Kind::lacks, ""), false},       {CustomRule("Tag", Kind::extract, " "), true},
        {CustomRule("\n", Kind::contains, "x"), true}, // line breaks are not trimmed
        {CustomRuleList::blank(Kind::extract), false},
    };
    std::vector<CustomRule> list;
    for (const auto& [rule, valid] : rules) {
        EXPECT_EQ(rule.isValid(), valid) << "\"" << rule.name << "\" / \"" << rule.pattern << "\"";
        list.push_back(rule);
    }
    EXPECT_EQ(CustomRuleList::activeCount(list), 3);

    const auto& examples = CustomRuleList::examples();
    ASSERT_EQ(examples.size(), 5u);
    EXPECT_EQ(examples[0].pattern, "www.googletagmanager.com/gtag");
    EXPECT_EQ(examples[2].attribute, "content");
    // Each copy gets an id of its own, so the same example can be added twice and edited or
    // removed separately.
    const auto first = CustomRuleList::copyOf(examples[3]);
    const auto second = CustomRuleList::copyOf(examples[3]);
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.id, examples[3].id);
    EXPECT_EQ(first.name, "Price");
    // first and second differ only in their id. Removal by content would take both.
    const auto kept = CustomRuleList::without({first, second, examples[0]}, first.id);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, second.id);
    EXPECT_EQ(kept[1].id, examples[0].id);

    CustomRule rule("", Kind::contains, "");
    EXPECT_EQ(CustomRuleList::patternPlaceholder(rule), "text");
    rule.regex = true;
    EXPECT_EQ(CustomRuleList::patternPlaceholder(rule), "regular expression");
    // For an extract rule the selector hint wins even while regex is still set.
    rule.kind = Kind::extract; // a switch keeps the hidden values
    EXPECT_EQ(CustomRuleList::patternPlaceholder(rule), "CSS selector, e.g. .price");
    EXPECT_TRUE(rule.regex);
}

TEST(StorageRowsTest, TitlesButtonsAndTheHomeFolder)
{
    EXPECT_EQ(StorageRows::title("https://shop.example/start"), "shop.example");
    EXPECT_EQ(StorageRows::title("shop example"), "shop example");
    EXPECT_EQ(StorageRows::deleteButton("https://shop.example/"), "Delete shop.example");
    // Without a host in the text the button falls back to a general label, whereas the title shows
    // the text as it is.
    EXPECT_EQ(StorageRows::deleteButton("list of pages"), "Delete crawl");
    // The home folder is replaced only as a whole leading folder: a sibling whose name starts the
    // same and a path with home further in stay as they are. A slash at the end of home makes no
    // difference, and a home of "/" shortens nothing, as it would match any absolute path.
    const std::vector<std::tuple<const char*, const char*, const char*>> paths = {
        {"/home/ann/.local/share/Kelmar", "/home/ann", "~/.local/share/Kelmar"},
        {"/home/ann/.local/share/Kelmar", "/home/ann/", "~/.local/share/Kelmar"},
        {"/home/ann", "/home/ann", "~"},
        {"/home/anne/data", "/home/ann", "/home/anne/data"},
        {"/srv/home/ann/data", "/home/ann", "/srv/home/ann/data"},
        {"/data/home/ann", "/home/ann", "/data/home/ann"},
        {"/var/lib", "/", "/var/lib"},
    };
    for (const auto& [path, home, shown] : paths)
        EXPECT_EQ(StorageRows::shortenedHome(path, home), shown) << path << " | " << home;
}

TEST(StylePreviewLayoutTest, RingsAndClustersAroundTheStartPage)
{
    const auto rings = StylePreviewLayout::of(StylePreviewLayout::Style::rings);
    EXPECT_EQ(rings.rings, (std::vector<double>{18, 33, 48}));
    // 96 dots on the rings and the start page last. The dots come in runs of 16 per colour, so
    // index 15 still has colour 0 and 16 has 1; the start page has -1, outside the colour indices.
    ASSERT_EQ(rings.dots.size(), 97u);
    EXPECT_NEAR(rings.dots[0].x, 33, 1e-9);
    EXPECT_NEAR(std::hypot(rings.dots[1].x, rings.dots[1].y), 48, 1e-9);
    EXPECT_EQ(rings.dots[15].color, 0);
    EXPECT_EQ(rings.dots[16].color, 1);
    EXPECT_EQ(rings.dots[95].color, 5);
    EXPECT_EQ(rings.dots.back(), (StylePreviewLayout::Dot{0, 0, 9, -1}));

    const auto clusters = StylePreviewLayout::of(StylePreviewLayout::Style::constellation);
    EXPECT_TRUE(clusters.rings.empty());
    ASSERT_EQ(clusters.dots.size(), 6u * 18 + 1);
    // Within a cluster, dot i sits 3 × √(i + 0.4) from the centre at an angle of 2.4 × i, with the
    // height flattened by 0.9. Dot 0 therefore has the centre's y, and index 18 × 5 + 1 is the
    // second dot of the sixth cluster.
    EXPECT_NEAR(clusters.dots[0].x, -70 + 3 * std::sqrt(0.4), 1e-9);
    EXPECT_NEAR(clusters.dots[0].y, -26, 1e-9);
    EXPECT_NEAR(clusters.dots[18 * 5 + 1].y, 40 + 0.9 * 3 * std::sqrt(1.4) * std::sin(2.4), 1e-9);
    EXPECT_EQ(clusters.dots[18 * 5].color, 5);
    EXPECT_EQ(clusters.dots.back().diameter, 9);
}

TEST(MapChoicesTest, LimitsAndColourTitles)
{
    // Limits are written in full with grouped digits, so the locale is passed in and fixed here.
    EXPECT_EQ(MapChoices::groupLimitTitle(2000, test::englishLocale()), "2,000 pages");
    EXPECT_EQ(MapChoices::groupLimitTitle(20000, test::englishLocale()), "20,000 pages");
    EXPECT_EQ(MapChoices::colorTitle("section"), "Section");
    EXPECT_EQ(MapChoices::colorTitle("depth"), "Depth");
}

} // namespace
} // namespace talvix

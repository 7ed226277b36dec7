/*
 * Checks how the tour's settings are read from a set of variables and how they decide which course
 * runs. The variables are passed in as a map, so the process environment plays no part. Most tests
 * are tables that pair a text, or its absence, with the expected value, because absent, empty and
 * unreadable are treated differently from one setting to the next.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Dev/Tour/TourEnvironment.h"

#include <optional>

namespace talvix {
namespace {

using Course = TourEnvironment::Course;
using Size = TourEnvironment::Size;

TourEnvironment with(TourEnvironment::Variables variables)
{
    return TourEnvironment(std::move(variables));
}

// The address and the copy each switch the tour on by being there, even when empty. Other
// variables, such as the directory, do not.
TEST(TourEnvironmentTest, PresenceSwitchesTheTourOnWhateverTheValue)
{
    EXPECT_TRUE(with({{"TALVIX_TOUR_URL", ""}}).tourEnabled());
    EXPECT_TRUE(with({{"TALVIX_TOUR_COPY", "/tmp/x.sqlite"}}).tourEnabled());
    EXPECT_FALSE(with({{"TALVIX_TOUR_DIR", "/tmp"}, {"TALVIX_MAP_BENCH_URL", "http://x"}}).tourEnabled());
    // An empty value is kept apart from an absent one: the first gives an empty string, the second
    // nothing.
    EXPECT_EQ(with({{"TALVIX_TOUR_COPY", ""}}).copyFrom(), std::optional<std::string>(""));
    EXPECT_EQ(with({}).copyFrom(), std::nullopt);
}

TEST(TourEnvironmentTest, AFlagIsOnOnlyForExactlyOne)
{
    // The text is compared as it stands, without trimming or reading it as a number, so " 1" and
    // "01" are both off.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {"1", true}, {"", false}, {"true", false}, {"yes", false}, {" 1", false}, {"01", false}, {std::nullopt, false}};
    for (const auto& [text, on] : cases) {
        TourEnvironment::Variables variables;
        if (text) variables["TALVIX_TOUR_COMPARE"] = *text;
        EXPECT_EQ(with(variables).flag("TALVIX_TOUR_COMPARE"), on) << text.value_or("(absent)");
    }
}

TEST(TourEnvironmentTest, WindowSizeNeedsExactlyTwoNumbersAroundALowerCaseX)
{
    // The text is split at each lower-case x and empty pieces are dropped, so "x1440xx900x" still
    // gives two numbers, while "1x2x3" gives three and falls back to 1280 by 800. Spaces are not
    // trimmed, which is why "1440 x 900" falls back too. The range is not checked: "-5x0" is taken
    // as it is.
    const std::vector<std::pair<std::optional<std::string>, Size>> cases = {
        {"1440x900", {1440, 900}},     {"1440.5x900", {1440.5, 900}}, {"x1440xx900x", {1440, 900}},
        {"1440 x 900", {1280, 800}},   {"1440X900", {1280, 800}},     {"1x2x3", {1280, 800}},
        {"1440", {1280, 800}},         {"wide x tall", {1280, 800}},  {"", {1280, 800}},
        {std::nullopt, {1280, 800}},   {"-5x0", {-5, 0}},
    };
    for (const auto& [text, size] : cases) {
        TourEnvironment::Variables variables;
        if (text) variables["TALVIX_TOUR_SIZE"] = *text;
        EXPECT_EQ(with(variables).windowSize(), size) << text.value_or("(absent)");
    }
}

TEST(TourEnvironmentTest, WholeNumbersTakeASignAndFallBack)
{
    // One leading sign is accepted and the whole text must be a number, so "50 " and "5.0" give
    // the default of 120. Negative thresholds are kept.
    const std::vector<std::pair<std::optional<std::string>, long long>> liveAt = {
        {"+50", 50}, {"-3", -3}, {"0", 0}, {"", 120}, {"fifty", 120}, {"50 ", 120}, {"5.0", 120}, {"+-5", 120},
        {std::nullopt, 120}};
    for (const auto& [text, threshold] : liveAt) {
        TourEnvironment::Variables variables;
        if (text) variables["TALVIX_TOUR_LIVE_AT"] = *text;
        EXPECT_EQ(with(variables).liveThreshold(), threshold) << text.value_or("(absent)");
    }
    // The same reading as above, but a negative wait falls back to 600. Zero is a valid wait and
    // does not.
    const std::vector<std::pair<std::optional<std::string>, long long>> walkWait = {
        {"45", 45}, {"+45", 45}, {"0", 0}, {"-1", 600}, {"", 600}, {"soon", 600}, {"1.5", 600}, {std::nullopt, 600}};
    for (const auto& [text, seconds] : walkWait) {
        TourEnvironment::Variables variables;
        if (text) variables["TALVIX_TOUR_WALK_WAIT"] = *text;
        EXPECT_EQ(with(variables).walkWait(), seconds) << text.value_or("(absent)");
    }
    // The page limit has no default: text that is not a number leaves it unset.
    EXPECT_EQ(with({{"TALVIX_TOUR_PAGES", "+200"}}).pageLimit(), std::optional<long long>(200));
    EXPECT_EQ(with({{"TALVIX_TOUR_PAGES", "many"}}).pageLimit(), std::nullopt);
}

TEST(TourEnvironmentTest, RequestRateDefaultsToThirtyAndIsUnsetWhenItDoesNotRead)
{
    // The default of 30 stands for an absent variable alone. A text that does not read, the empty
    // one included, unsets the rate instead of falling back, and so does "inf", although it can be
    // parsed as a floating-point value.
    EXPECT_EQ(with({}).requestsPerSecond(), std::optional<double>(30));
    EXPECT_EQ(with({{"TALVIX_TOUR_RPS", "2.5"}}).requestsPerSecond(), std::optional<double>(2.5));
    EXPECT_EQ(with({{"TALVIX_TOUR_RPS", "fast"}}).requestsPerSecond(), std::nullopt);
    EXPECT_EQ(with({{"TALVIX_TOUR_RPS", ""}}).requestsPerSecond(), std::nullopt);
    EXPECT_EQ(with({{"TALVIX_TOUR_RPS", "inf"}}).requestsPerSecond(), std::nullopt);
}

TEST(TourEnvironmentTest, ThemeWordsDifferPerTour)
{
    // The two tours fall back to opposite themes, dark for the live one and light for the saved
    // one. Only the exact lower-case words override that, so "Light" leaves the live tour dark.
    const std::vector<std::tuple<std::optional<std::string>, std::string, std::string>> cases = {
        {std::nullopt, "dark", "light"}, {"light", "light", "light"}, {"dark", "dark", "dark"},
        {"Light", "dark", "light"},      {"Dark", "dark", "light"},   {"", "dark", "light"}};
    for (const auto& [text, live, saved] : cases) {
        TourEnvironment::Variables variables;
        if (text) variables["TALVIX_TOUR_THEME"] = *text;
        EXPECT_EQ(with(variables).liveThemeWord(), live) << text.value_or("(absent)");
        EXPECT_EQ(with(variables).savedThemeWord(), saved) << text.value_or("(absent)");
    }
}

TEST(TourEnvironmentTest, SpeedSiteIsHostEqualsAddress)
{
    using SpeedSite = TourEnvironment::SpeedSite;
    EXPECT_EQ(with({{"TALVIX_TOUR_SPEED_SITE", "shop.example=http://127.0.0.1:4000"}}).speedSite(),
              std::optional<SpeedSite>(SpeedSite{"shop.example", "http://127.0.0.1:4000"}));
    // There must be exactly one equals sign with text on both sides. "a=b=c" is refused and not
    // split at the first sign.
    for (const std::string text : {"shop.example", "=http://127.0.0.1:1", "shop.example=", "", "a=b=c"})
        EXPECT_EQ(with({{"TALVIX_TOUR_SPEED_SITE", text}}).speedSite(), std::nullopt) << text;
    // Addresses are separated by any run of spaces or tabs, and blanks at either end add no empty
    // entry.
    EXPECT_EQ(with({{"TALVIX_TOUR_SPEED", "  https://a.example/  https://b.example/x\thttps://c.example "}}).speedPages(),
              (std::vector<std::string>{"https://a.example/", "https://b.example/x", "https://c.example"}));
}

TEST(TourEnvironmentTest, ScreenDirectivesReadTheirVariablesExactly)
{
    struct Case {
        TourEnvironment::Variables variables;
        std::optional<std::string> section;
        bool flow;
        std::optional<std::string> tab;
        bool filter;
        std::optional<std::string> tip;
    };
    // An empty section or tab is passed on as an empty string, while an empty tip counts as
    // absent. The map mode has to be exactly "flow": a capital or a trailing space leaves it off.
    const std::vector<Case> cases = {
        {{}, std::nullopt, false, std::nullopt, false, std::nullopt},
        {{{"TALVIX_TOUR_SECTION", "social"}, {"TALVIX_TOUR_MAPMODE", "flow"}}, "social", true, std::nullopt, false,
         std::nullopt},
        {{{"TALVIX_TOUR_SECTION", ""}, {"TALVIX_TOUR_MAPMODE", "Flow"}, {"TALVIX_TOUR_SITEMAPTAB", ""}}, "", false, "",
         false, std::nullopt},
        {{{"TALVIX_TOUR_MAPMODE", "flow "}, {"TALVIX_TOUR_SITEMAPTAB", "sitemaps"}, {"TALVIX_TOUR_FILTER", "1"}},
         std::nullopt, false, "sitemaps", true, std::nullopt},
        {{{"TALVIX_TOUR_FILTER", "yes"}, {"TALVIX_TOUR_TIP", "hsts"}}, std::nullopt, false, std::nullopt, false, "hsts"},
        {{{"TALVIX_TOUR_TIP", ""}, {"TALVIX_TOUR_MAPMODE", ""}}, std::nullopt, false, std::nullopt, false, std::nullopt},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& c = cases[index];
        const TourEnvironment environment = with(c.variables);
        EXPECT_EQ(environment.inspectorSection(), c.section) << index;
        EXPECT_EQ(environment.siteMapFlow(), c.flow) << index;
        EXPECT_EQ(environment.sitemapTab(), c.tab) << index;
        EXPECT_EQ(environment.pagesDemoFilter(), c.filter) << index;
        EXPECT_EQ(environment.firstTip(), c.tip) << index;
    }
}

TEST(TourEnvironmentTest, TheFirstMatchingCourseWins)
{
    const TourEnvironment::Variables live = {{"TALVIX_TOUR_URL", "http://127.0.0.1:1/"}, {"TALVIX_TOUR_DIR", "/tmp"}};
    // Adds to a copy of the live variables. merge keeps the value already there when a key exists
    // in both, so a case can add variables but not replace the address or the directory.
    auto plus = [&](TourEnvironment::Variables more) {
        TourEnvironment::Variables variables = live;
        variables.merge(more);
        return variables;
    };
    struct Case {
        const char* name;
        TourEnvironment::Variables variables;
        bool parses;
        Course course;
    };
    // A copy is looked at first and needs a directory; without one there is no course, even if an
    // address is given. After that both address and directory are required. Cases that set two
    // switches fix the order between them: site before updates, updates before switch, switch and
    // walk before finishing. The site course also needs an address that parses and otherwise gives
    // way to the next match. The switch counts by presence, even when empty, whereas "yes" does
    // not turn updates on.
    const std::vector<Case> cases = {
        {"copy and dir", {{"TALVIX_TOUR_COPY", "/x"}, {"TALVIX_TOUR_DIR", "/tmp"}}, true, Course::saved},
        {"copy without dir", {{"TALVIX_TOUR_COPY", "/x"}, {"TALVIX_TOUR_URL", "http://a/"}}, true, Course::none},
        {"no dir", {{"TALVIX_TOUR_URL", "http://a/"}}, true, Course::none},
        {"no address", {{"TALVIX_TOUR_DIR", "/tmp"}}, true, Course::none},
        {"site", plus({{"TALVIX_TOUR_SITE", "1"}, {"TALVIX_TOUR_UPDATES", "1"}}), true, Course::demoSite},
        {"site unparsed", plus({{"TALVIX_TOUR_SITE", "1"}, {"TALVIX_TOUR_UPDATES", "1"}}), false, Course::updates},
        {"updates over switch", plus({{"TALVIX_TOUR_UPDATES", "1"}, {"TALVIX_TOUR_SWITCH", ""}}), true, Course::updates},
        {"brand", plus({{"TALVIX_TOUR_BRAND_ONLY", "1"}}), true, Course::brandOnly},
        {"empty switch", plus({{"TALVIX_TOUR_SWITCH", ""}, {"TALVIX_TOUR_FINISHING", "1"}}), true, Course::crawlSwitch},
        {"walk", plus({{"TALVIX_TOUR_WALK", "1"}, {"TALVIX_TOUR_FINISHING", "1"}}), true, Course::walk},
        {"finishing", plus({{"TALVIX_TOUR_FINISHING", "1"}, {"TALVIX_TOUR_UPDATES", "yes"}}), true, Course::finishing},
        {"full", live, true, Course::full},
    };
    // Compared as words, so that a failure prints the names of the courses.
    for (const Case& c : cases)
        EXPECT_EQ(toString(with(c.variables).course(c.parses)), toString(c.course)) << c.name;
}

} // namespace
} // namespace talvix

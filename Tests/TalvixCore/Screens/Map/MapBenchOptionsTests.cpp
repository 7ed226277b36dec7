/*
 * Checks how MapBenchOptions turns optional texts into settings, and which default each one falls
 * back to when a text is absent or not an exact match.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Map/MapBenchOptions.h"

namespace talvix {
namespace {

using Value = std::optional<std::string_view>;
// Kept apart from the empty text, which is a value that was given; both must end in the default.
constexpr Value absent = std::nullopt;

TEST(MapBenchOptions, WordsMatchExactlyOrFallBack)
{
    EXPECT_TRUE(MapBenchOptions::light("light"));
    for (const Value other : {absent, Value(""), Value("Light"), Value("dark"), Value(" light")})
        EXPECT_FALSE(MapBenchOptions::light(other));

    EXPECT_EQ(MapBenchOptions::style("constellation"), MapStyle::constellation);
    for (const Value other : {absent, Value("Constellation"), Value("rings"), Value("")})
        EXPECT_EQ(MapBenchOptions::style(other), MapStyle::rings);

    // Matching is case-sensitive, so "SPEED" gives the section mode, the same as no value.
    const std::pair<Value, MapColorMode> colors[] = {
        {"section", MapColorMode::section}, {"status", MapColorMode::status}, {"speed", MapColorMode::speed},
        {"depth", MapColorMode::depth},     {"SPEED", MapColorMode::section}, {"", MapColorMode::section},
        {absent, MapColorMode::section},
    };
    for (const auto& [value, mode] : colors)
        EXPECT_EQ(MapBenchOptions::colorMode(value), mode) << value.value_or("(absent)");

    EXPECT_TRUE(MapBenchOptions::finishing("1"));
    for (const Value other : {absent, Value("true"), Value("01"), Value("1 "), Value("")})
        EXPECT_FALSE(MapBenchOptions::finishing(other));
}

TEST(MapBenchOptions, MidSnapshotCountIsASignedWholeNumberElse150)
{
    // The whole text must be the number: one sign may lead, but spaces, trailing letters or a
    // fraction give 150. Zero and negatives are kept. 2147483647 is the largest 32-bit int and
    // passes; 99999999999 doesn't fit and gives 150.
    const std::pair<Value, int> cases[] = {
        {absent, 150}, {"", 150},   {"abc", 150},         {"0", 0},         {"42", 42},       {"+42", 42},
        {"-3", -3},    {"12x", 150}, {" 12", 150},        {"12 ", 150},     {"1.5", 150},     {"+", 150},
        {"-", 150},    {"+-4", 150}, {"99999999999", 150}, {"2147483647", 2147483647},
    };
    for (const auto& [value, count] : cases)
        EXPECT_EQ(MapBenchOptions::midSnapshotAt(value), count) << value.value_or("(absent)");
}

} // namespace
} // namespace talvix

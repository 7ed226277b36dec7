/*
 * Checks the functions that turn seconds and addresses into display text, mostly through tables of
 * inputs and expected results. The millisecond and clock tables share one case type, and separate
 * tests cover huge values, for which only some text is required. ms is given the English locale,
 * which supplies the comma between thousands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {
namespace {

struct TextCase {
    double seconds;
    std::string expected;
};

// With the prefix below, the parameterised cases run as suite Cases/MillisecondsTest, apart from
// the plain tests that use the same name.
class MillisecondsTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(MillisecondsTest, Formats)
{
    EXPECT_EQ(Studio::ms(GetParam().seconds, test::englishLocale()), GetParam().expected);
}
// Zero, negative and non-finite times show a dash. 0.0004 s is 0.4 ms and would round to 0, so it
// reads "<1 ms" instead. Halves round up here: 0.0125 s is 12.5 ms and gives 13.
INSTANTIATE_TEST_SUITE_P(Cases, MillisecondsTest,
                         ::testing::Values(TextCase{0, "—"}, TextCase{-3, "—"}, TextCase{0.0004, "<1 ms"},
                                           TextCase{0.001, "1 ms"}, TextCase{0.0125, "13 ms"},
                                           TextCase{1.2345, "1,235 ms"}, TextCase{1234.5675, "1,234,568 ms"},
                                           TextCase{std::nan(""), "—"},
                                           TextCase{std::numeric_limits<double>::infinity(), "—"},
                                           TextCase{-std::numeric_limits<double>::infinity(), "—"}));

TEST(MillisecondsTest, HugeValuesStillFormat)
{
    // 1e300 lies far beyond any 64-bit integer, and converting such a double to one is undefined
    // behaviour in C++, so the range matters before any cast.
    EXPECT_FALSE(Studio::ms(1e300, test::englishLocale()).empty());
}

// The one count of milliseconds every stat, comparison and sentence shows: rounded, halves away
// from zero, the same as the text's.
TEST(MillisecondsTest, WholeMillisecondsAreRounded)
{
    // Unlike the text, the number keeps its sign, so -2.5 ms gives -3, and NaN becomes 0 instead
    // of a dash.
    const std::vector<std::pair<double, std::int64_t>> cases{
        {0.0014, 1}, {0.0015, 2}, {0.2309, 231}, {0.9999, 1000}, {0, 0}, {-0.0025, -3}, {std::nan(""), 0}};
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(Studio::milliseconds(seconds), expected) << seconds;
}

class ClockTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(ClockTest, Formats)
{
    EXPECT_EQ(Studio::clock(GetParam().seconds), GetParam().expected);
}
// The clock cuts fractions off, so 59.9 stays 0:59. Hours appear from 3600 s on and never turn
// into days: 90061 = 25·3600 + 61 gives 25:01:01. Negative times and NaN read 0:00.
INSTANTIATE_TEST_SUITE_P(Cases, ClockTest,
                         ::testing::Values(TextCase{0, "0:00"}, TextCase{59.9, "0:59"}, TextCase{61, "1:01"},
                                           TextCase{3599, "59:59"}, TextCase{3600, "1:00:00"}, TextCase{-5, "0:00"},
                                           TextCase{90061, "25:01:01"}, TextCase{std::nan(""), "0:00"}));

TEST(ClockTest, HugeValuesStillFormat)
{
    EXPECT_FALSE(Studio::clock(1e300).empty());
}

struct PathCase {
    std::string address;
    std::string expected;
};

class PathTest : public ::testing::TestWithParam<PathCase> {};
TEST_P(PathTest, ShowsPathAndQuery)
{
    EXPECT_EQ(Studio::path(GetParam().address), GetParam().expected);
}
// Only the path is decoded: %20 becomes a space there but stays as written in the query. User,
// port and fragment are dropped. An address without a path gives "/" and loses its query too. A
// stray % or a host with é-like letters brings the whole address back unchanged, as does text that
// is no address.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathTest,
    ::testing::Values(PathCase{"https://example.com", "/"}, PathCase{"https://example.com?x=1", "/"},
                      PathCase{"https://example.com/a%20b", "/a b"},
                      PathCase{"https://example.com:8080/shop/item?x=1#reviews", "/shop/item?x=1"},
                      PathCase{"https://example.com/a?", "/a?"}, PathCase{"https://example.com/a?q=%20", "/a?q=%20"},
                      PathCase{"https://user@example.com/caf%C3%A9/", "/café/"},
                      // A path whose escapes decode to no UTF-8 is shown as written.
                      PathCase{"https://example.com/%FF", "/%FF"}, PathCase{"/docs/start", "/docs/start"},
                      PathCase{"not an address", "not an address"}, PathCase{"", ""},
                      PathCase{"https://example.com/100%", "https://example.com/100%"},
                      PathCase{"https://exämple.com/", "https://exämple.com/"}));

} // namespace
} // namespace talvix

/*
 * Checks how numbers are written with a locale's separators: decimals, whole numbers, file sizes
 * and durations. Tables hold a value and its expected text per locale, and a loop runs each row
 * through the locale constants that the tests share. Along a row the separators change while
 * rounding and units stay the same. The last test switches the process's own locale and expects
 * unchanged text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

#include "Support/EnglishLocale.h"
#include "Support/ProcessNumbers.h"
#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {
namespace {

// The group separator comes first, then the decimal one. U+202F takes three bytes in UTF-8, more
// than the single char std::numpunct<char> can return. An empty group separator turns grouping off
// but leaves the decimal comma.
const std::locale english = numberLocale(",", ".");
const std::locale french = numberLocale("\u202F", ",");
const std::locale german = numberLocale(".", ",");
const std::locale ungrouped = numberLocale("", ",");
const std::locale classic = std::locale::classic();

// The window's separators, whatever their bytes, and the classic form a file takes.
TEST(GroupedNumber, DecimalsTakeTheLocalesSeparators)
{
    // Grouping has to follow rounding: 999.95 at one decimal carries to 1000.0, which gains a
    // digit and so a separator. 1234567.25 is an exact tie and goes to the even digit, .2. NaN and
    // infinity give a dash in every locale.
    const struct {
        double value;
        int decimals;
        // kept pads to the decimals asked for, 2.5 at two giving 2.50; trimmed drops closing
        // zeros, and the separator when nothing follows it, so 2.0 gives 2.
        Fraction fraction;
        const char* english;
        const char* french;
        const char* german;
        const char* ungrouped;
        const char* classic;
    } cases[] = {
        {1234567.25, 1, Fraction::kept, "1,234,567.2", "1\u202F234\u202F567,2", "1.234.567,2", "1234567,2",
         "1234567.2"},
        {0.5, 1, Fraction::kept, "0.5", "0,5", "0,5", "0,5", "0.5"},
        {2.5, 2, Fraction::kept, "2.50", "2,50", "2,50", "2,50", "2.50"},
        {2.5, 2, Fraction::trimmed, "2.5", "2,5", "2,5", "2,5", "2.5"},
        {2.0, 2, Fraction::trimmed, "2", "2", "2", "2", "2"},
        {999.95, 1, Fraction::kept, "1,000.0", "1\u202F000,0", "1.000,0", "1000,0", "1000.0"},
        {1234.0, 0, Fraction::kept, "1,234", "1\u202F234", "1.234", "1234", "1234"},
        {-1234.56, 1, Fraction::kept, "-1,234.6", "-1\u202F234,6", "-1.234,6", "-1234,6", "-1234.6"},
        // Rounding to zero leaves no minus sign behind.
        {-0.04, 1, Fraction::kept, "0.0", "0,0", "0,0", "0,0", "0.0"},
        {-0.0004, 3, Fraction::trimmed, "0", "0", "0", "0", "0"},
        {47.9626, 3, Fraction::trimmed, "47.963", "47,963", "47,963", "47,963", "47.963"},
        {std::nan(""), 1, Fraction::kept, "\u2014", "\u2014", "\u2014", "\u2014", "\u2014"},
        {std::numeric_limits<double>::infinity(), 1, Fraction::kept, "\u2014", "\u2014", "\u2014", "\u2014", "\u2014"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decimalNumber(c.value, c.decimals, english, c.fraction), c.english) << c.value;
        EXPECT_EQ(decimalNumber(c.value, c.decimals, french, c.fraction), c.french) << c.value;
        EXPECT_EQ(decimalNumber(c.value, c.decimals, german, c.fraction), c.german) << c.value;
        EXPECT_EQ(decimalNumber(c.value, c.decimals, ungrouped, c.fraction), c.ungrouped) << c.value;
        EXPECT_EQ(decimalNumber(c.value, c.decimals, classic, c.fraction), c.classic) << c.value;
    }
    // A standard locale's own punctuation is read as well as the window's.
    EXPECT_EQ(decimalNumber(1234.5, 1, test::englishLocale()), "1,234.5");
    // Written out, 1e300 has 301 digits before any separator, so a short fixed buffer would not
    // hold it.
    EXPECT_FALSE(decimalNumber(1e300, 2, english).empty());
}

TEST(GroupedNumber, WholeNumbersAreGroupedByThrees)
{
    // The smallest int64_t has no positive counterpart in its type, so negating it to reach its
    // digits would overflow.
    const struct {
        std::int64_t value;
        const char* english;
        const char* french;
        const char* classic;
    } cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {1000, "1,000", "1\u202F000", "1000"},
        {-1234567, "-1,234,567", "-1\u202F234\u202F567", "-1234567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808",
         "-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808", "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupedNumber(c.value, english), c.english) << c.value;
        EXPECT_EQ(groupedNumber(c.value, french), c.french) << c.value;
        EXPECT_EQ(groupedNumber(c.value, classic), c.classic) << c.value;
    }
    EXPECT_EQ(groupedNumber(1234567, ungrouped), "1234567");
    EXPECT_EQ(groupedNumber(1234567, german), "1.234.567");
}

// Sizes, waits and milliseconds are the same numbers in every locale, with the unit in English.
TEST(GroupedNumber, UnitsStayEnglishBesideTheLocalesNumbers)
{
    // Units step by 1000, not 1024: 54'940'000 bytes is 54.94 MB, shown as 54.9. The GB row keeps
    // two decimals, and 2 MB loses its closing zero.
    const struct {
        std::int64_t bytes;
        const char* english;
        const char* french;
        const char* classic;
    } sizes[] = {
        {0, "0 bytes", "0 bytes", "0 bytes"},
        {1, "1 byte", "1 byte", "1 byte"},
        {999, "999 bytes", "999 bytes", "999 bytes"},
        {54'940'000, "54.9 MB", "54,9 MB", "54.9 MB"},
        {2'000'000, "2 MB", "2 MB", "2 MB"},
        {2'250'000'000, "2.25 GB", "2,25 GB", "2.25 GB"},
        {1'234'000'000'000'000, "1,234 TB", "1\u202F234 TB", "1234 TB"},
    };
    for (const auto& c : sizes) {
        EXPECT_EQ(fileSizeText(c.bytes, english), c.english) << c.bytes;
        EXPECT_EQ(fileSizeText(c.bytes, french), c.french) << c.bytes;
        EXPECT_EQ(fileSizeText(c.bytes, classic), c.classic) << c.bytes;
    }
    EXPECT_EQ(Studio::seconds(1.25, french), "1,2 s");
    // Below a second the wait is given in milliseconds.
    EXPECT_EQ(Studio::seconds(0.25, french), "250 ms");
    // The argument is in seconds: 1.2345 is 1234.5 ms, and the half goes up to 1235.
    EXPECT_EQ(Studio::ms(1.2345, french), "1\u202F235 ms");
}

// The C library's locale, as the application object sets it from the environment, reaches none
// of them: a process under a French locale writes the same bytes.
TEST(GroupedNumber, TheProcessLocaleChangesNothing)
{
    // Hides the std::locale constant of the same name within this test.
    const test::ProcessNumbers french("fr_FR.UTF-8");
    // If the locale could not be set, the checks below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(french.set()) << "fr_FR.UTF-8 is not installed: scripts/install-deps.sh makes it";
    EXPECT_EQ(decimalNumber(1234.5, 2, classic), "1234.50");
    EXPECT_EQ(decimalNumber(1234.5, 2, english), "1,234.50");
    EXPECT_EQ(fileSizeText(54'940'000, classic), "54.9 MB");
}

} // namespace
} // namespace talvix

#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {
namespace {

TEST(GroupedCounts, GroupsOnlyTheCountsOfTheFormItsCheckWrites)
{
    const struct {
        const char* type;
        const char* evidence;
        const char* english;
    } cases[] = {
        {"HTML not compressed", "No Content-Encoding \u00B7 13019 bytes", "No Content-Encoding \u00B7 13,019 bytes"},
        {"HTML not compressed", "No Content-Encoding \u00B7 999 bytes", "No Content-Encoding \u00B7 999 bytes"},
        {"Broken internal link", "https://site.test/archive/2024 and 1000 more",
         "https://site.test/archive/2024 and 1,000 more"},
        // A path that reads like the form: only the count at the end is the check's.
        {"Broken internal link", "/1000 and 2000 more and 3000 more", "/1000 and 2000 more and 3,000 more"},
        {"Broken internal link", "https://site.test/1000 pages", "https://site.test/1000 pages"},
        {"Generic anchor text", "1234 links, e.g. \u201CTop 1000\u201D \u2192 https://site.test/2024",
         "1,234 links, e.g. \u201CTop 1000\u201D \u2192 https://site.test/2024"},
        {"Sitemap has invalid lastmod", "1001 entries, e.g. \u201C20240101\u201D",
         "1,001 entries, e.g. \u201C20240101\u201D"},
        {"Thin content",
         "1200 words of its own (5000 in all, the rest shared with other pages); /2024/ pages have a median of 12000",
         "1,200 words of its own (5,000 in all, the rest shared with other pages); /2024/ pages have a median of "
         "12,000"},
        {"Thin content",
         "8 words of its own (8 in all, the rest shared with other pages); / pages have a median of 2000; 63% of its "
         "text is link text",
         "8 words of its own (8 in all, the rest shared with other pages); / pages have a median of 2,000; 63% of its "
         "text is link text"},
        // A text that is not in its check's form, and the page's own words, stay as stored.
        {"HTML not compressed", "No Content-Encoding \u00B7 13019 bytes (gzip)", "No Content-Encoding \u00B7 13019 bytes (gzip)"},
        {"Duplicate title", "Top 1000 links for 2024 pages and 00123 bytes", "Top 1000 links for 2024 pages and 00123 bytes"},
        {"Possible soft 404", "HTTP 200 \u00B7 \u201CPage 10000 of 20000\u201D", "HTTP 200 \u00B7 \u201CPage 10000 of 20000\u201D"},
        {"Redirect", "https://site.test/1000 \u2192 https://site.test/2000", "https://site.test/1000 \u2192 https://site.test/2000"},
        // Leading zeros and a number past what a count holds keep every digit.
        {"Multiple H1 elements", "0012 H1 elements", "0012 H1 elements"},
        {"Large HTML document", "99999999999999999999 decoded body bytes", "99999999999999999999 decoded body bytes"},
        {"Large HTML document", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupedCounts(c.type, c.evidence, test::englishLocale()), c.english) << c.evidence;
        EXPECT_EQ(groupedCounts(c.type, c.evidence, std::locale::classic()), c.evidence) << c.evidence;
    }
    // A separator of several bytes, as French writes it.
    EXPECT_EQ(
        groupedCounts("HTML not compressed", "No Content-Encoding \u00B7 1013019 bytes", numberLocale("\u202F", ",")),
        "No Content-Encoding \u00B7 1\u202F013\u202F019 bytes");
}

// A decimal the check wrote plainly takes the window's separators, its digits as written; the text
// an earlier build wrote with the crawling process's decimal comma is shown as it was stored.
TEST(GroupedCounts, WritesTheDecimalsOfItsCheckAsTheLocaleDoes)
{
    const auto french = numberLocale("\u202F", ",");
    const struct {
        const char* evidence;
        const char* english;
        const char* french;
    } cases[] = {
        {"2.51 seconds", "2.51 seconds", "2,51 seconds"},
        {"2.50 seconds", "2.50 seconds", "2,50 seconds"},
        {"1234.05 seconds", "1,234.05 seconds", "1\u202F234,05 seconds"},
        {"3 seconds", "3 seconds", "3 seconds"},
        {"2,51 seconds", "2,51 seconds", "2,51 seconds"},
        {"2.51 seconds!", "2.51 seconds!", "2.51 seconds!"},
        {".5 seconds", ".5 seconds", ".5 seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groupedCounts("Slow HTTP response", c.evidence, test::englishLocale()), c.english) << c.evidence;
        EXPECT_EQ(groupedCounts("Slow HTTP response", c.evidence, french), c.french) << c.evidence;
        EXPECT_EQ(groupedCounts("Slow HTTP response", c.evidence, std::locale::classic()), c.evidence) << c.evidence;
    }
}

TEST(GroupedCounts, ShowsAStoredFileStatusInTheLocalesNumbers)
{
    const auto french = numberLocale("\u202F", ",");
    const std::pair<const char*, const char*> cases[] = {
        {"HTTP 200 \u00B7 1.2 MB", "HTTP 200 \u00B7 1,2 MB"},
        {"HTTP 200 \u00B7 12 KB", "HTTP 200 \u00B7 12 KB"},
        {"HTTP 200 \u00B7 2.25 GB", "HTTP 200 \u00B7 2,25 GB"},
        {"HTTP 404", "HTTP 404"},
        {"Unavailable", "Unavailable"},
        {"HTTP 200 \u00B7 1,2 MB", "HTTP 200 \u00B7 1,2 MB"},
    };
    for (const auto& [stored, shown] : cases) {
        EXPECT_EQ(shownFileStatus(stored, french), shown) << stored;
        EXPECT_EQ(shownFileStatus(stored, std::locale::classic()), stored) << stored;
    }
}

// A text stored with plain numbers shows them in the window's form; what stands against other
// characters, and what an earlier build wrote in a window's form, stays as stored.
TEST(GroupedCounts, ShowsTheFreeNumbersOfAPlainText)
{
    const auto french = numberLocale("\u202F", ",");
    const struct {
        const char* stored;
        const char* english;
        const char* french;
    } cases[] = {
        {"The page has 12345 elements", "The page has 12,345 elements", "The page has 12\u202F345 elements"},
        {"12345", "12,345", "12\u202F345"},
        {"Saves about 1.5 MB", "Saves about 1.5 MB", "Saves about 1,5 MB"},
        {"Moves by 0.25, where 0.10 or less is good", "Moves by 0.25, where 0.10 or less is good",
         "Moves by 0,25, where 0,10 or less is good"},
        {"2400 px wide, shown at 1200 \u00B7 1.2 MB \u2192 about 300 KB",
         "2,400 px wide, shown at 1,200 \u00B7 1.2 MB \u2192 about 300 KB",
         "2\u202F400 px wide, shown at 1\u202F200 \u00B7 1,2 MB \u2192 about 300 KB"},
        {"Under 1500 is comfortable.", "Under 1,500 is comfortable.", "Under 1\u202F500 is comfortable."},
        {"Times held (1200) at 80% quality; 1234.5 s", "Times held (1,200) at 80% quality; 1,234.5 s",
         "Times held (1\u202F200) at 80% quality; 1\u202F234,5 s"},
        // Numbers that belong to a name, a version or a code.
        {"HTTP/1.1 h2 max-age=31536000 v2.0.1 #1000 1000px", "HTTP/1.1 h2 max-age=31536000 v2.0.1 #1000 1000px",
         "HTTP/1.1 h2 max-age=31536000 v2.0.1 #1000 1000px"},
        {"HTTP 404", "HTTP 404", "HTTP 404"},
        // As earlier builds wrote them in a window's form: English, French, German and Swiss.
        {"1,234 elements", "1,234 elements", "1,234 elements"},
        {"12\u202F345 elements \u00B7 1,5 MB", "12\u202F345 elements \u00B7 1,5 MB",
         "12\u202F345 elements \u00B7 1,5 MB"},
        {"12.345 elements", "12.345 elements", "12.345 elements"},
        {"1.234.567 bytes", "1.234.567 bytes", "1.234.567 bytes"},
        {"12\u2019345 elements", "12\u2019345 elements", "12\u2019345 elements"},
        // Leading zeros keep every digit.
        {"0012 and 00.5", "0012 and 00.5", "0012 and 00.5"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownNumbers(c.stored, test::englishLocale()), c.english) << c.stored;
        EXPECT_EQ(shownNumbers(c.stored, french), c.french) << c.stored;
        EXPECT_EQ(shownNumbers(c.stored, std::locale::classic()), c.stored) << c.stored;
    }
}

} // namespace
} // namespace talvix

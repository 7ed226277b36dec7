/*
 * Checks how a path segment gets the spelling that page texts use for it. pathWord looks in one
 * text, while heading goes through several and ends at a given fallback.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteReports/SiteSpelling.h"

namespace talvix {
namespace {

TEST(SiteSpellingTest, APathWordIsWrittenAsTheTextWritesIt)
{
    // Letters and digits are what has to match: "c-api" finds "C API" after a slash, and
    // "whatsnew" spans a space and a curly apostrophe. Percent escapes are decoded first, and
    // "---" leaves nothing to look for.
    const struct {
        const char* segment;
        const char* text;
        std::optional<std::string> spelled;
    } cases[] = {
        {"c-api", "Python/C API Reference Manual", "C API"},
        {"faq", "General Python FAQ \u2014 Python 3.11 documentation", "FAQ"},
        {"whatsnew", "What\u2019s New In Python 3.11", "What\u2019s New"},
        {"whats_new", "What's new", "What's new"},
        {"howto", "Logging HOWTO", "HOWTO"},
        {"caf%C3%A9", "Le Caf\u00E9 du coin", "Caf\u00E9"},
        {"porting", "Porting to Python 3.11", "Porting"},
        // Whole words only, and only words the text holds.
        {"api", "Capital letters", std::nullopt},
        {"c-api", "Abstract Objects Layer", std::nullopt},
        {"---", "Anything at all", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sitespelling::pathWord(c.segment, c.text), c.spelled) << c.segment << " in " << c.text;
}

TEST(SiteSpellingTest, AHeadingTakesTheFirstTextThatSpellsItElseTheFallback)
{
    EXPECT_EQ(sitespelling::heading("c-api", {"Abstract Objects Layer", "Python/C API Reference Manual"}, "C api"),
              "C API");
    // An all lower-case spelling adds nothing to the segment, so the fallback wins; the inner
    // capital in "iPhone" is enough to be taken.
    EXPECT_EQ(sitespelling::heading("faq", {"the faq"}, "Faq"), "Faq");
    EXPECT_EQ(sitespelling::heading("iphone", {"Using an iPhone"}, "Iphone"), "iPhone");
    EXPECT_EQ(sitespelling::heading("faq", {}, "Faq"), "Faq");
}

} // namespace
} // namespace talvix

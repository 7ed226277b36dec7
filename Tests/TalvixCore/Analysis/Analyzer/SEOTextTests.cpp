/*
 * Checks the text measures behind the page rules: pixel width, question and not-found wording,
 * hreflang codes, generic link texts and the simhash with its bit distance. Each function is
 * called directly with short texts whose result can be worked out by hand. For the simhash, a
 * small hash function written out here supplies the expected values.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/SEOText.h"

namespace talvix {
namespace {

// 64-bit FNV-1a: each byte is mixed in by exclusive or before the multiplication, which wraps
// around at 64 bits. Swapping the two steps would give a different hash.
std::uint64_t fnv64(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    // The cast matters for text beyond ASCII: where char is signed, such a byte would be widened
    // with its sign and flip the upper bits of the hash.
    for (const char c : text)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001B3ULL;
    return hash;
}

TEST(SEOTextTests, PixelWidthFollowsArialMetrics)
{
    EXPECT_EQ(SEOText::pixelWidth("", 20), 0);
    // H, e, l, l, o: 1479 + 1139 + 455 + 455 + 1139 units of 2048 per em.
    EXPECT_NEAR(SEOText::pixelWidth("Hello", 20), 4667.0 * 20 / 2048, 1e-9);
    EXPECT_GT(SEOText::pixelWidth("Hello", 20), SEOText::pixelWidth("Hello", 14));
    // Kerning pulls A and V together.
    EXPECT_LT(SEOText::pixelWidth("AV", 20), SEOText::pixelWidth("A", 20) + SEOText::pixelWidth("V", 20));
    EXPECT_GT(SEOText::pixelWidth(std::string(40, 'W'), 20), SEOText::titleLimit);
}

TEST(SEOTextTests, PixelWidthOfCharactersTheFontLacks)
{
    EXPECT_DOUBLE_EQ(SEOText::pixelWidth("\u6F22", 20), 20);                            // wide: one em
    EXPECT_DOUBLE_EQ(SEOText::pixelWidth("e\u0301", 20), SEOText::pixelWidth("e", 20)); // a mark adds nothing
    // A byte that is not valid UTF-8 is measured as the replacement character, so damaged text
    // still has a width.
    EXPECT_DOUBLE_EQ(SEOText::pixelWidth("\xFF", 20), SEOText::pixelWidth("\uFFFD", 20));
}

TEST(SEOTextTests, Questions)
{
    // A text is a question if it ends in a question mark or opens with a question word that has
    // more text after it. "Howto" is not the word "how", and "Is" alone asks nothing. Case and
    // surrounding white space do not matter.
    const std::vector<std::pair<std::string_view, bool>> cases = {
        {"  How to bake bread  ", true},
        {"FAQ?", true},
        {"Howto", false},
        {"Is", false},
        {"   ", false},
        {"", false},
        {"WHAT is new", true},
        {"Should I? ", true},
        {"Bread", false},
        {"\nwill it work\n", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SEOText::isQuestion(text), expected) << text;
}

TEST(SEOTextTests, NotFoundPages)
{
    EXPECT_TRUE(SEOText::looksNotFound("Error 404", "Anything"));
    EXPECT_FALSE(SEOText::looksNotFound("Products", ""));
    // Either argument is enough by itself: here the first is ordinary and the second gives the
    // page away.
    EXPECT_TRUE(SEOText::looksNotFound("Shop", "Sorry, this page doesn't exist"));
    EXPECT_TRUE(SEOText::looksNotFound("PAGE NOT FOUND", ""));
    EXPECT_FALSE(SEOText::looksNotFound("Found it", "Nothing missing"));
}

TEST(SEOTextTests, HreflangCodes)
{
    for (const std::string_view code :
         {"en", "en-GB", "EN-gb", "zh-Hant", "zh-Hant-TW", "es-419", "x-default", "X-DEFAULT"})
        EXPECT_TRUE(SEOText::validHreflang(code)) << code;
    // The whole text has to be a code, so a leading space or a final newline is refused. A region
    // has two letters or three digits: "es-419" passes above, "en-GBR" does not.
    for (const std::string_view code : {"english", "en_GB", "en-G", "e", "en-", "en-GB-x", "", " en", "en\n", "en-GBR"})
        EXPECT_FALSE(SEOText::validHreflang(code)) << code;
}

TEST(SEOTextTests, GenericAnchorsAreTwelveLowerCasePhrases)
{
    const auto& anchors = SEOText::genericAnchors();
    EXPECT_EQ(anchors.size(), 12U);
    EXPECT_TRUE(anchors.contains("click here"));
    EXPECT_TRUE(anchors.contains("more info"));
    // The lookup is exact, so link text must be put in lower case before it is looked up.
    EXPECT_FALSE(anchors.contains("Click here"));
}

TEST(SEOTextTests, SimhashOfShingles)
{
    EXPECT_EQ(SEOText::simhash(""), 0U);
    EXPECT_EQ(SEOText::simhash("one"), 0U);
    // Fewer than three words make no shingle, and the hash is 0. Short texts therefore all look
    // identical by distance, whatever they say.
    EXPECT_EQ(SEOText::simhash("one two"), 0U);
    // Three words make a single shingle, whose hash is the result. Case and punctuation are gone
    // before hashing.
    EXPECT_EQ(SEOText::simhash("Hello, World! Again"), fnv64("hello world again"));
    EXPECT_EQ(SEOText::simhash("hello world again"), fnv64("hello world again"));
    // Two shingles: a bit is set only when both vote for it; a tie clears it.
    EXPECT_EQ(SEOText::simhash("a b c d"), fnv64("a b c") & fnv64("b c d"));
    // The apostrophe separates words, so two written words become the three a shingle needs.
    EXPECT_EQ(SEOText::simhash("don't stop"), fnv64("don t stop"));
    EXPECT_EQ(SEOText::simhash("Ünïcode wörds 42"), fnv64("ünïcode wörds 42"));
}

TEST(SEOTextTests, Distance)
{
    EXPECT_EQ(SEOText::distance(0xABCDEF, 0xABCDEF), 0);
    EXPECT_EQ(SEOText::distance(0, ~0ULL), 64);
    // 1010 and 0110 differ in 1100, which has two bits set.
    EXPECT_EQ(SEOText::distance(0b1010, 0b0110), 2);
}

} // namespace
} // namespace talvix

/*
 * Checks how page bodies become UTF-8, with a table of bytes and content types, and tests the
 * UTF-8 check on its own. A declared Latin-1 wins even over valid UTF-8 bytes; with another
 * charset or none, valid UTF-8 is kept and the rest is read as Windows-1252.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Web/HTTPClient/HTMLDecoding.h"

namespace talvix {
namespace {

TEST(HTMLDecodingTest, CharsetFromTheContentTypeOnly)
{
    const std::string utf8 = "<p>caf\xC3\xA9 \xE2\x82\xAC</p>";
    // The same text as above in Windows-1252, where byte 80 is the euro sign; in Latin-1 that byte
    // is a control character.
    const std::string windows = "<p>caf\xE9 \x80</p>";
    struct Case {
        const char* name;
        std::string body;
        const char* contentType;
        std::string expected;
    };
    // One bad sequence makes the whole body be read byte by byte: the cut E2 82 after "ab" becomes
    // two characters, U+00E2 and U+201A.
    const Case cases[] = {
        {"utf-8 declared", utf8, "text/html; charset=utf-8", utf8},
        {"no charset", utf8, "text/html", utf8},
        {"empty type", utf8, "", utf8},
        {"windows bytes without charset", windows, "text/html", utf8},
        {"latin-1 declared over utf-8 bytes", "caf\xC3\xA9", "text/html; charset=iso-8859-1", "caf\xC3\x83\xC2\xA9"},
        {"iso-8859-15 contains iso-8859-1", "\xE9", "text/html; charset=iso-8859-15", "\xC3\xA9"},
        {"windows-1252 declared", windows, "text/html; charset=windows-1252", utf8},
        {"other charset, valid utf-8", utf8, "text/html; charset=shift_jis", utf8},
        {"other charset, not utf-8", windows, "text/html; charset=shift_jis", utf8},
        {"undefined windows bytes become controls", "\x81\x8D", "text/html", "\xC2\x81\xC2\x8D"},
        {"byte-order mark dropped", "\xEF\xBB\xBF<p>", "text/html", "<p>"},
        {"empty body", "", "text/html", ""},
        {"overlong form is not utf-8", "\xC0\xAF", "text/html", "\xC3\x80\xC2\xAF"},
        {"surrogate is not utf-8", "\xED\xA0\x80", "text/html", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"cut sequence is not utf-8", "ab\xE2\x82", "text/html", "ab\xC3\xA2\xE2\x80\x9A"},
    };
    for (const auto& [name, body, contentType, expected] : cases) {
        EXPECT_EQ(decodeHTML(body, contentType), expected) << name;
    }
}

TEST(HTMLDecodingTest, UTF8Validity)
{
    // F4 8F BF BF is U+10FFFF, the last code point; F4 90 80 80 below would be one past it.
    EXPECT_TRUE(isValidUTF8("plain \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"));
    EXPECT_FALSE(isValidUTF8("\xF4\x90\x80\x80"));
    EXPECT_FALSE(isValidUTF8("\xF5\x80\x80\x80"));
    EXPECT_FALSE(isValidUTF8("\xE0\x80\x80"));
    EXPECT_FALSE(isValidUTF8("\x80"));
}

} // namespace
} // namespace talvix

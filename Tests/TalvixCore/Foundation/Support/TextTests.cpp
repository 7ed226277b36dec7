/*
 * Checks the text helpers on UTF-8 input, including characters beyond ASCII and bytes that are not
 * valid, and the text form of UUIDs in both directions.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/Support/UUID.h"

namespace talvix {
namespace {

TEST(TextTest, TrimsTheRightCharacters)
{
    // The no-break space and the em space count as spaces. The literal is split because the "a"
    // would otherwise be read as part of the hex escape.
    EXPECT_EQ(text::trimSpacesAndTabs(" \t\xC2\xA0"
                                      "a b\xE2\x80\x83 "),
              "a b");
    EXPECT_EQ(text::trimSpacesAndTabs("\na\n"), "\na\n");
    // The line separator U+2028 and the next-line character U+0085 are trimmed as well.
    EXPECT_EQ(text::trimWhitespace("\r\n\xE2\x80\xA8 a b \xC2\x85\t"), "a b");
    EXPECT_EQ(text::trimWhitespace(" \n "), "");
    // The stray byte is kept, and the space behind it still goes.
    EXPECT_EQ(text::trimWhitespace("\xFF "), "\xFF");
    EXPECT_EQ(text::lowercased("TEXT/HTML; Charset=UTF-8"), "text/html; charset=utf-8");
    EXPECT_EQ(text::lowercased("\xC3\x84RGER"), "\xC3\xA4rger");
    // A comma followed by a space leaves no empty piece between them. The pieces are views into
    // the literal, which outlives them.
    const auto pieces =
        text::splitWhere("a, b\xE2\x80\x83,c", [](char32_t c) { return c == U',' || text::isWhitespaceOrNewline(c); });
    EXPECT_EQ(pieces, (std::vector<std::string_view>{"a", "b", "c"}));
}

TEST(UUIDTest, TextFormAndParsing)
{
    const auto id = UUID::random();
    const auto text = id.text();
    EXPECT_EQ(text.size(), 36u);
    // Index 14 opens the third group, where a random UUID has its version digit.
    EXPECT_EQ(text[14], '4');
    EXPECT_EQ(UUID::parse(text), id);
    EXPECT_EQ(UUID::parse("8f2c0d3a-1b4e-4c5d-9e6f-7a8b9c0d1e2f")->text(), "8F2C0D3A-1B4E-4C5D-9E6F-7A8B9C0D1E2F");
    // The last text has the right length, but a hyphen where a digit belongs.
    for (const char* bad : {"", "8f2c0d3a1b4e4c5d9e6f7a8b9c0d1e2f", "8f2c0d3a-1b4e-4c5d-9e6f-7a8b9c0d1e2g",
                            "8f2c0d3a-1b4e-4c5d-9e6f-7a8b9c0d1e2f0", "8f2c0d3a--b4e-4c5d-9e6f-7a8b9c0d1e2f"}) {
        EXPECT_FALSE(UUID::parse(bad)) << bad;
    }
}

} // namespace
} // namespace talvix

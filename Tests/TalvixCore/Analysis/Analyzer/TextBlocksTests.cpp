#include <gtest/gtest.h>

#include "TalvixCore/Analysis/Analyzer/TextBlocks.h"

namespace talvix {
namespace {

TEST(TextBlocksTests, HashNormalisesCaseAndWhiteSpace)
{
    EXPECT_EQ(TextBlocks::hash(""), 0x811C9DC5U);
    EXPECT_EQ(TextBlocks::hash(" \n\t "), 0x811C9DC5U);
    EXPECT_EQ(TextBlocks::hash("a"), 0xE40C292CU);
    EXPECT_EQ(TextBlocks::hash(" Hello\n\n World "), TextBlocks::hash("hello world"));
    EXPECT_NE(TextBlocks::hash("hello world"), TextBlocks::hash("helloworld"));
    EXPECT_EQ(TextBlocks::hash("Ab"), TextBlocks::hash("aB"));
    EXPECT_EQ(TextBlocks::hash("a\u00A0\u2003b"), TextBlocks::hash("a b"));
}

TEST(TextBlocksTests, WordCount)
{
    const std::vector<std::pair<std::string_view, int>> cases = {
        {"a  b\tc\n", 3}, {"", 0}, {" \n ", 0}, {"one", 1}, {"non\u00A0breaking", 2}, {"x\u3000y", 2},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextBlocks::wordCount(text), expected) << text;
}

TEST(TextBlocksTests, PackedForm)
{
    EXPECT_EQ(TextBlocks::encode({}), "");
    EXPECT_EQ(TextBlocks::encode({{0x01020304U, 5}}), "AQIDBAAF");
    EXPECT_EQ(TextBlocks::decode("AQIDBAAF"), (std::vector<TextBlocks::Block>{{0x01020304U, 5}}));
    EXPECT_EQ(TextBlocks::decode(TextBlocks::encode({{7, 70000}})), (std::vector<TextBlocks::Block>{{7, 65535}}));
}

TEST(TextBlocksTests, EncodeKeepsTheFirstFourHundredBlocks)
{
    std::vector<TextBlocks::Block> blocks;
    for (int i = 0; i < 401; ++i)
        blocks.push_back({static_cast<std::uint32_t>(i * 7919), i});
    const auto packed = TextBlocks::encode(blocks);
    EXPECT_EQ(packed.size(), 3200U);
    blocks.pop_back();
    EXPECT_EQ(TextBlocks::decode(packed), blocks);
}

TEST(TextBlocksTests, DamagedTextDecodesToFewerBlocks)
{
    EXPECT_TRUE(TextBlocks::decode("").empty());
    EXPECT_TRUE(TextBlocks::decode("AQID*AAF").empty());
    EXPECT_TRUE(TextBlocks::decode("AQIDBAA").empty());   // missing padding
    EXPECT_TRUE(TextBlocks::decode("AQID BAAF").empty()); // white space
    EXPECT_TRUE(TextBlocks::decode("AQ==BAAF").empty());  // padding inside
    // 11 bytes: one whole record and five trailing bytes.
    EXPECT_EQ(TextBlocks::decode("AQIDBAAFBgcICQo="), (std::vector<TextBlocks::Block>{{0x01020304U, 5}}));
}

} // namespace
} // namespace talvix

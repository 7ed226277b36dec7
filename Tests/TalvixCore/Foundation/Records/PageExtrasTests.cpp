/*
 * Checks the additional page measurements: their fixed JSON layout, their tolerant decoding, and
 * the two values computed from them, compressed and textRatio. Every record writes the same 39
 * keys, and later keys follow only when set. Decoding works key by key, so a bad value costs only
 * its own field, while input that is not an object throws.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TalvixCore/Foundation/Records/PageExtras.h"

namespace talvix {
namespace {

TEST(PageExtrasTest, EncodesEveryKeyInOrderAndRoundTrips)
{
    const PageExtras blank;
    // The ordered type keeps keys as they were inserted; the plain one sorts them, so the first
    // and last key would prove nothing.
    const json::OrderedJson encoded = blank;
    ASSERT_EQ(encoded.size(), 39u);
    EXPECT_EQ(encoded.begin().key(), "contentEncoding");
    EXPECT_EQ((--encoded.end()).key(), "renderedLinkCount");
    EXPECT_EQ(json::decodeText<PageExtras>("{}"), blank);
    EXPECT_EQ(json::decodeText<PageExtras>(json::encodeText(blank)), blank);

    PageExtras full;
    full.contentEncoding = "br";
    full.hsts = true;
    full.securityHeaders = {"content-security-policy"};
    full.titlePixels = 311.25;
    full.openGraph = {{"og:image", "https://example.com/i.png"}};
    // The largest 64-bit value exceeds both the signed range and what a double holds exactly, so
    // its digits must appear unchanged in the text.
    full.simhash = std::numeric_limits<std::uint64_t>::max();
    full.hreflang = {{"en-GB", "https://example.com/uk"}};
    full.custom = {{"Analytics", "yes"}};
    full.rendered = true;
    full.renderedLinkCount = 12;
    const auto text = json::encodeText(full);
    EXPECT_NE(text.find("\"simhash\":18446744073709551615"), std::string::npos);
    EXPECT_EQ(json::decodeText<PageExtras>(text), full);

    // The later keys appear only when they hold something, after the 39 of every page.
    full.rawTitle = "";
    full.rawDescription = "Sent by the server";
    full.unusableCanonicals = {{"link[rel=canonical]", "file:///srv/a.html"}};
    const json::OrderedJson later = full;
    ASSERT_EQ(later.size(), 42u);
    EXPECT_EQ((--later.end()).key(), "unusableCanonicals");
    EXPECT_EQ(later.at("rawTitle"), "");
    EXPECT_EQ(later.at("unusableCanonicals"),
              json::OrderedJson::parse(R"([{"source":"link[rel=canonical]","href":"file:///srv/a.html"}])"));
    EXPECT_EQ(json::decodeText<PageExtras>(json::encodeText(full)), full);
    EXPECT_EQ(json::decodeText<PageExtras>(R"({"unusableCanonicals":[{"href":"x"}],"rawTitle":3})"), blank)
        << "unreadable later keys fall back";
}

TEST(PageExtrasTest, DecodesKeyByKeyTolerantly)
{
    // Each wrong value returns to its own default while scripts and custom keep theirs. Lists and
    // maps fall as a whole: the second hreflang entry has no url, so the good first one goes too.
    const auto extras = json::decodeText<PageExtras>(
        R"({"titlePixels":"wide","scripts":3,"simhash":-1,"textBytes":2.5,"openGraph":{"og:title":1},)"
        R"("custom":{"a":"yes"},"hreflang":[{"lang":"en","url":"https://example.com/"},{"lang":"de"}],"rendered":null})");
    EXPECT_EQ(extras.titlePixels, 0);
    EXPECT_EQ(extras.scripts, 3);
    // A negative number must become 0 and not wrap round to a huge unsigned value.
    EXPECT_EQ(extras.simhash, 0u);
    EXPECT_EQ(extras.textBytes, 0);
    EXPECT_TRUE(extras.openGraph.empty());
    EXPECT_EQ(extras.custom.at("a"), "yes");
    EXPECT_TRUE(extras.hreflang.empty());
    EXPECT_FALSE(extras.rendered);
    EXPECT_EQ(json::decodeText<PageExtras>(R"({"simhash":1.5})").simhash, 0u);
    EXPECT_THROW(json::decodeText<PageExtras>("[]"), json::DecodingError);
    EXPECT_THROW(json::decodeText<PageExtras>("\"x\""), json::DecodingError);
}

TEST(PageExtrasTest, CompressedAndTextRatio)
{
    // The check ignores case and looks for a known name anywhere in the text, so even "x-zstd-ish"
    // counts as compressed.
    const std::vector<std::pair<std::string, bool>> encodings = {
        {"GZIP", true}, {"gzip, br", true}, {"x-zstd-ish", true}, {"deflate", true}, {"", false}, {"identity", false},
    };
    for (const auto& [encoding, compressed] : encodings) {
        PageExtras extras;
        extras.contentEncoding = encoding;
        EXPECT_EQ(extras.compressed(), compressed) << encoding;
    }

    PageExtras extras;
    extras.textBytes = 250;
    // With htmlBytes still 0 the ratio is 0, which keeps the division from running on zero.
    EXPECT_EQ(extras.textRatio(), 0);
    extras.htmlBytes = 1000;
    EXPECT_DOUBLE_EQ(extras.textRatio(), 0.25);
    // 5000 text bytes over 1000 HTML bytes would be 5, so the ratio is held at 1.
    extras.textBytes = 5000;
    EXPECT_EQ(extras.textRatio(), 1.0);
}

} // namespace
} // namespace talvix

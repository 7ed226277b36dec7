/*
 * Checks the stored page record: the values derived from its raw fields, such as media type,
 * noindex and indexability, and its JSON form. Most tests start from indexablePage, a record that
 * meets every condition for indexing, and change one thing at a time. Unlike the page extras, the
 * record decodes strictly: required keys must be present with the right type, and only optional
 * ones may be missing or null.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {
namespace {

// The canonical equals finalURL, the status is 200 and the type is HTML. Keep this record
// indexable, or the cases that spoil it would pass for the wrong reason.
PageRecord indexablePage()
{
    PageRecord page("https://example.com/a", 1);
    page.state = "done";
    page.status = 200;
    page.contentType = "text/html; charset=utf-8";
    page.finalURL = "https://example.com/a";
    page.canonicals = {"https://example.com/a"};
    return page;
}

TEST(PageRecordTest, FreshRecordHasDefaults)
{
    // A depth of -1 is kept as given and not raised to 0.
    const PageRecord page("https://example.com/s", -1);
    EXPECT_EQ(page.id(), "https://example.com/s");
    EXPECT_EQ(page.depth, -1);
    EXPECT_EQ(page.state, "queued");
    EXPECT_EQ(page.status, 0);
    EXPECT_TRUE(page.redirects.empty() && page.headings.empty() && page.images.empty() && page.robots.empty());
    EXPECT_FALSE(page.ttfb || page.error || page.foundOn || page.attempts || page.extras || page.linkScore ||
                 page.weight);
    EXPECT_EQ(page.resourceType(), "Unknown");
    EXPECT_FALSE(page.potentiallyIndexable());
}

TEST(PageRecordTest, MediaAndResourceTypes)
{
    struct Case {
        std::string_view contentType, mediaType, resourceType;
        bool html;
    };
    // The media type is the part before the semicolon, trimmed and in lower case. XHTML counts as
    // HTML and SVG as an image, though both names end in xml. A value with parameters but no type
    // gives an empty media type and "Unknown", while a type outside the known groups gives
    // "Other".
    const Case cases[] = {
        {"TEXT/HTML ; Charset=UTF-8", "text/html", "HTML", true},
        {"application/xhtml+xml", "application/xhtml+xml", "HTML", true},
        {"application/xml", "application/xml", "XML", false},
        {"text/xml; charset=utf-8", "text/xml", "XML", false},
        {"image/svg+xml", "image/svg+xml", "Image", false},
        {"image/png", "image/png", "Image", false},
        {"application/pdf", "application/pdf", "PDF", false},
        {"application/json", "application/json", "Other", false},
        {"", "", "Unknown", false},
        {" ;charset=x", "", "Unknown", false},
    };
    for (const auto& test : cases) {
        PageRecord page("u", 0);
        page.contentType = test.contentType;
        EXPECT_EQ(page.mediaType(), test.mediaType) << test.contentType;
        EXPECT_EQ(page.resourceType(), test.resourceType) << test.contentType;
        EXPECT_EQ(page.isHTML(), test.html) << test.contentType;
    }
}

TEST(PageRecordTest, NoindexCountsWholeTokensOnly)
{
    struct Case {
        std::vector<std::string> robots;
        bool noindex;
    };
    // Values are split into tokens at commas, blanks and colons, ignoring case. "none" counts like
    // noindex, "noindexed" does not, and a crawler prefix such as "googlebot:" does not limit the
    // rule to that crawler.
    const Case cases[] = {
        {{"index, follow"}, false},     {{"NOINDEX"}, true},
        {{"follow none"}, true},        {{"noindexed"}, false},
        {{"googlebot: noindex"}, true}, {{"max-snippet:0", "noarchive,none"}, true},
        {{"index", "nofollow"}, false}, {{}, false},
    };
    for (const auto& test : cases) {
        PageRecord page("u", 0);
        page.robots = test.robots;
        EXPECT_EQ(page.noindex(), test.noindex) << ::testing::PrintToString(test.robots);
    }
}

TEST(PageRecordTest, PotentiallyIndexable)
{
    EXPECT_TRUE(indexablePage().potentiallyIndexable());

    // A page without a canonical can still be indexed; only one that points elsewhere rules it
    // out.
    auto noCanonical = indexablePage();
    noCanonical.canonicals.clear();
    EXPECT_TRUE(noCanonical.potentiallyIndexable());

    // Each entry changes one aspect of a fresh page. The first adds a second canonical beside the
    // matching one, so a single disagreeing entry is enough, and a trailing slash already makes a
    // different address. An empty error text also spoils the page, because the presence of the
    // error counts and not its content. The lambdas capture nothing, which lets them convert to
    // plain function pointers.
    const std::vector<std::pair<const char*, void (*)(PageRecord&)>> spoilers = {
        {"canonical elsewhere", [](PageRecord& p) { p.canonicals.push_back("https://example.com/b"); }},
        {"trailing slash", [](PageRecord& p) { p.canonicals = {"https://example.com/a/"}; }},
        {"redirect", [](PageRecord& p) { p.status = 301; }},
        {"error text", [](PageRecord& p) { p.error = "Response exceeded 8 MB; HTML analysis omitted."; }},
        {"empty error", [](PageRecord& p) { p.error = ""; }},
        {"state error", [](PageRecord& p) { p.state = "error"; }},
        {"not html", [](PageRecord& p) { p.contentType = "application/pdf"; }},
        {"noindex", [](PageRecord& p) { p.robots = {"noindex"}; }},
    };
    for (const auto& [name, spoil] : spoilers) {
        auto page = indexablePage();
        spoil(page);
        EXPECT_FALSE(page.potentiallyIndexable()) << name;
    }
}

TEST(PageRecordTest, AbsentOptionalsAreLeftOutAndRoundTrip)
{
    const auto page = indexablePage();
    const json::Json encoded = page;
    for (const char* key : {"ttfb", "error", "foundOn", "attempts", "extras", "linkScore", "weight"}) {
        EXPECT_FALSE(encoded.contains(key)) << key;
    }
    // The seven absent optionals are not among the 26 keys, so each one that is set adds a key.
    EXPECT_EQ(encoded.size(), 26u);
    EXPECT_EQ(json::decodeText<PageRecord>(json::encodeText(page)), page);
}

TEST(PageRecordTest, FullRecordRoundTrips)
{
    auto page = indexablePage();
    page.ttfb = 0.125;
    page.error = "";
    page.foundOn = "https://example.com/";
    page.attempts = 2;
    page.linkScore = 42.5;
    page.weight = 123456;
    page.headings = {{1, "Title"}, {2, "Part"}};
    // A missing alt and an empty alt are different facts about an image and must stay apart: the
    // first is left out of the JSON, the second is written as "".
    page.images = {{"https://example.com/a.png", std::nullopt}, {"https://example.com/b.png", ""}};
    // The optional has to be filled before the next line reaches into it, since using -> on an
    // empty one is undefined.
    page.extras = PageExtras();
    page.extras->simhash = std::numeric_limits<std::uint64_t>::max();
    page.redirects = {"https://example.com/b"};
    page.robots = {"googlebot: noindex"};
    page.inbound = 3;
    page.outbound = 4;
    page.issueCount = 5;
    const auto decoded = json::decodeText<PageRecord>(json::encodeText(page));
    EXPECT_EQ(decoded, page);
    EXPECT_FALSE(decoded.images[0].alt);
    EXPECT_EQ(decoded.images[1].alt, "");
    EXPECT_EQ(json::encodeText(page.images[0]), R"({"url":"https://example.com/a.png"})");
    EXPECT_EQ(json::encodeText(page.images[1]), R"({"url":"https://example.com/b.png","alt":""})");
}

TEST(PageRecordTest, DecodingIsStrict)
{
    const json::Json complete = indexablePage();
    auto withoutIssueCount = complete;
    withoutIssueCount.erase("issueCount");
    EXPECT_THROW(json::decode<PageRecord>(withoutIssueCount, "$"), json::DecodingError);

    // Null is accepted for an optional key and reads as absent, while a null state below throws.
    auto withNulls = complete;
    withNulls["weight"] = nullptr;
    withNulls["extras"] = nullptr;
    EXPECT_FALSE(json::decode<PageRecord>(withNulls, "$").weight);

    // Each value replaces one key of a complete record. The list entries are objects of the right
    // kind that lack a required key, and 200.5 is refused instead of cut to 200.
    const std::vector<std::pair<const char*, json::Json>> wrongTypes = {
        {"status", 200.5},
        {"bytes", "12"},
        {"structuredData", 1},
        {"headings", json::Json::array({{{"level", 1}}})},
        {"extras", "x"},
        {"ttfb", "fast"},
        {"images", json::Json::array({{{"alt", "a"}}})},
        {"state", nullptr},
    };
    for (const auto& [key, value] : wrongTypes) {
        auto broken = complete;
        broken[key] = value;
        EXPECT_THROW(json::decode<PageRecord>(broken, "$"), json::DecodingError) << key;
    }

    const std::string link =
        R"({"url":"https://example.com/","anchor":"Home","kind":"link","nofollow":false,"rel":""})";
    // The three-argument constructor leaves nofollow false and rel empty, matching the JSON.
    // Decoding does not fill in these defaults: the next line omits both keys and throws.
    EXPECT_EQ(json::decodeText<PageLink>(link), PageLink("https://example.com/", "Home", "link"));
    EXPECT_THROW(json::decodeText<PageLink>(R"({"url":"u","anchor":"a","kind":"link"})"), json::DecodingError);
}

TEST(PageRecordTest, EncodingSurvivesBadTextAndRejectsNonFiniteNumbers)
{
    auto page = indexablePage();
    page.title = "caf\xC3\xA9 \xFF\xFE";
    const auto text = json::encodeText(page);
    // The valid two-byte é stays, and the two stray bytes each become the replacement character EF
    // BF BD. Such a title therefore does not come back equal to the original.
    EXPECT_EQ(json::decodeText<PageRecord>(text).title, "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD");

    page.responseTime = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(json::encodeText(page), json::EncodingError);
    // The NaN has to go first, or the next failure would not show that linkScore is checked as
    // well.
    page.responseTime = 0;
    page.linkScore = std::numeric_limits<double>::infinity();
    EXPECT_THROW(json::encodeText(page), json::EncodingError);
}

} // namespace
} // namespace talvix

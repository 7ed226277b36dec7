/*
 * Fixes what a new CrawlSession holds, how it is written as JSON and how much is forgiven when it
 * is read back. The tests start from makeSession or from a minimal JSON text and vary it from
 * there. Wrong types in the session's plain keys throw, while unreadable site checks or rendering
 * changes are dropped so that the rest of the crawl still loads. The last test covers the texts of
 * CrawlState, which the JSON stores as the state.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {
namespace {

// Id and start time are fixed to keep results repeatable. The quarter second is exact in binary,
// so the start can be compared for equality after a round trip.
CrawlSession makeSession()
{
    return CrawlSession("3F2504E0-4F89-41D3-9A0C-0305E82C3301", "https://example.com/",
                        Date::fromReferenceSeconds(700000000.25), CrawlState::running, CrawlSettings());
}

TEST(CrawlSessionTest, NewSessionHasDefaultsAndLeavesOutAbsentKeys)
{
    const auto session = makeSession();
    EXPECT_EQ(session.robotsStatus, "Not checked");
    EXPECT_EQ(session.sitemapCount, 0);
    EXPECT_FALSE(session.ended || session.site || session.pageLimitReached || session.listMode || session.failure);
    EXPECT_TRUE(session.listSitemaps.empty());

    const json::Json encoded = session;
    // A field without a value writes no key at all, so the test is for the key itself and not for
    // null.
    EXPECT_FALSE(encoded.contains("ended") || encoded.contains("site") || encoded.contains("pageLimitReached") ||
                 encoded.contains("failure") || encoded.contains("nothingAnswered") ||
                 encoded.contains("renderingChanges"));
    EXPECT_FALSE(session.partlyRendered());
    EXPECT_EQ(encoded.at("state"), "running");
    EXPECT_EQ(encoded.at("started"), 700000000.25);
    EXPECT_EQ(json::decodeText<CrawlSession>(json::encodeText(session)), session);
}

TEST(CrawlSessionTest, RoundTripsEveryField)
{
    // Fields are moved off their defaults, because one that was never written would otherwise come
    // back with its default and still compare equal.
    auto session = makeSession();
    session.ended = Date::fromReferenceSeconds(700000100.5);
    session.state = CrawlState::completed;
    session.robotsStatus = "robots.txt found";
    session.sitemapCount = 3;
    SiteChecks site;
    site.robotsText = "User-agent: *";
    site.ai = {{"GPTBot", "OpenAI", "Model training", "blocked"}};
    site.llmsTxt = "HTTP 200";
    site.robotsFindings = {{0, "info", "No Sitemap line."}};
    session.site = site;
    session.listMode = true;
    session.listSitemaps = {"https://example.com/sitemap.xml"};
    session.pageLimitReached = 500;
    session.failure = "No response";
    session.nothingAnswered = true;
    session.renderingChanges = {{false, 120}, {true, 300}};
    EXPECT_EQ(json::decodeText<CrawlSession>(json::encodeText(session)), session);
    // Compares the exact keys and their order in the list, since a round trip alone would still
    // pass if writer and reader both changed a name.
    EXPECT_EQ(json::Json(session).at("renderingChanges"),
              json::Json::parse(R"([{"renderJavaScript":false,"afterPages":120},{"renderJavaScript":true,"afterPages":300}])"));
    // Follows from the recorded switches: the new session above, which has none, is not partly
    // rendered.
    EXPECT_TRUE(session.partlyRendered());
    EXPECT_EQ(json::Json(session).at("failure"), "No response");
    EXPECT_EQ(json::Json(session).at("nothingAnswered"), true);
}

TEST(CrawlSessionTest, DecodingKeepsDefaultsAndAbsorbsBadSiteChecks)
{
    // Left without its closing brace, so that each case can append further keys and close the
    // object itself.
    const std::string minimal =
        R"({"id":"a","seed":"https://example.com/","started":1.5,"state":"paused","settings":{})";
    const auto session = json::decodeText<CrawlSession>(minimal + "}");
    EXPECT_EQ(session.robotsStatus, "Not checked");
    EXPECT_EQ(session.settings, CrawlSettings());
    EXPECT_EQ(session.state, CrawlState::paused);
    EXPECT_EQ(session.started, Date::fromReferenceSeconds(1.5));

    // A site that is a string, or that holds a number where text belongs, reads as no site at all.
    // An empty object is different: it counts as site checks that are present.
    EXPECT_FALSE(json::decodeText<CrawlSession>(minimal + R"(,"site":"oops"})").site);
    EXPECT_FALSE(json::decodeText<CrawlSession>(minimal + R"(,"site":{"robotsText":1}})").site);
    EXPECT_TRUE(json::decodeText<CrawlSession>(minimal + R"(,"site":{}})").site);
    // Here null is treated like a missing key and the default stays.
    EXPECT_EQ(json::decodeText<CrawlSession>(minimal + R"(,"robotsStatus":null,"sitemapCount":null})").sitemapCount, 0);
    // A crawl stored before switches of rendering were kept reads as one that kept its setting; an
    // unreadable record of them never costs the crawl.
    EXPECT_TRUE(session.renderingChanges.empty());
    for (const auto& odd : {R"(,"renderingChanges":null})", R"(,"renderingChanges":"off"})",
                            R"(,"renderingChanges":[{"renderJavaScript":"no","afterPages":3}]})"})
        EXPECT_TRUE(json::decodeText<CrawlSession>(minimal + odd).renderingChanges.empty()) << odd;

    // Each text has one thing wrong, such as a capital in the state, missing settings, a fraction
    // as a count or text for a date. A wrong type inside settings also fails the whole session,
    // unlike one inside site.
    for (const auto& bad : std::vector<std::string>{
             R"({"id":"a","seed":"s","started":1,"state":"Running","settings":{}})",
             R"({"id":"a","seed":"s","started":1,"state":"running"})",
             R"({"id":"a","seed":"s","started":"1","state":"running","settings":{}})",
             R"({"id":"a","seed":"s","started":1,"state":"running","settings":{"retries":"2"}})",
             minimal + R"(,"sitemapCount":1.5})",
             minimal + R"(,"listMode":"yes"})",
             minimal + R"(,"ended":"soon"})",
         }) {
        EXPECT_THROW(json::decodeText<CrawlSession>(bad), json::DecodingError) << bad;
    }
}

TEST(CrawlStateTest, TextsRoundTripExactly)
{
    for (const auto state : allCases<CrawlState>())
        EXPECT_EQ(fromString<CrawlState>(toString(state)), state);
    // The loop takes in new states by itself; the count makes sure that adding one is noticed
    // here.
    EXPECT_EQ(allCases<CrawlState>().size(), 7u);
    EXPECT_EQ(toString(CrawlState::interrupted), "interrupted");
    // Matching is exact, including case. An unknown text gives nullopt here, while the same
    // "Running" inside a stored session makes decoding throw.
    EXPECT_EQ(fromString<CrawlState>("Running"), std::nullopt);
    EXPECT_EQ(fromString<CrawlState>(""), std::nullopt);
}

} // namespace
} // namespace talvix

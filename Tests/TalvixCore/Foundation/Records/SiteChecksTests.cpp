/*
 * Checks the site-wide record of robots and llms texts, crawler access and robots findings.
 * Decoding treats its parts differently: a missing or null key gives the default, an unreadable
 * list becomes empty, and a text of the wrong type throws. A finding decoded on its own is strict,
 * and the record turns that failure into an empty list.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Records/SiteChecks.h"

namespace talvix {
namespace {

TEST(SiteChecksTest, BlankRecordRoundTripsWithAllKeys)
{
    const SiteChecks blank;
    // The ordered type keeps insertion order, so this pins the order of the six keys as well as
    // their names.
    const json::OrderedJson encoded = blank;
    std::vector<std::string> keys;
    for (const auto& [key, value] : encoded.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"robotsText", "ai", "llmsTxt", "llmsFullTxt", "robotsFindings",
                                              "robotsContentType"}));
    EXPECT_EQ(json::decodeText<SiteChecks>("{}"), blank);
    EXPECT_EQ(json::decodeText<SiteChecks>(json::encodeText(blank)), blank);
}

TEST(SiteChecksTest, ListsAreTolerantAndTextsAreStrict)
{
    // The second ai entry has no purpose, which empties that whole list. The findings are read
    // separately and survive, and the null llmsTxt does not throw.
    const auto checks = json::decodeText<SiteChecks>(
        R"({"robotsText":"User-agent: *","ai":[{"agent":"GPTBot","owner":"OpenAI","purpose":"Model training","access":"allowed"},)"
        R"({"agent":"CCBot","owner":"Common Crawl","access":"blocked"}],)"
        R"("robotsFindings":[{"line":2,"severity":"warning","message":"Empty user-agent."}],"llmsTxt":null})");
    EXPECT_TRUE(checks.ai.empty());
    EXPECT_EQ(checks.robotsText, "User-agent: *");
    EXPECT_EQ(checks.robotsFindings, (std::vector<RobotsLintFinding>{{2, "warning", "Empty user-agent."}}));

    // A fractional line number is not cut to 1; it makes the finding unreadable, and the list ends
    // up empty.
    EXPECT_TRUE(json::decodeText<SiteChecks>(R"({"robotsFindings":[{"line":1.5,"severity":"x","message":"m"}]})")
                    .robotsFindings.empty());
    EXPECT_TRUE(json::decodeText<SiteChecks>(R"({"ai":"none"})").ai.empty());
    EXPECT_THROW(json::decodeText<SiteChecks>(R"({"robotsText":1})"), json::DecodingError);
    EXPECT_THROW(json::decodeText<SiteChecks>(R"({"robotsContentType":false})"), json::DecodingError);
    EXPECT_THROW(json::decodeText<SiteChecks>("[]"), json::DecodingError);
}

TEST(RobotsLintFindingTest, AllKeysAreRequired)
{
    const RobotsLintFinding finding{5, "critical", "Blocked."};
    EXPECT_EQ(json::decodeText<RobotsLintFinding>(json::encodeText(finding)), finding);
    EXPECT_EQ(json::encodeText(finding), R"({"line":5,"severity":"critical","message":"Blocked."})");
    // Three entries drop one key each, and the last gives the line as text, which is not converted
    // to a number.
    for (const char* bad : {R"({"severity":"info","message":"m"})", R"({"line":1,"message":"m"})",
                            R"({"line":1,"severity":"info"})", R"({"line":"1","severity":"info","message":"m"})"}) {
        EXPECT_THROW(json::decodeText<RobotsLintFinding>(bad), json::DecodingError) << bad;
    }
    // The copy is a separate object with equal fields, so the hash has to come from the values and
    // not from the address.
    EXPECT_EQ(std::hash<RobotsLintFinding>{}(finding), std::hash<RobotsLintFinding>{}(RobotsLintFinding(finding)));
}

} // namespace
} // namespace talvix

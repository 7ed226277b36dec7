/*
 * Checks severities, audit issues and the small summary records around them. Severity text is read
 * in two ways: fromString accepts only the exact names, while severityOfStoredText and
 * severityRank fall back to info. Issue decoding takes the strict way, so an unknown severity
 * throws there. The ids are plain text built from the fields.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

namespace talvix {
namespace {

// Shared by several tests, so it is const; a test that needs a variant changes its own copy.
const SEOIssue redirectChain("Redirect chain", Severity::warning, "Links", "https://example.com/a",
                             "Chains waste crawl budget.", "a → b → c → d", "Link to the final address.");

TEST(SeverityTest, CasesTextsAndRanks)
{
    EXPECT_EQ(allCases<Severity>(), (std::array{Severity::critical, Severity::warning, Severity::info}));
    for (const auto severity : allCases<Severity>())
        EXPECT_EQ(fromString<Severity>(toString(severity)), severity);
    EXPECT_EQ(toString(Severity::info), "info");
    EXPECT_FALSE(fromString<Severity>("Critical"));
    EXPECT_FALSE(fromString<Severity>("notice"));

    EXPECT_EQ(severityOfStoredText("warning"), Severity::warning);
    // Case counts here too: "Critical" is not recognised and reads as info, the mildest level.
    EXPECT_EQ(severityOfStoredText("Critical"), Severity::info);
    EXPECT_EQ(severityRank("critical"), 0);
    EXPECT_EQ(severityRank("warning"), 1);
    EXPECT_EQ(severityRank("info"), 2);
    // A lower rank is more severe, and unknown text shares rank 2 with info.
    EXPECT_EQ(severityRank("anything"), 2);
}

TEST(SEOIssueTest, IdentityJoinsAddressAndType)
{
    auto reworded = redirectChain;
    // Evidence is not part of the id, so rewording it keeps the identity. Two issues of one type
    // on the same address would share an id.
    reworded.evidence = "other";
    EXPECT_EQ(reworded.id(), redirectChain.id());
    EXPECT_EQ(redirectChain.id(), "https://example.com/a|Redirect chain");
    auto elsewhere = redirectChain;
    elsewhere.url = "https://example.com/b";
    EXPECT_NE(elsewhere.id(), redirectChain.id());
    SEOIssue piped = redirectChain;
    piped.type = "A|B";
    // The bar is not escaped, so an id cannot be split back reliably: here the last bar lies
    // inside the type.
    EXPECT_EQ(piped.id(), "https://example.com/a|A|B");
}

TEST(SEOIssueTest, JsonRoundTripAndStrictDecoding)
{
    const json::Json encoded = redirectChain;
    EXPECT_EQ(encoded.size(), 7u);
    EXPECT_EQ(encoded.at("severity"), "warning");
    EXPECT_EQ(json::decodeText<SEOIssue>(json::encodeText(redirectChain)), redirectChain);

    // All seven keys are required and typed: null does not stand for an empty text, and the
    // severity must match in case.
    for (const auto& [key, value] : std::vector<std::pair<std::string, json::Json>>{
             {"severity", "notice"}, {"severity", "Warning"}, {"evidence", nullptr}, {"fix", 3}}) {
        auto broken = encoded;
        broken[key] = value;
        EXPECT_THROW(json::decode<SEOIssue>(broken, "$"), json::DecodingError) << key;
    }
    auto missing = encoded;
    missing.erase("category");
    EXPECT_THROW(json::decode<SEOIssue>(missing, "$"), json::DecodingError);
}

TEST(CrawlSummaryTest, EmptySummaryAndIdentities)
{
    const CrawlSummary summary;
    EXPECT_EQ(summary.discovered + summary.crawled + summary.queued + summary.fetching + summary.failed +
                  summary.blocked + summary.successful + summary.redirects + summary.indexable + summary.critical +
                  summary.warnings + summary.maxDepth,
              0);
    EXPECT_EQ(summary.average + summary.median, 0);
    EXPECT_TRUE(summary.statuses.empty() && summary.times.empty() && summary.depths.empty());
    // The label alone, or the type alone for a group, is the id, so the counts do not affect it.
    EXPECT_EQ((Distribution{"2xx", 4}).id(), "2xx");
    EXPECT_EQ((IssueGroup{"Redirect", "info", "Links", 3}).id(), "Redirect");
}

} // namespace
} // namespace talvix

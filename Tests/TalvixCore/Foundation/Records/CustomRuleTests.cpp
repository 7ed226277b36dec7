/*
 * Checks when a custom rule is valid, how its id sets it apart, and how it passes through JSON.
 * Construction gives each rule a fresh id that takes part in equality, so two rules built from the
 * same arguments differ, while a decoded rule equals the one it was encoded from.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Foundation/Records/CustomRule.h"

namespace talvix {
namespace {

TEST(CustomRuleTest, Validity)
{
    struct Case {
        std::string name, pattern;
        bool valid;
    };
    // A name made only of spaces, tabs or no-break spaces (\xC2\xA0) is invalid, but a newline
    // passes. The pattern is not trimmed: a single space is enough.
    const Case cases[] = {
        {"Analytics", "gtag(", true}, {"", "x", false},  {" \t ", "x", false},
        {"\xC2\xA0", "x", false},     {"\n", "x", true}, {"Name", "", false},
        {"Name", " ", true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CustomRule(test.name, CustomRule::Kind::contains, test.pattern).isValid(), test.valid)
            << "[" << test.name << "] [" << test.pattern << "]";
    }
}

TEST(CustomRuleTest, FreshRulesGetDistinctIdsAndRoundTrip)
{
    const CustomRule first("Next", CustomRule::Kind::extract, "a[rel=next]", "href");
    const CustomRule second("Next", CustomRule::Kind::extract, "a[rel=next]", "href");
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.attribute == "href" && !first.regex);
    EXPECT_EQ(CustomRule().attribute, "");

    const json::Json encoded = first;
    EXPECT_EQ(encoded.size(), 6u);
    EXPECT_EQ(encoded.at("kind"), "extract");
    EXPECT_EQ(encoded.at("id"), first.id.text());
    EXPECT_EQ(json::decodeText<CustomRule>(json::encodeText(first)), first);
    EXPECT_EQ(allCases<CustomRule::Kind>(),
              (std::array{CustomRule::Kind::contains, CustomRule::Kind::lacks, CustomRule::Kind::extract}));
}

TEST(CustomRuleTest, DecodingIsStrict)
{
    // The id is given in lower case and text() returns it in upper case, so compare ids through
    // text() and not with the raw input.
    const std::string id = R"("id":"8f2c0d3a-1b4e-4c5d-9e6f-7a8b9c0d1e2f")";
    const auto rule = json::decodeText<CustomRule>(
        "{" + id + R"(,"name":"n","kind":"lacks","pattern":"p","attribute":"","regex":true})");
    EXPECT_EQ(rule.id.text(), "8F2C0D3A-1B4E-4C5D-9E6F-7A8B9C0D1E2F");
    EXPECT_EQ(rule.kind, CustomRule::Kind::lacks);

    // Each entry breaks one thing: no attribute, an unknown kind, a number for regex, a malformed
    // id, no id. The attribute must be present even when it is empty.
    for (const auto& bad : std::vector<std::string>{
             "{" + id + R"(,"name":"n","kind":"contains","pattern":"p","regex":false})",
             "{" + id + R"(,"name":"n","kind":"matches","pattern":"p","attribute":"","regex":false})",
             "{" + id + R"(,"name":"n","kind":"contains","pattern":"p","attribute":"","regex":0})",
             R"({"id":"not-a-uuid","name":"n","kind":"contains","pattern":"p","attribute":"","regex":false})",
             R"({"name":"n","kind":"contains","pattern":"p","attribute":"","regex":false})",
         }) {
        EXPECT_THROW(json::decodeText<CustomRule>(bad), json::DecodingError) << bad;
    }
}

} // namespace
} // namespace talvix

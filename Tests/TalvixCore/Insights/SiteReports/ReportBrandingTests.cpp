/*
 * Checks that branding survives a round trip through JSON, that unusable input yields the empty
 * branding, and that logo sizes are fitted into a square of 512.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Insights/SiteReports/ReportBranding.h"

namespace talvix {
namespace {

TEST(ReportBrandingTest, StrictReadingGivesTheEmptyBrandingForAnythingUnusable)
{
    // The explicit length keeps the zero byte and the x after it; without it the string would end
    // after four bytes.
    const ReportBranding withLogo{" Acme ", "acme.example", "hi@acme.example", std::string("\x89PNG\0x", 6)};
    const ReportBranding withoutLogo{"Acme", "", "", std::nullopt};
    // One bad field discards the whole branding, the valid name included. A missing or null logo
    // is fine and unknown keys are ignored, but the three texts must be present and be strings.
    // Spaces around the name are kept.
    const std::vector<std::pair<std::string, ReportBranding>> cases = {
        {R"({"name":" Acme ","website":"acme.example","email":"hi@acme.example","logoPNG":"iVBORwB4"})", withLogo},
        {R"({"email":"","website":"","name":"Acme"})", withoutLogo},
        {R"({"name":"Acme","website":"","email":"","logoPNG":null})", withoutLogo},
        {R"({"name":"Acme","website":"","email":"","extra":[1,2]})", withoutLogo},
        {R"({"name":"Acme","website":""})", {}},
        {R"({"name":3,"website":"","email":""})", {}},
        {R"({"name":null,"website":"","email":""})", {}},
        {R"({"name":"Acme","website":"","email":"","logoPNG":"not base64!"})", {}},
        {R"({"name":"Acme","website":"","email":"","logoPNG":"iVBORwB"})", {}},
        {R"(["Acme"])", {}},
        {"", {}},
        {"\xFF", {}},
    };
    for (const auto& [bytes, branding] : cases)
        EXPECT_EQ(ReportBranding::decoded(bytes), branding) << bytes;
}

TEST(ReportBrandingTest, WritesCompactJsonAndReadsItBack)
{
    // The keys come in alphabetical order, and the logo key is left out when there is no logo.
    EXPECT_EQ(ReportBranding{}.encoded(), R"({"email":"","name":"","website":""})");
    const ReportBranding branding{"Acme \"Labs\"", "acme.example", "", std::string("\x01\x02\x03", 3)};
    EXPECT_EQ(branding.encoded(), R"({"email":"","logoPNG":"AQID","name":"Acme \"Labs\"","website":"acme.example"})");
    EXPECT_EQ(ReportBranding::decoded(branding.encoded()), branding);
}

TEST(ReportBrandingTest, LogosShrinkToFiveHundredTwelveAndNeverGrow)
{
    // The longer side is brought down to 512 and the other follows unrounded. For 5000 by 5 the
    // height would be 0.512, so it is raised to 1.
    const std::vector<std::pair<std::pair<double, double>, LogoSize>> cases = {
        {{2000, 1000}, {512, 256}},
        {{600, 600}, {512, 512}},
        {{512, 512}, {512, 512}},
        {{300, 200}, {300, 200}},
        {{100, 3000}, {100 * 512.0 / 3000, 512}},
        {{5000, 5}, {512, 1}},
        {{0, 0}, {1, 1}},
    };
    for (const auto& [size, target] : cases) {
        const auto result = logoTargetSize(size.first, size.second);
        EXPECT_DOUBLE_EQ(result.width, target.width) << size.first << "x" << size.second;
        EXPECT_DOUBLE_EQ(result.height, target.height) << size.first << "x" << size.second;
    }
}

} // namespace
} // namespace talvix

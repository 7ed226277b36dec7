/*
 * Checks three small services of ReportContent: shortening addresses, splitting issue groups into
 * problems and notices, and printing dates. Each test sets only the fields its call reads, such as
 * the seed, the groups or the dates. The date formats come from reportDates, which takes the
 * window's locale and time zone.
 */
#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Screens/Report/ReportDates.h"

namespace talvix {
namespace {

TEST(ReportContentTest, ShortensOnlyAddressesOnTheOrigin)
{
    ReportContent content;
    content.seed = "https://site.test/start";
    // A shared beginning is not enough: after the origin must come the end, a slash or a query, so
    // site.test.au stays whole. The bare origin prints as "/", but no slash is put before a query.
    const struct {
        const char* address;
        const char* printed;
    } cases[] = {
        {"https://site.test/a?b", "/a?b"},
        {"https://site.test", "/"},
        {"https://site.test?q", "?q"},
        {"https://site.test.au/x", "https://site.test.au/x"},
        {"https://other.test/a", "https://other.test/a"},
        {"http://site.test/a", "http://site.test/a"},
    };
    for (const auto& c : cases) EXPECT_EQ(content.shortAddress(c.address), c.printed) << c.address;

    // A seed that can't be parsed serves as the prefix itself.
    content.seed = "not an address";
    EXPECT_EQ(content.shortAddress("not an address/x"), "/x");
}

TEST(ReportContentTest, ProblemsAndNoticesKeepGroupOrder)
{
    ReportContent content;
    // The match on "info" is exact: "Info" with a capital counts as a problem.
    content.groups = {{"A", "critical", "c", 3}, {"B", "info", "c", 9}, {"C", "warning", "c", 2}, {"D", "Info", "c", 1}};
    std::vector<std::string> problems, notices;
    for (const auto& g : content.problems()) problems.push_back(g.type);
    for (const auto& g : content.notices()) notices.push_back(g.type);
    EXPECT_EQ(problems, (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"B"}));
}

// The report's words are English and so are its dates: an English window keeps its own order, any
// other the British one, in the window's zone.
TEST(ReportContentTest, DatesAreEnglishInEveryLocale)
{
    const auto noon = Date::fromUnixSeconds(1798545600); // 29 December 2026, 12:00 UTC
    // "en" without a region takes the American order, and "eo" is not mistaken for English.
    const struct {
        const char* window;
        const char* day;
    } cases[] = {
        {"fr_FR", "29 December 2026"}, {"de_DE", "29 December 2026"}, {"C", "29 December 2026"},
        {"", "29 December 2026"},      {"en_GB", "29 December 2026"}, {"en_US", "December 29, 2026"},
        {"en", "December 29, 2026"},   {"eo", "29 December 2026"},
    };
    for (const auto& c : cases) {
        ReportContent content;
        content.dates = reportDates({c.window, "UTC"});
        EXPECT_EQ(content.day(noon), c.day) << c.window;
        EXPECT_EQ(content.dates.timeZone, "UTC");
    }
    ReportContent tokyo;
    tokyo.dates = reportDates({"fr_FR", "Asia/Tokyo"});
    // Thirteen hours after noon UTC is 01:00 on the 30th, and Tokyo is nine hours ahead: 10:00.
    EXPECT_EQ(tokyo.dayAndTime(Date::fromUnixSeconds(1798545600 + 13 * 3600)), "30 December 2026 10:00");
}

} // namespace
} // namespace talvix

#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Screens/Report/ReportContent.h"

namespace talvix {
namespace {

TEST(ReportContentTest, ShortensOnlyAddressesOnTheOrigin)
{
    ReportContent content;
    content.seed = "https://site.test/start";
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

    content.seed = "not an address";
    EXPECT_EQ(content.shortAddress("not an address/x"), "/x");
}

TEST(ReportContentTest, ProblemsAndNoticesKeepGroupOrder)
{
    ReportContent content;
    content.groups = {{"A", "critical", "c", 3}, {"B", "info", "c", 9}, {"C", "warning", "c", 2}, {"D", "Info", "c", 1}};
    std::vector<std::string> problems, notices;
    for (const auto& g : content.problems()) problems.push_back(g.type);
    for (const auto& g : content.notices()) notices.push_back(g.type);
    EXPECT_EQ(problems, (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(notices, (std::vector<std::string>{"B"}));
}

} // namespace
} // namespace talvix

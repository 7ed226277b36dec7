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

TEST(ReportContentTest, EstimatesPagesFromProblemCounts)
{
    const struct {
        std::vector<IssueGroup> groups;
        bool everyPage;
        std::int64_t pages;
    } cases[] = {
        {{}, false, 15},
        {{{"N", "info", "c", 500}}, true, 15},
        {{{"P", "warning", "c", 17}}, false, 17},
        {{{"P", "warning", "c", 16}}, false, 16},
        {{{"P", "critical", "c", 25}}, false, 17},
        {{{"P", "critical", "c", 500}}, false, 17},
        {{{"P", "critical", "c", 52}}, true, 17},
        {{{"P", "critical", "c", 53}}, true, 18},
        {{{"P", "critical", "c", 60}}, true, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(estimateReportPages(c.groups, c.everyPage), c.pages)
            << (c.groups.empty() ? 0 : c.groups[0].count) << " " << c.everyPage;
}

} // namespace
} // namespace talvix

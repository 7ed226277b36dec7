#include <gtest/gtest.h>

#include "Support/EnglishLocale.h"
#include "TalvixCore/Insights/SiteReports/IssueReach.h"

namespace talvix {
namespace {

TEST(IssueReachTest, SaysTheURLsWithIssuesAgainstTheURLsChecked)
{
    struct Case {
        std::int64_t issueURLs, urls, issueFiles;
        std::string text;
    };
    const std::vector<Case> cases{
        // A source file linked as a page has no issue: one URL of the site map's is clean.
        {530, 531, 0, "530 of 531 URLs"},
        // A script that answers 404 is a file the pages load, not one of the URLs.
        {502, 502, 1, "all 502 URLs and 1 file"},
        {1200, 1500, 3, "1,200 of 1,500 URLs and 3 files"},
        {1, 1, 0, "1 of 1 URL"},
        {0, 4, 0, "0 of 4 URLs"},
        // A report kept before the URLs were counted.
        {212, 0, 0, "212 URLs"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IssueReach::text(c.issueURLs, c.urls, c.issueFiles, test::englishLocale()), c.text) << c.text;
}

} // namespace
} // namespace talvix

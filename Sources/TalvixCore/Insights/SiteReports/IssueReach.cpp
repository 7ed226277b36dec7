/*
 * Words the number of URLs with issues against the URLs checked and adds files last; the report
 * overload passes its figures on.
 */
#include "TalvixCore/Insights/SiteReports/IssueReach.h"

#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix::IssueReach {

std::string text(std::int64_t issueURLs, std::int64_t urls, std::int64_t issueFiles, const std::locale& locale)
{
    std::string reach;
    // With no total, or one smaller than the issue count, no comparison is made. "All" needs at
    // least two URLs.
    if (urls < 1 || issueURLs > urls)
        reach = counted(issueURLs, "URL", locale);
    else if (issueURLs == urls && urls > 1)
        reach = "all " + counted(urls, "URL", locale);
    else
        reach = grouped(issueURLs, locale) + " of " + counted(urls, "URL", locale);
    if (issueFiles > 0) reach += " and " + counted(issueFiles, "file", locale);
    return reach;
}

std::string text(const CrawlReport& report, const std::locale& locale)
{
    return text(report.issuePages, report.urls, report.issueFiles, locale);
}

} // namespace talvix::IssueReach

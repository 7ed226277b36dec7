#pragma once

#include <locale>
#include <string>

#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"

// How every list, caption and report page prints a finding's count: by what the count counts
// (`CrawlFigures::findingCounts`), so that a finding about the site reads as no count of pages.
namespace talvix::FindingCountText {

// What stands where the count of a finding about the site as a whole would be.
inline constexpr const char* siteWide = "site-wide";

// Whether the group's count counts anything: a finding about the site as a whole has no figure.
inline bool hasFigure(const IssueGroup& group)
{
    return CrawlFigures::findingCounts(group.type, group.category) != CrawlFigures::FindingCounts::nothing;
}

// The count a column of figures shows for the group: grouped, or `siteWide`.
inline std::string figure(const IssueGroup& group, const std::locale& locale)
{
    return hasFigure(group) ? grouped(group.count, locale) : siteWide;
}

// The word beside the figure: "page" or "pages" (`noun` names the pages or URLs a place counts,
// with an "s" unless the count is 1), "sitemap" or "sitemaps", or `siteWide` alone.
inline std::string unit(const IssueGroup& group, const std::string& noun = "page")
{
    const auto of = [&](const std::string& word) { return group.count == 1 ? word : word + "s"; };
    switch (CrawlFigures::findingCounts(group.type, group.category)) {
    case CrawlFigures::FindingCounts::pages:
        return of(noun);
    case CrawlFigures::FindingCounts::sitemaps:
        return of("sitemap");
    case CrawlFigures::FindingCounts::nothing:
        break;
    }
    return siteWide;
}

// The count with what it counts: "527 pages", "2 sitemaps", or `siteWide`.
inline std::string counted(const IssueGroup& group, const std::locale& locale, const std::string& noun = "page")
{
    return hasFigure(group) ? grouped(group.count, locale) + " " + unit(group, noun) : siteWide;
}

} // namespace talvix::FindingCountText

#pragma once

#include <cstdint>
#include <locale>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"
#include "TalvixCore/Foundation/Records/SiteChecks.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/DateStyle.h"
#include "TalvixCore/Insights/ContentStrategy/ContentGaps.h"
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Insights/LinkInsights/AuthorityFlow.h"
#include "TalvixCore/Insights/SiteGraph/SiteGraph.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Insights/SiteReports/OutboundReport.h"
#include "TalvixCore/Insights/SiteReports/ReportBranding.h"
#include "TalvixCore/Screens/Report/ReportList.h"

namespace talvix {

// One snapshot of everything a PDF report shows. Gathering is the only stage that queries the
// store; planning and drawing read this value alone, so it can be laid out and drawn again. The
// start page's screenshots travel beside it in the application, which owns images.
struct ReportContent {
    CrawlReport report;
    std::string host;
    std::string seed;
    Date started;
    double elapsed = 0;
    // Stopped before it finished.
    bool partial = false;
    std::optional<std::int64_t> pageLimit;
    std::optional<CrawlSettings> settings;
    // The sitemaps the crawl read.
    std::int64_t sitemaps = 0;
    // Critical first, then warning, then the rest; by descending count, then type.
    std::vector<IssueGroup> groups;
    // One sample issue per type.
    std::map<std::string, SEOIssue> explanations;
    // Shared, never changed and never null: the request's tree travels into the content uncopied.
    std::shared_ptr<const SiteGraph> graph = std::make_shared<const SiteGraph>();
    std::unordered_set<std::string> critical;
    std::optional<SiteChecks> site;
    std::optional<PageRecord> home;
    std::optional<OutboundReport> outbound;
    // How link authority moves between the site's sections; absent when its query failed.
    std::optional<AuthorityFlow> authority;
    std::optional<ProjectInfo> project;
    bool whiteLabel = false;
    ReportBranding branding;
    // The printed list of every problem type; notices have none.
    std::map<std::string, ReportList> lists;
    std::optional<ContentStrategy> strategy;
    std::optional<ContentGaps> gaps;
    std::optional<ContentStrategy> gapSite;
    bool everyPage = false;
    // The user's digit grouping for every printed count.
    std::locale numbers = std::locale::classic();
    // The English form and the user's zone for every printed date (`reportDates`), so that one
    // report writes every date alike.
    DateStyle dates;

    // The groups whose severity is not "info", and those whose severity is, in group order.
    std::vector<IssueGroup> problems() const;
    std::vector<IssueGroup> notices() const;
    // An address as rows print it: without the crawl's origin ("/" for the origin itself); an
    // address elsewhere, or on a host that merely continues the origin's text, stays whole.
    std::string shortAddress(const std::string& address) const;
    // The shortened address cut to 600 characters, so that no row outgrows an empty page; a
    // row's link keeps the whole address.
    std::string printedAddress(const std::string& address) const;
    // The origin `shortAddress` removes: the seed's origin, or the seed text when it does not parse.
    std::string origin() const;
    // The count with the user's digit grouping.
    std::string count(std::int64_t value) const;
    // The day with its full month and the year, in English ("29 December 2026", or "December 29,
    // 2026" for an American user); with the hour and minute after it.
    std::string day(Date date) const;
    std::string dayAndTime(Date date) const;
};

} // namespace talvix

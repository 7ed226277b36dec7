#pragma once

#include <functional>
#include <locale>
#include <optional>
#include <stop_token>
#include <string>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/Report/ReportContent.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// What the application holds when the user asks for a report, all taken at that moment so a
// crawl opened while the report is gathered lends it nothing.
struct ReportRequest {
    CrawlSession session;
    CrawlReport report;
    std::string host;
    double elapsed = 0;
    // The site tree as the window shows it at the press, shared with the map: taking it copies
    // nothing on the GUI thread. Never null.
    std::shared_ptr<const SiteGraph> graph = std::make_shared<const SiteGraph>();
    std::optional<ProjectInfo> project;
    ReportBranding branding;
    std::locale numbers = std::locale::classic();
    // The window's dates; the report writes them in English (`reportDates`).
    DateStyle dates;
    bool whiteLabel = false;
    bool everyPage = false;
    bool strategy = false;
    // Another stored crawl to compare topics with, and the crawl before this one.
    std::optional<std::string> compareWith;
    std::optional<std::string> previous;
};

// Gathers one report's content from the store, in the report's order: issue groups, a sample of
// each type, the start page's record, critical addresses, outbound links and the authority flow
// between sections (each absent when its query fails), the strategy when asked, then one list
// per problem type, at most 25 rows each unless every page is asked for. The stop token is checked
// before each problem list (a stop throws `Cancelled`); store failures are thrown unchanged. The
// request's site tree moves into the content. The run's thread; the store serialises its own calls,
// and the samples with the start page, the critical addresses with the outbound links, and the
// lists each read one state of the crawl without holding the store (`CrawlStore::readOneState`).
// `afterStartPage` runs once the start page's record is read and before the critical addresses
// are, with the content so far: where the application takes the start page's screenshots.
ReportContent gatherReportContent(CrawlStore& store, ReportRequest request, std::stop_token stop = {},
                                  const std::function<void(const ReportContent&)>& afterStartPage = {});

// The address the start page's screenshots are taken of: the start page's final address, else
// its own, else the seed when the start page has no record; none when that does not parse.
std::optional<std::string> screenshotAddress(const ReportContent& content);

} // namespace talvix

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TalvixCore/Reports/AIVisibility.h"
#include "TalvixCore/Reports/CrawlReport.h"
#include "TalvixCore/Reports/FigurePasses.h"
#include "TalvixCore/Reports/OutboundPass.h"
#include "TalvixCore/Reports/VisibilityPass.h"

namespace talvix {

class CrawlStore;

// One read of a stored crawl for any of the report figures, the AI-visibility report and the
// outbound-link report: every scan they need runs at the same time, and a report that needs the
// pages more than once (the site profile) reads each page once. Run it inside
// `CrawlStore::serialized`.
class CrawlScan {
public:
    struct Wanted {
        bool figures = false;
        bool visibility = false;
        bool outbound = false;
    };

    CrawlScan(CrawlStore& store, const std::string& session, Wanted wanted);

    CrawlReport figures();
    AIVisibility visibility(const std::string& robots) const;
    OutboundReport outbound();

private:
    // One part of the page pass, feeding each row's facts to the passes that were asked for.
    struct PageRows {
        Wanted wanted;
        PagePass pages;
        VisibilityPass visibility;
        // Fetched HTML pages, for the outbound report's links per page.
        std::int64_t fetchedHTML = 0;

        PageRows() = default;
        explicit PageRows(Wanted wanted) : wanted(wanted) {}
        void count(const std::vector<std::string>& row);
        void merge(PageRows& part);
    };

    PageRows pages_;
    LinkCounts links_;
    IssuePass issues_;
    Weights weights_;
    OutboundPass outbound_;
};

} // namespace talvix

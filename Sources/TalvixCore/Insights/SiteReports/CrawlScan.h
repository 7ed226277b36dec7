#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Insights/SiteReports/AIVisibility.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Insights/SiteReports/FigurePasses.h"
#include "TalvixCore/Insights/SiteReports/OutboundPass.h"
#include "TalvixCore/Insights/SiteReports/PartedScan.h"
#include "TalvixCore/Insights/SiteReports/VisibilityPass.h"

namespace talvix {

class CrawlStore;

// One part of the scan over the links that leave each page: external links for the outbound
// report and hreflang alternates for the declared languages, read together from the link table's
// own key (which starts with the source page).
struct OutgoingLinksPass {
    OutgoingLinksPass() = default;
    explicit OutgoingLinksPass(std::optional<std::string> ownSite) : outbound(std::move(ownSite)) {}

    OutboundPass outbound;
    // (hreflang value, declaring page) pairs, each once.
    std::set<std::pair<std::string, std::string>> declared;

    // source, target (address ids), anchor, rel, check status, kind.
    void count(const std::vector<std::string>& row);
    void merge(OutgoingLinksPass& part);
};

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
        // The hreflang values the pages declare (for the site profile).
        bool languages = false;
    };

    CrawlScan(CrawlStore& store, const std::string& session, Wanted wanted);
    // The same scan added to `reads`, to run together with other scans: run `reads`, then call
    // `collect()` before reading any figure.
    CrawlScan(ParallelReads& reads, CrawlStore& store, const std::string& session, Wanted wanted);
    void collect();

    CrawlReport figures();
    // Distinct pages linking to the address `address` (an id) with an internal link (read with the figures).
    std::int64_t inbound(std::int64_t address) const;
    AIVisibility visibility(const std::string& robots) const;
    OutboundReport outbound();
    // Each hreflang value with the number of pages declaring it, most declared first, then by value.
    std::vector<std::pair<std::string, std::int64_t>> languages() const;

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

    // A count read in parts.
    struct PageCount {
        std::int64_t pages = 0;
        void count(const std::vector<std::string>& row);
        void merge(PageCount& part);
    };

    // The scans from being added until they are collected.
    struct Scans {
        PartedScan<PageCount> htmlPages;
        PartedScan<PageRows> pages;
        PartedScan<LinkCounts> links;
        PartedScan<IssuePass> issues;
        PartedScan<Weights> weights;
        PartedScan<OutgoingLinksPass> outgoing;
    };
    void add(ParallelReads& reads, CrawlStore& store, const std::string& session, Wanted wanted);

    CrawlStore* store_;
    std::unique_ptr<Scans> scans_;
    PageRows pages_;
    LinkCounts links_;
    IssuePass issues_;
    Weights weights_;
    OutgoingLinksPass outgoing_;
};

} // namespace talvix

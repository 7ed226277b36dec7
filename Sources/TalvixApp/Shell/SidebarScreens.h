#pragma once

#include "TalvixApp/Model/Route.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlFigures.h"

namespace talvix {

// One screen of the open crawl in the sidebar.
struct SidebarEntry {
    QString title;
    Route route;
    Icon::Name icon;
    // Shown when above 0.
    std::optional<std::int64_t> count;

    bool operator==(const SidebarEntry&) const = default;
};

struct SidebarProgress {
    std::int64_t done = 0;
    // At least 1, so the fraction never divides by zero.
    std::int64_t total = 1;

    double fraction() const { return double(done) / double(total); }
    bool operator==(const SidebarProgress&) const = default;
};

// What the sidebar lists under the open crawl's project: the progress row while the crawl is
// live (running, paused or interrupted), the four main entries, and the "Reports" and "Explore"
// groups while it is neither running nor paused.
struct SidebarScreens {
    std::optional<SidebarProgress> progress;
    std::vector<SidebarEntry> main;
    std::vector<SidebarEntry> reports;
    std::vector<SidebarEntry> explore;

    // `htmlPages` is the open crawl's count as the model gives it (`CrawlModel::htmlPages`);
    // `urls`, its URLs as the store counted them with the summary (`CrawlModel::urlCounts`), which
    // the progress shows before the newest sample's.
    static SidebarScreens of(const CrawlSession& open, bool active, const CrawlSummary& summary,
                             const std::optional<MetricSample>& latest, std::int64_t htmlPages,
                             const std::optional<CrawlFigures::URLCounts>& urls);
};

// Whether the entry leading to `entry` is selected on `current`: the same route, and "Pages"
// also while a page is inspected.
bool isSelected(const Route& entry, const Route& current);

} // namespace talvix

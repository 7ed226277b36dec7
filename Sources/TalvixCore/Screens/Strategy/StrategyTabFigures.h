#pragma once

#include <optional>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/Strategy/FunnelTab.h"
#include "TalvixCore/Screens/Strategy/OverviewTab.h"
#include "TalvixCore/Screens/Strategy/PageTypesTab.h"
#include "TalvixCore/Screens/Strategy/PrioritiesTab.h"
#include "TalvixCore/Screens/Strategy/PublishingTab.h"
#include "TalvixCore/Screens/Strategy/StrategyState.h"
#include "TalvixCore/Screens/Strategy/TechnicalTab.h"
#include "TalvixCore/Screens/Strategy/TopicsTab.h"

namespace talvix {

// The figures of the seven strategy tabs for one loaded state, each computed at most once: the
// screen works them all out off the GUI thread when a read arrives and keeps them until the
// loaded state, the filters or the crawl list change, so a tab switch only lays out widgets.
struct StrategyTabFigures {
    std::optional<overviewtab::Model> overview;
    std::optional<topicstab::Model> topics;
    std::optional<funneltab::Model> funnel;
    std::optional<publishingtab::Model> publishing;
    std::optional<pagetypestab::Model> types;
    std::optional<prioritiestab::Model> priorities;
    std::optional<technicaltab::Model> technical;

    // Every tab's figures; `candidates` are the crawls the Overview offers to compare with.
    static StrategyTabFigures all(const StrategyLoaded& loaded, const StrategyFilters& filters,
                                  const std::vector<CrawlSession>& candidates, const StrategyStyle& style);

    // Forgets the figures that depend on the filters (Topics, Funnel, Publishing).
    void forgetFiltered();
};

} // namespace talvix

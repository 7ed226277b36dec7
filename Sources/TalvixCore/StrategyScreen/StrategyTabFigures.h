#pragma once

#include <optional>
#include <vector>

#include "TalvixCore/Models/CrawlSession.h"
#include "TalvixCore/StrategyScreen/FunnelTab.h"
#include "TalvixCore/StrategyScreen/OverviewTab.h"
#include "TalvixCore/StrategyScreen/PageTypesTab.h"
#include "TalvixCore/StrategyScreen/PrioritiesTab.h"
#include "TalvixCore/StrategyScreen/PublishingTab.h"
#include "TalvixCore/StrategyScreen/StrategyState.h"
#include "TalvixCore/StrategyScreen/TechnicalTab.h"
#include "TalvixCore/StrategyScreen/TopicsTab.h"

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

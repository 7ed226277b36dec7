/*
 * Builds the figures of all the strategy tabs in one pass from the same loaded state, and drops
 * those that the filters feed into. An unset member means its figures have not been worked out or
 * were forgotten.
 */
#include "TalvixCore/Screens/Strategy/StrategyTabFigures.h"

namespace talvix {

StrategyTabFigures StrategyTabFigures::all(const StrategyLoaded& loaded, const StrategyFilters& filters,
                                           const std::vector<CrawlSession>& candidates, const StrategyStyle& style)
{
    StrategyTabFigures figures;
    // Must come before the builders: topicstab::build dereferences `data` without a check of its
    // own.
    if (!loaded.data) return figures;
    figures.overview = overviewtab::build(loaded, candidates, style);
    figures.topics = topicstab::build(loaded, filters, style);
    figures.funnel = funneltab::build(loaded, filters, style);
    figures.publishing = publishingtab::build(loaded, filters, style);
    figures.types = pagetypestab::build(loaded, style);
    figures.priorities = prioritiestab::build(loaded, style);
    figures.technical = technicaltab::build(loaded, style);
    return figures;
}

void StrategyTabFigures::forgetFiltered()
{
    // These are the builders that receive `filters` in all(); the others stay valid when only a
    // filter changes.
    topics.reset();
    funnel.reset();
    publishing.reset();
}

} // namespace talvix

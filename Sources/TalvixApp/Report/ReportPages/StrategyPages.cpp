/*
 * Picks the painter for a structured-data or content-strategy view and passes it references to the
 * plan's content. The plan must therefore outlive the painter.
 */
#include "TalvixApp/Report/ReportPages/StrategyPages.h"

namespace talvix {

std::unique_ptr<ReportPagePainter> makeDataPagePainter(ReportView view, const ReportPlan& plan)
{
    const auto& c = plan.content();
    // Handled before the strategy check because this page can be made without a content strategy.
    if (view == ReportView::structuredData) return std::make_unique<StructuredDataPage>(plan);
    if (!c.strategy) return nullptr;
    const auto& s = *c.strategy;
    switch (view) {
    case ReportView::topics: return std::make_unique<TopicsPage>(c, s, c.dates);
    case ReportView::sections: return std::make_unique<SectionsPage>(c, s, c.dates);
    case ReportView::publishing: return std::make_unique<PublishingPage>(c, s, c.dates);
    // A missing competitor only turns into a null pointer here, while the gaps page cannot be made
    // without one.
    case ReportView::funnel: return std::make_unique<FunnelPage>(c, s, c.gapSite ? &*c.gapSite : nullptr, c.dates);
    case ReportView::gaps:
        if (!c.gapSite || !c.gaps) return nullptr;
        return std::make_unique<GapsPage>(c, s, *c.gapSite, *c.gaps, c.dates);
    default: return nullptr;
    }
}

} // namespace talvix

/*
 * Chooses the object that draws a given printed page, going by the page's view and, for list
 * heads, by the kind of head. The painters made here mostly hold references to the plan or the
 * shots instead of copies, so what the context refers to has to outlive them. A null result means
 * there is no body to paint, and callers have to check for it.
 */
#include "TalvixApp/Report/ReportPages/ReportPagePainter.h"

#include "TalvixApp/Report/ReportPages/PageKit.h"
#include "TalvixApp/Report/ReportPages/ReportPages.h"
#include "TalvixApp/Report/ReportPages/SitePages.h"
#include "TalvixApp/Report/ReportPages/StrategyPages.h"
#include "TalvixCore/Screens/Report/ReportText.h"

namespace talvix {

std::unique_ptr<ReportPagePainter> makePagePainter(const ReportPage& page, const ReportDrawingContext& context)
{
    const auto& plan = context.plan;
    const auto& c = plan.content();
    switch (page.view) {
    case ReportView::none: return nullptr;
    case ReportView::cover: return std::make_unique<CoverPage>(plan);
    case ReportView::summary: return std::make_unique<SummaryPage>(plan);
    case ReportView::fixFirst: return std::make_unique<FixFirstPage>(plan);
    case ReportView::method: return std::make_unique<MethodPage>(plan);
    case ReportView::coverage: return std::make_unique<CoveragePage>(plan);
    case ReportView::firstImpressions: return std::make_unique<FirstImpressionsPage>(plan, context.shots);
    case ReportView::sharing: return std::make_unique<SharingPage>(plan, context.shots);
    case ReportView::map: return std::make_unique<MapPage>(plan);
    case ReportView::authority: return std::make_unique<AuthorityPage>(plan);
    case ReportView::responses: return std::make_unique<ResponsesPage>(plan);
    case ReportView::weight: return std::make_unique<WeightPage>(plan);
    case ReportView::answers: return std::make_unique<AnswersPage>(plan);
    case ReportView::listHead: {
        // A head page without a head or without its list has nothing to introduce, so it gets no
        // painter.
        if (!page.head || !page.head->list) return nullptr;
        const auto& head = *page.head;
        switch (head.kind) {
        case ReportHead::Kind::problem: {
            // Starts from a stand-alone group with empty texts and a zero, so the head can still
            // be built when the plan has no group of this type. If several match, the last one
            // wins, as the loop runs to its end. ProblemHead holds its group by value, so this
            // local may go out of scope, whereas the list is held by reference.
            IssueGroup group{head.type, "", "", 0};
            for (const auto& candidate : c.groups)
                if (candidate.type == head.type) group = candidate;
            return std::make_unique<ProblemHead>(plan, group, *head.list);
        }
        case ReportHead::Kind::speed:
            return std::make_unique<BandHead>(QString::fromUtf8(ReportText::speedTitle), QString::fromUtf8(ReportText::speedLead),
                                              ReportInk::ocean, PageKit::text(ReportText::speedNote(c)));
        case ReportHead::Kind::notices:
            return std::make_unique<BandHead>(QString::fromUtf8(ReportText::noticesTitle),
                                              QString::fromUtf8(ReportText::noticesLead), ReportInk::slate, QString());
        case ReportHead::Kind::outbound:
            if (!c.outbound) return nullptr;
            return std::make_unique<OutboundHead>(c, *c.outbound);
        }
        // Reached only when the head's kind matches none of the cases above.
        return nullptr;
    }
    default:
        // Views not named above are offered to makeDataPagePainter first; only when it returns
        // null does the page fall back to a band with its outline title, or an empty title if it
        // has no outline.
        if (auto made = makeDataPagePainter(page.view, plan)) return made;
        // SEAM: the remaining pages print their band until their drawing lands.
        return std::make_unique<PendingPage>(page.outline ? PageKit::text(page.outline->title) : QString(), page.color);
    }
}

} // namespace talvix

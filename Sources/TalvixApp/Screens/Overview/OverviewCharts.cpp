/*
 * Turns a crawl report into slices for three ring charts, each with a label, a count, a colour and
 * a click action. The labels do double duty, since OverviewDrills picks the drill from the same
 * text. runs() joins drill and model into the action, and without a model it is empty.
 */
#include "TalvixApp/Screens/Overview/OverviewCharts.h"

#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Overview/OverviewDrills.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixCore/Screens/Overview/CrawlDetailsText.h"
#include "TalvixCore/Screens/Overview/StatusTone.h"

namespace talvix::OverviewCharts {
namespace {

// An empty function means the slice does nothing on a click. The drill is copied into the action
// but the model is held by pointer, so it must outlive the slices.
std::function<void()> runs(CrawlModel* model, const std::optional<OverviewDrill>& drill)
{
    if (!model || !drill) return {};
    return [model, drill = *drill] { drill.run(*model); };
}

} // namespace

std::vector<Donut::Slice> statusSlices(const CrawlReport& report, CrawlModel* model)
{
    std::vector<Donut::Slice> slices;
    for (const Distribution& code : report.statusCodes)
        slices.push_back({QString::fromStdString(code.label), code.count, toneColor(StatusTone::slice(code.label)),
                          runs(model, OverviewDrills::statusSlice(code.label))});
    return slices;
}

// The four parts come back in this fixed order, also when a count is zero.
std::vector<Donut::Slice> indexabilitySlices(const CrawlReport& report, CrawlModel* model)
{
    const std::vector<std::tuple<const char*, std::int64_t, DynamicColor>> parts{
        {"Potentially indexable", report.potentiallyIndexable, Studio::ok},
        {"Canonicalised elsewhere", report.canonicalised, Studio::info},
        {"noindex", report.noindex, Studio::warning},
        {"Fetch error", report.notOK, Studio::critical},
    };
    std::vector<Donut::Slice> slices;
    for (const auto& [label, count, color] : parts)
        slices.push_back({QString::fromUtf8(label), count, color, runs(model, OverviewDrills::indexability(label))});
    return slices;
}

// HTML comes first with tone 0, so the file kind at index 0 takes tone 1, and so on in the
// report's order. The remainder slice is added only when it is above zero, and carries no action.
std::vector<Donut::Slice> contentSlices(const CrawlReport& report, CrawlModel* model)
{
    std::vector<Donut::Slice> slices{{QStringLiteral("HTML"), report.htmlPages, toneColor(CrawlDetailsText::contentTone(0)),
                                      runs(model, OverviewDrills::contentSlice("HTML"))}};
    for (std::size_t index = 0; index < report.fileKinds.size(); ++index) {
        const Distribution& kind = report.fileKinds[index];
        slices.push_back({QString::fromStdString(kind.label), kind.count,
                          toneColor(CrawlDetailsText::contentTone(index + 1)),
                          runs(model, OverviewDrills::contentSlice(kind.label))});
    }
    // With them the slices add up to the responses of the status donut.
    if (const auto other = report.otherResponses(); other > 0)
        slices.push_back({QStringLiteral("Redirects and errors"), other, Studio::warning, {}});
    return slices;
}

} // namespace talvix::OverviewCharts

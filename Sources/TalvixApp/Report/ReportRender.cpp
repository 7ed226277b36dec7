#include "TalvixApp/Report/ReportRender.h"

#include "TalvixApp/Report/ReportCanvas.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"

namespace talvix {

std::size_t plannedPages(ReportContent content, std::stop_token stop)
{
    const ReportShots shots;
    PrintMeasure measure;
    ReportPlan plan(std::move(content), measure);
    measure.attach(plan, shots);
    for (const auto& step : plan.steps()) {
        throwIfStopped(stop);
        step();
    }
    return plan.finish().size();
}

std::size_t renderReport(ReportContent content, const ReportShots& shots, const std::filesystem::path& destination,
                         std::stop_token stop, const ReportProgress& progress)
{
    PrintMeasure measure;
    ReportPlan plan(std::move(content), measure);
    measure.attach(plan, shots);
    for (const auto& step : plan.steps()) {
        throwIfStopped(stop);
        step();
    }
    auto pages = plan.finish();
    ReportCanvas canvas(plan, std::move(pages), shots, destination);
    const auto count = canvas.pageCount();
    for (std::size_t i = 0; i < count; ++i) {
        throwIfStopped(stop);
        if (progress)
            progress(static_cast<double>(i) / static_cast<double>(count),
                     "Page " + plan.content().count(static_cast<std::int64_t>(i + 1)) + " of " +
                         plan.content().count(static_cast<std::int64_t>(count)));
        canvas.draw(i);
    }
    throwIfStopped(stop);
    if (progress)
        progress(1, "Saving " + plan.content().count(static_cast<std::int64_t>(count)) + (count == 1 ? " page…" : " pages…"));
    canvas.close();
    return count;
}

} // namespace talvix

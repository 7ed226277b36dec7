/*
 * Runs a report plan to get its pages, then either counts them or draws them to a file. Both entry
 * points share the same layout routine, so the count given beforehand comes from the same steps as
 * the printed report.
 */
#include "TalvixApp/Report/ReportRender.h"

#include "TalvixApp/Report/ReportCanvas.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"

namespace talvix {

namespace {

// Runs every step of `plan`, measured by `measure`, checking `stop` before each; its pages.
std::vector<ReportPage> laidOut(ReportPlan& plan, PrintMeasure& measure, const ReportShots& shots, std::stop_token stop)
{
    // The measure must know the plan and the shots before the first step runs, since the steps
    // measure through it.
    measure.attach(plan, shots);
    for (const auto& step : plan.steps()) {
        throwIfStopped(stop);
        step();
    }
    return plan.finish();
}

} // namespace

std::size_t plannedPages(ReportContent content, std::stop_token stop)
{
    // Declared before the plan that refers to it, so it is destroyed after the plan.
    PrintMeasure measure;
    ReportPlan plan(std::move(content), measure);
    return laidOut(plan, measure, ReportShots{}, stop).size();
}

std::size_t renderReport(ReportContent content, const ReportShots& shots, const std::filesystem::path& destination,
                         std::stop_token stop, const ReportProgress& progress)
{
    PrintMeasure measure;
    ReportPlan plan(std::move(content), measure);
    auto pages = laidOut(plan, measure, shots, stop);
    ReportCanvas canvas(plan, std::move(pages), shots, destination);
    const auto count = canvas.pageCount();
    for (std::size_t i = 0; i < count; ++i) {
        throwIfStopped(stop);
        // Reported before the page is drawn: with four pages, i = 1 gives 0.25 and "Page 2 of 4".
        if (progress)
            progress(static_cast<double>(i) / static_cast<double>(count),
                     "Page " + plan.content().count(static_cast<std::int64_t>(i + 1)) + " of " +
                         plan.content().count(static_cast<std::int64_t>(count)));
        canvas.draw(i);
    }
    // The last chance to stop before the file is completed by close.
    throwIfStopped(stop);
    if (progress)
        progress(1, "Saving " + plan.content().count(static_cast<std::int64_t>(count)) + (count == 1 ? " page…" : " pages…"));
    canvas.close();
    return count;
}

} // namespace talvix

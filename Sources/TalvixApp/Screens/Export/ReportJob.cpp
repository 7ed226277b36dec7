/*
 * Prepares a PDF report in two stages. The first copies what the report needs out of the model
 * into a request; the second wraps that request in a job that works from the store and the request
 * alone, never from the model. Gathering, laying out and drawing happen only when the job runs,
 * and its stop token reaches both long steps.
 */
#include "TalvixApp/Screens/Export/ReportJob.h"

#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Report/ReportPhotos.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/UserFormats.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"

namespace talvix {

std::optional<ReportRequest> reportRequest(CrawlModel& model, const ExportChoices& choices)
{
    const auto& session = model.session();
    const auto& report = model.report();
    if (!session || !report) return std::nullopt;
    ReportRequest request;
    request.session = *session;
    request.report = *report;
    request.host = model.site();
    request.elapsed = model.elapsed();
    request.graph = model.scene().sharedGraph();
    // The project is looked up by a key made from the crawl's seed; without an entry, the
    // request's project stays as it was constructed.
    if (const auto project = model.projects().find(ProjectInfo::key(session->seed)); project != model.projects().end())
        request.project = project->second;
    request.branding = BrandingPreference::current(model.defaults());
    // Grouped as the screens group them: the system's C library may know no grouping for the
    // language the window shows, and the report would read "1669" beside the screen's "1,669".
    request.numbers = groupingLocale();
    request.dates = userDates();
    request.whiteLabel = choices.whiteLabel;
    request.everyPage = choices.everyPage;
    request.strategy = choices.strategy;
    if (choices.strategy && strategycandidates::isCandidate(choices.compareWith, session, model.sessions()))
        request.compareWith = choices.compareWith;
    if (const auto previous = strategycandidates::previous(*session, model.sessions())) request.previous = previous->id;
    return request;
}

// `store` is kept as a plain pointer, so it must outlive the job's run. Run the job once only:
// after the move the optional still counts as filled, so the check for a missing request would not
// stop a second run.
ExportJob reportJob(CrawlStore* store, std::optional<ReportRequest> request, const std::filesystem::path& destination)
{
    // The request is used once: its site tree moves into the content rather than being copied.
    return ExportJob{"Building PDF report", [store, request = std::move(request), destination](
                                                const ExportProgress& progress) mutable {
                         progress("Collecting findings\u2026", std::nullopt);
                         // Checked when the job runs, before anything touches `destination`, so a
                         // missing report is raised as an error of the job.
                         if (!request) throw TalvixError::crawl("This crawl has no report yet.");
                         // Declared outside the callback, which fills it during gathering, because
                         // the renderer reads it afterwards.
                         ReportShots shots;
                         auto content = gatherReportContent(*store, std::move(*request), progress.stopToken(),
                                                            [&](const ReportContent& sofar) {
                                                                shots = photographStartPage(sofar, progress);
                                                            });
                         // A stop that arrived during gathering ends the job here, before the
                         // layout is announced.
                         progress.throwIfStopped();
                         progress("Laying out the pages\u2026", std::nullopt);
                         // The renderer reports the fraction first and the text second; the small
                         // lambda swaps them for `progress`.
                         renderReport(std::move(content), shots, destination, progress.stopToken(),
                                      [&progress](double fraction, const std::string& text) { progress(text, fraction); });
                     }};
}

} // namespace talvix

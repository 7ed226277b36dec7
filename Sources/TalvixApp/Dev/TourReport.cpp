#include "TalvixApp/Dev/TourReport.h"

#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"

#include <QFile>
#include <QTemporaryDir>


namespace talvix {

namespace {

std::optional<ReportRequest> requestFor(CrawlModel& model, const TourReportChoice& choice)
{
    if (!model.store() || !model.session() || !model.report()) return std::nullopt;
    ReportRequest request;
    request.session = *model.session();
    request.report = *model.report();
    request.host = model.host();
    request.elapsed = model.elapsed();
    const auto project = model.projects().find(ProjectInfo::key(request.session.seed));
    if (project != model.projects().end()) request.project = project->second;
    request.branding = BrandingPreference::current(model.defaults());
    request.whiteLabel = choice.whiteLabel;
    request.everyPage = choice.everyPage;
    request.strategy = choice.strategy;
    request.compareWith = choice.compareWith;
    return request;
}

QByteArray drawn(CrawlStore& store, ReportRequest request)
{
    QTemporaryDir folder;
    if (!folder.isValid()) return {};
    const QString file = folder.filePath(QStringLiteral("report.pdf"));
    try {
        request.graph = std::make_shared<const SiteGraph>(siteGraph(store, request.session.id, request.session.seed));
        renderReport(gatherReportContent(store, request), ReportShots{}, file.toStdString());
    } catch (const std::exception&) {
        return {};
    }
    QFile written(file);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

} // namespace

TourTask tourReport(CrawlModel& model, TourReportChoice choice, QString path)
{
    // Gathered and drawn in one go on the GUI thread, as the tour has nothing else to do
    // meanwhile; a short pause first lets the screens settle.
    co_await ScreenTour::pause(0.1);
    std::optional<ReportRequest> request = requestFor(model, choice);
    const QByteArray bytes = request ? drawn(*model.store(), std::move(*request)) : QByteArray();
    ScreenTour::writePdf(path, bytes);
}

} // namespace talvix

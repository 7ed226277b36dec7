#include "TalvixApp/Dev/TourReport.h"

#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixApp/Screens/Export/ReportJob.h"
#include "TalvixCore/Insights/SiteGraph/StoredSiteGraph.h"
#include "TalvixCore/Screens/Report/ReportGathering.h"

#include <QFile>
#include <QTemporaryDir>


namespace talvix {

namespace {

// The request the export sheet makes for the same choices, so the tour's report is the one a
// user saves.
std::optional<ReportRequest> requestFor(CrawlModel& model, const TourReportChoice& choice)
{
    if (!model.store()) return std::nullopt;
    ExportChoices choices;
    choices.format = ExportFormat::pdf;
    choices.whiteLabel = choice.whiteLabel;
    choices.everyPage = choice.everyPage;
    choices.strategy = choice.strategy;
    choices.compareWith = choice.compareWith.value_or(std::string());
    return reportRequest(model, choices);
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

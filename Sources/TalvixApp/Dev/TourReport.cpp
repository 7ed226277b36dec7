#include "TalvixApp/Dev/TourReport.h"

#include "TalvixApp/Dev/ScreenTour.h"
#include "TalvixApp/Model/BrandingPreference.h"
#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Report/ReportRender.h"
#include "TalvixCore/Projects/ProjectInfo.h"
#include "TalvixCore/Report/ReportGathering.h"
#include "TalvixCore/SiteGraph/StoredSiteGraph.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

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

// What the drawing thread hands back; shared so the script may go first without harm.
struct Drawing {
    std::atomic<bool> done = false;
    QByteArray bytes;
};

} // namespace

TourTask tourReport(CrawlModel& model, TourReportChoice choice, QString path)
{
    auto drawing = std::make_shared<Drawing>();
    std::optional<ReportRequest> request = requestFor(model, choice);
    auto folder = std::make_shared<QTemporaryDir>();
    if (request && folder->isValid()) {
        CrawlStore* store = model.store();
        const std::filesystem::path file = folder->filePath(QStringLiteral("report.pdf")).toStdString();
        auto draw = [drawing, folder, store, request = std::move(*request), file]() mutable {
            try {
                request.graph = siteGraph(*store, request.session.id, request.session.seed);
                renderReport(gatherReportContent(*store, request), ReportShots{}, file);
                QFile written(QString::fromStdString(file.string()));
                if (written.open(QIODevice::ReadOnly)) drawing->bytes = written.readAll();
            } catch (const std::exception&) {
                // Empty bytes say it: the caller writes no file and logs the missing report.
            }
            drawing->done = true;
        };
        if (choice.onThisThread) {
            draw();
        } else {
            std::thread(std::move(draw)).detach();
            co_await ScreenTour::wait(600, [drawing] { return drawing->done.load(); });
        }
    }
    ScreenTour::writePdf(path, drawing->done ? drawing->bytes : QByteArray());
}

} // namespace talvix

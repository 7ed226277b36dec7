// File exports: one runner for every file the application writes, and the state of the card
// that shows it.
#include "TalvixApp/Model/CrawlModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <filesystem>

namespace talvix {

namespace {

constexpr double savedShownFor = 6;

std::string fileName(const std::string& destination)
{
    return std::filesystem::path(destination).filename().string();
}

} // namespace

void CrawlModel::runExport(const std::string& title, const std::string& destination,
                           std::function<void(const ExportProgress& progress)> work)
{
    const UUID id = UUID::random();
    assign(exportActivity_, std::optional<ExportActivity>(ExportActivity{title, fileName(destination), std::nullopt, {}, id}),
           ModelField::exportActivity);

    // Reports come from the worker thread and land on the GUI thread, for this run's card only.
    QPointer<CrawlModel> self(this);
    ExportProgress progress = [self, id](const std::string& text, std::optional<double> fraction) {
        QMetaObject::invokeMethod(
            self,
            [self, id, text, fraction] {
                if (!self || !self->exportActivity_ || self->exportActivity_->id != id) return;
                auto updated = *self->exportActivity_;
                updated.detail = text;
                updated.fraction = fraction;
                self->assign(self->exportActivity_, std::optional<ExportActivity>(std::move(updated)),
                             ModelField::exportActivity);
            },
            Qt::QueuedConnection);
    };
    inBackground(
        [work = std::move(work), progress] {
            try {
                work(progress);
            } catch (const ExportCancelled&) {
                return false;
            }
            return true;
        },
        [this, id, destination](Outcome<bool> outcome) {
            const bool owns = exportActivity_ && exportActivity_->id == id;
            if (!outcome.ok() || !outcome.value()) {
                if (owns) assign(exportActivity_, std::optional<ExportActivity>(), ModelField::exportActivity);
                if (!outcome.ok()) setError(outcome.error());
                return;
            }
            assign(exportActivity_,
                   std::optional<ExportActivity>(ExportActivity{"Exported", fileName(destination), std::nullopt, destination, id}),
                   ModelField::exportActivity);
            clock_->after(savedShownFor, this, [this, id] {
                if (exportActivity_ && exportActivity_->id == id)
                    assign(exportActivity_, std::optional<ExportActivity>(), ModelField::exportActivity);
            });
        });
}

void CrawlModel::dismissExport()
{
    assign(exportActivity_, std::optional<ExportActivity>(), ModelField::exportActivity);
}

void CrawlModel::revealExport()
{
    if (exportActivity_ && exportActivity_->saved) desktop_->reveal(QString::fromStdString(*exportActivity_->saved));
    dismissExport();
}

} // namespace talvix

// File exports: one runner for every file the application writes, and the state of the card
// that shows it.
#include "TalvixApp/Model/CrawlModel.h"

#include "TalvixApp/Model/BackgroundPriority.h"

#include "TalvixCore/Foundation/Support/Cancellation.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <filesystem>

namespace talvix {

namespace {

constexpr double savedShownFor = 6;

// The last part of the path, for the card's detail: "/home/a/report.csv" gives "report.csv", and a
// path that ends in a slash gives an empty name.
std::string fileName(const std::string& destination)
{
    return std::filesystem::path(destination).filename().string();
}

} // namespace

// The card appears at once, then the work runs on its own thread. Progress and the end come back
// as queued calls on the model's thread, so the card and the table of runs are only touched there.
void CrawlModel::runExport(const std::string& title, const std::string& destination,
                           std::function<void(const ExportProgress& progress)> work)
{
    // Ties the card, the thread and the queued calls to one run, since a second export takes over
    // the card while the first goes on.
    const UUID id = UUID::random();
    assign(exportActivity_, std::optional<ExportActivity>(ExportActivity{title, fileName(destination), std::nullopt, {}, id}),
           ModelField::exportActivity);

    QPointer<CrawlModel> self(this);
    ExportProgress::Post post = [self](std::function<void()> call) {
        QMetaObject::invokeMethod(
            self,
            [self, call = std::move(call)] {
                if (self) call();
            },
            Qt::QueuedConnection);
    };
    // Reports land on the GUI thread, for this run's card only.
    ExportProgress::Report report = [self, id, post](const std::string& text, std::optional<double> fraction) {
        post([self, id, text, fraction] {
            // The card may have been dismissed or taken over by a later run. The model itself
            // needs no check here, because post makes a call only while it exists.
            if (!self->exportActivity_ || self->exportActivity_->id != id) return;
            auto updated = *self->exportActivity_;
            updated.detail = text;
            updated.fraction = fraction;
            self->assign(self->exportActivity_, std::optional<ExportActivity>(std::move(updated)),
                         ModelField::exportActivity);
        });
    };
    ++pendingWork_;
    // A thread of the run's own, not the model's pool: a long export must not hold up the
    // screens' reads, and quitting can stop and join each run.
    exportRuns_.emplace(id.text(), std::jthread([work = std::move(work), report, post, self, id,
                                                 destination](std::stop_token stop) {
                            yieldToTheGUIThread();
                            bool cancelled = false;
                            std::optional<std::string> failure;
                            try {
                                work(ExportProgress(report, post, stop));
                            } catch (const ExportCancelled&) {
                                cancelled = true;
                            } catch (const Cancelled&) {
                                cancelled = true;
                            } catch (...) {
                                // An exception that left the thread's function would terminate the
                                // process, so it travels on as text.
                                failure = userText(std::current_exception());
                            }
                            // Stopped by quitting: nothing is left to show it on.
                            if (stop.stop_requested()) return;
                            post([self, id, destination, cancelled, failure] {
                                self->exportEnded(id, destination, cancelled, failure);
                            });
                        }));
}

void CrawlModel::exportEnded(const UUID& id, const std::string& destination, bool cancelled,
                             const std::optional<std::string>& failure)
{
    // A run that stopExports has already joined and removed can still have its end waiting in the
    // queue.
    if (const auto run = exportRuns_.find(id.text()); run != exportRuns_.end()) {
        run->second.join(); // it has only its return left
        exportRuns_.erase(run);
    }
    --pendingWork_;
    // If export B started after A, the card is B's: A being cancelled or failing leaves it up,
    // though A's failure is still reported.
    const bool owns = exportActivity_ && exportActivity_->id == id;
    if (cancelled || failure) {
        if (owns) assign(exportActivity_, std::optional<ExportActivity>(), ModelField::exportActivity);
        if (failure) setError(*failure);
        return;
    }
    assign(exportActivity_,
           std::optional<ExportActivity>(ExportActivity{"Exported", fileName(destination), std::nullopt, destination, id}),
           ModelField::exportActivity);
    // The id keeps an old timer off a newer card: A is saved at second 0, B starts at second 4,
    // and at second 6 A's timer finds B's id and does nothing.
    clock_->after(savedShownFor, this, [this, id] {
        if (exportActivity_ && exportActivity_->id == id)
            assign(exportActivity_, std::optional<ExportActivity>(), ModelField::exportActivity);
    });
}

void CrawlModel::stopExports()
{
    // All are asked before the first join, so the runs wind down side by side. Clearing alone
    // would ask and wait for one after another.
    for (auto& [id, run] : exportRuns_) run.request_stop();
    exportRuns_.clear(); // joins each
}

void CrawlModel::dismissExport()
{
    // Only the card goes; a run still at work continues, and its later progress finds no card to
    // update.
    assign(exportActivity_, std::optional<ExportActivity>(), ModelField::exportActivity);
}

void CrawlModel::revealExport()
{
    // The path is set once the export has succeeded, so before that this only dismisses the card.
    if (exportActivity_ && exportActivity_->saved) desktop_->reveal(QString::fromStdString(*exportActivity_->saved));
    dismissExport();
}

} // namespace talvix

/*
 * Writes toolkit files in two ways. A single text is saved at once on the calling thread, while
 * longer work runs on a thread whose outcome is queued back to the model's thread. Either way a
 * thrown exception becomes the model's error.
 */
#include "TalvixApp/Screens/Toolkit/ToolkitFiles.h"

#include <QMetaObject>

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Screens/Common/SavePlace.h"
#include "TalvixCore/Foundation/Support/PendingFile.h"

namespace talvix {

bool ToolkitFiles::save(CrawlModel& model, QWidget* parent, const std::string& text, const QString& name,
                        const QString& nameFilter)
{
    const auto path = chooseSavePlace(model, parent, name, nameFilter);
    if (!path) return false;
    try {
        PendingFile::save(std::filesystem::path(path->toStdString()), text);
        return true;
    } catch (const std::exception& failure) {
        model.setError(failure.what());
        return false;
    }
}

void BackgroundWrite::start(std::function<void()> write, QString reveal, QObject* receiver,
                            std::function<void(bool)> finished)
{
    if (busy_) return;
    busy_ = true;
    // busy_ was cleared by a call the old thread queued as its last step, so this join waits at
    // most for that thread to return.
    if (thread_.joinable()) thread_.join();
    CrawlModel* model = &model_;
    // The outcome goes to the model, which outlives every pane; the pane hears of it only while
    // it is still there.
    thread_ = std::jthread([this, model, write = std::move(write), reveal = std::move(reveal),
                            receiver = QPointer<QObject>(receiver), finished = std::move(finished)] {
        std::optional<std::string> error;
        try {
            write();
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        QMetaObject::invokeMethod(
            model,
            [this, model, error, reveal, receiver, finished] {
                if (error) {
                    model->setError(*error);
                } else {
                    model->desktop().reveal(reveal);
                }
                // The receiver also vouches for the writer: busy_ belongs to this object and is
                // touched only while the receiver lives, so a receiver must never outlive its
                // writer.
                if (receiver) {
                    busy_ = false;
                    if (finished) finished(!error);
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace talvix

#include "TalvixApp/Web/WebEnginePageRenderer.h"

#include "TalvixApp/Web/RenderJob.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"

#include <QApplication>
#include <QMetaObject>
#include <QString>

namespace talvix {

WebEnginePageRenderer::WebEnginePageRenderer(int concurrentRenders) : slots_(concurrentRenders) {}

std::string WebEnginePageRenderer::render(const std::string& url, const std::string& userAgent, double timeoutSeconds,
                                          std::stop_token stop)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) throw TalvixError::crawl(didNotRender);

    auto lease = std::make_shared<RenderSlots::Lease>(slots_.acquire(stop));
    if (!*lease) throw TalvixError::crawl(didNotRender);

    const double timeout = RenderJob::clampTimeout(timeoutSeconds);
    auto handoff = std::make_shared<RenderHandoff>();
    const QString agent = QString::fromStdString(userAgent);
    // If the application quits before the job starts, the queued call is dropped with its lease.
    QMetaObject::invokeMethod(
        application,
        [url, agent, timeout, handoff, lease] { RenderJob::start(url, agent, timeout, handoff, std::move(*lease)); },
        Qt::QueuedConnection);

    // The job ends on its own by then (its capture is bounded too); the margin covers a GUI
    // thread that is busy elsewhere.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(2 * timeout + 10));
    const auto result = handoff->wait(stop, deadline);
    if (!result) {
        QMetaObject::invokeMethod(
            application, [handoff] { RenderJob::abandon(handoff); }, Qt::QueuedConnection);
        throw TalvixError::crawl(didNotRender);
    }
    if (const auto* failure = std::get_if<RenderHandoff::Failure>(&*result)) throw TalvixError::crawl(failure->message);
    return std::get<std::string>(*result);
}

} // namespace talvix

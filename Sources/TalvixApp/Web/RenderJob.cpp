#include "TalvixApp/Web/RenderJob.h"

#include "TalvixApp/Web/OffscreenWebView.h"
#include "TalvixApp/Model/TimerDelay.h"
#include "TalvixApp/Web/UntrustedWebPage.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

#include <algorithm>
#include <cmath>
#include <map>

namespace talvix {

namespace {

const QString lengthScript = QStringLiteral("document.documentElement.outerHTML.length");
// Only a document of the web counts: the web engine replaces a page that navigates itself to
// about:blank without consulting the navigation rules.
const QString captureScript = QStringLiteral("(location.protocol === 'http:' || location.protocol === 'https:') ? "
                                             "'<!doctype html>' + document.documentElement.outerHTML : null");
constexpr int settlePauseMilliseconds = 250;

// A reading that is not a whole number (no answer, undefined, an error) counts as 0.
qint64 lengthOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::trunc(number) != number) return 0;
    return static_cast<qint64>(number);
}

// The jobs in flight, by the hand-off their caller waits on; GUI thread only.
std::map<const RenderHandoff*, QPointer<RenderJob>>& liveJobs()
{
    static std::map<const RenderHandoff*, QPointer<RenderJob>> jobs;
    return jobs;
}

} // namespace

double RenderJob::clampTimeout(double seconds)
{
    if (std::isnan(seconds)) return 5;
    return std::clamp(seconds, 5.0, 30.0);
}

void RenderJob::start(const std::string& url, const QString& userAgent, double timeoutSeconds,
                      std::shared_ptr<RenderHandoff> handoff, RenderSlots::Lease lease)
{
    // Owned by itself from here on: it lives until it finishes and then deletes itself.
    const RenderHandoff* key = handoff.get();
    liveJobs()[key] = new RenderJob(url, userAgent, timeoutSeconds, std::move(handoff), std::move(lease));
}

void RenderJob::abandon(const std::shared_ptr<RenderHandoff>& handoff)
{
    const auto found = liveJobs().find(handoff.get());
    if (found == liveJobs().end()) return;
    if (found->second) found->second->finish(RenderHandoff::Failure{didNotRender});
}

RenderJob::RenderJob(const std::string& url, const QString& userAgent, double timeoutSeconds,
                     std::shared_ptr<RenderHandoff> handoff, RenderSlots::Lease lease)
    : lease_(std::move(lease)), handoff_(std::move(handoff)), timeout_(clampTimeout(timeoutSeconds)),
      web_(std::make_unique<OffscreenWebView>(QSize(viewWidth, viewHeight), userAgent))
{
    connect(&web_->page(), &QWebEnginePage::loadingChanged, this, &RenderJob::loadingChanged);
    started_.start();
    web_->load(url);
    // The watchdog: whatever the page is doing, a capture is tried at the time-out.
    QTimer::singleShot(timerMilliseconds(timeout_), this, &RenderJob::capture);
}

RenderJob::~RenderJob()
{
    liveJobs().erase(handoff_.get());
}

void RenderJob::loadingChanged(const QWebEngineLoadingInfo& info)
{
    const auto status = info.status();
    if (status != QWebEngineLoadingInfo::LoadSucceededStatus && status != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    // The web engine reports a page served with an error status (a 404 page, say) as a failed
    // load, yet the page is the site's own document; only its own error pages are failures.
    const bool siteDocument =
        !info.isErrorPage() && (status == QWebEngineLoadingInfo::LoadSucceededStatus ||
                                info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain);
    if (!siteDocument) {
        const std::string message = info.errorString().toStdString();
        finish(RenderHandoff::Failure{message.empty() ? didNotRender : message});
        return;
    }
    // A page that navigates again by itself finishes again and gets a settle loop of its own;
    // the first capture to answer wins.
    settle(std::make_shared<Settle>());
}

void RenderJob::settle(std::shared_ptr<Settle> state)
{
    if (finished_) return;
    if (elapsed() >= timeout_) {
        capture();
        return;
    }
    evaluate(lengthScript, timeout_ - elapsed(), [this, state](std::optional<QVariant> reading) {
        if (finished_) return;
        if (!reading) { // no answer before the time-out: the page is busy, capture what is there
            capture();
            return;
        }
        const qint64 length = lengthOf(*reading);
        if (length == state->lastLength) {
            if (state->repeated) {
                capture();
                return;
            }
            state->repeated = true;
        } else {
            state->lastLength = length;
            state->repeated = false;
        }
        QTimer::singleShot(settlePauseMilliseconds, this, [this, state] { settle(state); });
    });
}

void RenderJob::capture()
{
    if (finished_) return;
    evaluate(captureScript, timeout_, [this](std::optional<QVariant> document) {
        if (document && document->typeId() == QMetaType::QString) {
            finish(document->toString().toStdString());
        } else {
            finish(RenderHandoff::Failure{didNotRender});
        }
    });
}

void RenderJob::evaluate(const QString& script, double boundSeconds,
                         std::function<void(std::optional<QVariant>)> answer)
{
    auto answered = std::make_shared<bool>(false);
    auto reply = std::make_shared<std::function<void(std::optional<QVariant>)>>(std::move(answer));
    QPointer<RenderJob> self(this);
    // The job's own world: the page's scripts cannot redefine what these scripts call.
    web_->page().runJavaScript(script, QWebEngineScript::ApplicationWorld,
                               [self, answered, reply](const QVariant& value) {
                                   if (!self || *answered) return;
                                   *answered = true;
                                   (*reply)(value);
                               });
    QTimer::singleShot(timerMilliseconds(boundSeconds), this, [answered, reply] {
        if (*answered) return;
        *answered = true;
        (*reply)(std::nullopt);
    });
}

void RenderJob::finish(RenderHandoff::Result result)
{
    if (finished_) return;
    finished_ = true;
    disconnect(&web_->page(), nullptr, this, nullptr);
    web_->stop();
    handoff_->complete(std::move(result));
    deleteLater();
}

} // namespace talvix

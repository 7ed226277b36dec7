#include "TalvixApp/Web/PageSnapshot.h"

#include "TalvixApp/Model/TimerDelay.h"
#include "TalvixApp/Web/OffscreenWebView.h"
#include "TalvixApp/Web/UntrustedWebPage.h"

#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include <cmath>

namespace talvix {

namespace {
constexpr int settleMilliseconds = 900;
} // namespace

PageSnapshot::Shot PageSnapshot::desktop()
{
    return Shot{QSize(1440, 900), std::nullopt, 15};
}

PageSnapshot::Shot PageSnapshot::phone()
{
    return Shot{QSize(390, 844),
                QStringLiteral("Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 "
                               "(KHTML, like Gecko) Version/18.0 Mobile/15E148 Safari/604.1 Kelmar/1.0"),
                15};
}

void PageSnapshot::take(const QUrl& url, const Shot& shot, Done done)
{
    // Owned by itself from here on: it deletes itself once it has delivered.
    new PageSnapshot(url, shot, std::move(done));
}

PageSnapshot::PageSnapshot(const QUrl& url, const Shot& shot, Done done)
    : done_(std::move(done)), web_(std::make_unique<OffscreenWebView>(shot.size, shot.userAgent))
{
    connect(&web_->page(), &QWebEnginePage::loadingChanged, this, &PageSnapshot::loadingChanged);
    web_->load(url.toString().toStdString());
    const double timeout = std::isfinite(shot.timeoutSeconds) && shot.timeoutSeconds > 0 ? shot.timeoutSeconds : 15;
    QTimer::singleShot(timerMilliseconds(timeout), this, &PageSnapshot::endWait);
}

PageSnapshot::~PageSnapshot() = default;

bool PageSnapshot::committed() const
{
    // A document of the site has arrived once the view's history holds an entry (the web
    // engine's own error pages are recognised separately).
    return !errorPage_ && web_->page().history()->count() > 0;
}

void PageSnapshot::loadingChanged(const QWebEngineLoadingInfo& info)
{
    if (info.isErrorPage()) errorPage_ = true;
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        endWait();
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        // A page served with an error status, or one that failed after its content began to
        // arrive, is still pictured. A navigation replaced by another keeps the wait going for
        // the one that replaced it.
        if (committed() || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            endWait();
        } else if (info.errorCode() != OffscreenWebView::abortedNavigation) {
            failed_ = true;
            endWait();
        }
    }
}

void PageSnapshot::endWait()
{
    if (!waiting_) return;
    waiting_ = false;
    if (failed_) {
        deliver(std::nullopt);
        return;
    }
    QTimer::singleShot(settleMilliseconds, this, &PageSnapshot::picture);
}

void PageSnapshot::picture()
{
    if (!committed()) {
        deliver(std::nullopt);
        return;
    }
    auto& view = web_->view();
    const QImage image = view.grab(QRect(QPoint(0, 0), view.size())).toImage();
    deliver(image.isNull() ? std::nullopt : std::optional<QImage>(image));
}

void PageSnapshot::deliver(std::optional<QImage> image)
{
    disconnect(&web_->page(), nullptr, this, nullptr);
    web_->stop();
    auto done = std::move(done_);
    deleteLater();
    if (done) done(std::move(image));
}

} // namespace talvix

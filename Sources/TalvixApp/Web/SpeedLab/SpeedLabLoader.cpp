/*
 * Drives one page load through a chain of timers and engine signals. `run` warms the engine up,
 * `request` starts the timed load, `pass` alternates pauses and snapshots until the watch asks for
 * no further pause, and `collect` fetches the reading. During the timed load `loadingChanged`
 * merely notes what happened in `finishedLoading_` and `failure_`, and the next step acts on it.
 * Success, failure and cancelling all go through `end`, whose `ended_` flag stops the steps still
 * queued.
 */
#include "TalvixApp/Web/SpeedLab/SpeedLabLoader.h"

#include "TalvixApp/Web/OffscreenWebView.h"
#include "TalvixApp/Web/SpeedLab/SpeedLabScripts.h"
#include "TalvixApp/Web/SpeedLab/SpeedLabSnapshot.h"
#include "TalvixApp/Model/TimerDelay.h"
#include "TalvixApp/Web/UntrustedWebPage.h"

#include "TalvixCore/Analysis/Speed/SlowLink.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <cmath>

namespace talvix {

namespace {

const std::string stoppedWorking = "The page stopped working while it loaded.";

} // namespace

SpeedLabLoader::SpeedLabLoader(SpeedDevice device, SlowLink& link, Report report, QObject* parent)
    : QObject(parent), device_(device), link_(link), report_(std::move(report))
{
    const SpeedViewport viewport = size(device);
    web_ = std::make_unique<OffscreenWebView>(
        QSize(static_cast<int>(viewport.width), static_cast<int>(viewport.height)),
        QString::fromUtf8(userAgent(device).data(), static_cast<qsizetype>(userAgent(device).size())));
    const auto login = link.credentials();
    // The token stays in this process: only the browser's proxy prompt for the link gets it.
    web_->page().setProxyLogin(QStringLiteral("127.0.0.1"), QString::fromStdString(login.user),
                               QString::fromStdString(login.password));

    QWebEngineScript observer;
    observer.setName(QStringLiteral("kelmar-observer"));
    observer.setSourceCode(SpeedLabScripts::observer());
    // The observer has to be in place before the page's own scripts run, or it would miss the
    // start of the load.
    observer.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The collector runs in this same world, so it can reach what the observer left there, while
    // the page's scripts can't.
    observer.setWorldId(QWebEngineScript::ApplicationWorld);
    observer.setRunsOnSubFrames(false);
    web_->page().scripts().insert(observer);

    connect(&web_->page(), &QWebEnginePage::loadingChanged, this, &SpeedLabLoader::loadingChanged);
    // The renderer's end is noted here and reported by the next check of `failure_`, after the
    // current pause.
    connect(&web_->page(), &QWebEnginePage::renderProcessTerminated, this, [this] { failure_ = stoppedWorking; });
}

SpeedLabLoader::~SpeedLabLoader()
{
    end();
}

void SpeedLabLoader::run(const QUrl& url)
{
    url_ = url;
    // A blank document first, so that the engine's renderer is up before the timed request.
    warmingUp_ = true;
    web_->page().load(QUrl(QStringLiteral("about:blank")));
    // Goes ahead even if the blank document never reports success. Whichever of this timer and
    // `loadingChanged` comes first clears `warmingUp_`, so the other does nothing.
    QTimer::singleShot(warmUpSeconds * 1000, this, [this] {
        if (warmingUp_) request();
    });
}

void SpeedLabLoader::cancel()
{
    end();
}

bool SpeedLabLoader::committed() const
{
    // The history grows when a navigation commits: if the warm-up left 1 entry, a count of 2 means
    // the page's document has begun to arrive.
    return web_->page().history()->count() > warmUpEntries_;
}

void SpeedLabLoader::loadingChanged(const QWebEngineLoadingInfo& info)
{
    const auto status = info.status();
    if (status == QWebEngineLoadingInfo::LoadSucceededStatus) {
        if (warmingUp_) {
            QTimer::singleShot(0, this, [this] {
                if (warmingUp_) request();
            });
            return;
        }
        finishedLoading_ = true;
    } else if (status == QWebEngineLoadingInfo::LoadFailedStatus && !warmingUp_) {
        // A page served with an error status is the site's own document and finishes like any
        // page; a navigation replaced by another is no failure.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && !info.isErrorPage()) {
            finishedLoading_ = true;
        } else if (info.errorCode() != OffscreenWebView::abortedNavigation) {
            const std::string text = info.errorString().toStdString();
            failure_ = text.empty() ? std::string("The page didn\u2019t load.") : text;
        }
    }
}

void SpeedLabLoader::request()
{
    // A load cancelled during the warm-up still has its timer pending, and `warmingUp_` is still
    // set then.
    if (ended_) return;
    warmingUp_ = false;
    // Taken before the timed load, as the baseline for `committed`. The flags below are cleared so
    // that nothing from the blank document counts towards the page.
    warmUpEntries_ = web_->page().history()->count();
    finishedLoading_ = false;
    failure_.reset();
    // The same instant goes to the watch and into the capture, so the pauses and the reported
    // times share one origin.
    start_ = Date::now();
    watch_.emplace(start_);
    web_->page().load(url_);
    QTimer::singleShot(requestTimeoutSeconds * 1000, this, [this] {
        // Gives up only on a request that got nowhere. A page that has committed but is still
        // loading after 45 seconds is left to the watch.
        if (!finishedLoading_ && !committed() && !failure_) failure_ = "The request timed out.";
    });
    if (failure_) return fail(*failure_);
    snapshot();
    pass();
}

void SpeedLabLoader::snapshot()
{
    auto& view = web_->view();
    // A view that gave no picture is passed over, and the load goes on without that frame.
    if (auto taken = speedLabSnapshot(view.grab(QRect(QPoint(0, 0), view.size())), frameSize(device_))) {
        report_(*taken);
        snapshots_.push_back(std::move(*taken));
    }
}

void SpeedLabLoader::pass()
{
    if (ended_) return;
    // The watch weighs the time, the end of loading and the link's last traffic. No pause in
    // return means it is time to collect.
    const auto pause = watch_->pass(Date::now(), finishedLoading_, link_.lastActivity());
    if (!pause) return collect();
    QTimer::singleShot(timerMilliseconds(*pause), this, [this] {
        if (ended_) return;
        if (failure_) return fail(*failure_);
        snapshot();
        pass();
    });
}

void SpeedLabLoader::collect()
{
    if (failure_) return fail(*failure_);
    // Shared by the script's answer and the timer below: the first to come sets it, and the other
    // then returns without reporting.
    auto answered = std::make_shared<bool>(false);
    QPointer<SpeedLabLoader> self(this);
    web_->page().runJavaScript(
        SpeedLabScripts::collector(), QWebEngineScript::ApplicationWorld, [self, answered](const QVariant& value) {
            // The answer can arrive while the page is being torn down or later. `ended_` covers
            // the first case, as the destructor calls `end`, and the QPointer the second.
            if (!self || *answered || self->ended_) return;
            *answered = true;
            SpeedCapture capture;
            // A result that isn't a string becomes empty text, and the capture is still reported.
            capture.collected = value.typeId() == QMetaType::QString ? value.toString().toStdString() : std::string();
            capture.start = self->start_;
            // The link's figures are read before it stops.
            capture.firstConnection = self->link_.firstConnection();
            capture.hostBytes = self->link_.hostBytes();
            // Sent without pictures, since each was reported when it was taken.
            self->report_(capture);
            self->end();
        });
    // A page whose own scripts never yield never lets the collector run.
    QTimer::singleShot(collectorSeconds * 1000, this, [this, answered] {
        if (*answered || ended_) return;
        *answered = true;
        fail(stoppedWorking);
    });
}

void SpeedLabLoader::fail(std::string text)
{
    if (ended_) return;
    // Reported before `end`, whose `finished` signal makes the helper quit.
    report_(SpeedLabMessage::Failure{std::move(text)});
    end();
}

void SpeedLabLoader::end()
{
    if (ended_) return;
    ended_ = true;
    // Cut before the view stops, so that the aborted load doesn't come back through
    // `loadingChanged` as a new event.
    disconnect(&web_->page(), nullptr, this, nullptr);
    web_->stop();
    link_.stop();
    emit finished();
}

} // namespace talvix

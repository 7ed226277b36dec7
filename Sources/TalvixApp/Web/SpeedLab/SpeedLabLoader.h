#pragma once

#include "TalvixCore/Analysis/Speed/SpeedCapture.h"
#include "TalvixCore/Analysis/Speed/SpeedDevice.h"
#include "TalvixCore/Analysis/Speed/SpeedLabMessage.h"
#include "TalvixCore/Analysis/Speed/SpeedWatch.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWebEngineLoadingInfo;

namespace talvix {

class OffscreenWebView;
class SlowLink;

// One lab load in the speed-lab helper: the page opens in an off-screen view of the device's
// viewport, with a throwaway profile sending the device's user agent and every connection going
// through `link`, whose login the page answers. The observer script runs from the start of each
// document; the view is pictured between pauses until the page has settled (or 60 s have
// passed), then the collector runs and the capture is reported. Every snapshot is reported as it
// is taken; the load ends with one capture or one failure, then `finished`.
//
// GUI thread of the helper. `link` must be started, and outlive the loader.
class SpeedLabLoader final : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const SpeedLabMessage::Report&)>;

    SpeedLabLoader(SpeedDevice device, SlowLink& link, Report report, QObject* parent = nullptr);
    ~SpeedLabLoader() override;

    // Starts the load; call once.
    void run(const QUrl& url);
    // Ends the load at once without reporting anything more.
    void cancel();

    static constexpr int warmUpSeconds = 10;
    static constexpr int requestTimeoutSeconds = 45;
    static constexpr int collectorSeconds = 15;

signals:
    void finished();

private:
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void request();
    void pass();
    void collect();
    void snapshot();
    void fail(std::string text);
    void end();
    bool committed() const;

    SpeedDevice device_;
    SlowLink& link_;
    Report report_;
    std::unique_ptr<OffscreenWebView> web_;
    QUrl url_;
    bool warmingUp_ = false;
    bool finishedLoading_ = false;
    bool ended_ = false;
    int warmUpEntries_ = 0;
    std::optional<std::string> failure_;
    Date start_;
    std::optional<SpeedWatch> watch_;
    std::vector<SpeedCapture::Snapshot> snapshots_;
};

} // namespace talvix

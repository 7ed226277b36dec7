#pragma once

#include "TalvixApp/Web/RenderHandoff.h"
#include "TalvixApp/Web/RenderSlots.h"

#include <QElapsedTimer>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWebEngineLoadingInfo;

namespace talvix {

// What a crawl is told when the page it asked for did not render, whatever stopped it.
inline const std::string didNotRender = "The page did not render";

class OffscreenWebView;

// One render of one page in its own off-screen web view and throwaway profile, on the GUI
// thread. It loads the page, waits until the document's size stops changing (three equal
// readings a quarter of a second apart) or the time-out passes, then hands "<!doctype html>" and
// the root element's markup to the waiting caller. A load failure or an error page is handed on
// as a failure. Every script evaluation is bounded by the time-out, so a page whose scripts never
// yield ends the job with "The page did not render" rather than holding it.
//
// The job deletes itself once it has finished; its render slot is given back with it.
class RenderJob final : public QObject {
    Q_OBJECT
public:
    static constexpr int viewWidth = 1280;
    static constexpr int viewHeight = 900;

    // The caller's time-out bounded to 5…30 seconds; a value that is not a number counts as 5.
    static double clampTimeout(double seconds);

    // Creates and starts a job; GUI thread only.
    static void start(const std::string& url, const QString& userAgent, double timeoutSeconds,
                      std::shared_ptr<RenderHandoff> handoff, RenderSlots::Lease lease);
    // Ends the job of `handoff` at once, if it still runs: its caller has stopped waiting, and
    // its render slot should not stay taken. GUI thread only.
    static void abandon(const std::shared_ptr<RenderHandoff>& handoff);

    ~RenderJob() override;

private:
    struct Settle {
        qint64 lastLength = -1;
        bool repeated = false;
    };

    RenderJob(const std::string& url, const QString& userAgent, double timeoutSeconds,
              std::shared_ptr<RenderHandoff> handoff, RenderSlots::Lease lease);

    void loadingChanged(const QWebEngineLoadingInfo& info);
    void settle(std::shared_ptr<Settle> state);
    void capture();
    void finish(RenderHandoff::Result result);
    // Runs `script` in a world of its own and calls `answer` once: with the result, or with none
    // when `boundSeconds` pass first.
    void evaluate(const QString& script, double boundSeconds, std::function<void(std::optional<QVariant>)> answer);
    double elapsed() const { return static_cast<double>(started_.elapsed()) / 1000.0; }

    RenderSlots::Lease lease_; // declared first: given back after the view is gone
    std::shared_ptr<RenderHandoff> handoff_;
    double timeout_;
    QElapsedTimer started_;
    bool finished_ = false;
    std::unique_ptr<OffscreenWebView> web_;
};

} // namespace talvix

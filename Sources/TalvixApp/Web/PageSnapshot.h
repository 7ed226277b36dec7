#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWebEngineLoadingInfo;

namespace talvix {

class OffscreenWebView;

// One picture of a page as a browser window of a given size shows it: the page is loaded in an
// off-screen web view with a throwaway profile, given 0.9 s to settle after loading (or after
// the time-out), and its visible area is pictured. There is no picture when the page could not
// be loaded, or when its document never arrived, so a server that never answers does not yield
// a blank picture.
class PageSnapshot final : public QObject {
    Q_OBJECT
public:
    struct Shot {
        QSize size;                       // in device-independent pixels
        std::optional<QString> userAgent; // none: the web engine's own
        double timeoutSeconds = 15;
    };
    // The two shots of the audit report.
    static Shot desktop();
    static Shot phone();

    using Done = std::function<void(std::optional<QImage>)>;

    // GUI thread. Calls `done` once, on the GUI thread, with the picture (of the shot's size) or
    // none. The snapshot lives until then.
    static void take(const QUrl& url, const Shot& shot, Done done);

    ~PageSnapshot() override;

private:
    PageSnapshot(const QUrl& url, const Shot& shot, Done done);

    void loadingChanged(const QWebEngineLoadingInfo& info);
    void endWait();
    void picture();
    void deliver(std::optional<QImage> image);
    bool committed() const;

    Done done_;
    bool waiting_ = true;
    bool failed_ = false;
    bool errorPage_ = false;
    std::unique_ptr<OffscreenWebView> web_;
};

} // namespace talvix

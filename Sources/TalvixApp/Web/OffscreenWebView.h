#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QWebEngineProfile;
class QWebEngineView;

namespace talvix {

class UntrustedWebPage;

// A web view of its own for one untrusted page: a throwaway off-the-record profile, the
// locked-down page, and a view of the given size that is laid out and painted but never shown on
// screen. Everything goes with the object, the page before its profile. GUI thread only.
class OffscreenWebView {
public:
    // The web engine's error code for a navigation cancelled because another one replaced it.
    static constexpr int abortedNavigation = -3;

    OffscreenWebView(QSize size, const std::optional<QString>& userAgent);
    ~OffscreenWebView();
    OffscreenWebView(const OffscreenWebView&) = delete;
    OffscreenWebView& operator=(const OffscreenWebView&) = delete;

    UntrustedWebPage& page() { return *page_; }
    QWebEngineView& view() { return *view_; }
    // Starts loading `url` (or its local stand-in).
    void load(const std::string& url);
    // Stops whatever the page is still loading.
    void stop();

private:
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWebEngineView> view_; // owns the page
    UntrustedWebPage* page_ = nullptr;
};

} // namespace talvix

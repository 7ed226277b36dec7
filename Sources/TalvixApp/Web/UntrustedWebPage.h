#pragma once

#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <memory>
#include <optional>

namespace talvix {

// A fresh, off-the-record browser profile: no cookies, cache or storage outlive it or are shared
// with any other page. Downloads are cancelled. Without a user agent the web engine's own is sent.
std::unique_ptr<QWebEngineProfile> makeThrowawayProfile(const std::optional<QString>& userAgent);

// A web page for a crawled site's code, which is untrusted: its dialogs are no-ops, new windows
// are refused, navigation stays on http and https (and the blank page when the application
// itself opens it), every permission is denied, authentication and certificate prompts are
// declined, and nothing plays by itself.
class UntrustedWebPage final : public QWebEnginePage {
    Q_OBJECT
public:
    UntrustedWebPage(QWebEngineProfile* profile, QObject* parent);

    // Answers the proxy's login prompt with these credentials when the proxy is `host`, a few
    // times at most; every other proxy prompt is still declined.
    void setProxyLogin(const QString& host, const QString& user, const QString& password);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    struct ProxyLogin {
        QString host;
        QString user;
        QString password;
        int answered = 0;
    };
    std::optional<ProxyLogin> proxyLogin_;
};

} // namespace talvix

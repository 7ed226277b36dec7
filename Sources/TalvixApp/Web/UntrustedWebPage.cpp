/*
 * Provides a profile that keeps nothing on disk and a page that turns down what a web site may ask
 * of its user. The constructor switches off page settings and answers the engine's request signals
 * with a refusal, while the overrides below silence dialogs, block new windows and limit where the
 * page may navigate. The one request that can be granted is a proxy login, once `setProxyLogin`
 * has named the host it is for.
 */
#include "TalvixApp/Web/UntrustedWebPage.h"

#include <QAuthenticator>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

namespace talvix {

// The caller owns the profile and must keep it alive longer than the pages made with it, as Qt
// WebEngine requires.
std::unique_ptr<QWebEngineProfile> makeThrowawayProfile(const std::optional<QString>& userAgent)
{
    auto profile = std::make_unique<QWebEngineProfile>(); // no storage name: off the record
    if (userAgent) profile->setHttpUserAgent(*userAgent);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    // Downloads are announced by the profile, not by the page, so they are refused here for all
    // pages that share it.
    QObject::connect(profile.get(), &QWebEngineProfile::downloadRequested,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
    return profile;
}

namespace {
void lockDown(QWebEngineSettings* settings)
{
    using S = QWebEngineSettings;
    // These attributes each permit or add something, so false is the strict value. With
    // ErrorPageEnabled off, the engine doesn't show an error document of its own in place of a
    // page that failed.
    for (const auto attribute :
         {S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
          S::LocalContentCanAccessRemoteUrls, S::LocalContentCanAccessFileUrls, S::PluginsEnabled,
          S::FullScreenSupportEnabled, S::ScreenCaptureEnabled, S::AllowRunningInsecureContent,
          S::AllowGeolocationOnInsecureOrigins, S::AllowWindowActivationFromJavaScript, S::ErrorPageEnabled,
          S::PdfViewerEnabled, S::NavigateOnDropEnabled, S::AutoLoadIconsForPage, S::TouchIconsEnabled,
          S::HyperlinkAuditingEnabled, S::DnsPrefetchEnabled, S::FocusOnNavigationEnabled}) {
        settings->setAttribute(attribute, false);
    }
    // For this attribute and the next, true is the strict value, which is why they stand outside
    // the loop.
    settings->setAttribute(S::PlaybackRequiresUserGesture, true);
    settings->setAttribute(S::WebRTCPublicInterfacesOnly, true);
}
} // namespace

UntrustedWebPage::UntrustedWebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    // Changes this page's own settings, not the defaults of the profile.
    lockDown(settings());
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature feature) {
        // The refusal is given at once, so no request is left waiting for a user who isn't there
        // to answer it.
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::quotaRequested, this, [](QWebEngineQuotaRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    // Carries on without a certificate, so the site learns of none that are installed and decides
    // for itself whether to go on.
    connect(this, &QWebEnginePage::selectClientCertificate, this,
            [](QWebEngineClientCertificateSelection selection) { selection.selectNone(); });
    // The signal passes a const error and rejecting isn't const, so a copy is rejected; copies
    // share the same pending decision.
    connect(this, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError& error) { QWebEngineCertificateError(error).rejectCertificate(); });
    // An authenticator left empty cancels the request.
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [](const QUrl&, QAuthenticator* authenticator) { *authenticator = QAuthenticator(); });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl&, QAuthenticator* authenticator, const QString& proxyHost) {
                // A login that keeps being refused is not offered for ever.
                constexpr int mostAnswers = 3;
                // The login goes only to the host it was set for. A prompt from another proxy, or
                // one that comes when the count has reached 3, falls through to the empty
                // authenticator, which cancels it.
                if (proxyLogin_ && proxyHost == proxyLogin_->host && proxyLogin_->answered < mostAnswers) {
                    ++proxyLogin_->answered;
                    authenticator->setUser(proxyLogin_->user);
                    authenticator->setPassword(proxyLogin_->password);
                    return;
                }
                *authenticator = QAuthenticator();
            });
}

void UntrustedWebPage::setProxyLogin(const QString& host, const QString& user, const QString& password)
{
    // Replaces an earlier login together with its count of answers. Set it before the first load
    // through the proxy, since a prompt without a login is cancelled.
    proxyLogin_ = ProxyLogin{host, user, password};
}

QWebEnginePage* UntrustedWebPage::createWindow(WebWindowType)
{
    // A null page refuses the window, so a link or script that asks for a new one opens nothing.
    return nullptr;
}

// Returning at once keeps the page's script from being held by a dialog.
void UntrustedWebPage::javaScriptAlert(const QUrl&, const QString&) {}

bool UntrustedWebPage::javaScriptConfirm(const QUrl&, const QString&)
{
    // The script sees this as the user choosing Cancel.
    return false;
}

bool UntrustedWebPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
    // The result string is left untouched, and the script receives null, as after Cancel.
    return false;
}

// A crawled page's console is its own business; the crawl's output stays clean.
void UntrustedWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {}

// Asked for navigations of the main frame and of subframes, not for the images, scripts or styles
// a document pulls in.
bool UntrustedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const QString scheme = url.scheme().toLower();
    // Holds for frames too. Other schemes fall through to the two exceptions below, so a file: or
    // data: address is refused in a main frame and a subframe alike.
    if (scheme == "http" || scheme == "https") return true;
    // Only the application's own loads are typed; a page cannot navigate itself that way.
    if (isMainFrame && type == NavigationTypeTyped && url == QUrl(QStringLiteral("about:blank"))) return true;
    // Frames without an address of their own (an empty iframe, srcdoc) are "about:" documents.
    return !isMainFrame && scheme == "about";
}

} // namespace talvix

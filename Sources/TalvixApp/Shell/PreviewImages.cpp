/*
 * Downloads pictures and keeps the decoded images in memory, keyed by the address as the caller
 * wrote it. load() moves an address into loading_ and starts a request; the reply's handlers
 * gather the body under a size limit, and the finished handler takes the address out again. Only a
 * picture that decodes enters images_ and is announced by imageAdded. Callers ask image() again
 * after that signal. Nothing here evicts an entry, so pictures stay as long as the object does.
 */
#include "TalvixApp/Shell/PreviewImages.h"

#include "TalvixApp/Shell/BoundedImageDecoder.h"
#include "TalvixCore/HTTPClient/LocalStandIn.h"
#include "TalvixCore/Models/CrawlSettings.h"
#include "TalvixCore/URLNormalizer/URL.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace talvix {

namespace {

constexpr int redirectLimit = 5;

bool isWebAddress(const URL& url)
{
    return (url.scheme() == "http" || url.scheme() == "https") && url.hasHost();
}

} // namespace

PreviewImages::PreviewImages(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

PreviewImages& PreviewImages::shared()
{
    static QPointer<PreviewImages> instance;
    if (!instance) instance = new PreviewImages(QCoreApplication::instance());
    return *instance;
}

void PreviewImages::load(const std::optional<std::string>& address)
{
    if (!address) return;
    const QString key = QString::fromStdString(*address);
    // The second check keeps several views that ask for the same address from starting parallel
    // requests.
    if (images_.contains(key) || loading_.contains(key)) return;
    const auto url = URL::parse(*address);
    if (!url || !isWebAddress(*url)) return;
    const URL target = LocalStandIn::resolve(*url);
    if (!isWebAddress(target)) return;

    QNetworkRequest request(QUrl(QString::fromStdString(target.string())));
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(CrawlSettings().userAgent));
    // The timeout runs against a stalled transfer, not the total time: a slow body that keeps
    // arriving isn't cut off by it.
    request.setTransferTimeout(timeoutMs);
    // Redirects stay on http and https and never go from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(redirectLimit);

    loading_.insert(key);
    QNetworkReply* reply = network_->get(request);
    // Two handlers use the buffer after load() has returned, so they share its ownership.
    auto body = std::make_shared<QByteArray>();
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length at the limit ends the transfer before the body is read. The header may
        // be absent, so the bytes received are counted below too.
        if (length.isValid() && length.toLongLong() >= bodyLimit) reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, body] {
        *body += reply->read(bodyLimit - body->size());
        // abort() makes the reply finish with an error, so the handler below cleans up and the
        // partial body isn't decoded.
        if (body->size() >= bodyLimit) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, body] {
        // The reply is still emitting its signal here, so it is deleted later instead of at once.
        reply->deleteLater();
        // This comes before every early return; otherwise a failed address would count as loading
        // for good and never be fetched again.
        loading_.remove(key);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) return;
        *body += reply->read(bodyLimit - body->size());
        // The limit itself is already too much: 7,999,999 bytes pass and 8,000,000 don't.
        if (body->size() >= bodyLimit || reply->bytesAvailable() > 0) return;
        auto picture = decodeImage(*body);
        if (!picture) return;
        images_.insert(key, std::move(*picture));
        emit imageAdded(key);
    });
}

std::optional<QImage> PreviewImages::image(const std::optional<std::string>& address) const
{
    if (!address) return std::nullopt;
    const auto found = images_.constFind(QString::fromStdString(*address));
    if (found == images_.constEnd()) return std::nullopt;
    // QImage shares its pixels implicitly, so returning it by value doesn't copy the picture.
    return *found;
}

bool PreviewImages::isLoading(const std::string& address) const
{
    return loading_.contains(QString::fromStdString(address));
}

} // namespace talvix

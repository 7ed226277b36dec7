/*
 * Fetches remote pictures, decodes them away from the GUI thread and keeps them under their
 * address text within a pixel budget. `load` starts a request whose handlers collect the body; a
 * pooled worker then decodes it, and a queued call through the application object ends in `store`
 * or `fail`. A key is in `loading_` during both the transfer and the decoding, which prevents a
 * second fetch and is what `preload` polls. `images_`, `recency_`, `places_` and `pixelBytes_`
 * describe the same set of pictures and have to change together.
 */
#include "TalvixApp/Model/PreviewImages.h"

#include "TalvixApp/Model/BoundedImageDecoder.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

namespace talvix {

namespace {

constexpr int redirectLimit = 5;
// What the network thread may read ahead of this thread's handler. Without a bound, a body that
// never ends would be read into memory as fast as it arrives while this thread is busy, far past
// the cap that stops it.
constexpr qint64 readAhead = 1024 * 1024;

// `load` asks this twice, for the address as given and for what `LocalStandIn::resolve` makes of
// it, so a resolved target has to pass the same test.
bool isWebAddress(const URL& url)
{
    return (url.scheme() == "http" || url.scheme() == "https") && url.hasHost();
}

} // namespace

PreviewImages::PreviewImages(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

PreviewImages& PreviewImages::shared()
{
    // The QPointer becomes null when the application object deletes its child, so no dangling
    // pointer stays behind in the static.
    static QPointer<PreviewImages> instance;
    if (!instance) instance = new PreviewImages(QCoreApplication::instance());
    return *instance;
}

void PreviewImages::load(const std::optional<std::string>& address)
{
    if (!address) return;
    // The key is the address exactly as given, not the resolved target: signals and lookups use
    // the caller's own spelling, and two spellings of one address are two entries.
    const QString key = QString::fromStdString(*address);
    if (images_.contains(key) || loading_.contains(key)) return;
    const auto url = URL::parse(*address);
    if (!url || !isWebAddress(*url)) return;
    const URL target = LocalStandIn::resolve(*url);
    if (!isWebAddress(target)) return;

    QNetworkRequest request(QUrl(QString::fromStdString(target.string())));
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(CrawlSettings().userAgent));
    request.setTransferTimeout(timeoutMs);
    // Redirects stay on http and https and never go from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(redirectLimit);
    // No cookies go with picture requests, and none are kept from their answers.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    loading_.insert(key);
    // A retry clears the earlier failure, so `hasFailed` answers false while the new fetch is
    // under way.
    failed_.remove(key);
    QNetworkReply* reply = network_->get(request);
    reply->setReadBufferSize(readAhead);
    auto body = std::make_shared<QByteArray>();
    // A declared length at or over the limit ends the fetch before its body is read. An answer
    // without a length is left to the count in `readyRead`. `abort` makes the reply emit
    // `finished` with an error, so both ways end in `fail`.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() >= bodyLimit) reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, body] {
        *body += reply->read(bodyLimit - body->size());
        // Each read asks only for what is left, so the body never grows past the limit: at
        // 7,900,000 bytes at most 100,000 more are taken, and reaching 8,000,000 aborts.
        if (body->size() >= bodyLimit) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, body] {
        reply->deleteLater();
        // Taken out before the checks because `fail` does not touch `loading_`; a key left in here
        // would block every later `load` of it.
        loading_.remove(key);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) return fail(key);
        *body += reply->read(bodyLimit - body->size());
        // A body of exactly the limit counts as too large, and bytes still waiting in the reply
        // mean that it was not read whole.
        if (body->size() >= bodyLimit || reply->bytesAvailable() > 0) return fail(key);
        // Decoding a large picture takes longer than a frame: it runs on a worker, and only
        // storing and announcing it comes back to this thread.
        loading_.insert(key);
        // The cache may be gone before the decoding ends. The worker only carries this pointer
        // along; it is tested on the GUI thread, in a call whose context is the application object
        // and not the cache.
        QPointer<PreviewImages> self(this);
        QThreadPool::globalInstance()->start([self, key, body] {
            auto picture = decodeImage(*body, 64, largestSide);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, key, picture = std::move(picture)]() mutable {
                    if (!self) return;
                    self->loading_.remove(key);
                    if (picture)
                        self->store(key, std::move(*picture));
                    else
                        self->fail(key);
                },
                Qt::QueuedConnection);
        });
    });
}

// Adds a decoded picture as the most recently used one, then makes room. The size is counted
// before the move, since a moved-from image no longer has its pixels.
void PreviewImages::store(const QString& key, QImage picture)
{
    pixelBytes_ += picture.sizeInBytes();
    images_.insert(key, std::move(picture));
    recency_.push_back(key);
    places_.insert(key, std::prev(recency_.end()));
    evict();
    if (images_.contains(key)) emit imageAdded(key);
}

void PreviewImages::fail(const QString& key)
{
    // Recorded before the signal, so a slot that asks `hasFailed` already gets true.
    failed_.insert(key);
    emit imageFailed(key);
}

// Forgets pictures from the least recently used end until the budget is met, but keeps the last
// one even when it alone is over the budget. At 4 bytes a pixel a 2048 by 2048 picture takes 16
// MiB, so the default 256 MiB holds 16 of them.
void PreviewImages::evict()
{
    // A large site's image views would otherwise keep every picture they ever showed.
    while (pixelBytes_ > pixelBudget_ && recency_.size() > 1) {
        // A copy, because `pop_front` destroys the string in the list while the key is still
        // needed for the two hashes.
        const QString oldest = recency_.front();
        recency_.pop_front();
        places_.remove(oldest);
        const auto found = images_.find(oldest);
        if (found == images_.end()) continue;
        pixelBytes_ -= found->sizeInBytes();
        images_.erase(found);
    }
}

void PreviewImages::setPixelBudget(qint64 bytes)
{
    pixelBudget_ = bytes;
    evict();
}

void PreviewImages::useDiskCache(const QString& folder)
{
    auto* cache = new QNetworkDiskCache(network_);
    cache->setCacheDirectory(folder);
    cache->setMaximumCacheSize(diskCacheBytes);
    // The network manager takes ownership of the cache.
    network_->setCache(cache);
}

// Calls `done` before returning when nothing is loading, otherwise from the timer. The timer is a
// child of this object, so `done` is not called if the cache is destroyed first.
void PreviewImages::preload(const std::vector<std::optional<std::string>>& addresses, std::function<void()> done,
                            int waits, int interval)
{
    for (const auto& address : addresses)
        load(address);
    auto* timer = new QTimer(this);
    timer->setInterval(interval);
    auto left = std::make_shared<int>(waits);
    // Addresses that failed or were turned down by `load` are not in `loading_`, so they do not
    // hold up `done`.
    const auto pending = [this, addresses] {
        for (const auto& address : addresses)
            if (address && !images_.contains(QString::fromStdString(*address)) &&
                loading_.contains(QString::fromStdString(*address)))
                return true;
        return false;
    };
    if (!pending()) {
        timer->deleteLater();
        if (done) done();
        return;
    }
    connect(timer, &QTimer::timeout, this, [timer, left, pending, done] {
        // Counts down only while something is pending. With 40 waits of 100 ms, 39 ticks return
        // here and the 40th goes on, about 4 seconds after the start.
        if (pending() && --*left > 0) return;
        timer->stop();
        timer->deleteLater();
        if (done) done();
    });
    timer->start();
}

// Const for callers, yet it reorders the mutable `recency_`. Splicing moves the list node itself,
// so the iterator kept in `places_` stays valid.
std::optional<QImage> PreviewImages::image(const std::optional<std::string>& address) const
{
    if (!address) return std::nullopt;
    const QString key = QString::fromStdString(*address);
    const auto found = images_.constFind(key);
    if (found == images_.constEnd()) return std::nullopt;
    // Reading makes the picture the most recently used one.
    if (const auto place = places_.constFind(key); place != places_.constEnd())
        recency_.splice(recency_.end(), recency_, *place);
    return *found;
}

bool PreviewImages::isLoading(const std::string& address) const
{
    return loading_.contains(QString::fromStdString(address));
}

bool PreviewImages::hasFailed(const std::optional<std::string>& address) const
{
    return address && failed_.contains(QString::fromStdString(*address));
}

} // namespace talvix

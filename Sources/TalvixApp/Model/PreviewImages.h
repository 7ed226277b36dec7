#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace talvix {

// The one cache of remote pictures (favicons, social images) that every view shares, so each
// address is fetched once per run. Only http and https addresses are fetched; a body of
// 8,000,000 bytes or more is dropped as soon as it gets there, and pictures are decoded with an
// allocation limit. A failure is remembered until the address is asked for again, so that a view
// can show that its picture did not load rather than wait for it. GUI thread only.
class PreviewImages : public QObject {
    Q_OBJECT
public:
    explicit PreviewImages(QObject* parent = nullptr);

    // The application's cache, owned by the application object.
    static PreviewImages& shared();

    // Fetches `address` unless it is absent, no http or https address, already cached or already
    // loading. Returns at once; `imageAdded` follows a success.
    void load(const std::optional<std::string>& address);
    // The cached picture of `address`; none when absent or not loaded.
    std::optional<QImage> image(const std::optional<std::string>& address) const;
    bool isLoading(const std::string& address) const;
    // Whether the last fetch of `address` failed (no answer, an error status, a body too large, or
    // no picture the decoder reads or allows); `load` tries it again.
    bool hasFailed(const std::optional<std::string>& address) const;

    // Loads every address, then calls `done` (on the GUI thread) once none of them is loading any
    // more, or after `waits` checks `interval` milliseconds apart. Driven by a timer: it never
    // runs an event loop of its own.
    void preload(const std::vector<std::optional<std::string>>& addresses, std::function<void()> done,
                 int waits = 40, int interval = 100);

    // Keeps fetched bodies in a disk cache of at most 100 MB in `folder` (made when missing).
    void useDiskCache(const QString& folder);
    // The pixels the cached pictures take, and the most they may take before the least recently
    // read are forgotten.
    qint64 pixelBytes() const { return pixelBytes_; }
    void setPixelBudget(qint64 bytes);

    static constexpr qint64 bodyLimit = 8'000'000;
    static constexpr int timeoutMs = 15'000;
    // Decoded pictures are at most this many pixels on either side.
    static constexpr int largestSide = 2048;
    static constexpr qint64 defaultPixelBudget = 256LL * 1024 * 1024;
    static constexpr qint64 diskCacheBytes = 100LL * 1024 * 1024;

signals:
    void imageAdded(const QString& address);
    void imageFailed(const QString& address);

private:
    void fail(const QString& key);
    void store(const QString& key, QImage picture);
    void evict();

    QNetworkAccessManager* network_ = nullptr; // child object
    QHash<QString, QImage> images_;
    QSet<QString> loading_;
    QSet<QString> failed_;
    // Least recently read first.
    mutable std::list<QString> recency_;
    mutable QHash<QString, std::list<QString>::iterator> places_;
    qint64 pixelBytes_ = 0;
    qint64 pixelBudget_ = defaultPixelBudget;
};

} // namespace talvix

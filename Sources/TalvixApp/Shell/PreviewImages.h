#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace talvix {

// The one cache of remote pictures (favicons, social images) that every view shares, so each
// address is fetched once per run. Only http and https addresses are fetched; a body of
// 8,000,000 bytes or more is dropped as soon as it gets there, and pictures are decoded with an
// allocation limit. Failures are silent: a failed address can simply be asked for again.
// GUI thread only.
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

    static constexpr qint64 bodyLimit = 8'000'000;
    static constexpr int timeoutMs = 15'000;

signals:
    void imageAdded(const QString& address);

private:

    QNetworkAccessManager* network_ = nullptr; // child object
    QHash<QString, QImage> images_;
    QSet<QString> loading_;
};

} // namespace talvix

#pragma once

#include <QPainter>
#include <QPixmap>
#include <QString>

namespace talvix {

// One remembered pixmap of a widget's static look (a card body, a button face), repainted only
// when its key changes: size, appearance, pixel ratio and whatever else the look depends on.
class PixmapMemo {
public:
    template <typename Paint> const QPixmap& get(const QString& key, QSize size, double ratio, Paint&& paint)
    {
        if (key != key_ || pixmap_.isNull()) {
            pixmap_ = QPixmap(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)));
            pixmap_.setDevicePixelRatio(ratio);
            pixmap_.fill(Qt::transparent);
            QPainter painter(&pixmap_);
            paint(painter);
            key_ = key;
        }
        return pixmap_;
    }

private:
    QString key_;
    QPixmap pixmap_;
};

} // namespace talvix

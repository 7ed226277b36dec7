#pragma once

#include <algorithm>
#include <map>

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace talvix {

// A widget's static look remembered in horizontal bands, each made the first time part of it is
// exposed. A tall widget (a card around a long list) then never paints or holds a pixmap of its
// whole height, and a change of its height repaints only the bands in view. Each band is the whole
// look translated, so what lands on screen is one pixmap of the whole widget (a gradient's rounding
// aside, at most one level of a channel).
class BandedPixmapMemo {
public:
    static constexpr int bandHeight = 256;

    // Draws the bands of `exposed` (widget coordinates) at their place; the look is painted again,
    // band by band as they show, once `key` changes.
    template <typename Paint>
    void draw(QPainter& target, const QRect& exposed, const QString& key, QSize size, double ratio, Paint&& paint)
    {
        if (key != key_) {
            bands_.clear();
            key_ = key;
        }
        const QRect shown = exposed.intersected(QRect(QPoint(0, 0), size));
        if (shown.isEmpty()) return;
        for (int top = shown.top() / bandHeight * bandHeight; top <= shown.bottom(); top += bandHeight) {
            auto found = bands_.find(top);
            if (found == bands_.end()) {
                const int height = std::min(bandHeight, size.height() - top);
                QPixmap band(QSize(qCeil(size.width() * ratio), qCeil(height * ratio)));
                band.setDevicePixelRatio(ratio);
                band.fill(Qt::transparent);
                QPainter painter(&band);
                painter.translate(0, -top);
                paint(painter);
                found = bands_.emplace(top, std::move(band)).first;
            }
            target.drawPixmap(0, top, found->second);
        }
    }

private:
    QString key_;
    std::map<int, QPixmap> bands_;
};

} // namespace talvix

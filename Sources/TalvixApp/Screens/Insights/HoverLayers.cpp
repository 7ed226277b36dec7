/*
 * Caches one transparent image per hover key, painted on first request; a new size or pixel ratio
 * empties the cache and ends earlier references.
 */
#include "TalvixApp/Screens/Insights/HoverLayers.h"

#include <QPainter>

namespace talvix {

const QImage& HoverLayers::layer(const std::optional<std::string>& hover, QSize size, qreal ratio, const Paint& paint)
{
    if (size != size_ || ratio != ratio_) {
        layers_.clear();
        size_ = size;
        ratio_ = ratio;
    }
    auto found = layers_.find(hover);
    if (found != layers_.end()) return found->second;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The painter must be gone before the image is moved into the map.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    return layers_.emplace(hover, std::move(image)).first->second;
}

} // namespace talvix

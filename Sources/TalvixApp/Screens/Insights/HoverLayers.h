#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QImage>
#include <QSize>

class QPainter;

namespace talvix {

// Pictures of what a hover state changes, one per hovered item (and one for none), kept while the
// size stays: moving the pointer among a card's few items then costs one copy of a picture per
// frame instead of drawing every curve again. Forgets everything when the size changes.
class HoverLayers {
public:
    using Paint = std::function<void(QPainter& painter)>;

    // The picture for `hover` at `size` device pixels (ratio `ratio`), painted by `paint` on first use.
    const QImage& layer(const std::optional<std::string>& hover, QSize size, qreal ratio, const Paint& paint);

private:
    QSize size_;
    qreal ratio_ = 1;
    std::map<std::optional<std::string>, QImage> layers_;
};

} // namespace talvix

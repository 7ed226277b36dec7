#include "TalvixApp/Map/MapPicture.h"

#include <QBuffer>
#include <QPainter>

#include "TalvixApp/Map/MapPainter.h"

namespace talvix::MapPicture {

QImage render(MapScene& scene, bool dark, double now)
{
    return render(scene, dark, now, points, dark ? QColor::fromRgbF(0.067f, 0.075f, 0.094f) : QColor(Qt::white));
}

QImage render(MapScene& scene, bool dark, double now, QSize canvas, const QColor& background)
{
    QImage picture(static_cast<int>(canvas.width() * scale), static_cast<int>(canvas.height() * scale),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(background);
    // A painter of its own: the picture neither disturbs nor waits for the views on screen, and
    // its labels show at once rather than fading in.
    MapPainter painter(scene, true);
    QPainter onto(&picture);
    painter.paint(onto, {static_cast<double>(canvas.width()), static_cast<double>(canvas.height())}, {40, 0, 40, 0},
                  now, dark, true);
    return picture;
}

QByteArray png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return {};
    return bytes;
}

} // namespace talvix::MapPicture

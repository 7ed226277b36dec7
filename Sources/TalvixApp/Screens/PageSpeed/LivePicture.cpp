/*
 * Paints the last image it was given into a rounded frame of fixed size. White goes down first,
 * then the clipped image, then the border, which therefore stays visible over the picture's edge.
 */
#include "TalvixApp/Screens/PageSpeed/LivePicture.h"

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QPainter>

namespace talvix {

LivePicture::LivePicture(QSize size, QWidget* parent) : QWidget(parent)
{
    setFixedSize(size);
    setAccessibleName({});
    setAccessibleDescription({});
}

void LivePicture::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void LivePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(rect());
    const QPainterPath shape = Studio::continuousRect(frame, 12);
    painter.fillPath(shape, Qt::white);
    // Without a picture the frame stays white; a null image has zero size, and the scale below
    // divides by it.
    if (!picture_.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        // Scaled to fill, cropped at the edges that overflow.
        const QSizeF source = picture_.size();
        // The larger ratio covers both sides: a 400 by 800 picture in a 200 by 300 frame takes
        // max(0.5, 0.375) = 0.5 and is drawn 200 by 400, losing 100 at the bottom.
        const double scale = std::max(frame.width() / source.width(), frame.height() / source.height());
        const QSizeF drawn = source * scale;
        const QRectF target(frame.center().x() - drawn.width() / 2, frame.top(), drawn.width(), drawn.height());
        painter.drawImage(target, picture_);
        painter.restore();
    }
    painter.setPen(QPen(Studio::line2.resolve(Theme::appearanceOf(this)), 1));
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(12, 1)));
}

} // namespace talvix

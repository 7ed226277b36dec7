/*
 * Paints a rounded track and, on top, either the picture or a centred icon, chosen at each paint
 * by whether a non-null image was given at construction.
 */
#include "TalvixApp/Screens/Common/PictureWell.h"

#include <QPainter>

#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

PictureWell::PictureWell(std::optional<QImage> picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture))
{
    setFixedHeight(wellHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PictureWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const Appearance look = Theme::appearanceOf(this);
    painter.fillPath(Studio::continuousRect(QRectF(rect()), 10), Studio::track.resolve(look));
    if (hasPicture()) {
        const QRectF room = QRectF(rect()).adjusted(6, 6, -6, -6);
        // The tighter side sets the scale, and small pictures are enlarged too. A well 412 wide
        // leaves 400 by 168, so an 800 by 600 picture becomes 224 by 168, centred.
        const QSizeF fitted = QSizeF(picture_->size()).scaled(room.size(), Qt::KeepAspectRatio);
        const QRectF target(room.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, *picture_);
        return;
    }
    const QRectF icon(rect().center() - QPointF(13, 13), QSizeF(26, 26));
    Icon::paint(painter, Icon::Name::image, icon, Studio::ink3.resolve(look));
}

} // namespace talvix

/*
 * Shows one square picture for a project, chosen again at each repaint. picture() prefers the
 * logo, decoded once when it was set, then asks the shared image cache for the favicon; with
 * neither, paint() falls back to the monogram built from the key. A favicon that reaches the cache
 * later triggers a repaint through imageAdded, so nothing has to be set again.
 */
#include "TalvixApp/Studio/ProjectAvatar.h"

#include "TalvixApp/Model/BoundedImageDecoder.h"
#include "TalvixApp/Model/PreviewImages.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FittedImage.h"
#include "TalvixApp/Studio/Fonts.h"

#include <QPainter>

#include <cmath>

namespace talvix {

namespace {

std::optional<QImage> decodedLogo(const std::optional<std::string>& logo)
{
    if (!logo) return std::nullopt;
    return decodeImage(QByteArray::fromStdString(*logo));
}

} // namespace

// monogram_ is built from key_, not from the moved-from parameter, so key_ must stay declared
// before it.
ProjectAvatar::ProjectAvatar(std::string key, std::optional<std::string> logo, std::optional<std::string> favicon,
                             double size, QWidget* parent)
    : QWidget(parent), key_(std::move(key)), monogram_(ProjectMonogram::of(key_)), logo_(decodedLogo(logo)),
      favicon_(std::move(favicon)), size_(size)
{
    setFixedSize(sizeHint());
    // Mouse events pass through to the widget below, so a parent stays clickable across the
    // avatar.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&PreviewImages::shared(), &PreviewImages::imageAdded, this, [this](const QString& address) {
        // The cache is shared, so additions under other addresses are ignored.
        if (favicon_ && address == QString::fromStdString(*favicon_)) update();
    });
}

void ProjectAvatar::setLogo(std::optional<std::string> logo)
{
    logo_ = decodedLogo(logo);
    update();
}

void ProjectAvatar::setFavicon(std::optional<std::string> favicon)
{
    if (favicon == favicon_) return;
    favicon_ = std::move(favicon);
    update();
}

std::optional<QImage> ProjectAvatar::picture() const
{
    if (logo_) return logo_;
    return PreviewImages::shared().image(favicon_);
}

QSize ProjectAvatar::sizeHint() const
{
    // Rounded up so that a fractional size fits: 28.5 gets a widget 29 points wide.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void ProjectAvatar::paint(QPainter& painter, const QPointF& topLeft, double size, const ProjectMonogram& monogram,
                          const std::optional<QImage>& picture)
{
    const QRectF square(topLeft, QSizeF(size, size));
    const QPainterPath shape = Studio::continuousRect(square, size * 0.26);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape);
    if (picture) {
        painter.fillPath(shape, Qt::white);
        // At size 50 the padding is 7 per side, which leaves 36 for the picture; the white shows
        // through its transparent parts.
        const double padding = size * 0.14;
        drawFitted(painter, *picture, square.adjusted(padding, padding, -padding, -padding));
    } else {
        QLinearGradient gradient(square.topLeft(), square.bottomLeft());
        QColor faded = monogram.color;
        faded.setAlphaF(0.75f);
        gradient.setColorAt(0, monogram.color);
        gradient.setColorAt(1, faded);
        painter.fillPath(shape, gradient);
        if (!monogram.initial.isEmpty()) {
            painter.setPen(Qt::white);
            painter.setFont(Studio::font(size * 0.48, QFont::Bold, painter.device()));
            painter.drawText(square, Qt::AlignCenter, monogram.initial);
        }
    }
    // The clip would cut into an edge drawn along the same outline, so it is off for the stroke;
    // restore() brings back the caller's state.
    painter.setClipping(false);
    const QRectF edge = Studio::insetForStroke(square, 1);
    painter.setPen(QPen(QColor(0, 0, 0, qRound(0.08 * 255)), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(Studio::continuousRect(edge, Studio::radiusForStroke(size * 0.26, 1)));
    painter.restore();
}

void ProjectAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), size_, monogram_, picture());
}

} // namespace talvix

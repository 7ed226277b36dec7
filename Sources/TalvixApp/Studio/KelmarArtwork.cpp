/*
 * Renders the brand SVGs from the application's resources into images. load draws anew on each
 * call; the accessors below it keep their results in function-local statics, which C++ initialises
 * once even when threads race. The red mascot may in turn build the plain one, and the tray image
 * gathers one rendering per scale.
 */
#include "TalvixApp/Studio/KelmarArtwork.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library; nothing there would pull them in on its own.
static void registerBrandingResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside talvix.
    Q_INIT_RESOURCE(Branding);
}

namespace talvix::KelmarArtwork {

namespace {

QString resourcePath(const QString& name, const QString& extension)
{
    return QStringLiteral(":/Branding/%1.%2").arg(name, extension);
}

} // namespace

QImage load(const QString& name, qreal scale)
{
    // Runs once, and before the first path is looked up.
    static const bool registered = (registerBrandingResources(), true);
    (void)registered;
    const QString path = resourcePath(name, QStringLiteral("svg"));
    // Asked first, so an artwork the application does without (the red mascot) warns nobody.
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || scale <= 0) return {};
    const QSize points = renderer.defaultSize();
    if (points.isEmpty()) return {};
    // The size is in pixels here: artwork of 30 × 18 points at scale 2 becomes 60 × 36.
    QImage image(points * scale, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // A new QImage holds uninitialised pixels, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is changed further and returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

const QImage& light()
{
    static const QImage image = load(QStringLiteral("Kelmar-wordmark-light-transparent"));
    return image;
}

const QImage& dark()
{
    static const QImage image = load(QStringLiteral("Kelmar-wordmark-dark-transparent"));
    return image;
}

const QImage& mascot()
{
    static const QImage image = load(QStringLiteral("Kelmar-mascot-fuller-transparent"));
    return image;
}

const std::optional<QImage>& tintedMascot()
{
    static const std::optional<QImage> image = []() -> std::optional<QImage> {
        QImage red = load(QStringLiteral("Kelmar-mascot-red-transparent"));
        if (!red.isNull()) return red;
        return tinted(mascot());
    }();
    return image;
}

const TrayTemplate& tray()
{
    static const TrayTemplate image = [] {
        TrayTemplate made;
        for (qreal scale : {1.0, 2.0}) {
            QImage representation = load(QStringLiteral("KelmarTrayTemplate"), scale);
            // A scale that could not be drawn is left out, so users must not count on two entries.
            if (!representation.isNull()) made.representations.push_back(std::move(representation));
        }
        return made;
    }();
    return image;
}

} // namespace talvix::KelmarArtwork

/*
 * Paints maps and sprites into plain images, with no window, and checks the pixels, the number of
 * cached layer builds and the label texts. Time is passed in as a number, so a test decides when
 * each frame happens. The blending test compares two ways of drawing one sprite; the others paint
 * a scene, change it or the locale, and paint again with the same painter, since what it keeps
 * between frames is what they test.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "MapTesting.h"
#include "TalvixApp/Map/MapPainter.h"
#include "TalvixApp/Map/MapSprites.h"

namespace talvix {
namespace {

class MapPainterTest : public test::ScreensTest {};

// The own blender lays sprites as the painter's source-over would, to within rounding.
TEST_F(MapPainterTest, BlendingMatchesThePainter)
{
    MapSprites sprites;
    // The same ratio as the image's below: 40 pixels stand for 20 points.
    sprites.setRatio(2);
    QImage background(40, 40, QImage::Format_ARGB32_Premultiplied);
    background.setDevicePixelRatio(2);
    // Partly transparent, so the blending of alpha is tested along with the colours.
    background.fill(QColor(40, 120, 200, 180));
    // The copies share their pixels until one is written to, so each drawing below changes its own
    // image alone.
    QImage ours = background, theirs = background;
    const QImage& sprite = sprites.disc(MapColor::rgb(0xF590BE, 0.7), 3.5, 0.62);
    ASSERT_EQ(sprite.width() % 2, 0); // centres on half points land on whole device pixels
    MapSprites::Blender(ours).blend(sprite, QPointF(9.5, 10));
    MapSprites::Blender(ours).blend(sprite, QPointF(-1, 19.5)); // cut at the edges
    {
        // The inner scope ends the painter before its image is read.
        QPainter painter(&theirs);
        MapSprites::draw(painter, sprite, QPointF(9.5, 10));
        MapSprites::draw(painter, sprite, QPointF(-1, 19.5));
    }
    int worst = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    EXPECT_LE(worst, 2);
    // Two images left untouched would also agree, so this shows that something was drawn.
    EXPECT_NE(ours, background);
}

TEST_F(MapPainterTest, TheCacheIsBuiltOnlyWhenDue)
{
    MapScene scene("https://shop.example/");
    scene.animate = false;
    MapPainter painter(scene);
    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter onto(&image);
        painter.paint(onto, {600, 400}, {}, 0, false, true);
    }
    EXPECT_EQ(painter.layerBuilds(), 0); // an empty tree draws nothing
    EXPECT_EQ(image.pixel(300, 200), 0u);

    scene.replace(test::shopTree(80));
    const auto frame = [&](double now) {
        QPainter onto(&image);
        painter.paint(onto, {600, 400}, {}, now, false, true);
    };
    frame(1);
    EXPECT_EQ(painter.layerBuilds(), 1);
    frame(2);
    scene.hover = 3; // drawn as a mark: the cache stays
    frame(3);
    EXPECT_EQ(painter.layerBuilds(), 1);
    scene.zoom = 1.5;
    // Setting the zoom by itself is a plain assignment; this call tells the painter that its
    // cached layer is out of date.
    scene.invalidate();
    frame(4);
    EXPECT_EQ(painter.layerBuilds(), 2);
    EXPECT_NE(image.pixel(300, 200), 0u);
}

// The counts on the labels follow the window's grouping when it changes while the map is shown,
// not the grouping of when the painter was made.
TEST_F(MapPainterTest, LabelCountsFollowAChangeOfGrouping)
{
    // Holds the present default locale, which is shared by the whole process and put back at the
    // end.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    MapScene scene("https://shop.example/");
    scene.animate = false;
    // Large enough for counts in the thousands: the first section alone gets 2,501 pages, so a
    // separator must appear.
    scene.replace(test::shopTree(6000));
    MapPainter painter(scene, true);
    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    const MapSize size{900, 700};
    const auto counts = [&](double now) {
        image.fill(Qt::transparent);
        {
            QPainter onto(&image);
            painter.paint(onto, size, {}, now, false, true);
        }
        // Estimates widths at 0.6 of the point size per character, with two more for the gap
        // before a count, so the labels' layout does not hang on installed fonts.
        const auto measure = [](const std::string& text, const std::optional<std::string>& extra, double points) {
            return 0.6 * points * static_cast<double>(text.size() + (extra ? extra->size() + 2 : 0));
        };
        std::string extras;
        for (const auto& plate :
             painter.view().labels(scene, scene.frame(size, {}), size, {}, MapColors(false), now, measure))
            if (plate.extra) extras += *plate.extra + " ";
        return extras;
    };
    // The checks here do not end the test on failure, so the locale is still restored.
    EXPECT_NE(counts(1).find(","), std::string::npos) << counts(1);
    QLocale::setDefault(QLocale(QStringLiteral("de_CH")));
    const auto swiss = counts(2);
    EXPECT_NE(swiss.find("\u2019"), std::string::npos) << swiss;
    EXPECT_EQ(swiss.find(","), std::string::npos) << swiss;
    QLocale::setDefault(before);
}

} // namespace
} // namespace talvix

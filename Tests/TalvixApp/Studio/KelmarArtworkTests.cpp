/*
 * Checks the brand artwork: the tint that turns violet into the accent, the shared brand images
 * and the tray picture in two scales. The tint is tested on small made-up images first, then on
 * the real mascot, whose tinted version must keep its size but differ in colour.
 */
#include "TalvixApp/Studio/KelmarArtwork.h"

#include <gtest/gtest.h>

namespace talvix {
namespace {

// The default 4 × 3 size is large enough for the (1, 1) pixel that the tint test reads.
QImage filled(QColor color, QSize size = {4, 3})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

TEST(KelmarArtwork, TintTurnsTheBrandVioletIntoTheRubyAccent)
{
    // The pairs also fix the brightness: white is dimmed to 240 while black stays at 0. The
    // comparison allows one level per channel for rounding.
    struct Case {
        QColor in;
        QColor out;
    };
    // Greys keep their hue; the violet of the artwork lands on the accent.
    const std::vector<Case> cases{
        {QColor(0x6F, 0x59, 0xEE), QColor(0xC4, 0x3A, 0x50)},
        {QColor(0x4C, 0x38, 0xB4), QColor(0x8E, 0x1C, 0x2D)},
        {QColor(255, 255, 255), QColor(240, 240, 240)},
        {QColor(0, 0, 0), QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.name().toStdString());
        const auto tinted = KelmarArtwork::tinted(filled(c.in));
        ASSERT_TRUE(tinted);
        const QColor got = tinted->pixelColor(1, 1);
        EXPECT_NEAR(got.red(), c.out.red(), 1);
        EXPECT_NEAR(got.green(), c.out.green(), 1);
        EXPECT_NEAR(got.blue(), c.out.blue(), 1);
    }
}

TEST(KelmarArtwork, TintKeepsSizeScaleAndTransparency)
{
    QImage image = filled(Qt::transparent, {6, 5});
    image.setPixelColor(2, 2, QColor(0x6F, 0x59, 0xEE, 128));
    // The ratio is set to something other than the default 1, so a tint that builds a new image
    // without copying it would fail.
    image.setDevicePixelRatio(2);
    const auto tinted = KelmarArtwork::tinted(image);
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->size(), image.size());
    EXPECT_EQ(tinted->devicePixelRatio(), 2);
    EXPECT_EQ(tinted->pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(tinted->pixelColor(2, 2).alpha(), 128);
    // A null image yields no result at all, so callers have to test the return value before using
    // it.
    EXPECT_FALSE(KelmarArtwork::tinted(QImage()));
}

TEST(KelmarArtwork, BrandImagesAreDrawnOnceWithTheirSizes)
{
    EXPECT_FALSE(KelmarArtwork::light().isNull());
    EXPECT_FALSE(KelmarArtwork::dark().isNull());
    EXPECT_EQ(KelmarArtwork::light().size(), KelmarArtwork::dark().size());
    // Comparing addresses shows that both calls return the same object, not two equal copies.
    EXPECT_EQ(&KelmarArtwork::mascot(), &KelmarArtwork::mascot());
    // There is no red mascot resource: the red one is the tint of the plain one.
    ASSERT_TRUE(KelmarArtwork::tintedMascot());
    EXPECT_EQ(KelmarArtwork::tintedMascot()->size(), KelmarArtwork::mascot().size());
    EXPECT_NE(KelmarArtwork::tintedMascot()->pixelColor(256, 290), KelmarArtwork::mascot().pixelColor(256, 290));
    EXPECT_TRUE(KelmarArtwork::load("no-such-artwork").isNull());
}

TEST(KelmarArtwork, TrayTemplateHasBothScalesAtThirtyByEighteenPoints)
{
    const auto& tray = KelmarArtwork::tray();
    ASSERT_EQ(tray.representations.size(), 2u);
    // The device-independent size is the pixel size divided by the pixel ratio, so 60 × 36 pixels
    // at ratio 2 count as 30 × 18.
    for (const auto& representation : tray.representations)
        EXPECT_EQ(representation.deviceIndependentSize(), QSizeF(30, 18));
    EXPECT_EQ(tray.representations[0].size(), QSize(30, 18));
    EXPECT_EQ(tray.representations[1].size(), QSize(60, 36));
}

} // namespace
} // namespace talvix

/*
 * Checks the proportions of the wordmark and the mark through their geometry functions, and the
 * colour of the wordmark's letters by painting it into a transparent image and reading the pixels
 * back.
 */
#include "TalvixApp/Studio/KelmarWordmark.h"
#include "TalvixApp/Studio/TalvixMark.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace talvix {
namespace {

TEST(BrandViews, WordmarkSizesAreFractionsOfItsWidth)
{
    EXPECT_EQ(KelmarWordmark::sizeFor(200), QSizeF(200, 58));
    EXPECT_EQ(KelmarWordmark::mascotFrame(200), QRectF(0, 0, 58, 58));
    // 9 points between the mascot and the name, which ends exactly at the width.
    EXPECT_EQ(KelmarWordmark::nameFrame(200), QRectF(67, 0, 133, 58));
    KelmarWordmark wordmark(200);
    EXPECT_EQ(wordmark.size(), QSize(200, 58));
    EXPECT_EQ(wordmark.accessibleName(), "Kelmar");
}

TEST(BrandViews, WordmarkDrawsTheNameForTheAppearance)
{
    // Light letters on the dark look, dark letters on the light one.
    const auto inkOfName = [](Appearance appearance) {
        QImage image(400, 116, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KelmarWordmark::paint(painter, QPointF(0, 0), 400, appearance);
        painter.end();
        int lightest = 0;
        // At a width of 400 the name starts at about 2 × 67 = 134, so counting from 140 leaves the
        // mascot's colours out.
        for (int x = 140; x < 400; ++x)
            for (int y = 0; y < 116; ++y) {
                const QColor pixel = image.pixelColor(x, y);
                // Partly transparent pixels are the smoothed edges of the letters and say little
                // about their colour.
                if (pixel.alpha() == 255) lightest = std::max(lightest, pixel.lightness());
            }
        return lightest;
    };
    EXPECT_GT(inkOfName(Appearance::dark), 200);
    EXPECT_LT(inkOfName(Appearance::light), 60);
}

TEST(BrandViews, MarkInsetsTheMascotBySixPercent)
{
    TalvixMark mark(50);
    EXPECT_EQ(mark.size(), QSize(50, 50));
    // 6 % of 50 is 3 on each side, which leaves 50 - 2 × 3 = 44.
    EXPECT_EQ(mark.mascotFrame(), QRectF(3, 3, 44, 44));
}

} // namespace
} // namespace talvix

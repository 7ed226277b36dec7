/*
 * Renders the gallery once per appearance, checks size, corner colour and average lightness, then
 * saves both pictures as PNG files. The output folder comes from the TALVIX_TEST_OUTPUT_DIR
 * environment variable when that is not empty, else from the compile-time macro of the same name.
 */
#include <QDir>

#include "StudioTesting.h"
#include "TalvixApp/Studio/Gallery.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {
namespace {

QString outputDirectory()
{
    const QByteArray fromEnvironment = qgetenv("TALVIX_TEST_OUTPUT_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(TALVIX_TEST_OUTPUT_DIR) : QString::fromLocal8Bit(fromEnvironment);
}

double meanLightness(const QImage& image)
{
    double total = 0;
    int samples = 0;
    // Every seventh pixel in both directions is enough for an average: 1040 × 800 gives 149 × 115
    // samples.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7, ++samples)
            total += image.pixelColor(x, y).lightnessF();
    // An image without pixels gives no samples; returning 0 avoids dividing 0 by 0.
    return samples ? total / samples : 0;
}

class GalleryTest : public test::StudioTest {};

TEST_F(GalleryTest, RendersBothAppearancesIntoPictures)
{
    // QImage::save does not create missing folders, so the folder has to exist before the saves at
    // the end.
    QDir().mkpath(outputDirectory());
    const QImage dark = Gallery::render(Appearance::dark);
    const QImage light = Gallery::render(Appearance::light);
    ASSERT_FALSE(dark.isNull());
    ASSERT_FALSE(light.isNull());
    EXPECT_GE(dark.width(), 1040);
    EXPECT_GT(dark.height(), 800);
    // The background corner is the window colour of each look.
    EXPECT_EQ(dark.pixelColor(2, 2).rgb() & 0xFFFFFF, Studio::bg.resolve(Appearance::dark).rgb() & 0xFFFFFF);
    EXPECT_EQ(light.pixelColor(2, 2).rgb() & 0xFFFFFF, Studio::bg.resolve(Appearance::light).rgb() & 0xFFFFFF);
    EXPECT_LT(meanLightness(dark), 0.3);
    EXPECT_GT(meanLightness(light), 0.7);
    EXPECT_TRUE(dark.save(QDir(outputDirectory()).filePath(QStringLiteral("studio-gallery-dark.png"))));
    EXPECT_TRUE(light.save(QDir(outputDirectory()).filePath(QStringLiteral("studio-gallery-light.png"))));
}

} // namespace
} // namespace talvix

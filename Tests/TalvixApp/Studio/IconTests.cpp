/*
 * Checks the icon set from its tables down to its pixels. Names, keys and shapes are compared with
 * the two artwork tables, lineIconArt and glyphIconArt, which together must cover every name. The
 * drawing tests go through drawn, which paints one icon on a transparent canvas, so any alpha
 * above 0 is ink from the icon. The inspector's sections are checked too, because they refer to
 * icons by key text, which the compiler cannot verify.
 */
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <QImage>
#include <QPainter>

#include "StudioTesting.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/IconArt.h"
#include "TalvixCore/Screens/Inspector/InspectorSections.h"

namespace talvix {
namespace {

using Name = Icon::Name;

// The canvas is size × size pixels with the fraction cut off, so pass whole sizes. It must be
// cleared first, since a new QImage holds uninitialised pixels.
QImage drawn(Name name, double size, QColor color = Qt::black)
{
    QImage image(static_cast<int>(size), static_cast<int>(size), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Icon(name, size).paint(painter, QPointF(0, 0), color);
    return image;
}

// Each comparison adds 0 or 1, so faint antialiased edge pixels count as much as solid ones.
int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(IconTest, EveryNameHasArtworkThatDraws)
{
    const auto& names = Icon::allNames();
    ASSERT_EQ(names.size(), Icon::count);
    EXPECT_EQ(lineIconArt().size() + glyphIconArt().size(), Icon::count);
    // A set drops duplicates, so its final size equals Icon::count only if no two names share a
    // key.
    std::set<std::string_view> keys;
    for (const Name name : names) {
        keys.insert(Icon::key(name));
        EXPECT_EQ(Icon::fromKey(Icon::key(name)), name);
        EXPECT_FALSE(Icon::shapes(name).empty()) << Icon::key(name);
        // At 24 × 24 an icon has 576 pixels; more than 20 must be touched, which catches artwork
        // that parses but draws next to nothing.
        EXPECT_GT(inkedPixels(drawn(name, 24)), 20) << Icon::key(name);
    }
    EXPECT_EQ(keys.size(), Icon::count);
    // The first and last entries pin the ends of the name list, so adding a name at either end
    // means changing these lines.
    EXPECT_EQ(names.front(), Name::add);
    EXPECT_EQ(names.back(), Name::outbound);
}

TEST(IconTest, LineIconsOnlyStrokeAndGlyphsAreOneEvenOddFill)
{
    for (const auto& [key, parts] : lineIconArt()) {
        const auto name = Icon::fromKey(key);
        // Stops here for an unknown key, because the optional is dereferenced right below.
        ASSERT_TRUE(name) << key;
        for (const auto& shape : Icon::shapes(*name)) {
            EXPECT_FALSE(shape.filled) << key;
            EXPECT_FALSE(shape.evenOdd) << key;
        }
    }
    for (const auto& [key, parts] : glyphIconArt()) {
        const auto& shapes = Icon::shapes(*Icon::fromKey(key));
        // The single shape is asserted before front() is used, which is undefined on an empty
        // container.
        ASSERT_EQ(shapes.size(), 1u) << key;
        EXPECT_TRUE(shapes.front().filled && shapes.front().evenOdd) << key;
        EXPECT_EQ(shapes.front().path.fillRule(), Qt::OddEvenFill) << key;
    }
    EXPECT_EQ(Icon::shapes(Name::sliders).size(), 9u);
}

// The keys are those of the artwork tables, case-sensitive; a name's own word is no key.
TEST(IconTest, NamesAnswerToTheirArtworkKeys)
{
    const std::vector<std::pair<std::string_view, std::optional<Name>>> cases{
        {"TxSpeed", Name::speed},
        {"Add01", Name::add},
        {"Delete02", Name::delete_},
        {"Share03", Name::export_},
        {"TxOutbound", Name::outbound},
        {"WifiDisconnected01", Name::offline},
        {"add01", std::nullopt},
        {"add", std::nullopt},
        {"speed", std::nullopt},
        {"txspeed", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(Icon::fromKey(key), name) << key;
    EXPECT_EQ(Icon::key(Name::sliders), "SlidersHorizontal");
    // siteMap and sitemap are two separate names that differ only in the case of one letter; the
    // first is a line icon, the second a glyph.
    EXPECT_EQ(Icon::key(Name::siteMap), "HierarchyCircle01");
    EXPECT_EQ(Icon::key(Name::sitemap), "TxSitemap");
}

// The glyphs' keys begin with "Tx"; no line icon's does.
TEST(IconTest, GlyphKeysAreTheProductsOwn)
{
    for (const auto& [key, parts] : glyphIconArt())
        EXPECT_TRUE(key.starts_with("Tx")) << key;
    for (const auto& [key, parts] : lineIconArt())
        EXPECT_FALSE(key.starts_with("Tx")) << key;
    EXPECT_EQ(glyphIconArt().size(), 7u);
}

// The inspector's rail looks its icons up by key: every section names one the set has.
TEST(IconTest, EveryInspectorSectionNamesAnIconKey)
{
    PageRecord page;
    page.extras = PageExtras{};
    // The 13 sections counted below are those of a page that has extras and is marked as rendered.
    page.extras->rendered = true;
    const auto entries = InspectorSections::entries(page, {}, std::locale::classic());
    ASSERT_EQ(entries.size(), 13u);
    for (const auto& entry : entries)
        EXPECT_TRUE(Icon::fromKey(entry.icon)) << entry.id << " " << entry.icon;
    EXPECT_EQ(Icon::fromKey(entries.front().icon), Name::alert);
    EXPECT_EQ(Icon::fromKey(entries.back().icon), Name::computer);
}

TEST(IconTest, StrokeWidthScalesButNeverThinsBelowAPoint)
{
    // The expected widths fit size / 16 with a floor of 1: 12 / 16 = 0.75 becomes 1, 20 / 16 =
    // 1.25 and 48 / 16 = 3.
    for (const auto& [size, width] :
         std::vector<std::pair<double, double>>{{12, 1.0}, {16, 1.0}, {20, 1.25}, {24, 1.5}, {48, 3.0}}) {
        EXPECT_DOUBLE_EQ(Icon::lineWidth(size), width) << size;
        // The minus sign is one horizontal stroke: the ink across its middle column is the width.
        const QImage minus = drawn(Name::minus, size);
        // Summing coverage makes the result independent of where the stroke falls on the pixel
        // grid: a width of 1.5 may cover two rows by 0.75 each and still adds up to 1.5.
        double ink = 0;
        for (int y = 0; y < minus.height(); ++y)
            ink += qAlpha(minus.pixel(minus.width() / 2, y)) / 255.0;
        EXPECT_NEAR(ink, width, 0.1) << size;
    }
}

TEST(IconTest, EvenOddGlyphKeepsItsHolesEmpty)
{
    // The gauge's needle is cut out of the disc: its middle stays clear while the disc is inked.
    const QImage speed = drawn(Name::speed, 48);
    EXPECT_EQ(qAlpha(speed.pixel(27, 22)), 0);
    EXPECT_EQ(qAlpha(speed.pixel(12, 34)), 255);
}

TEST(IconTest, PaintsInTheColourItIsGiven)
{
    const QImage red = drawn(Name::tick, 24, Qt::red);
    bool sawRed = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const QRgb pixel = red.pixel(x, y);
            // Only opaque pixels are compared, since premultiplied storage can round the colour of
            // partly covered ones.
            if (qAlpha(pixel) == 255) {
                sawRed = true;
                EXPECT_EQ(qRed(pixel), 255);
                EXPECT_EQ(qGreen(pixel), 0);
            }
        }
    // Without this, a picture with no opaque pixel would pass, as the colour checks would never
    // run.
    EXPECT_TRUE(sawRed);
}

} // namespace
} // namespace talvix

/*
 * Checks colours and the rules that choose between their dark and light variants. The table-driven
 * tests resolve a colour for a given appearance, so they need no shared state. The theme tests use
 * the single Theme instance, which the StudioTest fixture forces to light before each test and
 * releases afterwards. The portal tests cover decoding of desktop settings, where a value that
 * cannot be used gives no answer instead of a default.
 */
#include <QDBusVariant>
#include <QWidget>

#include "StudioTesting.h"
#include "TalvixApp/Studio/AppearancePortal.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {
namespace {

// Colour and alpha are kept apart because QColor::rgb() reports an opaque alpha byte whatever the
// real alpha is. The test masks that byte off, so 0xFFC43A50 compares as 0xC43A50, and reads
// alpha() separately.
struct ColourCase {
    const char* name;
    DynamicColor colour;
    QRgb dark;
    int darkAlpha;
    QRgb light;
    int lightAlpha;
};

class PaletteTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PaletteTest, ResolvesBothVariants)
{
    const auto& c = GetParam();
    const QColor dark = c.colour.resolve(Appearance::dark);
    const QColor light = c.colour.resolve(Appearance::light);
    EXPECT_EQ(dark.rgb() & 0xFFFFFF, c.dark) << c.name;
    EXPECT_EQ(dark.alpha(), c.darkAlpha) << c.name;
    EXPECT_EQ(light.rgb() & 0xFFFFFF, c.light) << c.name;
    EXPECT_EQ(light.alpha(), c.lightAlpha) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PaletteTest,
    ::testing::Values(ColourCase{"accent", Studio::red.accent, 0xC43A50, 255, 0x8E1C2D, 255},
                      ColourCase{"on is white in both", Studio::red.on, 0xFFFFFF, 255, 0xFFFFFF, 255},
                      ColourCase{"soft", Studio::red.soft, 0xC43A50, 43, 0x8E1C2D, 23},
                      ColourCase{"edge light gone in light", Studio::edgeLight, 0xFFFFFF, 20, 0x000000, 0},
                      ColourCase{"sheen", Studio::sheen, 0xFFFFFF, 13, 0xFFFFFF, 217},
                      ColourCase{"warning soft is lighter orange", Studio::warningSoft, 0xF2BF5E, 56, 0xF2A33A, 56},
                      ColourCase{"warning", Studio::warning, 0xF2BF5E, 255, 0xA35F00, 255},
                      ColourCase{"panel", Studio::redSurface.panel, 0x131315, 255, 0xFFFFFF, 255},
                      ColourCase{"code background", Studio::codeBg, 0x0B0C10, 255, 0xF6F6F8, 255}));

TEST(PaletteAliasTest, NamedAliasesAreTheAccentColours)
{
    EXPECT_EQ(Studio::ruby, Studio::red.accent);
    EXPECT_EQ(Studio::rubyInk, Studio::red.ink);
    EXPECT_EQ(Studio::rubySoft, Studio::red.soft);
    EXPECT_EQ(Studio::bg, Studio::redSurface.bg);
    EXPECT_EQ(Studio::accentFill, Studio::rubyLacquer);
    EXPECT_EQ(Studio::rubyLacquer.stops[1], Studio::red.accent);
    const QLinearGradient light = Studio::rubyLacquer.resolve(Appearance::light, QRectF(0, 0, 10, 20));
    EXPECT_EQ(light.stops().front().second.rgb() & 0xFFFFFF, 0xA42838u);
    EXPECT_EQ(light.stops().back().second.rgb() & 0xFFFFFF, 0x711422u);
    // For a 10 × 20 rectangle the gradient ends at (0, 20), so its length follows the height of
    // the rectangle and not its width.
    EXPECT_EQ(light.finalStop(), QPointF(0, 20));
}

class ThemeTest : public test::StudioTest {};

TEST_F(ThemeTest, NearestGivenAppearanceWins)
{
    // Parents are declared before their children, so the children are destroyed first. In the
    // opposite order a parent would delete widgets that live on the stack.
    QWidget window;
    QWidget middle(&window);
    QWidget leaf(&middle);
    // None of the three widgets has its own appearance yet, so the light one forced by the fixture
    // applies.
    EXPECT_EQ(Theme::appearanceOf(&leaf), Appearance::light);
    Theme::setAppearance(&window, Appearance::dark);
    EXPECT_EQ(Theme::appearanceOf(&leaf), Appearance::dark);
    Theme::setAppearance(&middle, Appearance::light);
    EXPECT_EQ(Theme::appearanceOf(&leaf), Appearance::light);
    // Passing nullopt removes the middle widget's own choice, and the leaf falls back to the
    // window's dark one.
    Theme::setAppearance(&middle, std::nullopt);
    EXPECT_EQ(Theme::appearanceOf(&leaf), Appearance::dark);
    EXPECT_EQ(Theme::widgetPalette(Appearance::dark).color(QPalette::Window), Studio::bg.resolve(Appearance::dark));
}

TEST_F(ThemeTest, ForcingTheAppearanceNotifiesOnce)
{
    int changes = 0;
    QObject::connect(&Theme::instance(), &Theme::appearanceChanged, [&changes](Appearance) { ++changes; });
    // The fixture has forced light, so the first call is a real change and the second, with the
    // same value, must stay silent.
    Theme::instance().setForcedAppearance(Appearance::dark);
    Theme::instance().setForcedAppearance(Appearance::dark);
    EXPECT_EQ(Theme::instance().appearance(), Appearance::dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), Studio::bg.resolve(Appearance::dark));
    EXPECT_EQ(changes, 1);
    // The lambda refers to a local variable and would outlive it. It has to go before the test
    // returns, because TearDown changes the forced appearance again.
    QObject::disconnect(&Theme::instance(), &Theme::appearanceChanged, nullptr, nullptr);
}

TEST(AppearancePortalTest, DecodesNestedVariants)
{
    // The number sits inside two nested D-Bus variants, and the decoder has to unwrap both; 1
    // means dark and 2 means light.
    const QVariant dark = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u)))));
    EXPECT_EQ(AppearancePortal::decodeColorScheme(dark), Appearance::dark);
    EXPECT_EQ(AppearancePortal::decodeColorScheme(QVariant::fromValue(QDBusVariant(QVariant(2u)))), Appearance::light);
    // Both 0 and a text give no appearance, even when the text reads "dark".
    EXPECT_EQ(AppearancePortal::decodeColorScheme(QVariant(0u)), std::nullopt);
    EXPECT_EQ(AppearancePortal::decodeColorScheme(QVariant(QStringLiteral("dark"))), std::nullopt);
    EXPECT_EQ(AppearancePortal::decodeBool(QVariant::fromValue(QDBusVariant(QVariant(false)))), false);
    // Numbers are not converted to booleans, so 1 gives no answer.
    EXPECT_EQ(AppearancePortal::decodeBool(QVariant(1u)), std::nullopt);
}

} // namespace
} // namespace talvix

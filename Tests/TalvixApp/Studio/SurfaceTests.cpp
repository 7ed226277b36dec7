#include <algorithm>
#include <cstdlib>
#include <set>

#include <QPainter>
#include <QVBoxLayout>

#include "StudioTesting.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/CardScroll.h"
#include "TalvixApp/Studio/CardSurface.h"
#include "TalvixApp/Studio/CardTitle.h"
#include "TalvixApp/Studio/Grain.h"
#include "TalvixApp/Studio/Lacquer.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {
namespace {

class Block : public QWidget {
public:
    Block(QColor color, QWidget* parent) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

class SurfaceTest : public test::StudioTest {
protected:
    // A 200 × 100 card at (40, 40) on a 280 × 200 window-coloured surface.
    Card* placeCard(Surface& surface, Appearance appearance, double padding = 14)
    {
        Theme::setAppearance(&surface, appearance);
        surface.setFill(Studio::bg);
        surface.resize(280, 200);
        auto* card = new Card(&surface, padding, 16);
        card->setGeometry(40, 40, 200, 100);
        test::showOffscreen(surface);
        return card;
    }
};

TEST_F(SurfaceTest, CardCastsItsShadowsOnTheSurfaceBelowIt)
{
    Surface surface;
    placeCard(surface, Appearance::dark);
    const QImage image = test::grabbed(surface);
    const QColor bg = Studio::bg.resolve(Appearance::dark);
    EXPECT_EQ(image.pixelColor(140, 20), bg); // above: only a trace of the contact shadow reaches
    EXPECT_LT(image.pixelColor(140, 146).lightness(), bg.lightness()); // below: the ambient shadow
    EXPECT_EQ(image.pixelColor(140, 190), bg);                         // well clear of it
    EXPECT_EQ(image.pixelColor(140, 90), Studio::redSurface.panel.resolve(Appearance::dark));
}

// The surface leaves the shadows' flat middle out beneath a card's opaque panel; what shows must
// be the card painted over its whole shadow, in both looks.
TEST_F(SurfaceTest, CardLooksAsIfPaintedOverItsWholeShadow)
{
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        Surface surface;
        placeCard(surface, appearance);
        const QImage shown = test::grabbed(surface);
        QImage painted(surface.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Studio::bg.resolve(appearance));
        {
            QPainter painter(&painted);
            Studio::paintCard(painter, QRectF(40, 40, 200, 100), 16, appearance);
        }
        painted = painted.convertToFormat(QImage::Format_ARGB32);
        int worst = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = painted.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        // The card keeps its panel as a pixmap, which may round a gradient by one level.
        EXPECT_LE(worst, 1) << (appearance == Appearance::dark ? "dark" : "light");
    }
}

// A repaint of only the strip below a card (a scroll bringing it into view) still draws the part
// of the card's shadow that reaches into it.
TEST_F(SurfaceTest, StripBelowACardStillGetsItsShadow)
{
    Surface surface;
    placeCard(surface, Appearance::dark);
    const QImage strip = surface.grab(QRect(0, 142, 280, 20)).toImage();
    EXPECT_LT(strip.pixelColor(140, 4).lightness(), Studio::bg.resolve(Appearance::dark).lightness());
}

TEST_F(SurfaceTest, RimLightShowsOnlyInTheDarkLook)
{
    for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
        Surface surface;
        placeCard(surface, appearance);
        const QImage image = test::grabbed(surface);
        const int top = image.pixelColor(140, 40).lightness();
        const int bottom = image.pixelColor(140, 139).lightness();
        if (appearance == Appearance::dark)
            EXPECT_GT(top, bottom);
        else
            EXPECT_NEAR(top, bottom, 1);
    }
}

TEST_F(SurfaceTest, CardWithoutPaddingDoesNotClipItsContent)
{
    Surface surface;
    Card* card = placeCard(surface, Appearance::light, 0);
    card->content()->addWidget(new Block(Qt::red, card));
    card->setGeometry(40, 40, 200, 100); // let the layout place the block edge to edge
    QApplication::processEvents();
    EXPECT_EQ(test::grabbed(surface).pixelColor(40, 40), QColor(Qt::red));
}

TEST_F(SurfaceTest, CardTitleWrapsTheTitleAndCutsTheDetail)
{
    CardTitle bare(QStringLiteral("Crawl details"));
    CardTitle detailed(QStringLiteral("Crawl details"), QStringLiteral("a very long detail that cannot fit beside it"));
    EXPECT_EQ(bare.heightForWidth(300), detailed.heightForWidth(300));
    CardTitle longTitle(QStringLiteral("A title long enough to need more than one line here"),
                        QStringLiteral("detail"));
    EXPECT_GT(longTitle.heightForWidth(120), longTitle.heightForWidth(600));
}

TEST_F(SurfaceTest, CardScrollFadesItsEdgesIntoTheWindow)
{
    CardScroll scroll(nullptr, 32, 12);
    Theme::setAppearance(&scroll, Appearance::light);
    auto* layout = new QVBoxLayout(scroll.content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new Block(Qt::red, scroll.content()));
    scroll.resize(300, 200);
    test::showOffscreen(scroll);
    EXPECT_EQ(scroll.content()->contentsMargins(), QMargins(32, 0, 32, 0));
    const QImage image = test::grabbed(scroll);
    // The red content is almost gone at the top edge and fully there past the fade.
    EXPECT_NEAR(image.pixelColor(150, 0).green(), Studio::bg.resolve(Appearance::light).green(), 16);
    EXPECT_GT(image.pixelColor(150, 6).green(), 60);
    EXPECT_EQ(image.pixelColor(150, 100), QColor(Qt::red));
    // The content starts `bleed` points in, leaving that room for shadows at the sides.
    EXPECT_NE(image.pixelColor(30, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(33, 100), QColor(Qt::red));
}

TEST(GrainTest, TilesAreSparseSpecklesOfBoundedAlpha)
{
    const QImage& dark = Grain::dark();
    const QImage& light = Grain::light();
    ASSERT_EQ(dark.size(), QSize(160, 160));
    EXPECT_NE(dark.copy(), light.copy().convertToFormat(dark.format()));
    for (const auto& [tile, channel] : {std::pair{&dark, 0}, std::pair{&light, 255}}) {
        int speckles = 0;
        std::set<int> alphas;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x) {
                const QRgb pixel = tile->pixel(x, y);
                if (qAlpha(pixel) == 0) continue;
                ++speckles;
                alphas.insert(qAlpha(pixel));
                EXPECT_EQ(qRed(pixel), channel);
            }
        EXPECT_NEAR(speckles / 25600.0, 105.0 / 256, 0.03);
        EXPECT_GE(*alphas.begin(), 40);
        EXPECT_LE(*alphas.rbegin(), 160);
    }
    EXPECT_NE(Grain::make(true), Grain::make(true)); // new noise every time
}

TEST(LacquerTest, GlowSetsTheShadow)
{
    const auto button = Studio::lacquerShadow(5);
    EXPECT_DOUBLE_EQ(button.blur, 2.5);
    EXPECT_DOUBLE_EQ(button.dy, 5.0 / 3);
    EXPECT_EQ(button.color.resolve(Appearance::light).alpha(), qRound(0.28 * 255));
    const auto none = Studio::lacquerShadow(0);
    EXPECT_EQ(none.blur, 0);
    EXPECT_EQ(none.dy, 0);
    EXPECT_EQ(none.reach(), QMarginsF());
}

} // namespace
} // namespace talvix

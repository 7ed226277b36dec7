#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QPainter>

#include "TalvixApp/Studio/BandedPixmapMemo.h"
#include "TalvixApp/Studio/CardSurface.h"

namespace talvix {
namespace {

constexpr QSize cardSize(300, 1000);

// What one pixmap of the whole card drawn at once puts on a white surface.
QImage wholeAtOnce(Appearance appearance)
{
    QPixmap whole(cardSize);
    whole.fill(Qt::transparent);
    {
        QPainter painter(&whole);
        Studio::paintCardBody(painter, QRectF(QPointF(0, 0), cardSize), 16, appearance);
    }
    QImage surface(cardSize, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    QPainter(&surface).drawPixmap(0, 0, whole);
    return surface;
}

// The largest difference of one colour channel between two images of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// A gradient's rounding may start a band one level off (a few pixels of the rim light); nothing
// else differs.
TEST(BandedPixmapMemo, BandsLandOnThePixelsOfOneWholePixmap)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        BandedPixmapMemo memo;
        QImage surface(cardSize, QImage::Format_ARGB32_Premultiplied);
        surface.fill(Qt::white);
        // Exposed in pieces, as scrolling shows a tall card, each piece clipped like a paint event.
        for (const QRect exposed : {QRect(0, 0, 300, 200), QRect(0, 200, 300, 500), QRect(0, 700, 300, 300)}) {
            QPainter painter(&surface);
            painter.setClipRect(exposed);
            memo.draw(painter, exposed, QStringLiteral("card"), cardSize, 1, [&](QPainter& body) {
                Studio::paintCardBody(body, QRectF(QPointF(0, 0), cardSize), 16, appearance);
            });
        }
        EXPECT_LE(largestDifference(surface, wholeAtOnce(appearance)), 1) << int(appearance);
    }
}

TEST(BandedPixmapMemo, PaintsOnlyTheBandsInViewAndAgainAfterTheKeyChanges)
{
    BandedPixmapMemo memo;
    QImage surface(cardSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&surface);
    int painted = 0;
    const auto draw = [&](const QRect& exposed, const QString& key) {
        memo.draw(painter, exposed, key, cardSize, 1, [&](QPainter&) { ++painted; });
    };
    draw(QRect(0, 300, 300, 100), QStringLiteral("a"));
    EXPECT_EQ(painted, 1);
    draw(QRect(0, 260, 300, 200), QStringLiteral("a"));
    EXPECT_EQ(painted, 1);
    draw(QRect(0, 500, 300, 600), QStringLiteral("a"));
    EXPECT_EQ(painted, 3); // the bands from 512 to the card's end at 1000
    draw(QRect(0, 300, 300, 100), QStringLiteral("b"));
    EXPECT_EQ(painted, 4);
    draw(QRect(0, 1000, 300, 50), QStringLiteral("b"));
    EXPECT_EQ(painted, 4);
}

} // namespace
} // namespace talvix

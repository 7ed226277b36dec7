#include "TalvixApp/Studio/ProjectAvatar.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace talvix {
namespace {

std::string png(QColor color)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QColor centreOf(const ProjectAvatar& avatar)
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ProjectAvatar::paint(painter, QPointF(0, 0), 48, ProjectMonogram::of("abc"), avatar.picture());
    painter.end();
    return image.pixelColor(24, 30);
}

TEST(ProjectAvatar, ShowsTheLogoElseTheInitialOnTheProjectColour)
{
    ProjectAvatar withLogo("abc", png(QColor(0, 200, 0)), std::nullopt, 24);
    ASSERT_TRUE(withLogo.picture());
    EXPECT_EQ(centreOf(withLogo), QColor(0, 200, 0));

    // Bytes that are no picture are ignored; with no favicon cached the monogram shows.
    ProjectAvatar brokenLogo("abc", std::string("not a png"), std::string("https://a.example/favicon.ico"), 24);
    EXPECT_FALSE(brokenLogo.picture());
    const QColor drawn = centreOf(brokenLogo);
    const QColor projectColour = projectColor(0);
    // Below the white initial the gradient runs from the colour towards 75 % of it.
    EXPECT_NEAR(drawn.red(), projectColour.red(), 20);
    EXPECT_NEAR(drawn.green(), projectColour.green(), 20);
    EXPECT_NEAR(drawn.blue(), projectColour.blue(), 20);
    EXPECT_EQ(brokenLogo.size(), QSize(24, 24));
}

} // namespace
} // namespace talvix

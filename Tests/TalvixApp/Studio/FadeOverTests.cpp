/*
 * Checks fadeChange, which applies a change to a widget at once and covers it with a picture of
 * the old look that fades out. Swatch supplies an area whose single colour shows which look is on
 * top, and overlayOf finds the picture among its children. The tests drive the spring by setting
 * its time, and also cover the situations in which no picture may appear.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>

#include "StudioTesting.h"
#include "TalvixApp/Studio/FadeOver.h"
#include "TalvixApp/Studio/SpringAnimation.h"

namespace talvix {
namespace {

class FadeOverTest : public test::StudioTest {};

// A plain area painted in one colour that a change can swap.
class Swatch : public QWidget {
public:
    QColor colour = Qt::red;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

// Gives null when no picture lies over the area.
FadingPicture* overlayOf(const QWidget& area)
{
    return area.findChild<FadingPicture*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST_F(FadeOverTest, TheOldLookFadesOutOverTheNewAlongTheSpring)
{
    Theme::instance().setReduceMotion(false);
    Swatch area;
    area.resize(40, 30);
    test::showOffscreen(area);
    fadeChange(area, Motion::small, [&] { area.colour = Qt::blue; });
    EXPECT_EQ(area.colour, QColor(Qt::blue)) << "the change happens at once, under the picture";
    ASSERT_TRUE(fading(area));
    FadingPicture* overlay = overlayOf(area);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), area.rect());
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    // At the start the picture is whole: the area still looks red.
    EXPECT_EQ(area.grab().toImage().pixelColor(20, 15), QColor(Qt::red));

    auto* spring = overlay->findChild<SpringAnimation*>();
    ASSERT_NE(spring, nullptr);
    // Setting the time by hand puts the spring 60 ms in without waiting, so the midway check does
    // not depend on the machine's speed.
    spring->setCurrentTime(60);
    EXPECT_GT(overlay->faded(), 0);
    EXPECT_LT(overlay->faded(), 1);
    const QColor midway = area.grab().toImage().pixelColor(20, 15);
    EXPECT_GT(midway.red(), 0);
    EXPECT_GT(midway.blue(), 0);
    spring->setCurrentTime(2000);
    // No event loop runs here, so objects queued with deleteLater would stay; sending the deferred
    // deletes removes them before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fading(area)) << "the picture goes once the spring settles";
    EXPECT_EQ(area.grab().toImage().pixelColor(20, 15), QColor(Qt::blue));
}

TEST_F(FadeOverTest, StillUnderReducedMotionAndOffScreen)
{
    Swatch area;
    area.resize(40, 30);
    test::showOffscreen(area);
    fadeChange(area, Motion::standard, [&] { area.colour = Qt::blue; });
    EXPECT_EQ(area.colour, QColor(Qt::blue));
    EXPECT_FALSE(fading(area));

    Theme::instance().setReduceMotion(false);
    // Never shown, so the colour changes with no picture even though motion is now allowed.
    Swatch hidden;
    fadeChange(hidden, Motion::standard, [&] { hidden.colour = Qt::blue; });
    EXPECT_EQ(hidden.colour, QColor(Qt::blue));
    EXPECT_FALSE(fading(hidden));
}

TEST_F(FadeOverTest, AChangeDuringAFadeTakesItsPlace)
{
    Theme::instance().setReduceMotion(false);
    Swatch area;
    area.resize(40, 30);
    test::showOffscreen(area);
    fadeChange(area, Motion::small, [&] { area.colour = Qt::blue; });
    fadeChange(area, Motion::small, [&] { area.colour = Qt::green; });
    // Counted without processing events, so an earlier picture that merely waited for a deferred
    // delete would still be found and make two.
    EXPECT_EQ(area.findChildren<FadingPicture*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

} // namespace
} // namespace talvix

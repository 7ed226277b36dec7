/*
 * Exercises Drill, which makes a plain widget clickable with a hover highlight that reaches past
 * its edges. The fixture places a small area inside a larger Surface, attaches a Drill to it and
 * sends it hand-made enter, leave and mouse events, then reads the Drill's state, a click counter
 * or pixels of the surface. The last test checks the same part as StatView uses it.
 */
#include <QEnterEvent>
#include <QMouseEvent>

#include "StudioTesting.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StatView.h"
#include "TalvixApp/Studio/Surface.h"

namespace talvix {
namespace {

class DrillTest : public test::StudioTest {
protected:
    // The area leaves 40 pixels of surface on every side, so a highlight 6 wide has room and there
    // is still untouched window beyond it.
    void SetUp() override
    {
        StudioTest::SetUp();
        surface.setFill(Studio::bg);
        surface.resize(200, 120);
        area = new QWidget(&surface);
        area->setGeometry(40, 40, 100, 40);
        drill = Drill::attach(area, 6);
        QObject::connect(drill, &Drill::clicked, [this] { ++clicks; });
        test::showOffscreen(surface);
    }

    void enter()
    {
        // Qt takes the position three times: in the widget, in the window and on the screen.
        // sendEvent delivers at once, so a test can read the result on its next line.
        QEnterEvent event(QPointF(5, 5), area->mapTo(&surface, QPointF(5, 5)), area->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(area, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(area, &event);
    }
    void mouse(QEvent::Type type, QPointF at)
    {
        // The held buttons describe the state after the event: left on a press, none on a release.
        QMouseEvent event(type, at, area->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(area, &event);
    }

    Surface surface;
    QWidget* area = nullptr;
    Drill* drill = nullptr;
    int clicks = 0;
};

TEST_F(DrillTest, HandCursorBelongsToTheWidgetAndNeverSticks)
{
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    for (int i = 0; i < 3; ++i) {
        enter();
        EXPECT_TRUE(drill->hovered());
        leave();
        EXPECT_FALSE(drill->hovered());
    }
    // The hand is the area's own cursor; an application-wide override would outlast the hover if
    // one leave event were missed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    area->setEnabled(false);
    EXPECT_NE(area->cursor().shape(), Qt::PointingHandCursor);
    enter();
    EXPECT_FALSE(drill->hovered());
}

TEST_F(DrillTest, ReleaseInsideClicksAndOutsideDoesNot)
{
    mouse(QEvent::MouseButtonPress, QPointF(10, 10));
    EXPECT_TRUE(drill->pressed());
    mouse(QEvent::MouseButtonRelease, QPointF(10, 10));
    EXPECT_EQ(clicks, 1);
    mouse(QEvent::MouseButtonPress, QPointF(10, 10));
    // The area is 100 wide, so x = 150 is outside: the press ends without a click.
    mouse(QEvent::MouseButtonRelease, QPointF(150, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(drill->pressed());
    area->setEnabled(false);
    mouse(QEvent::MouseButtonPress, QPointF(10, 10));
    mouse(QEvent::MouseButtonRelease, QPointF(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DrillTest, HighlightReachesBeyondTheAreaWithoutMovingIt)
{
    // Padding of 6 on each side: 40 - 6 = 34, 100 + 12 = 112 and 40 + 12 = 52.
    EXPECT_EQ(drill->highlightRect(QRectF(40, 40, 100, 40)), QRectF(34, 34, 112, 52));
    // x = 37 lies between the highlight's edge at 34 and the area's at 40. The colour is read
    // before the pointer enters, as the base for the comparison.
    const QColor plain = test::grabbed(surface).pixelColor(37, 60);
    enter();
    // Light selection is black at 6 %: once faded in, a little darker than the window behind it.
    const auto highlighted = [&] {
        return std::abs(test::grabbed(surface).pixelColor(37, 60).red() - plain.red() * 0.94) < 2;
    };
    // The highlight fades in, so the pixel is polled until it reaches its final shade.
    EXPECT_TRUE(test::waitFor(highlighted));
    EXPECT_EQ(area->geometry(), QRect(40, 40, 100, 40));
    // x = 20 is left of the highlight's edge at 34, so the window keeps its colour there.
    EXPECT_EQ(test::grabbed(surface).pixelColor(20, 60), plain);
}

TEST_F(DrillTest, ClickableStatKeepsItsLayout)
{
    const Stat stat{
        QStringLiteral("Issues"), QStringLiteral("37"), std::nullopt, QStringLiteral("12 critical"), 22, std::nullopt,
        Studio::critical,         std::nullopt};
    StatView plain(stat);
    StatView clickable(stat);
    int actions = 0;
    clickable.setAction([&actions] { ++actions; });
    EXPECT_EQ(clickable.sizeHint(), plain.sizeHint());
    ASSERT_NE(clickable.drill(), nullptr);
    EXPECT_DOUBLE_EQ(clickable.drill()->padding(), 6);
    emit clickable.drill()->clicked();
    EXPECT_EQ(actions, 1);
    // An empty action takes the Drill away again, so a pointer kept from drill() must not be used
    // after this.
    clickable.setAction({});
    EXPECT_EQ(clickable.drill(), nullptr);
}

} // namespace
} // namespace talvix

/*
 * Tests two small timed effects: an overlay that stays blank at first and covers its parent, and a
 * label that shrinks under a press.
 */
#include "TalvixApp/Shell/DelayedLoading.h"
#include "TalvixApp/Shell/PressScale.h"

#include "TalvixApp/Model/Support/EventLoop.h"
#include "TalvixApp/Studio/Theme.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace talvix {
namespace {

using namespace std::chrono_literals;

TEST(DelayedLoading, StaysEmptyForItsFirstFifthOfASecond)
{
    QWidget screen;
    screen.resize(400, 300);
    screen.show();
    auto* overlay = new DelayedLoading("Opening a.example\u2026", &screen);
    EXPECT_EQ(overlay->geometry(), screen.rect());
    EXPECT_FALSE(overlay->shown());
    // Half of the 200 ms wait, which leaves slack for a slow machine.
    test::spin(100ms);
    EXPECT_FALSE(overlay->shown());
    EXPECT_TRUE(test::waitUntil([&] { return overlay->shown(); }, 2s));
    // The overlay isn't in a layout, so it must follow its parent's size itself.
    screen.resize(500, 320);
    EXPECT_EQ(overlay->geometry(), screen.rect());
}

TEST(PressScale, ShrinksTheLabelWhilePressed)
{
    // Without motion the scale jumps, so it can be read at once.
    Theme::instance().setReduceMotion(true);
    QPushButton button;
    PressScale press(&button);
    EXPECT_EQ(press.scale(), 1);
    emit button.pressed();
    EXPECT_DOUBLE_EQ(press.scale(), 0.98);
    emit button.released();
    EXPECT_EQ(press.scale(), 1);
    Theme::instance().setReduceMotion(std::nullopt);
}

} // namespace
} // namespace talvix

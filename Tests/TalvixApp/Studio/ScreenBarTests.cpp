/*
 * Checks the bar's geometry with plain blocks of fixed size, so each expected position follows
 * from the margins alone.
 */
#include "TalvixApp/Studio/ScreenBar.h"

#include <QLayout>

#include <gtest/gtest.h>

namespace talvix {
namespace {

QWidget* block(int width)
{
    auto* widget = new QWidget;
    widget->setFixedSize(width, 20);
    return widget;
}

TEST(ScreenBar, HeaderIsFiftyEightHighBelowItsMarginAndInsetOnBothSides)
{
    ScreenBar bar(block(120), block(80));
    bar.resize(600, 100);
    bar.show();
    // Runs the layout at once, so the positions are final before they are read.
    bar.layout()->activate();
    EXPECT_EQ(bar.height(), 66);
    EXPECT_EQ(bar.leading()->x(), 18);
    // QRect::right() is x + width - 1, hence the added 1 to get the true edge at 582.
    EXPECT_EQ(bar.trailing()->geometry().right() + 1, 600 - 18);
    // Vertically centred in the 58-point strip under the 8-point margin.
    EXPECT_EQ(bar.leading()->y(), 8 + (58 - 20) / 2);
}

TEST(ScreenBar, KeepsThirtyTwoPointsBetweenItsViewsAndAllowsAnEmptySide)
{
    ScreenBar crowded(block(200), block(200));
    EXPECT_EQ(crowded.minimumSizeHint().width(), 18 + 200 + 32 + 200 + 18);

    ScreenBar titleOnly(block(120), nullptr);
    titleOnly.resize(400, 66);
    titleOnly.show();
    titleOnly.layout()->activate();
    EXPECT_EQ(titleOnly.height(), 66);
    EXPECT_EQ(titleOnly.leading()->x(), 18);
}

} // namespace
} // namespace talvix

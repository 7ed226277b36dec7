#include <gtest/gtest.h>

#include "TalvixCore/Screens/Strategy/TopicColumns.h"

namespace talvix::topicstab {
namespace {

// Headings and figures about as wide as the list paints them: "Pages", a three-digit count,
// "Median words" and "Last 90 days".
const TopicColumnNeeds needs{33, 26, 80, 72};

TEST(TopicColumns, TheNameKeepsItsRoomWhileTheFiguresGiveWay)
{
    struct Case {
        double width;
        double name;
        double bar;
        double median;
        double recent;
    } cases[] = {
        // Wide: every figure column at its full width (150, 92, 84), the name takes the rest.
        {800, 428, 90, 92, 84},
        // A little narrower: the count's spare room goes first, then the bar shortens just
        // enough for the name to keep its room.
        {480, topicNameRoom, 74, 92, 84},
        {440, topicNameRoom, 34, 92, 84},
        // Beside the topic's detail in the default window: the bar is at its narrowest and the
        // figure columns hold just their headings, so the name has all that is left.
        {378, 122, narrowestBar, 80, 72},
        // Narrower still: the figures stay whole and the name has what is left.
        {280, 24, narrowestBar, 80, 72},
    };
    for (const auto& c : cases) {
        const auto columns = topicColumns(c.width, needs);
        EXPECT_DOUBLE_EQ(columns.name.width, c.name) << c.width;
        EXPECT_DOUBLE_EQ(columns.bar.width, c.bar) << c.width;
        EXPECT_DOUBLE_EQ(columns.median.width, c.median) << c.width;
        EXPECT_DOUBLE_EQ(columns.recent.width, c.recent) << c.width;
        // The columns follow each other 10 apart inside the row's 8-point padding; every figure
        // has the room it needs.
        EXPECT_DOUBLE_EQ(columns.name.left, 8) << c.width;
        EXPECT_DOUBLE_EQ(columns.pages.left, columns.name.right() + 10) << c.width;
        EXPECT_DOUBLE_EQ(columns.bar.left, columns.pages.left) << c.width;
        EXPECT_DOUBLE_EQ(columns.count.left, columns.bar.right() + 8) << c.width;
        EXPECT_LE(columns.count.right(), columns.pages.right() + 1e-9) << c.width;
        EXPECT_GE(columns.count.width, needs.count) << c.width;
        EXPECT_DOUBLE_EQ(columns.median.left, columns.pages.right() + 10) << c.width;
        EXPECT_DOUBLE_EQ(columns.recent.left, columns.median.right() + 10) << c.width;
        EXPECT_DOUBLE_EQ(columns.recent.right(), c.width - 8) << c.width;
        EXPECT_GE(columns.median.width, needs.median) << c.width;
        EXPECT_GE(columns.recent.width, needs.recent) << c.width;
    }
}

// A heading wider than the bar and its count holds the pages column open, and the bar fills it.
TEST(TopicColumns, ThePagesHeadingHoldsItsColumnOpen)
{
    const auto columns = topicColumns(300, {70, 10, 80, 72});
    EXPECT_DOUBLE_EQ(columns.pages.width, 70);
    EXPECT_DOUBLE_EQ(columns.bar.width, 70 - 8 - 10);
}

} // namespace
} // namespace talvix::topicstab

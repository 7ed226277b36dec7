/*
 * Checks that FlowLines sets children in rows that wrap at a width, and that the size it reports
 * and the corners it places agree.
 */
#include <gtest/gtest.h>

#include "TalvixCore/Screens/Map/FlowLines.h"

namespace talvix {
namespace {

TEST(FlowLines, SizesAndPlaces)
{
    using Sizes = std::vector<MapSize>;
    using Corners = std::vector<MapPoint>;
    // With gaps of 12 and 6, two children of 100 take 212 of 220; a third would need 324, so it
    // starts a row at 14 + 6 = 20.
    struct Case {
        const char* name;
        Sizes children;
        std::optional<double> width;
        MapSize size;
        Corners corners;
    } cases[] = {
        {"empty", {}, 300, {0, 0}, {}},
        {"wraps the third", {{100, 14}, {100, 14}, {100, 14}}, 220, {212, 34}, {{0, 0}, {112, 0}, {0, 20}}},
        {"one line without a width", {{100, 14}, {50, 10}}, std::nullopt, {162, 14}, {{0, 0}, {112, 0}}},
        {"a wide child alone", {{500, 10}, {20, 30}}, 200, {200, 46}, {{0, 0}, {0, 16}}},
        {"top-aligned lines", {{40, 10}, {40, 30}, {40, 5}}, 100, {92, 41}, {{0, 0}, {52, 0}, {0, 36}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlowLines::size(c.children, c.width, 12, 6), c.size) << c.name;
        // An edge this far off keeps everything on one row, matching a size without a width.
        const double right = c.width.value_or(1e9);
        EXPECT_EQ(FlowLines::place(c.children, 0, 0, right, 12, 6), c.corners) << c.name;
    }
    EXPECT_EQ(FlowLines::place({{100, 14}, {100, 14}}, 10, 5, 230, 12, 6), (Corners{{10, 5}, {122, 5}}));
}

} // namespace
} // namespace talvix

#include <algorithm>

#include <gtest/gtest.h>

#include "TalvixCore/Screens/Map/DotCover.h"

namespace talvix {
namespace {

// Dots of radius 4 across a 400 × 300 canvas, some just off it; a box covers a dot when the dot's
// disc reaches into it, whichever cell of the canvas either lies in.
TEST(DotCover, ABoxCoversTheDotsReachingIntoIt)
{
    const std::vector<MapPoint> points{{100, 100}, {390, 290}, {-3, 150}, {200, -40}};
    DotCover cover;
    cover.rebuild(points, 4, {400, 300});
    const auto radius = [](std::size_t) { return 4.0; };
    const struct {
        DotCover::Box box;
        bool covers;
    } cases[] = {
        {{90, 90, 110, 110}, true},    // round a dot
        {{103, 60, 140, 99}, true},    // the disc's edge reaches in
        {{104, 104, 140, 140}, false}, // the corner of the disc's square, not the disc
        {{105, 60, 140, 140}, false},  // beside it
        {{360, 280, 387, 300}, true},  // another cell, at the far corner
        {{0, 140, 20, 160}, true},     // a dot just off the canvas reaching in
        {{180, 0, 220, 20}, false},    // one far off it is none
        {{150, 150, 250, 250}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cover.covers(c.box, radius), c.covers) << c.box.left << "," << c.box.top << " " << c.box.right << "," << c.box.bottom;
    // Each dot is asked its own radius: this one is smaller than the widest and stays clear.
    EXPECT_TRUE(cover.covers({90, 103, 110, 120}, radius));
    EXPECT_FALSE(cover.covers({90, 103, 110, 120}, [](std::size_t i) { return i == 0 ? 2.0 : 4.0; }));
    EXPECT_TRUE(cover.covers({0, 140, 20, 160}, [](std::size_t i) { return i == 2 ? 4.0 : 0.0; }));
    cover.rebuild({}, 4, {400, 300});
    EXPECT_FALSE(cover.covers({0, 0, 400, 300}, radius));
}

TEST(DotCover, ALineMeetsTheBoxItPassesThrough)
{
    const DotCover::Box box{100, 100, 200, 140};
    const struct {
        MapPoint a, b;
        bool meets;
    } cases[] = {
        {{50, 120}, {250, 120}, true},  // straight across
        {{150, 120}, {150, 300}, true}, // from inside
        {{0, 0}, {300, 240}, true},     // corner to corner
        {{0, 0}, {99, 99}, false},      // short of it
        {{0, 90}, {300, 90}, false},    // along above it
        {{90, 0}, {90, 300}, false},    // along beside it
        {{0, 60}, {130, 99}, false},    // ending before its edge
        {{210, 0}, {300, 200}, false},
        {{100, 80}, {100, 200}, false}, // along its edge only
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.meets(c.a, c.b), c.meets) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
}

// The dots near a point are those whose centres lie within the reach, in any cell.
TEST(DotCover, TheDotsNearAPoint)
{
    DotCover cover;
    cover.rebuild({{100, 100}, {130, 100}, {100, 141}, {31, 31}, {-10, 100}}, 4, {400, 300});
    const auto near = [&](MapPoint at, double reach) {
        std::vector<std::size_t> found;
        EXPECT_TRUE(cover.near(at, reach, [&](std::size_t index, MapPoint) {
            found.push_back(index);
            return true;
        }));
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(near({100, 100}, 30), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(near({100, 100}, 29.9), (std::vector<std::size_t>{0}));
    EXPECT_EQ(near({100, 120}, 21), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(near({0, 100}, 12), (std::vector<std::size_t>{4})); // just off the canvas
    EXPECT_EQ(near({60, 60}, 10), (std::vector<std::size_t>{}));
    EXPECT_EQ(cover.widest(), 4);
    // A visit that asks to stop ends the walk, its own cell's dots first.
    std::vector<std::size_t> seen;
    EXPECT_FALSE(cover.near({131, 100}, 40, [&](std::size_t index, MapPoint) {
        seen.push_back(index);
        return false;
    }));
    EXPECT_EQ(seen, std::vector<std::size_t>{1});
}

} // namespace
} // namespace talvix

#include <algorithm>

#include <gtest/gtest.h>

#include "TalvixCore/Screens/Map/LitRings.h"

namespace talvix {
namespace {

// A lit dot of radius 3 at (100, 100) beside one neighbour: the ring it may wear.
TEST(LitRings, ARingKeepsToTheRoomItsNeighboursLeave)
{
    const struct {
        const char* name;
        MapPoint neighbour;
        bool neighbourLit;
        std::optional<double> room;
    } cases[] = {
        {"alone", {300, 300}, false, 3 + 4 + 1.2},
        {"a dot 12 points off", {112, 100}, false, 12 - 3 - 1 - 0.75},
        {"a dot 20 points off", {100, 120}, false, 3 + 4 + 1.2},
        // Two lit pages share the way between them: their rings stay a point apart.
        {"a lit page 14 points off", {114, 100}, true, 7 - 0.5 - 0.75},
        {"a lit page 10 points off", {110, 100}, true, std::nullopt},
        // Too close for the smallest ring (its stroke a point off both dots).
        {"a dot 8 points off", {108, 100}, false, std::nullopt},
        {"a dot on it", {100, 100}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::vector<MapPoint> points{{100, 100}, c.neighbour};
        DotCover cover;
        cover.rebuild(points, 3, {400, 400});
        const std::vector<int> lit = c.neighbourLit ? std::vector<int>{0, 1} : std::vector<int>{0};
        const auto room = LitRings::room(lit, points, cover, [](std::size_t) { return 3.0; });
        ASSERT_EQ(room.size(), lit.size());
        EXPECT_EQ(room[0].has_value(), c.room.has_value()) << c.name;
        if (room[0] && c.room) {
            EXPECT_NEAR(*room[0], *c.room, 1e-6) << c.name;
        }
    }
    DotCover cover;
    cover.rebuild({{100, 100}}, 3, {400, 400});
    EXPECT_EQ(LitRings::room({0, 7, -1}, {{100, 100}}, cover, [](std::size_t) { return 3.0; })[1], std::nullopt);
}

// So many lit pages read by the dimmed dots round them: none wears a ring, however far apart.
TEST(LitRings, ManyLitPagesWearNoRings)
{
    const auto rooms = [](std::size_t count) {
        std::vector<MapPoint> points;
        std::vector<int> lit;
        for (std::size_t i = 0; i < count; ++i) {
            points.push_back({static_cast<double>(i % 100) * 30, static_cast<double>(i / 100) * 30});
            lit.push_back(static_cast<int>(i));
        }
        DotCover cover;
        cover.rebuild(points, 3, {3000, 1300});
        const auto room = LitRings::room(lit, points, cover, [](std::size_t) { return 3.0; });
        return std::count(room.begin(), room.end(), std::nullopt);
    };
    EXPECT_EQ(rooms(LitRings::most), 0);
    EXPECT_EQ(rooms(LitRings::most + 1), static_cast<std::ptrdiff_t>(LitRings::most + 1));
}

TEST(LitRings, TheRingSwellsWithinItsRoom)
{
    EXPECT_EQ(LitRings::ring(3, 0, 20.0), 7);
    EXPECT_DOUBLE_EQ(*LitRings::ring(3, 1, 20.0), 8.2);
    EXPECT_DOUBLE_EQ(*LitRings::ring(3, 1, 7.5), 7.5);
    EXPECT_EQ(LitRings::ring(3, 0.5, std::nullopt), std::nullopt);
}

} // namespace
} // namespace talvix

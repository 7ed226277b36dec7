#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Design/SVGPath.h"

namespace talvix {
namespace {

using namespace SVGPath;

struct ExactCase {
    std::string data;
    std::vector<Command> expected;
};

class SVGPathExactTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(SVGPathExactTest, ParsesToAbsoluteCommands)
{
    EXPECT_EQ(parse(GetParam().data), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SVGPathExactTest,
    ::testing::Values(
        ExactCase{"", {}}, ExactCase{" , ", {}}, ExactCase{"M10 10 20 20", {Move{10, 10}, Line{20, 20}}},
        ExactCase{"m10 10 20 20", {Move{10, 10}, Line{30, 30}}}, ExactCase{"10 10 20 20", {Move{10, 10}, Line{20, 20}}},
        ExactCase{"M0 0h5v5H0z", {Move{0, 0}, Line{5, 0}, Line{5, 5}, Line{0, 5}, Close{}}},
        // After a close the current point is the subpath start, so a relative line starts there.
        ExactCase{"M1 1h5v5zl2 0", {Move{1, 1}, Line{6, 1}, Line{6, 6}, Close{}, Line{3, 1}}},
        ExactCase{"M0 0L5", {Move{0, 0}}}, ExactCase{"M0-1.5.5e1", {Move{0, -1.5}}}, ExactCase{"M1-2", {Move{1, -2}}},
        ExactCase{"M0.5.5", {Move{0.5, 0.5}}}, ExactCase{"M+1e+1 -1E-1", {Move{10, -0.1}}},
        ExactCase{"M0 0S10 10 20 0", {Move{0, 0}, Cubic{0, 0, 10, 10, 20, 0}}},
        ExactCase{"M0 0C0 5 10 5 10 0S20 -5 20 0",
                  {Move{0, 0}, Cubic{0, 5, 10, 5, 10, 0}, Cubic{10, -5, 20, -5, 20, 0}}},
        // A smooth curve after a line has no control point to reflect.
        ExactCase{"M0 0C0 5 10 5 10 0L20 0S30 5 30 0",
                  {Move{0, 0}, Cubic{0, 5, 10, 5, 10, 0}, Line{20, 0}, Cubic{20, 0, 30, 5, 30, 0}}},
        ExactCase{"M0 0Q5 5 10 0T20 0", {Move{0, 0}, Quad{5, 5, 10, 0}, Quad{15, -5, 20, 0}}},
        ExactCase{"M0 0Q5 5 10 0t10 0t10 0", {Move{0, 0}, Quad{5, 5, 10, 0}, Quad{15, -5, 20, 0}, Quad{25, 5, 30, 0}}},
        ExactCase{"M0 0l1 1 1 1", {Move{0, 0}, Line{1, 1}, Line{2, 2}}},
        ExactCase{"M0 0A0 5 0 0 1 10 0", {Move{0, 0}, Line{10, 0}}},
        ExactCase{"M3 4A5 5 0 0 1 3 4", {Move{3, 4}, Line{3, 4}}}, ExactCase{"M0 0X5", {Move{0, 0}}},
        ExactCase{"M0 0e5", {Move{0, 0}}},
        // A carriage return (alone or before a line feed) is no separator and ends the data.
        ExactCase{"M0 0\rL5 5", {Move{0, 0}}}, ExactCase{"M0 0\r\nL5 5", {Move{0, 0}}},
        ExactCase{"M0 0\n\tL5,5", {Move{0, 0}, Line{5, 5}}},
        // Numbers after a close cannot repeat it; the parse ends instead of looping.
        ExactCase{"M0 0L1 1Z 5 5", {Move{0, 0}, Line{1, 1}, Close{}}}, ExactCase{"M0 0A5 5 0 2 1 10 0", {Move{0, 0}}},
        ExactCase{"M0 0L1e999 0", {Move{0, 0}}}, ExactCase{"M0 0L- 1", {Move{0, 0}}},
        ExactCase{"M0 0L1\xD9\xA2 0", {Move{0, 0}}}));

void expectPoint(double x, double y, double ex, double ey)
{
    EXPECT_NEAR(x, ex, 1e-9);
    EXPECT_NEAR(y, ey, 1e-9);
}

struct ArcCase {
    std::string data;
    double midY; // where the half circle crosses x = 5
};

class SVGPathArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SVGPathArcTest, HalfCircleBecomesTwoQuarterCubics)
{
    const auto commands = parse(GetParam().data);
    ASSERT_EQ(commands.size(), 3u);
    const auto& first = std::get<Cubic>(commands[1]);
    const auto& second = std::get<Cubic>(commands[2]);
    expectPoint(first.x, first.y, 5, GetParam().midY);
    expectPoint(second.x, second.y, 10, 0);
    // Quarter circles of radius 5: the handles are 4/3·tan(π/8)·5 long and tangent to the circle.
    const double handle = 4.0 / 3.0 * std::tan(M_PI / 8) * 5;
    expectPoint(first.x1, first.y1, 0, GetParam().midY / 5 * handle);
    expectPoint(second.x2, second.y2, 10, GetParam().midY / 5 * handle);
}

INSTANTIATE_TEST_SUITE_P(Cases, SVGPathArcTest,
                         ::testing::Values(ArcCase{"M0 0A5 5 0 0 1 10 0", -5}, ArcCase{"M0 0A5 5 0 0 0 10 0", 5},
                                           // Radii too small for the two points grow to fit (Λ = 25).
                                           ArcCase{"M0 0A1 1 0 0 1 10 0", -5}));

TEST(SVGPathTest, PackedArcFlagsTakeOneCharacterEach)
{
    const auto commands = parse("M0 0A5 5 0 1101 5");
    ASSERT_GE(commands.size(), 2u);
    const auto& last = std::get<Cubic>(commands.back());
    expectPoint(last.x, last.y, 1, 5);
    // The end point is exact, so a relative line continues from (1, 5).
    const auto continued = parse("M0 0A5 5 0 1101 5l1 0");
    expectPoint(std::get<Line>(continued.back()).x, std::get<Line>(continued.back()).y, 2, 5);
}

TEST(SVGPathTest, LargeArcTakesTheLongWayInQuarterTurns)
{
    // From (0, 0) to (5, 5) on a circle of radius 5: the large arc sweeps three quarters.
    const auto commands = parse("M0 0A5 5 0 1 1 5 5");
    ASSERT_EQ(commands.size(), 4u);
    const auto& last = std::get<Cubic>(commands.back());
    expectPoint(last.x, last.y, 5, 5);
}

TEST(SVGPathTest, RotatedEllipseEndsExactly)
{
    const auto commands = parse("M2 3a4 2 30 0 1 6 1z");
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.back(), Command{Close{}});
    const auto& last = std::get<Cubic>(commands[commands.size() - 2]);
    expectPoint(last.x, last.y, 8, 4);
}

} // namespace
} // namespace talvix

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TalvixCore/Foundation/Design/ColumnWidths.h"

namespace talvix {
namespace {

using ColumnWidths::Column;

struct ShareCase {
    std::string name;
    int available;
    std::vector<int> expected;
};

// A table like the advanced pages table: address and title flexible, ten fixed columns of 694 points.
const std::vector<Column> advanced{
    {std::nullopt, 140, 150}, {54}, {98}, {std::nullopt, 100, 140}, {52}, {112}, {82}, {58}, {64}, {50}, {72}, {52}};

class ColumnWidthsTest : public ::testing::TestWithParam<ShareCase> {};
TEST_P(ColumnWidthsTest, SharesTheRestByIdealAboveMinimums)
{
    const std::vector<int> widths = ColumnWidths::share(advanced, GetParam().available);
    ASSERT_EQ(widths.size(), advanced.size());
    EXPECT_EQ(widths[0], GetParam().expected[0]);
    EXPECT_EQ(widths[3], GetParam().expected[1]);
    for (std::size_t index = 0; index < advanced.size(); ++index)
        if (advanced[index].fixed) {
            EXPECT_EQ(widths[index], *advanced[index].fixed);
        }
}

INSTANTIATE_TEST_SUITE_P(Widths, ColumnWidthsTest,
                         ::testing::Values(
                             // Room to spare: shared 150 to 140.
                             ShareCase{"Wide", 694 + 580, {300, 280}},
                             // Exactly the ideals.
                             ShareCase{"Ideal", 694 + 290, {150, 140}},
                             // The address would fall below its minimum: it keeps it, the title takes the rest.
                             ShareCase{"AddressAtItsMinimum", 694 + 250, {140, 110}},
                             // Too narrow even for the minimums: both at their minimum, the table scrolls sideways.
                             ShareCase{"NarrowerThanTheMinimums", 694 + 100, {140, 100}}),
                         [](const auto& info) { return info.param.name; });

TEST(ColumnWidthsTest, OnlyFixedColumns)
{
    EXPECT_EQ(ColumnWidths::share({{54}, {70}}, 500), (std::vector<int>{54, 70}));
    EXPECT_TRUE(ColumnWidths::share({}, 500).empty());
}

} // namespace
} // namespace talvix

#include <gtest/gtest.h>

#include "TalvixCore/Store/CrawlStore/ManyRows.h"

namespace talvix {
namespace {

// Rows written with INSERT OR REPLACE in this order: the later of two rows of one page must stay
// the later, or a different row would win.
TEST(IdOrder, SortsByIdAndKeepsTheOrderOfEqualIds)
{
    struct Case {
        std::vector<std::int64_t> ids;
        std::vector<std::size_t> order;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{7}, {0}},
        {{5, 2, 5, 1, 2}, {3, 1, 4, 0, 2}},
        {{9, 9, 9}, {0, 1, 2}},
        {{1, 2, 3}, {0, 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idOrder(c.ids), c.order) << ::testing::PrintToString(c.ids);
}

} // namespace
} // namespace talvix

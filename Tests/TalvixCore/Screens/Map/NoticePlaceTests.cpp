#include <gtest/gtest.h>

#include "TalvixCore/Screens/Map/NoticePlace.h"

#include <string>

namespace talvix {
namespace {

// A notice 90 high on a card whose free band runs from 74 to 500, the root at y = 287.
TEST(NoticePlace, ThePreparingNoticeKeepsClearOfTheRoot)
{
    struct Case {
        const char* name;
        double rootY;
        double bottom;
        double top;
    } cases[] = {
        {"below the root and its label", 287, 500, 329},
        {"above when the band ends too soon below", 287, 400, 169},
        {"centred on a band too short for either", 150, 260, 122},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MapFrame frame{400, c.rootY, 150};
        const double top = preparingNoticeTop(frame, 90, 74, c.bottom);
        EXPECT_DOUBLE_EQ(top, c.top);
        const bool overRoot = top < c.rootY + 34 && top + 90 > c.rootY - 20;
        EXPECT_EQ(overRoot, std::string(c.name).starts_with("centred"));
    }
}

} // namespace
} // namespace talvix

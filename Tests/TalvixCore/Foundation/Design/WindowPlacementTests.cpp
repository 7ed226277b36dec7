/*
 * Checks how a window's frame is fitted to a screen's work area and kept as text. minimum first
 * cuts the designed size down to the work area; its result then goes into place with the
 * remembered frame and the preferred size, and place returns the frame to use. toText and fromText
 * turn a frame into four numbers and back.
 */
#include "TalvixCore/Foundation/Design/WindowPlacement.h"

#include <gtest/gtest.h>

namespace talvix::WindowPlacement {

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must sit in the
// namespace of Frame and Size; failures then show readable numbers.
void PrintTo(const Frame& frame, std::ostream* out)
{
    *out << toText(frame);
}
void PrintTo(const Size& size, std::ostream* out)
{
    *out << size.width << "x" << size.height;
}

} // namespace talvix::WindowPlacement

namespace talvix {
namespace {

using namespace WindowPlacement;

// designed is the smallest size wanted before the screen limits it; preferred is the size used
// when no frame is remembered.
const Size designed{1120, 720};
const Size preferred{1280, 800};

TEST(WindowPlacement, TheMinimumNeverExceedsTheWorkArea)
{
    struct Case {
        Frame available;
        Size expected;
    };
    // Width and height are limited separately: on the laptop the height drops to 704 while the
    // width stays 1120.
    const Case cases[] = {
        {{0, 0, 1920, 1050}, {1120, 720}}, // room to spare
        {{0, 0, 1024, 700}, {1024, 700}},  // a small screen
        {{0, 32, 1366, 704}, {1120, 704}}, // a laptop with a panel
    };
    for (const auto& [available, expected] : cases)
        EXPECT_EQ(minimum(designed, available), expected) << available.width << "x" << available.height;
}

TEST(WindowPlacement, ARememberedFrameComesBackWhollyOnTheWorkArea)
{
    const Frame laptop{0, 32, 1366, 704};
    struct Case {
        const char* name;
        std::optional<Frame> remembered;
        Frame available;
        Frame expected;
    };
    // Centring halves the spare room: (1920-1280)/2 = 320 and (1080-800)/2 = 140. A frame over the
    // edge is moved back without resizing, so x becomes 1920-1300 = 620 and y 1080-860 = 220. It
    // shrinks only when larger than the work area, and one below the minimum grows from its own
    // corner.
    const Case cases[] = {
        {"first launch: centred", std::nullopt, {0, 0, 1920, 1080}, {320, 140, 1280, 800}},
        {"first launch on a laptop", std::nullopt, laptop, {43, 32, 1280, 704}},
        {"as it was", Frame{100, 80, 1300, 860}, {0, 0, 1920, 1080}, {100, 80, 1300, 860}},
        {"off the right and bottom edges", Frame{1500, 900, 1300, 860}, {0, 0, 1920, 1080}, {620, 220, 1300, 860}},
        {"above the panel", Frame{10, 0, 1200, 704}, laptop, {10, 32, 1200, 704}},
        {"from a larger screen", Frame{200, 100, 1800, 1000}, laptop, {0, 32, 1366, 704}},
        {"smaller than the minimum", Frame{50, 60, 400, 300}, {0, 0, 1920, 1080}, {50, 60, 1120, 720}},
        {"on a second screen now gone", Frame{2500, 100, 1280, 800}, {0, 0, 1920, 1080}, {640, 100, 1280, 800}},
    };
    for (const auto& c : cases) {
        // Taken anew for each work area, so the minimum handed to place fits: 1120 by 704 on the
        // laptop.
        const Size least = minimum(designed, c.available);
        EXPECT_EQ(place(c.remembered, preferred, least, c.available), c.expected) << c.name;
    }
}

TEST(WindowPlacement, FramesAreKeptAsText)
{
    EXPECT_EQ(toText({-40, 25, 1280, 800}), "-40,25,1280,800");
    EXPECT_EQ(fromText("-40,25,1280,800"), (Frame{-40, 25, 1280, 800}));
    // The text must be exactly four whole numbers with nothing after them, and a zero width is
    // refused, though a negative position is fine.
    for (const char* text : {"", "1,2,3", "1,2,3,4,5", "a,2,3,4", "1,2,0,4", "1,,3,4", "1,2,3,4 "})
        EXPECT_EQ(fromText(text), std::nullopt) << text;
}

} // namespace
} // namespace talvix

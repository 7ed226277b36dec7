#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a window goes on a screen: its smallest size capped to the screen's work area (the part
// that panels and docks leave free), and a size and place remembered from the last run brought
// back wholly onto the work area. Pure functions over rectangles in device-independent pixels.
namespace talvix::WindowPlacement {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Frame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Frame&) const = default;
};

// The design's minimum, no larger than the work area.
Size minimum(Size designed, const Frame& available);

// The window's frame: the remembered one (else `preferred`, centred) with its size kept between
// `minimum` and the work area and moved, as little as it takes, to lie wholly on the work area.
Frame place(const std::optional<Frame>& remembered, Size preferred, Size minimum, const Frame& available);

// "x,y,width,height", as the frame is kept between runs; none for any other text or an empty size.
std::string toText(const Frame& frame);
std::optional<Frame> fromText(std::string_view text);

} // namespace talvix::WindowPlacement

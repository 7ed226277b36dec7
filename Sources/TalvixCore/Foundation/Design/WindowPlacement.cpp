/*
 * Fits a window's size and place to a work area and turns a frame into text and back. place
 * settles the size first, because centring and the shift onto the area both depend on it. fromText
 * reads what toText writes and refuses anything that is not four whole numbers with a positive
 * size.
 */
#include "TalvixCore/Foundation/Design/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace talvix::WindowPlacement {

namespace {

// `start` moved so that `[start, start + length)` lies within `[low, low + room)`; a length
// larger than the room starts at `low`.
int keptWithin(int start, int length, int low, int room)
{
    if (length >= room) return low;
    return std::clamp(start, low, low + room - length);
}

} // namespace

Size minimum(Size designed, const Frame& available)
{
    // A negative area gives zero rather than a negative size.
    return {std::max(0, std::min(designed.width, available.width)),
            std::max(0, std::min(designed.height, available.height))};
}

Frame place(const std::optional<Frame>& remembered, Size preferred, Size minimum, const Frame& available)
{
    const Size wanted = remembered ? Size{remembered->width, remembered->height} : preferred;
    Frame frame;
    // The lower bound is capped too, as std::clamp needs it to be no greater than the upper one.
    frame.width = std::clamp(wanted.width, std::min(minimum.width, available.width), available.width);
    frame.height = std::clamp(wanted.height, std::min(minimum.height, available.height), available.height);
    // Centred unless remembered: a window 800 wide on an area 1920 wide from 0 starts at 560.
    const int x = remembered ? remembered->x : available.x + (available.width - frame.width) / 2;
    const int y = remembered ? remembered->y : available.y + (available.height - frame.height) / 2;
    frame.x = keptWithin(x, frame.width, available.x, available.width);
    frame.y = keptWithin(y, frame.height, available.y, available.height);
    return frame;
}

std::string toText(const Frame& frame)
{
    return std::to_string(frame.x) + "," + std::to_string(frame.y) + "," + std::to_string(frame.width) + "," +
           std::to_string(frame.height);
}

std::optional<Frame> fromText(std::string_view text)
{
    std::vector<int> numbers;
    // Running on while start equals the size gives empty text or a trailing comma one empty part,
    // which is refused.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        numbers.push_back(value);
        start = comma + 1;
    }
    // Only the size must be positive; x and y may be negative.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return Frame{numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace talvix::WindowPlacement

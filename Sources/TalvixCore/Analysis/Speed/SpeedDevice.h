#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// The two profiles a page is tested as. The profile fixes the test view's size, the throttled
// link (bandwidth and delay) and the limits the timings are scored against. Stored, and kept in
// the preferences, as its text.
enum class SpeedDevice { mobile, desktop };

template <> struct EnumTexts<SpeedDevice> {
    static constexpr std::array entries{
        std::pair{SpeedDevice::mobile, std::string_view("mobile")},
        std::pair{SpeedDevice::desktop, std::string_view("desktop")},
    };
};

// The test view's viewport, in points.
struct SpeedViewport {
    double width = 0;
    double height = 0;
    bool operator==(const SpeedViewport&) const = default;
};

// The picker label: "Mobile", "Desktop".
std::string_view title(SpeedDevice device);
SpeedViewport size(SpeedDevice device);
// The throttled bandwidth; a megabit counts as 1,024,000 bits.
double bitsPerSecond(SpeedDevice device);
// The delay the proxy adds to one request and its answer together, in seconds.
double roundTrip(SpeedDevice device);
// The test conditions as shown with a result ("phone screen, 1.6 Mbps, 150 ms delay").
std::string_view connection(SpeedDevice device);
// How long `bytes` take at the device's bandwidth, in seconds.
double secondsForBytes(SpeedDevice device, std::int64_t bytes);
// The user agent a test sends as this device, in its direct fetches and in the test browser.
std::string_view userAgent(SpeedDevice device);

} // namespace talvix

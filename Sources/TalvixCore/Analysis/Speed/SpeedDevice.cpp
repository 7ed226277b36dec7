/*
 * Keeps the fixed test conditions of the two devices and answers questions about a device from
 * them. The accessors read through `profile`, so its two records are the place to change a
 * condition.
 */
#include "TalvixCore/Analysis/Speed/SpeedDevice.h"

namespace talvix {

namespace {
struct Profile {
    std::string_view title;
    SpeedViewport size;
    double bitsPerSecond;
    double roundTrip;
    std::string_view connection;
    std::string_view userAgent;
};

const Profile& profile(SpeedDevice device)
{
    // Static, so the returned reference stays valid. The label repeats the figures as text and
    // must change with them: 1'638'400 is 1.6 times 1,024,000, and 0.15 s is 150 ms.
    static const Profile mobile{"Mobile", {412, 823}, 1'638'400, 0.15, "phone screen, 1.6 Mbps, 150 ms delay",
                                 "Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, "
                                 "like Gecko) Version/18.0 Mobile/15E148 Safari/604.1 Kelmar/1.0"};
    static const Profile desktop{"Desktop", {1350, 940}, 10'240'000, 0.04, "desktop screen, 10 Mbps, 40 ms delay",
                                  "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like "
                                  "Gecko) Version/18.0 Safari/605.1.15 Kelmar/1.0"};
    return device == SpeedDevice::mobile ? mobile : desktop;
}
} // namespace

std::string_view title(SpeedDevice device)
{
    return profile(device).title;
}

SpeedViewport size(SpeedDevice device)
{
    return profile(device).size;
}

double bitsPerSecond(SpeedDevice device)
{
    return profile(device).bitsPerSecond;
}

double roundTrip(SpeedDevice device)
{
    return profile(device).roundTrip;
}

std::string_view connection(SpeedDevice device)
{
    return profile(device).connection;
}

std::string_view userAgent(SpeedDevice device)
{
    return profile(device).userAgent;
}

double secondsForBytes(SpeedDevice device, std::int64_t bytes)
{
    // Converted to `double` before the multiplication, so a large count cannot overflow. On mobile
    // 204,800 bytes are 1,638,400 bits and take 1 s; the round trip is not included.
    return static_cast<double>(bytes) * 8 / bitsPerSecond(device);
}

} // namespace talvix

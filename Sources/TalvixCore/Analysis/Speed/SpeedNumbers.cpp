#include "TalvixCore/Analysis/Speed/SpeedNumbers.h"

#include <array>
#include <charconv>

namespace talvix {

std::string fixedDecimals(double value, int decimals)
{
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

double shownSeconds(double seconds)
{
    const std::string shown = fixedDecimals(seconds, 1);
    double value = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

} // namespace talvix

#include "TalvixCore/Foundation/Formatting/Percent.h"

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

std::optional<std::int64_t> roundedPercent(std::int64_t part, std::int64_t whole)
{
    if (whole < 1) return std::nullopt;
    // 128-bit room, so that a count near the 64-bit limit times 200 cannot overflow.
    const __int128 doubled = static_cast<__int128>(part) * 200;
    const __int128 twice = static_cast<__int128>(whole) * 2;
    const __int128 rounded = doubled >= 0 ? (doubled + whole) / twice : -((-doubled + whole) / twice);
    return static_cast<std::int64_t>(rounded);
}

std::string percentText(std::int64_t part, std::int64_t whole)
{
    const auto percent = roundedPercent(part, whole);
    return percent ? std::to_string(*percent) + "%" : "—";
}

std::string grouped(std::int64_t value, const std::locale& locale)
{
    return groupedNumber(value, locale);
}

std::string counted(std::int64_t value, const std::string& noun, const std::locale& locale)
{
    return grouped(value, locale) + " " + noun + (value == 1 ? "" : "s");
}

} // namespace talvix

#pragma once

#include <optional>
#include <string_view>

namespace talvix {

// The two looks of the interface. Every palette colour has one variant for each.
enum class Appearance { dark, light };

constexpr std::string_view toString(Appearance appearance)
{
    return appearance == Appearance::dark ? "dark" : "light";
}

constexpr std::optional<Appearance> appearanceFromString(std::string_view text)
{
    if (text == "dark") return Appearance::dark;
    if (text == "light") return Appearance::light;
    return std::nullopt;
}

} // namespace talvix

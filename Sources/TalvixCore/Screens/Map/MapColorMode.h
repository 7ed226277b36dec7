#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// How the site map colours its dots: by section, HTTP status class, server response time or click
// depth. Stored under "mapColor" as their texts; the order is the colour picker's.
enum class MapColorMode { section, status, speed, depth };

template <> struct EnumTexts<MapColorMode> {
    static constexpr std::array entries{
        std::pair{MapColorMode::section, std::string_view("section")},
        std::pair{MapColorMode::status, std::string_view("status")},
        std::pair{MapColorMode::speed, std::string_view("speed")},
        std::pair{MapColorMode::depth, std::string_view("depth")},
    };
};

// The mode's text with its first letter in upper case ("Section").
inline std::string title(MapColorMode mode)
{
    std::string text = toString(mode);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace talvix

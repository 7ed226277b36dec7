#pragma once

#include "TalvixCore/Support/EnumText.h"

namespace talvix {

// The two layouts of the site map. Stored under "mapStyle" as their texts.
enum class MapStyle { rings, constellation };

// How the site map colours its dots. Stored under "mapColor" as their texts.
enum class MapColorMode { section, status, speed, depth };

template <> struct EnumTexts<MapStyle> {
    static constexpr std::array entries{
        std::pair{MapStyle::rings, std::string_view("rings")},
        std::pair{MapStyle::constellation, std::string_view("constellation")},
    };
};

template <> struct EnumTexts<MapColorMode> {
    static constexpr std::array entries{
        std::pair{MapColorMode::section, std::string_view("section")},
        std::pair{MapColorMode::status, std::string_view("status")},
        std::pair{MapColorMode::speed, std::string_view("speed")},
        std::pair{MapColorMode::depth, std::string_view("depth")},
    };
};

} // namespace talvix

#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// The two layouts of the site map: rings of click depth, or a constellation of sections.
// Stored under "mapStyle" as their texts.
enum class MapStyle { rings, constellation };

template <> struct EnumTexts<MapStyle> {
    static constexpr std::array entries{
        std::pair{MapStyle::rings, std::string_view("rings")},
        std::pair{MapStyle::constellation, std::string_view("constellation")},
    };
};

} // namespace talvix

#pragma once

#include "TalvixCore/Foundation/Support/EnumText.h"

namespace talvix {

// How much every screen shows: the two positions of the basic/advanced switch. Stored under
// "detailLevel" as its text; any other text gives no level.
enum class Detail { basic, advanced };

template <> struct EnumTexts<Detail> {
    static constexpr std::array entries{
        std::pair{Detail::basic, std::string_view("basic")},
        std::pair{Detail::advanced, std::string_view("advanced")},
    };
};

} // namespace talvix

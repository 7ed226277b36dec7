/*
 * Turns the raw text of each benchmark setting into a typed value, and an absent or unmatched text
 * into that setting's fallback, so these functions report no errors.
 */
#include "TalvixCore/Screens/Map/MapBenchOptions.h"

#include <limits>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::MapBenchOptions {

bool light(std::optional<std::string_view> theme)
{
    return theme == "light";
}

MapStyle style(std::optional<std::string_view> style)
{
    return style == "constellation" ? MapStyle::constellation : MapStyle::rings;
}

MapColorMode colorMode(std::optional<std::string_view> color)
{
    if (!color) return MapColorMode::section;
    return fromString<MapColorMode>(*color).value_or(MapColorMode::section);
}

int midSnapshotAt(std::optional<std::string_view> count)
{
    if (!count) return defaultMidSnapshotAt;
    const auto number = text::signedWholeNumber(*count);
    // The parsed number can be wider than int, so its range is checked before the cast: 2147483648
    // gives 150 instead of a wrapped value.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return defaultMidSnapshotAt;
    return static_cast<int>(*number);
}

bool finishing(std::optional<std::string_view> flag)
{
    return flag == "1";
}

} // namespace talvix::MapBenchOptions

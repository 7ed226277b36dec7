/*
 * Turns optional text settings into map options, falling back to a default instead of failing when
 * a value is absent or unknown.
 */
#include "TalvixCore/SiteMap/MapBenchOptions.h"

#include <charconv>

namespace talvix::MapBenchOptions {

bool light(std::optional<std::string_view> theme)
{
    // An absent value is unequal to any text, so it gives false; the match is exact, and "Light"
    // gives false too.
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
    return wholeNumber(*count).value_or(defaultMidSnapshotAt);
}

bool finishing(std::optional<std::string_view> flag)
{
    return flag == "1";
}

// Drops one leading plus, so "+5" gives 5, but leaves "+-5" for from_chars to refuse. "12px", ""
// and numbers beyond int give none; "-3" gives -3.
std::optional<int> wholeNumber(std::string_view text)
{
    // from_chars takes a leading "-" but not a "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace talvix::MapBenchOptions

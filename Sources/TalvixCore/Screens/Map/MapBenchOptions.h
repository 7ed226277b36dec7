#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Insights/SiteGraph/MapStyle.h"
#include "TalvixCore/Screens/Map/MapColorMode.h"

// How the map benchmark reads its environment variables. Each takes the variable's value, none
// when it is absent; values are matched as exact, case-sensitive text, so a near miss ("Light",
// "true", "SPEED") falls back like an absent variable.
namespace talvix::MapBenchOptions {

inline constexpr std::string_view addressVariable = "TALVIX_MAP_BENCH_URL";
inline constexpr std::string_view themeVariable = "TALVIX_MAP_THEME";
inline constexpr std::string_view styleVariable = "TALVIX_MAP_STYLE";
inline constexpr std::string_view colorVariable = "TALVIX_MAP_COLOR";
inline constexpr std::string_view midSnapshotVariable = "TALVIX_MAP_SNAPSHOT_MID";
inline constexpr std::string_view midSnapshotAtVariable = "TALVIX_MAP_SNAPSHOT_MID_AT";
inline constexpr std::string_view finishingVariable = "TALVIX_MAP_FINISHING";
inline constexpr std::string_view snapshotVariable = "TALVIX_MAP_SNAPSHOT";

inline constexpr int defaultMidSnapshotAt = 150;

// "light" gives the light look; anything else, or nothing, the dark one.
bool light(std::optional<std::string_view> theme);
// "constellation" gives the constellation layout; anything else rings.
MapStyle style(std::optional<std::string_view> style);
// A colour mode's own text; anything else section.
MapColorMode colorMode(std::optional<std::string_view> color);
// The node count that triggers the mid-crawl snapshot: a decimal whole number with an optional
// sign within the range of int, else 150.
int midSnapshotAt(std::optional<std::string_view> count);
// Only "1" turns the finishing look on.
bool finishing(std::optional<std::string_view> flag);

} // namespace talvix::MapBenchOptions

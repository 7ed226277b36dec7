#pragma once

#include <array>
#include <locale>
#include <string>
#include <string_view>

// The choices of the settings window's Map tab.
namespace talvix::MapChoices {

// The sizes above which the map is simplified.
inline constexpr std::array<int, 4> groupLimits{1000, 2000, 5000, 20000};
inline constexpr int defaultGroupLimit = 2000;
// "2,000 pages".
std::string groupLimitTitle(int limit, const std::locale& locale);
// A colour mode's stored word with its first letter capitalised: "Section".
std::string colorTitle(std::string_view stored);

} // namespace talvix::MapChoices

#pragma once

#include <array>
#include <string>
#include <string_view>

namespace talvix::strategytabs {

struct Tab {
    std::string_view id = {};
    std::string_view title = {};
};

// The strategy screen's seven tabs in display order.
inline constexpr std::array<Tab, 7> all{{
    {"overview", "Overview"},
    {"topics", "Topics"},
    {"funnel", "Funnel"},
    {"publishing", "Publishing"},
    {"types", "Page types"},
    {"priorities", "Priorities"},
    {"technical", "Technical"},
}};

// The tab a stored id selects: the id itself when it names a tab (exact text), else "overview".
inline std::string effective(std::string_view id)
{
    for (const Tab& tab : all)
        if (tab.id == id) return std::string(tab.id);
    return "overview";
}

} // namespace talvix::strategytabs

/*
 * Translates between the table's sort column and the text keys the store sorts by. The two
 * directions are not mirror images: every column yields some key, but only part of the keys lead
 * back to a column.
 */
#include "TalvixCore/Screens/Pages/PageSort.h"

#include <array>
#include <utility>

namespace talvix {

std::string PageSort::key(const std::optional<PageSort>& sort)
{
    if (!sort) return "depth";
    switch (sort->value) {
    case PageSortValue::url: return "url";
    case PageSortValue::status: return "status";
    case PageSortValue::title: return "title";
    case PageSortValue::responseTime: return "response";
    case PageSortValue::inbound: return "links";
    case PageSortValue::outbound: return "outlinks";
    case PageSortValue::issueCount: return "issues";
    case PageSortValue::bytes: return "size";
    case PageSortValue::contentType: return "type";
    case PageSortValue::sortScore: return "score";
    case PageSortValue::sortWeight: return "weight";
    // Both leave the switch for the shared fallback, so a column without a store key still gives a
    // valid order.
    case PageSortValue::depth:
    case PageSortValue::other: break;
    }
    return "depth";
}

bool PageSort::ascending(const std::optional<PageSort>& sort)
{
    // No comparator pairs with the "depth" key above: the shallowest pages come first.
    return !sort || sort->forward;
}

std::optional<PageSortValue> PageSort::fromPresetKey(std::string_view key)
{
    static constexpr std::array keys{
        std::pair{std::string_view("depth"), PageSortValue::depth},
        std::pair{std::string_view("response"), PageSortValue::responseTime},
        std::pair{std::string_view("links"), PageSortValue::inbound},
        std::pair{std::string_view("issues"), PageSortValue::issueCount},
        std::pair{std::string_view("size"), PageSortValue::bytes},
        std::pair{std::string_view("score"), PageSortValue::sortScore},
        std::pair{std::string_view("weight"), PageSortValue::sortWeight},
        std::pair{std::string_view("url"), PageSortValue::url},
    };
    // An unknown key gives no value rather than a default, which lets `PagesViewState::apply` keep
    // the sort already in force.
    for (const auto& [name, value] : keys)
        if (name == key) return value;
    return std::nullopt;
}

} // namespace talvix

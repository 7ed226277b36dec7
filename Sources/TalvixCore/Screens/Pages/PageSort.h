#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// The page value a table column sorts by; `other` stands for a column the store cannot sort by.
enum class PageSortValue {
    url,
    status,
    title,
    depth,
    responseTime,
    inbound,
    outbound,
    issueCount,
    bytes,
    contentType,
    sortScore,
    sortWeight,
    other,
};

// The table's sort order: the first comparator only, since the store sorts by one key.
struct PageSort {
    PageSortValue value = PageSortValue::depth;
    bool forward = true;

    // The store's sort key ("url", "status", "response", "links", … ); "depth" for anything else.
    static std::string key(const std::optional<PageSort>& sort);
    // True without a comparator, else whether it runs forward.
    static bool ascending(const std::optional<PageSort>& sort);
    // The value a preset's sort key names; none for keys presets may not set ("status", "title",
    // "outlinks", "type") and for unknown ones.
    static std::optional<PageSortValue> fromPresetKey(std::string_view key);

    bool operator==(const PageSort&) const = default;
};

} // namespace talvix

#pragma once

#include <cstdint>
#include <optional>

namespace talvix {

// What the Markdown fix list holds.
struct FixListOptions {
    // Only critical problems; notices are never added.
    bool criticalOnly = false;
    // Adds the notices table (unless `criticalOnly`).
    bool includeNotices = false;
    // The most places listed under each problem (a positive number); none lists all.
    std::optional<std::int64_t> limit;

    bool operator==(const FixListOptions&) const = default;
};

} // namespace talvix

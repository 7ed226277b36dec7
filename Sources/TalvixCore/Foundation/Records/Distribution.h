#pragma once

#include <cstdint>
#include <string>

namespace talvix {

// One labelled bucket of a distribution; labels are unique within one list.
struct Distribution {
    std::string label;
    std::int64_t count = 0;

    const std::string& id() const { return label; }
    bool operator==(const Distribution&) const = default;
};

} // namespace talvix

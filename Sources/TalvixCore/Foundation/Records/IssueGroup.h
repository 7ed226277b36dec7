#pragma once

#include <cstdint>
#include <string>

namespace talvix {

// The total of one issue type over a crawl, as the store's queries build it.
struct IssueGroup {
    // The issue type; also the group's identity.
    std::string type;
    // The severity text as stored in the issue rows ("critical", "warning" or "info").
    std::string severity;
    std::string category;
    // Issue rows of this type, that is the number of URLs that have it.
    std::int64_t count = 0;

    const std::string& id() const { return type; }
    bool operator==(const IssueGroup&) const = default;
};

} // namespace talvix

#pragma once

#include <string>

namespace talvix {

// One Allow or Disallow line of the groups that apply to an agent.
struct RobotsRule {
    // The pattern as written after the colon (trimmed): letter case, "*" and a final "$" kept.
    std::string path;
    bool allow = false;

    bool operator==(const RobotsRule&) const = default;
};

} // namespace talvix

#pragma once

#include <string>

#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One remark on a site's robots.txt: what crawlers will ignore, misread or refuse.
struct RobotsLintFinding {
    // The 1-based robots.txt line it concerns; 0 for the file as a whole.
    int line = 0;
    // "critical", "warning" or "info" (the texts of Severity).
    std::string severity;
    // One sentence for the user.
    std::string message;

    bool operator==(const RobotsLintFinding&) const = default;
};

// JSON: {"line", "severity", "message"}, all three required.
template <json::JsonType J> void to_json(J& out, const RobotsLintFinding& finding);
void from_json(const json::Json& in, RobotsLintFinding& finding);

} // namespace talvix

template <> struct std::hash<talvix::RobotsLintFinding> {
    std::size_t operator()(const talvix::RobotsLintFinding& finding) const noexcept;
};

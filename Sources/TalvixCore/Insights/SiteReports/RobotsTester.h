#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

// Whether each of a set of crawlers may fetch each of a set of addresses under a robots.txt text,
// and which line decides it, by the same rules the crawler applies to itself. Offline and pure.
class RobotsTester {
public:
    RobotsTester() = delete;

    struct Result {
        std::string url;
        std::string agent;
        bool allowed = true;
        // "Allow: <pattern>" or "Disallow: <pattern>"; none when no line decides.
        std::optional<std::string> rule;

        // The address, U+0001 and the agent.
        std::string id() const { return url + '\x01' + agent; }
        bool operator==(const Result&) const = default;
    };

    // The search-engine agents offered beside the AI crawlers.
    static constexpr std::array<std::string_view, 2> searchAgents = {"Googlebot", "Bingbot"};

    // One result per address and agent, by address first and agent second. Each agent's rules
    // are read from `robots` once.
    static std::vector<Result> test(std::string_view robots, const std::vector<URL>& urls,
                                    const std::vector<std::string>& agents);
};

} // namespace talvix

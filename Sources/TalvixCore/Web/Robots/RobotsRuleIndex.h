#pragma once

#include "TalvixCore/Web/Robots/RobotsPattern.h"
#include "TalvixCore/Web/Robots/RobotsRule.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace talvix {

// Finds the rule that decides for an address without testing every rule: the rules sit in a
// tree of their literal prefixes (the text before the first "*"), so only rules whose prefix
// starts the address are tested. The decision is the longest matching pattern (length as
// written), an Allow winning a tie, then the earlier line.
class RobotsRuleIndex {
public:
    RobotsRuleIndex() = default;
    explicit RobotsRuleIndex(const std::vector<RobotsRule>& rules);

    // The position in `rules` of the deciding rule for a canonical path-and-query, or none.
    std::optional<std::size_t> decide(std::string_view target) const;

private:
    struct Candidate {
        std::uint32_t rule;
        std::size_t length;
        bool allow;
    };
    struct Node {
        std::vector<std::pair<char, std::uint32_t>> children;
        // Best first, so a node's test stops at its first match.
        std::vector<Candidate> candidates;
    };

    static bool decidesBefore(const Candidate& a, const Candidate& b);
    std::uint32_t childOf(std::uint32_t node, char c) const;
    std::uint32_t addChild(std::uint32_t node, char c);

    std::vector<RobotsPattern> patterns_;
    std::vector<Node> nodes_;
};

} // namespace talvix

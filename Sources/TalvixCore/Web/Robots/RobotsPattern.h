#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// One Allow or Disallow pattern, compiled for matching against a canonical path-and-query: "*"
// matches any run of characters, a final "$" anchors the end, and every other character matches
// itself. Patterns are compared in canonical octet form, so escaped and unescaped spellings of
// one character agree.
class RobotsPattern {
public:
    explicit RobotsPattern(std::string_view written);

    // The characters before the first "*": every match starts with them.
    const std::string& literalPrefix() const { return pieces_.front(); }

    // Whether the pattern matches `target` from its first character.
    bool matches(std::string_view target) const;
    // The same, for a target already known to start with `literalPrefix()`.
    bool matchesAfterPrefix(std::string_view target) const;

    // A cheap first test: every pair of adjacent characters of the pieces after the first star,
    // folded into 64 bits. A target whose `pairsOf` lacks one of these bits cannot match.
    std::uint64_t requiredPairs() const { return requiredPairs_; }
    static std::uint64_t pairsOf(std::string_view text);

private:
    // The pattern split at "*": pieces_[0] before the first star, and so on.
    std::vector<std::string> pieces_;
    bool anchoredAtEnd_ = false;
    std::uint64_t requiredPairs_ = 0;
};

} // namespace talvix

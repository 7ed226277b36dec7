#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// The components of a URL exactly as written, split by the generic syntax (scheme ":" ["//"
// authority] path ["?" query] ["#" fragment]) without resolving, decoding or normalising anything.
struct URLParts {
    std::string scheme;
    std::optional<std::string> authority;
    std::string path;
    // Present also when empty, after a bare "?" (and likewise the fragment after a bare "#").
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    // None when `text` has no valid scheme or its authority carries a port that is not a number.
    static std::optional<URLParts> split(std::string_view text);

    // The URL as written, without its fragment.
    std::string withoutFragment() const;

    bool operator==(const URLParts&) const = default;
};

} // namespace talvix

#pragma once

#include <string>

namespace talvix {

// One stored link occurrence joined with what its target answered.
struct LinkInstance {
    std::string source;
    std::string target;
    // The anchor text (for an image, its alt text); may be empty.
    std::string anchor;
    // Status the target answered itself; 0 without a response.
    int status = 0;
    // The target's error text; empty when there is none or the query does not read it.
    std::string error;
    // Where the target ends after redirects, and the status there; empty and 0 when not
    // available (always for a link to another site).
    std::string final;
    int finalStatus = 0;

    LinkInstance() = default;
    LinkInstance(std::string source, std::string target, std::string anchor, int status, std::string error,
                 std::string final, int finalStatus);

    // source, U+001F, target, U+001F, anchor; nothing escaped.
    std::string id() const;
    // The status that decides whether the link works: the final one when known.
    int decidingStatus() const { return finalStatus > 0 ? finalStatus : status; }
    // A few words on what the target answered: "301 → 200", "HTTP 404", "No response" or the
    // error text without " detected".
    std::string outcome() const;

    bool operator==(const LinkInstance&) const = default;
};

} // namespace talvix

template <> struct std::hash<talvix::LinkInstance> {
    std::size_t operator()(const talvix::LinkInstance& link) const noexcept;
};

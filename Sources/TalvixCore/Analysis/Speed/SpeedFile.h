#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvix {

// One of a tested page's files as fetched again outside the test view: how the server sends it.
struct SpeedFile {
    // As the page asked for it (for the page itself, the final address after redirects).
    std::string url;
    // "page", or the resource's initiator type ("css", "script", "img", "link").
    std::string kind;
    // The body as sent over the network.
    std::int64_t bytes = 0;
    // The re-fetch's status, or the in-page status when the re-fetch failed.
    int status = 0;
    // The response names a content coding other than "identity"; none when the fetch failed.
    std::optional<bool> compressed;
    // The estimated compressed size of an uncompressed text body; none when not measured.
    std::optional<std::int64_t> zipped;
    // The cache lifetime the headers grant, in seconds (0 for none); none when the fetch failed.
    std::optional<std::int64_t> keep;
    // The image's size re-encoded for the size it is shown at, when that is smaller.
    std::optional<std::int64_t> smaller;
    // The re-encoding also reduced the pixel size.
    bool shrunk = false;

    SpeedFile() = default;
    // An unmeasured file.
    SpeedFile(std::string url, std::string kind) : url(std::move(url)), kind(std::move(kind)) {}

    bool operator==(const SpeedFile&) const = default;
};

} // namespace talvix

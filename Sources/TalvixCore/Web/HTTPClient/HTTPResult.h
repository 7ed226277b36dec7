#pragma once

#include "TalvixCore/Foundation/URL/URL.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// Response header names (lower case) to their values; a header sent more than once has its
// values joined with ", ".
using HTTPHeaders = std::map<std::string, std::string, std::less<>>;

// What one HTTP exchange gave.
struct HTTPResult {
    // The address the caller asked for, even when the request went elsewhere (LocalStandIn).
    URL url;
    int status = 0;
    HTTPHeaders headers;
    // The body as read (content codings removed); empty when it was not read.
    std::string data;
    // Seconds from the start of the request to the end of the body, or to the head when the body
    // was not read.
    double duration = 0;
    // Seconds from the start of the request to the response head.
    std::optional<double> ttfb;
    // The size of `data` when the body was read; else the announced Content-Length (0 if none).
    std::int64_t bytes = 0;
    // The body went on past the limit and was cut there.
    bool truncated = false;

    // The "content-type" value in lower case, "" when absent.
    std::string contentType() const;
    // The value of a header by its lower-case name.
    std::optional<std::string_view> header(std::string_view name) const;

    bool operator==(const HTTPResult&) const = default;
};

} // namespace talvix

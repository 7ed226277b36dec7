#pragma once

#include "TalvixCore/Web/HTTPClient/HTTPResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// Collects the header lines of one response as the transport hands them over, one line at a
// time with its line end. A status line starts a new head, so interim (1xx) answers leave nothing
// behind.
class ResponseHead {
public:
    // Takes one line; true when it is the empty line that ends a head.
    bool addLine(std::string_view line);

    // The status code of the latest status line, 0 before one came.
    int status() const { return status_; }
    const HTTPHeaders& headers() const { return headers_; }
    HTTPHeaders takeHeaders() { return std::move(headers_); }

    // The Content-Length the response announced, when it is a decimal number.
    std::optional<std::int64_t> announcedLength() const;

    // Whether a body of this (lower-case) content type is worth reading: markup, XML, plain text
    // and responses that do not say what they are. `wanted` reads it whatever its type.
    static bool bodyWanted(std::string_view contentType, bool wanted);

private:
    int status_ = 0;
    HTTPHeaders headers_;
    std::string lastName_;
};

} // namespace talvix

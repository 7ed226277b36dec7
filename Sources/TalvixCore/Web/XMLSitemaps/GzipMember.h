#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// The body of one gzip member (RFC 1952) located in a byte string: where its DEFLATE data lies
// and how much output it may produce. The trailer's CRC is not checked.
struct GzipMember {
    // The most bytes any gzip body inflates to here: a compression bomb stops at this size.
    static constexpr std::size_t largestOutput = 62'914'560;

    std::size_t bodyBegin = 0;
    std::size_t bodyEnd = 0;
    // The larger of the trailer's ISIZE and four times the body, at least 1, at most largestOutput.
    std::size_t capacity = 0;

    // None when `bytes` does not start like gzip data (or is 18 bytes or fewer).
    static std::optional<GzipMember> locate(std::string_view bytes);

    // Inflates the body into pieces handed to `sink` in order, at most `capacity` bytes in all;
    // output beyond it is cut off. Returns the number of bytes produced, or none when the data is
    // corrupt or produces nothing.
    std::optional<std::size_t> inflate(std::string_view bytes, const std::function<void(std::string_view)>& sink) const;

    // The whole output, in one allocation of at most `capacity` bytes; none as for `inflate`.
    std::optional<std::string> inflateAll(std::string_view bytes) const;
};

} // namespace talvix

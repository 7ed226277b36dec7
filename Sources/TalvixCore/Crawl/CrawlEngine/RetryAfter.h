#pragma once

#include <optional>
#include <string_view>

namespace talvix {

// The longest a server's Retry-After may hold back an origin.
inline constexpr double retryAfterCap = 120;

// The delay a Retry-After header value asks for, in seconds and at most `retryAfterCap`: a
// decimal number above 0, surrounded by spaces or tabs at most. HTTP dates, negative, zero and
// malformed values ask for nothing.
std::optional<double> retryAfterDelay(std::string_view value);

} // namespace talvix

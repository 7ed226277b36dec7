#pragma once

#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
namespace talvix::Base64 {

std::string encode(std::string_view bytes);
// Nothing for text that is not strict Base64: a foreign character, white space, missing padding.
std::optional<std::string> decode(std::string_view text);

} // namespace talvix::Base64

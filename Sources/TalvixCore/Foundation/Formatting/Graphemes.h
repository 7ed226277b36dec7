#pragma once

#include <string_view>
#include <vector>

namespace talvix {

// The user-perceived characters of UTF-8 text, as views into it (a carriage return and line feed
// pair is one character). Invalid bytes become characters of their own, so the views always cover
// the whole text. Safe from any thread.
std::vector<std::string_view> graphemes(std::string_view text);

} // namespace talvix

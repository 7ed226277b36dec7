#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Lengths of UTF-8 text in user-perceived characters (extended grapheme clusters), the unit in
// which the fix list pads its columns and cuts long texts, so that an accented letter or an emoji
// counts as one.
namespace talvix::UserCharacters {

std::size_t count(std::string_view text);

// The first `limit` user-perceived characters of `text` (all of it when it is shorter).
std::string_view prefix(std::string_view text, std::size_t limit);

// `text` followed by spaces up to `width` user-perceived characters; longer text stays whole.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);

} // namespace talvix::UserCharacters

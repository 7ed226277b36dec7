#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How robots.txt text is read line by line, shared by the policy and the lint so that both (and
// the screen that numbers the lines) agree on what a line is.
namespace talvix::robots {

// The text split at every line-break character (LF, VT, FF, CR, U+0085, U+2028, U+2029). A CR LF
// pair ends two lines with an empty one between them.
std::vector<std::string_view> lines(std::string_view text);

// The line before its first "#", trimmed of spaces and tabs.
std::string_view withoutComment(std::string_view line);

struct Directive {
    std::string key;        // trimmed and lower-cased
    std::string_view value; // trimmed, letter case kept
};

// The key and value of a line (already without its comment); none when it has no ":".
std::optional<Directive> directive(std::string_view line);

// `text` without a leading byte-order mark.
std::string_view withoutByteOrderMark(std::string_view text);
bool startsWithByteOrderMark(std::string_view text);

} // namespace talvix::robots

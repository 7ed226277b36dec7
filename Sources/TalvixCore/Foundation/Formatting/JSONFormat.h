#pragma once

#include <cstddef>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

// Lexical JSON display helpers: they never parse, never fail and accept any text. They walk
// user-perceived characters, so a carriage return and line feed pair is one character. Pure.
namespace talvix::JSONFormat {

// Re-indented text: two spaces per level, a break after "{", "[" and ",", ": " after keys,
// whitespace outside strings dropped, and empty objects and arrays collapsed to "{}" and "[]"
// (inside string values too, so the result is for display only).
std::string pretty(std::string_view text);

enum class Role { key, string, number, keyword, punctuation, plain };

// One coloured run of the highlighted text, as byte offsets into the input.
struct Token {
    std::size_t offset = 0;
    std::size_t length = 0;
    Role role = Role::plain;
    bool operator==(const Token&) const = default;
};

// Runs covering the whole input in order: strings, keys ("@" keys as keywords), numbers, bare
// words, the six punctuation marks, and everything else as plain.
std::vector<Token> tokens(std::string_view text);

// The first `maxLines` lines of `text`; when lines were dropped, a last line
// "  … N more lines" says how many, N grouped as `locale` groups digits.
std::string shortened(std::string_view text, std::size_t maxLines, const std::locale& locale);

} // namespace talvix::JSONFormat

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Unicode-aware text helpers for UTF-8 strings. Invalid bytes never throw: they count as
// ordinary, non-space characters.
namespace talvix::text {

// A space separator (Unicode category Zs) or a tab.
bool isSpaceOrTab(char32_t codePoint);
// Any Unicode separator (Z*), a tab, LF, VT, FF, CR or U+0085.
bool isWhitespaceOrNewline(char32_t codePoint);

// The length in bytes of the line break at byte `at` of UTF-8 `text`: 1 for LF, VT, FF or CR, 2
// for U+0085, 3 for U+2028 or U+2029, 0 for anything else. Scanning bytes with it splits long
// texts into lines without decoding every character.
std::size_t lineBreakLength(std::string_view text, std::size_t at);

// `text` without leading and trailing spaces and tabs; line breaks stay.
std::string_view trimSpacesAndTabs(std::string_view text);
// `text` without leading and trailing white space and line breaks.
std::string_view trimWhitespace(std::string_view text);

// Unicode lower case (root locale); ASCII text takes a fast path.
std::string lowercased(std::string_view text);

// `text` with its first user-perceived character upper-cased (root locale), the rest unchanged.
std::string upperCasedFirst(std::string_view text);

// `text` with every "%XX" escape decoded; none when a "%" lacks two hexadecimal digits or the
// decoded bytes are not UTF-8.
std::optional<std::string> strictlyPercentDecoded(std::string_view text);

// The words of `text` as views into it, in its own letter case: runs of letters and numbers (a
// combining mark stays with the word it follows), cut at every other character.
std::vector<std::string_view> wordViews(std::string_view text);

// The items with `separator` between them.
std::string joined(const std::vector<std::string>& items, std::string_view separator);

// The first `count` characters (code points) of `text`.
std::string prefixCharacters(std::string_view text, std::size_t count);

// A decimal whole number with an optional leading "+" or "-" and nothing else (no blanks), as
// developer settings in the environment are written; none otherwise or beyond the range.
std::optional<long long> signedWholeNumber(std::string_view text);

// Pieces of `text` between separators, empty pieces dropped. `isSeparator` receives each code point.
template <typename Predicate> std::vector<std::string_view> splitWhere(std::string_view text, Predicate isSeparator);

// Each code point of `text` with its byte offset and length; an invalid byte is U+FFFD of length 1.
struct CodePoint {
    char32_t value;
    std::size_t offset;
    std::size_t length;
};
std::vector<CodePoint> codePoints(std::string_view text);

template <typename Predicate> std::vector<std::string_view> splitWhere(std::string_view text, Predicate isSeparator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (const auto& point : codePoints(text)) {
        if (!isSeparator(point.value)) continue;
        if (point.offset > start) pieces.push_back(text.substr(start, point.offset - start));
        start = point.offset + point.length;
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace talvix::text

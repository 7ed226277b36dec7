#pragma once

#include <string_view>

#include <unicode/utf8.h>

// Code-point level helpers over UTF-8 text for the text measures. Invalid bytes never throw: each
// one reads as U+FFFD, so hostile pages measure like any other.
namespace talvix::UnicodeText {

// Calls `visit(codepoint, offset, length)` for every code point of `text` in order.
template <typename Visitor> void forEachCodepoint(std::string_view text, Visitor&& visit)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length) {
        const std::int32_t start = offset;
        if (bytes[offset] < 0x80) {
            ++offset;
            visit(static_cast<char32_t>(bytes[start]), static_cast<std::size_t>(start), std::size_t{1});
            continue;
        }
        UChar32 codepoint = 0;
        U8_NEXT(bytes, offset, length, codepoint);
        if (codepoint < 0) codepoint = 0xFFFD;
        visit(static_cast<char32_t>(codepoint), static_cast<std::size_t>(start),
              static_cast<std::size_t>(offset - start));
    }
}

bool isWhiteSpaceBeyondASCII(char32_t codepoint);

// The Unicode White_Space property (line breaks included).
inline bool isWhiteSpace(char32_t codepoint)
{
    if (codepoint < 0x80) return codepoint == ' ' || (codepoint >= 0x09 && codepoint <= 0x0D);
    return isWhiteSpaceBeyondASCII(codepoint);
}

} // namespace talvix::UnicodeText

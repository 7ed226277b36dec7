#include "TalvixCore/Analyzer/UnicodeText.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace talvix::UnicodeText {

bool isWhiteSpace(char32_t codepoint)
{
    if (codepoint < 0x80) return codepoint == ' ' || (codepoint >= 0x09 && codepoint <= 0x0D);
    return u_isUWhiteSpace(static_cast<UChar32>(codepoint));
}

std::string_view trimWhiteSpace(std::string_view text)
{
    std::size_t begin = text.size();
    std::size_t end = 0;
    forEachCodepoint(text, [&](char32_t codepoint, std::size_t offset, std::size_t length) {
        if (isWhiteSpace(codepoint)) return;
        begin = std::min(begin, offset);
        end = offset + length;
    });
    return begin >= end ? std::string_view() : text.substr(begin, end - begin);
}

bool isASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lowercased(std::string_view text)
{
    if (isASCII(text)) {
        std::string result(text);
        for (char& c : result) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return result;
    }
    std::string result;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(result);
    return result;
}

} // namespace talvix::UnicodeText

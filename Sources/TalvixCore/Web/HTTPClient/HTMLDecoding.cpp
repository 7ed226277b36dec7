/*
 * Converts a body to UTF-8. Unless the content type names a single-byte charset, the body is
 * checked by `isValidUTF8` and copied unchanged if it passes; otherwise each byte is mapped
 * through Windows-1252, which has a character for every byte value.
 */
#include "TalvixCore/Web/HTTPClient/HTMLDecoding.h"

#include <array>
#include <cstdint>

namespace talvix {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Windows-1252 between 0x80 and 0x9F. The five bytes the code page leaves undefined map to the
// C1 controls of the same value, as browsers decode them, so every byte string is accepted.
constexpr std::array<char16_t, 32> windows1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Handles points up to U+FFFF, which is enough here because the table and the single bytes stay
// below that. The euro sign 0x20AC takes the last branch and becomes E2 82 AC.
void appendUTF8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    // ASCII bytes keep their size and others grow to two or three bytes. The extra quarter is an
    // estimate; the string still grows if it is exceeded.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Below 0x80 and from 0xA0 up, the byte value is the code point itself: 0xE9 becomes
        // U+00E9, written as C3 A9. Only the 32 values between need the table.
        if (byte < 0x80)
            out.push_back(c);
        else if (byte < 0xA0)
            appendUTF8(out, windows1252High[byte - 0x80]);
        else
            appendUTF8(out, byte);
    }
    return out;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Walks from one lead byte to the next. The lead gives the sequence's length and narrows the range
// of the second byte, which is enough to rule out the malformed forms; later bytes need only be
// continuations.
bool isValidUTF8(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        // C0 and C1 could only start overlong forms of ASCII, so they fall through to the refusal,
        // as do stray continuation bytes and leads above F4.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;  // no overlong forms
            if (lead == 0xED) high = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F; // nothing past U+10FFFF
        } else {
            return false;
        }
        // The length test must come first: it keeps the reads of the following bytes inside the
        // view when a sequence is cut off at the end.
        if (i + length > size || data[i + 1] < low || data[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(data[i + k])) return false;
        }
        i += length;
    }
    return true;
}

std::string decodeHTML(std::string_view body, std::string_view contentType)
{
    // The names are searched in lower case, the form in which `HTTPResult::contentType` gives the
    // value.
    const bool singleByte = contentType.find("iso-8859-1") != std::string_view::npos ||
                            contentType.find("windows-1252") != std::string_view::npos;
    // A declared single-byte charset skips the UTF-8 check, so even a body that is valid UTF-8 is
    // then read byte by byte.
    if (!singleByte && isValidUTF8(body)) {
        if (body.starts_with(byteOrderMark)) body.remove_prefix(byteOrderMark.size());
        return std::string(body);
    }
    return fromWindows1252(body);
}

} // namespace talvix

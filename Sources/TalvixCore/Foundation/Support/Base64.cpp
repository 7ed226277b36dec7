/*
 * Encodes bytes to padded Base64 and decodes it strictly. Both directions work on a 24-bit chunk,
 * which is three bytes on one side and four 6-bit alphabet indexes on the other; only the last
 * chunk may be shorter and padded.
 */
#include "TalvixCore/Foundation/Support/Base64.h"

#include <array>

namespace talvix::Base64 {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time from the alphabet, so the two cannot drift apart. -1 marks a character
// outside it; 0 would not do, being the value of 'A'.
constexpr std::array<int, 256> reverseAlphabet = [] {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return table;
}();

} // namespace

std::string encode(std::string_view bytes)
{
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The cast to an unsigned byte comes first because char may be signed, and a byte from
        // 0x80 up would otherwise spread sign bits over the whole chunk.
        const auto chunk = (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16) |
                           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8) |
                           static_cast<std::uint8_t>(bytes[i + 2]);
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += alphabet[(chunk >> 6) & 63];
        out += alphabet[chunk & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing ones count as zero bits. "M" (77) gives the
        // indexes 19 and 16, hence "TQ==".
        std::uint32_t chunk = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16;
        if (rest == 2) chunk |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += rest == 2 ? alphabet[(chunk >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> decode(std::string_view text)
{
    // Empty text passes this test, skips the loop and decodes to an empty string, which differs
    // from nothing.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int padding = 0;
        std::uint32_t chunk = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int value = 0;
            if (c == '=') {
                // Padding only at the end of the last quartet, and at most two of it.
                if (!last || j < 2) return std::nullopt;
                ++padding;
            } else {
                if (padding > 0) return std::nullopt;
                value = reverseAlphabet[static_cast<unsigned char>(c)];
                if (value < 0) return std::nullopt;
            }
            // Padding shifts in six zero bits, so the real bytes keep their places in the chunk
            // whatever its length.
            chunk = (chunk << 6) | static_cast<std::uint32_t>(value);
        }
        out += static_cast<char>((chunk >> 16) & 0xFF);
        // Two padding characters leave one byte, one leaves two, none leaves all three.
        if (padding < 2) out += static_cast<char>((chunk >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(chunk & 0xFF);
    }
    return out;
}

} // namespace talvix::Base64

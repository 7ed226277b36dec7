/*
 * Hashes a block of text, counts its words, and packs lists of such hash and count pairs into
 * Base64 text and back. The hash ignores letter case and the amount of white space, so a block
 * keeps it when only the layout changes. Packing and unpacking share one fixed record layout and
 * must change together.
 */
#include "TalvixCore/Analyzer/TextBlocks.h"

#include <algorithm>

#include "TalvixCore/Analyzer/Base64.h"
#include "TalvixCore/Analyzer/UnicodeText.h"
#include "TalvixCore/Support/Text.h"

namespace talvix::TextBlocks {

namespace {

constexpr std::uint32_t fnvOffset32 = 0x811C9DC5U;
constexpr std::uint32_t fnvPrime32 = 0x01000193U;
// Four bytes of hash and then two of word count, each with the high byte first.
constexpr std::size_t recordSize = 6;

std::uint32_t mixByte(std::uint32_t hash, std::uint8_t byte)
{
    return (hash ^ byte) * fnvPrime32;
}

} // namespace

std::uint32_t hash(std::string_view text)
{
    const std::string lowered = text::lowercased(text);
    std::uint32_t result = fnvOffset32;
    bool started = false;
    bool pendingSpace = false;
    UnicodeText::forEachCodepoint(lowered, [&](char32_t codepoint, std::size_t offset, std::size_t length) {
        if (UnicodeText::isWhiteSpace(codepoint)) {
            // White space is only noted here and gets written as one space once more text follows,
            // so runs at either end leave no trace: "  Big  Sale " hashes like "big sale".
            pendingSpace = started;
            return;
        }
        if (pendingSpace) result = mixByte(result, 0x20);
        pendingSpace = false;
        started = true;
        for (std::size_t i = 0; i < length; ++i) result = mixByte(result, static_cast<std::uint8_t>(lowered[offset + i]));
    });
    return result;
}

int wordCount(std::string_view text)
{
    int words = 0;
    bool inWord = false;
    UnicodeText::forEachCodepoint(text, [&](char32_t codepoint, std::size_t, std::size_t) {
        const bool space = UnicodeText::isWhiteSpace(codepoint);
        if (!space && !inWord) ++words;
        inWord = !space;
    });
    return words;
}

std::string encode(const std::vector<Block>& blocks)
{
    // Blocks past `limit` are left out of the packed text.
    const std::size_t count = std::min(blocks.size(), static_cast<std::size_t>(limit));
    std::string bytes;
    bytes.reserve(count * recordSize);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t hash = blocks[i].hash;
        // Clamped before narrowing: 70000 words are stored as 65535, where a bare cast would wrap
        // to 4464.
        const auto words = static_cast<std::uint16_t>(std::clamp(blocks[i].words, 0, 65535));
        bytes += static_cast<char>((hash >> 24) & 0xFF);
        bytes += static_cast<char>((hash >> 16) & 0xFF);
        bytes += static_cast<char>((hash >> 8) & 0xFF);
        bytes += static_cast<char>(hash & 0xFF);
        bytes += static_cast<char>((words >> 8) & 0xFF);
        bytes += static_cast<char>(words & 0xFF);
    }
    return Base64::encode(bytes);
}

std::vector<Block> decode(std::string_view packed)
{
    const auto bytes = Base64::decode(packed);
    if (!bytes) return {};
    std::vector<Block> blocks;
    blocks.reserve(bytes->size() / recordSize);
    // The cast to an unsigned byte comes first, since a negative char would spread its sign over
    // the higher bits.
    const auto byteAt = [&](std::size_t index) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>((*bytes)[index])); };
    // Bytes at the end that make no whole record are ignored: 14 bytes give two blocks.
    for (std::size_t offset = 0; offset + recordSize <= bytes->size(); offset += recordSize) {
        const std::uint32_t hash = (byteAt(offset) << 24) | (byteAt(offset + 1) << 16) | (byteAt(offset + 2) << 8) | byteAt(offset + 3);
        const int words = static_cast<int>((byteAt(offset + 4) << 8) | byteAt(offset + 5));
        blocks.push_back({hash, words});
    }
    return blocks;
}

} // namespace talvix::TextBlocks

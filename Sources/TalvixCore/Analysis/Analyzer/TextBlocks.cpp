/*
 * Turns a text into a 32-bit hash with a word count, and packs lists of such pairs into Base64 and
 * back. block() sends plain ASCII down a path that lower-cases byte by byte, and other text down
 * one that lower-cases a copy and walks its code points. Both paths hash in the same way, the
 * bytes of each word with one 0x20 between words, and must stay alike. encode() and decode() share
 * one six-byte layout, so a change to either needs the same change in the other.
 */
#include "TalvixCore/Analysis/Analyzer/TextBlocks.h"

#include <algorithm>

#include "TalvixCore/Analysis/Analyzer/UnicodeText.h"
#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::TextBlocks {

namespace {

constexpr std::uint32_t fnvOffset32 = 0x811C9DC5U;
constexpr std::uint32_t fnvPrime32 = 0x01000193U;
constexpr std::size_t recordSize = 6;

std::uint32_t mixByte(std::uint32_t hash, std::uint8_t byte)
{
    // The XOR comes before the multiplication, as FNV-1a requires; the unsigned product wraps at
    // 32 bits.
    return (hash ^ byte) * fnvPrime32;
}

} // namespace

namespace {

bool isASCIISpace(char c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

bool isASCII(std::string_view text)
{
    // Where char is signed, a byte such as 0xC3 is negative and would pass the comparison without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Hash and words of plain ASCII, lower-casing on the way instead of copying first.
Block asciiBlock(std::string_view text)
{
    // Text that is empty or all white space keeps this start value as its hash, with 0 words.
    Block block{fnvOffset32, 0};
    bool inWord = false;
    for (const char c : text) {
        if (isASCIISpace(c)) {
            inWord = false;
            continue;
        }
        // The separator is hashed when the next word starts, not when white space is met, so runs
        // at the ends leave no trace: " A  b " hashes the bytes 61 20 62 and counts 2 words.
        if (!inWord && block.words > 0) block.hash = mixByte(block.hash, 0x20);
        if (!inWord) ++block.words;
        inWord = true;
        block.hash = mixByte(block.hash, static_cast<std::uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    return block;
}

Block unicodeBlock(std::string_view text)
{
    // Lower-casing can change the byte length of a character, so the offsets below index this copy
    // and not `text`.
    const std::string lowered = text::lowercased(text);
    Block block{fnvOffset32, 0};
    bool inWord = false;
    UnicodeText::forEachCodepoint(lowered, [&](char32_t codepoint, std::size_t offset, std::size_t length) {
        if (UnicodeText::isWhiteSpace(codepoint)) {
            inWord = false;
            return;
        }
        if (!inWord && block.words > 0) block.hash = mixByte(block.hash, 0x20);
        if (!inWord) ++block.words;
        inWord = true;
        for (std::size_t i = 0; i < length; ++i)
            block.hash = mixByte(block.hash, static_cast<std::uint8_t>(lowered[offset + i]));
    });
    return block;
}

} // namespace

// A run of white space between two other characters counts as one space; runs at either end
// count for nothing. Lower-casing never turns a character into white space or back, so the words
// of the lowered text are the words of the text.
Block block(std::string_view text)
{
    return isASCII(text) ? asciiBlock(text) : unicodeBlock(text);
}

std::uint32_t hash(std::string_view text)
{
    return block(text).hash;
}

int wordCount(std::string_view text)
{
    // Needs no lower-cased copy: a word is counted at its first character that is not white space.
    int words = 0;
    bool inWord = false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        bool space = false;
        if (bytes[i] < 0x80) {
            space = isASCIISpace(static_cast<char>(bytes[i]));
            ++i;
        } else {
            auto offset = static_cast<std::int32_t>(i);
            UChar32 codepoint = 0;
            // Moves `offset` past the whole sequence. Ill-formed bytes give a negative code point,
            // which counts as part of a word, just as U+FFFD would.
            U8_NEXT(bytes, offset, static_cast<std::int32_t>(text.size()), codepoint);
            space = codepoint >= 0 && UnicodeText::isWhiteSpace(static_cast<char32_t>(codepoint));
            i = static_cast<std::size_t>(offset);
        }
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

std::string encode(const std::vector<Block>& blocks)
{
    const std::size_t count = std::min(blocks.size(), static_cast<std::size_t>(limit));
    std::string bytes;
    bytes.reserve(count * recordSize);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t hash = blocks[i].hash;
        // The record has two bytes for the count, so 70000 words are stored as 65535 and decode()
        // returns that.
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
    const auto byteAt = [&](std::size_t index) {
        // Going through uint8_t prevents sign extension; a byte of 0x81 could otherwise set all
        // the higher bits of the combined hash.
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>((*bytes)[index]));
    };
    // A remainder shorter than a record is dropped: 14 bytes give two blocks.
    for (std::size_t offset = 0; offset + recordSize <= bytes->size(); offset += recordSize) {
        const std::uint32_t hash =
            (byteAt(offset) << 24) | (byteAt(offset + 1) << 16) | (byteAt(offset + 2) << 8) | byteAt(offset + 3);
        const int words = static_cast<int>((byteAt(offset + 4) << 8) | byteAt(offset + 5));
        blocks.push_back({hash, words});
    }
    return blocks;
}

} // namespace talvix::TextBlocks

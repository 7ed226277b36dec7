#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Fingerprints of a page's text blocks (paragraphs, list items, headings, cells, link texts), so
// that text repeated across many pages can be recognised without keeping the text. Pure functions.
namespace talvix::TextBlocks {

struct Block {
    std::uint32_t hash = 0;
    int words = 0;
    bool operator==(const Block&) const = default;
};

// The most blocks of one page kept in the packed form.
inline constexpr int limit = 400;

// 32-bit FNV-1a of the lower-cased text with white space trimmed and inner runs collapsed.
std::uint32_t hash(std::string_view text);
// Number of runs of characters that are not Unicode white space.
int wordCount(std::string_view text);
// The block of a text: its hash and word count, in one pass.
Block block(std::string_view text);

// Base64 of 6-byte records (hash and word count, big-endian; at most `limit` records).
std::string encode(const std::vector<Block>& blocks);
// The blocks of a packed text; damaged text gives an empty or shortened list, never an error.
std::vector<Block> decode(std::string_view packed);

} // namespace talvix::TextBlocks

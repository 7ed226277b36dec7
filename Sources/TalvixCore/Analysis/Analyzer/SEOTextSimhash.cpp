/*
 * Reduces a text to 64 bits by letting its overlapping runs of three words vote on each bit. The
 * text is lower-cased and cut into words, each run is hashed, and the votes are counted in packed
 * byte lanes before the majority decides. Changing one word touches at most three runs, so in a
 * long text most votes stay as they were. A text of fewer than three words gives 0.
 */
#include "TalvixCore/Analysis/Analyzer/SEOText.h"

#include <array>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "TalvixCore/Analysis/Analyzer/UnicodeText.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::SEOText {

namespace {

constexpr std::uint64_t fnvOffset64 = 0xCBF29CE484222325ULL;
constexpr std::uint64_t fnvPrime64 = 0x100000001B3ULL;

bool isWordCharacter(char32_t codepoint)
{
    if (codepoint < 0x80) {
        return (codepoint >= 'a' && codepoint <= 'z') || (codepoint >= 'A' && codepoint <= 'Z') ||
               (codepoint >= '0' && codepoint <= '9');
    }
    const auto c = static_cast<UChar32>(codepoint);
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// The eight bits of a byte spread to the lowest bit of eight bytes.
const std::array<std::uint64_t, 256>& spreadBits()
{
    // Lets one addition count eight bits at once: 0x05 has bits 0 and 2 set, so its entry is
    // 0x10001, a one in byte 0 and a one in byte 2.
    static const auto table = [] {
        std::array<std::uint64_t, 256> spread{};
        for (std::size_t value = 0; value < 256; ++value) {
            for (std::size_t bit = 0; bit < 8; ++bit) {
                if ((value >> bit) & 1U) spread[value] |= std::uint64_t{1} << (bit * 8);
            }
        }
        return spread;
    }();
    return table;
}

std::uint64_t mix(std::uint64_t hash, std::string_view bytes)
{
    for (const char byte : bytes) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
        // would flip the upper bits of the hash too.
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= fnvPrime64;
    }
    return hash;
}

} // namespace

std::uint64_t simhash(std::string_view text)
{
    const std::string lowered = text::lowercased(text);
    const std::string_view view = lowered;
    // The words are views into `lowered`, which must stay alive and unchanged until the hashing is
    // done.
    std::vector<std::string_view> words;
    words.reserve(view.size() / 5);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(view.data());
    const auto length = static_cast<std::int32_t>(view.size());
    std::int32_t offset = 0;
    std::int32_t wordStart = -1;
    while (offset < length) {
        const std::int32_t start = offset;
        UChar32 codepoint = bytes[offset];
        if (codepoint < 0x80) {
            ++offset;
        } else {
            U8_NEXT(bytes, offset, length, codepoint);
        }
        // U8_NEXT gives a negative value for malformed UTF-8, which therefore ends a word like a
        // separator does.
        const bool word = codepoint >= 0 && isWordCharacter(static_cast<char32_t>(codepoint));
        if (word && wordStart < 0) wordStart = start;
        if (!word && wordStart >= 0) {
            words.push_back(
                view.substr(static_cast<std::size_t>(wordStart), static_cast<std::size_t>(start - wordStart)));
            wordStart = -1;
        }
    }
    // A word that runs to the end of the text has no separator after it to close it in the loop.
    if (wordStart >= 0) words.push_back(view.substr(static_cast<std::size_t>(wordStart)));
    if (words.size() < 3) return 0;

    // Votes per bit, counted eight bits at a time in the byte lanes of 64-bit words: each lane
    // holds the ones of one bit position, flushed before it can overflow.
    std::array<std::int64_t, 64> ones{};
    std::array<std::uint64_t, 8> lanes{};
    const std::size_t shingles = words.size() - 2;
    std::size_t pending = 0;
    const auto flush = [&] {
        for (std::size_t group = 0; group < 8; ++group) {
            for (std::size_t bit = 0; bit < 8; ++bit)
                ones[group * 8 + bit] += (lanes[group] >> (bit * 8)) & 0xFF;
            lanes[group] = 0;
        }
        pending = 0;
    };
    for (std::size_t i = 0; i < shingles; ++i) {
        std::uint64_t hash = mix(fnvOffset64, words[i]);
        // The space marks the word boundary, so "ab c" and "a bc" hash different bytes.
        hash = mix(hash, " ");
        hash = mix(hash, words[i + 1]);
        hash = mix(hash, " ");
        hash = mix(hash, words[i + 2]);
        for (std::size_t group = 0; group < 8; ++group)
            lanes[group] += spreadBits()[(hash >> (group * 8)) & 0xFF];
        // A lane is one byte and gains at most one per shingle, so 255 additions fit; one more
        // could carry into the neighbouring lane.
        if (++pending == 255) flush();
    }
    flush();
    // A bit is set when more shingles have it set than clear: a tie leaves it clear.
    std::uint64_t result = 0;
    for (int bit = 0; bit < 64; ++bit) {
        // With 4 shingles a bit needs 3 votes, since 2 * 2 is not above 4.
        if (2 * ones[static_cast<std::size_t>(bit)] > static_cast<std::int64_t>(shingles))
            result |= std::uint64_t{1} << bit;
    }
    return result;
}

} // namespace talvix::SEOText

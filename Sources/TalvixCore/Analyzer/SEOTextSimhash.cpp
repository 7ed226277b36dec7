/*
 * Reduces a text to a 64-bit fingerprint built so that texts sharing most of their three-word runs
 * tend to differ in few bits. The text is lowercased and split into words, every run of three
 * neighbouring words is hashed, and the hashes vote on each bit of the result.
 */
#include "TalvixCore/Analyzer/SEOText.h"

#include <array>
#include <vector>

#include <unicode/uchar.h>

#include "TalvixCore/Analyzer/UnicodeText.h"
#include "TalvixCore/Support/Text.h"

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

std::uint64_t mix(std::uint64_t hash, std::string_view bytes)
{
    for (const char byte : bytes) {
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
    // Views into `lowered`, which must stay alive and unchanged until the hashing below is done.
    std::vector<std::string_view> words;
    std::size_t wordStart = 0;
    bool inWord = false;
    UnicodeText::forEachCodepoint(view, [&](char32_t codepoint, std::size_t offset, std::size_t) {
        const bool word = isWordCharacter(codepoint);
        if (word && !inWord) wordStart = offset;
        if (!word && inWord) words.push_back(view.substr(wordStart, offset - wordStart));
        inWord = word;
    });
    // A word that reaches the end of the text meets no separator, so it is added here.
    if (inWord) words.push_back(view.substr(wordStart));
    if (words.size() < 3) return 0;

    std::array<long long, 64> counters{};
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        std::uint64_t hash = mix(fnvOffset64, words[i]);
        // The space keeps the word borders in the hash: "ab c" and "a bc" would otherwise feed in
        // the same bytes.
        hash = mix(hash, " ");
        hash = mix(hash, words[i + 1]);
        hash = mix(hash, " ");
        hash = mix(hash, words[i + 2]);
        for (int bit = 0; bit < 64; ++bit) counters[bit] += ((hash >> bit) & 1U) != 0 ? 1 : -1;
    }
    std::uint64_t result = 0;
    for (int bit = 0; bit < 64; ++bit) {
        // A tie leaves the bit clear: two runs voting 1 and -1 give 0.
        if (counters[bit] > 0) result |= std::uint64_t{1} << bit;
    }
    return result;
}

} // namespace talvix::SEOText

#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

// Text measures shared by the page analysis, the issue rules and the screens. All pure and safe
// to call from any thread.
namespace talvix::SEOText {

// A title or description wider than this many pixels may be shortened in search results.
inline constexpr double titleLimit = 600.0;
inline constexpr double descriptionLimit = 920.0;

struct ClosedRange {
    int lowerBound;
    int upperBound;
    constexpr bool contains(int value) const { return value >= lowerBound && value <= upperBound; }
};
// Words of a paragraph after a question heading that make it a direct answer.
inline constexpr ClosedRange answerWords{25, 80};

// Lower-case link texts that say nothing about their destination, compared as whole texts: the
// caller trims and lower-cases the anchor first.
const std::set<std::string, std::less<>>& genericAnchors();

// Width in pixels of `text` set on one line in the search-results font (Arial metrics, kerning
// included) at `size` points. Characters the font lacks: 1 em when East Asian wide or full-width,
// nothing for marks, format and control characters, and the width of the digit zero otherwise.
double pixelWidth(std::string_view text, double size);

// A heading or title phrased as a question.
bool isQuestion(std::string_view text);
// Title and main heading read like a "not found" page.
bool looksNotFound(std::string_view title, std::string_view h1);
// A language code an hreflang attribute may carry (or x-default).
bool validHreflang(std::string_view code);

// 64-bit fingerprint of a text: texts with mostly the same wording differ in few bits.
std::uint64_t simhash(std::string_view text);
// Hamming distance of two fingerprints (0 to 64).
int distance(std::uint64_t first, std::uint64_t second);

} // namespace talvix::SEOText

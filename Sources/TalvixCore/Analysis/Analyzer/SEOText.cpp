/*
 * Answers yes-or-no questions about titles, headings and language codes, and supplies the link
 * texts that say nothing. The phrase tests lower-case their input first, so the tables they scan
 * must hold lower-case entries. The anchor set and the compiled pattern are built on first use and
 * only read afterwards.
 */
#include "TalvixCore/Analysis/Analyzer/SEOText.h"

#include <array>
#include <bit>

#include "TalvixCore/Analysis/Analyzer/Regex.h"
#include "TalvixCore/Analysis/Analyzer/UnicodeText.h"
#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::SEOText {

namespace {

// The trailing space ends the word: "is " accepts "is it open" but not "island hotels".
constexpr std::array<std::string_view, 14> questionStarters = {
    "what ", "how ",  "why ", "when ", "where ", "who ",    "which ",
    "can ",  "does ", "do ",  "is ",   "are ",   "should ", "will ",
};

constexpr std::array<std::string_view, 8> notFoundPhrases = {
    "page not found",    "404",
    "not found",         "no longer available",
    "doesn't exist",     "does not exist",
    "nothing was found", "page unavailable",
};

} // namespace

const std::set<std::string, std::less<>>& genericAnchors()
{
    static const std::set<std::string, std::less<>> anchors = {
        "click here", "here",      "read more", "more", "learn more", "this",
        "link",       "this page", "continue",  "go",   "details",    "more info",
    };
    return anchors;
}

bool isQuestion(std::string_view text)
{
    const std::string lowered = text::lowercased(text::trimWhitespace(text));
    if (lowered.empty()) return false;
    if (lowered.back() == '?') return true;
    for (const auto starter : questionStarters) {
        if (lowered.starts_with(starter)) return true;
    }
    return false;
}

bool looksNotFound(std::string_view title, std::string_view h1)
{
    std::string joined;
    joined.reserve(title.size() + h1.size() + 1);
    // The space keeps the texts from fusing: a title ending in "40" before a heading starting with
    // "4" does not make "404".
    joined.append(title).append(" ").append(h1);
    const std::string lowered = text::lowercased(joined);
    for (const auto phrase : notFoundPhrases) {
        if (lowered.find(phrase) != std::string::npos) return true;
    }
    return false;
}

bool validHreflang(std::string_view code)
{
    if (text::lowercased(code) == "x-default") return true;
    // Language, optional script, optional region: "en", "zh-Hant-TW" and "es-419" pass, "en_US"
    // fails.
    static const auto pattern = Regex::compile("^[A-Za-z]{2,3}(-[A-Za-z]{4})?(-([A-Za-z]{2}|[0-9]{3}))?$");
    return pattern && pattern->matchesWhole(code);
}

int distance(std::uint64_t first, std::uint64_t second)
{
    // The XOR leaves a one where the bits differ: 1100 and 1010 give 0110, a distance of 2.
    return std::popcount(first ^ second);
}

} // namespace talvix::SEOText

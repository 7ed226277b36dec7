/*
 * Cuts titles, headings and URL paths into words or segments and builds the forms that topics are
 * compared by. Splitting on single spaces is shared: stemmed keys are taken apart that way, and
 * phraseAsWritten counts a key's words with it before sliding a window of that length over the
 * text. The functions keep no state, and spaceSeparated returns views that borrow from the
 * caller's text.
 */
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"

#include <algorithm>

#include <unicode/uchar.h>

#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix::strategytext {

std::string wordPhrase(std::string_view text)
{
    return textorder::composed(text::joined(CrawlStore::words(text), " "));
}

std::string stemmedPhrase(std::string_view text)
{
    return ContentStrategy::stems(wordPhrase(text));
}

// The views point into `text`, which must outlive them. In "a  b" the second space makes an empty
// piece, which the end > start test drops, leaving "a" and "b".
std::vector<std::string_view> spaceSeparated(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::vector<std::string> spaceSeparatedCopies(std::string_view text)
{
    const auto pieces = spaceSeparated(text);
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

std::size_t characterCount(std::string_view text)
{
    // In ASCII a byte is one character, except that CR LF counts as one grapheme; a carriage
    // return therefore sends the text to the full grapheme count.
    const bool simple = std::all_of(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0x80) == 0 && byte != '\r';
    });
    return simple ? text.size() : graphemes(text).size();
}

bool hasLetter(std::string_view text)
{
    for (const auto& point : text::codePoints(text)) {
        if (U_GET_GC_MASK(static_cast<UChar32>(point.value)) & U_GC_L_MASK) return true;
    }
    return false;
}

std::vector<std::string> pathSegments(std::string_view decodedPath)
{
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= decodedPath.size()) {
        auto end = decodedPath.find('/', start);
        if (end == std::string_view::npos) end = decodedPath.size();
        if (end > start) segments.emplace_back(decodedPath.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

std::optional<std::string> phraseAsWritten(std::string_view key, std::string_view text)
{
    const auto length = spaceSeparated(key).size();
    const auto words = text::wordViews(text);
    if (length == 0 || words.size() < length) return std::nullopt;
    for (std::size_t start = 0; start + length <= words.size(); ++start) {
        std::string window;
        for (std::size_t word = start; word < start + length; ++word) {
            if (word > start) window += ' ';
            window.append(words[word]);
        }
        // The window is lower-cased before stemming, and canonically equivalent texts count as
        // equal; the returned window keeps the case of `text`.
        if (textorder::equal(ContentStrategy::stems(text::lowercased(window)), key)) return window;
    }
    return std::nullopt;
}

std::vector<std::string> titleWords(std::string_view text)
{
    const auto lowered = text::lowercased(text);
    const std::string_view all(lowered);
    std::vector<std::string> words;
    std::size_t end = 0;
    for (const auto word : text::wordViews(all)) {
        // `word` is a view into `lowered`, so the pointer difference is its byte offset; with
        // `end` it yields the exact bytes between two words.
        const auto from = static_cast<std::size_t>(word.data() - all.data());
        const auto gap = all.substr(end, from - end);
        // Words are rejoined only when the gap is one apostrophe and nothing else: in "rock 'n"
        // the gap also holds a space, so the words stay apart.
        if (!words.empty() && from > end && (gap == "'" || gap == "\u2019")) words.back() += std::string(gap) + std::string(word);
        else words.emplace_back(word);
        end = from + word.size();
    }
    return words;
}

std::string dashesAsSpaces(std::string_view text)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), '-', ' ');
    std::replace(result.begin(), result.end(), '_', ' ');
    return result;
}

} // namespace talvix::strategytext

/*
 * Holds the small text rules of the analysis: cutting plural endings, removing a repeated title
 * tail, picking question headings and turning a key back into readable words. The functions keep
 * no state and work only from their arguments.
 */
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"

#include <algorithm>

#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Foundation/Formatting/Graphemes.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Insights/ContentStrategy/StrategyText.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"
#include "TalvixCore/Insights/SiteReports/LLMSTxt.h"

namespace talvix {

namespace {

// Characters are user-perceived characters; plain ASCII words take the byte path.
bool dropsFinalS(std::string_view word)
{
    if (word.empty() || word.back() != 's') return false;
    // Equal character and byte counts mean every character is one byte, so indexing bytes is
    // correct. Four characters are the minimum and a double s is kept: "guides" loses its s, "gas"
    // and "class" do not.
    if (strategytext::characterCount(word) == word.size()) return word.size() >= 4 && word[word.size() - 2] != 's';
    const auto characters = graphemes(word);
    return characters.size() >= 4 && characters.back() == "s" && characters[characters.size() - 2] != "s";
}

} // namespace

// Words are joined with one space and case is left alone. "guides this class" becomes "guide thi
// class"; a capital final S stays.
std::string ContentStrategy::stems(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const auto word : strategytext::spaceSeparated(text)) {
        if (!result.empty()) result += ' ';
        result.append(dropsFinalS(word) ? word.substr(0, word.size() - 1) : word);
    }
    return result;
}

std::string ContentStrategy::normalised(std::string_view text)
{
    return strategytext::stemmedPhrase(text);
}

std::string ContentStrategy::plainTitle(const std::string& title, const std::optional<std::string>& siteKey,
                                        const std::unordered_map<std::string, std::int64_t>& tailCounts)
{
    const auto parts = LLMSTxt::split(title);
    if (!parts.tail) return title;
    const auto tailKey = strategytext::wordPhrase(*parts.tail);
    // The tail is dropped when it equals the site's key, or when `tailCounts` holds it more than
    // twice: a count of 2 keeps the full title, 3 cuts it. Keys in that map must be in wordPhrase
    // form, or the lookup misses.
    if (siteKey && tailKey == *siteKey) return parts.head;
    const auto found = tailCounts.find(tailKey);
    if (found != tailCounts.end() && found->second > 2) return parts.head;
    return title;
}

bool ContentStrategy::isQuestionHeading(const Heading& heading)
{
    // Headings of level 4 and deeper are never treated as questions.
    return heading.level <= 3 && SEOText::isQuestion(heading.text);
}

std::string ContentStrategy::display(std::string_view key, const std::vector<Page>& pages,
                                     const std::vector<std::size_t>& members)
{
    constexpr std::size_t titlesRead = 20;
    // Reads at most 20 titles, those of the lowest page indices, in ascending order. The copy
    // leaves `members` untouched and makes the result independent of its order. The first title
    // containing the phrase supplies the spelling; if none does, the key itself is shown.
    std::vector<std::size_t> lowest(std::min(members.size(), titlesRead));
    std::partial_sort_copy(members.begin(), members.end(), lowest.begin(), lowest.end());
    for (const auto index : lowest) {
        if (const auto written = strategytext::phraseAsWritten(key, pages[index].title))
            return text::upperCasedFirst(*written);
    }
    return text::upperCasedFirst(key);
}

} // namespace talvix

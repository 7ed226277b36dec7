#include "TalvixCore/Insights/SiteReports/SiteSpelling.h"

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::sitespelling {

namespace {

// Words longer than this are not looked for: no path word spans more.
constexpr std::size_t longestRun = 6;

// The letters and digits of `text`, lower-cased, in order.
std::string lettersOf(std::string_view text)
{
    std::string letters;
    for (const auto word : text::wordViews(text))
        letters += text::lowercased(word);
    return letters;
}

} // namespace

std::optional<std::string> pathWord(std::string_view segment, std::string_view text)
{
    const auto decoded = text::strictlyPercentDecoded(segment);
    const auto wanted = lettersOf(decoded ? std::string_view(*decoded) : segment);
    if (wanted.empty()) return std::nullopt;
    const auto words = text::wordViews(text);
    for (std::size_t start = 0; start < words.size(); ++start) {
        std::string letters;
        for (std::size_t end = start; end < words.size() && end < start + longestRun; ++end) {
            letters += text::lowercased(words[end]);
            if (letters.size() > wanted.size() || wanted.compare(0, letters.size(), letters) != 0) break;
            if (letters.size() < wanted.size()) continue;
            const auto from = static_cast<std::size_t>(words[start].data() - text.data());
            const auto to = static_cast<std::size_t>(words[end].data() + words[end].size() - text.data());
            return std::string(text.substr(from, to - from));
        }
    }
    return std::nullopt;
}

std::string heading(std::string_view segment, const std::vector<std::string_view>& texts, std::string fallback)
{
    for (const auto text : texts) {
        auto spelled = pathWord(segment, text);
        if (!spelled) continue;
        // A site that writes the word in lower case only still gets a heading's capital.
        return text::lowercased(*spelled) == *spelled ? text::upperCasedFirst(*spelled) : std::move(*spelled);
    }
    return fallback;
}

} // namespace talvix::sitespelling

#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

namespace {

// The words that follow a count in the evidence the analyser and the site rules write.
constexpr std::array<std::string_view, 16> units{
    "bytes",    "decoded",    "words", "characters", "px",    "of",      "images",  "scripts",
    "blocking", "insecure",   "after", "alternates", "links", "entries", "URLs",    "pages"};

constexpr std::string_view quoteOpen = "\u201C";
constexpr std::string_view quoteClose = "\u201D";

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A count starts a word: nothing joined to it before, such as a letter, a slash or a decimal point.
bool startsWord(std::string_view text, std::size_t at)
{
    if (at == 0) return true;
    const char before = text[at - 1];
    return before == ' ' || before == '(';
}

bool unitFollows(std::string_view text, std::size_t end)
{
    if (end >= text.size() || text[end] != ' ') return false;
    const auto rest = text.substr(end + 1);
    return std::any_of(units.begin(), units.end(), [&](std::string_view unit) {
        return rest.starts_with(unit) &&
               (rest.size() == unit.size() || !std::isalnum(static_cast<unsigned char>(rest[unit.size()])));
    });
}

} // namespace

std::string groupedCounts(std::string_view text, const std::locale& locale)
{
    std::string result;
    result.reserve(text.size() + 8);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at).starts_with(quoteOpen)) {
            const auto close = text.find(quoteClose, at + quoteOpen.size());
            const auto end = close == std::string_view::npos ? text.size() : close + quoteClose.size();
            result.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        if (!isDigit(text[at])) {
            result.push_back(text[at++]);
            continue;
        }
        auto end = at;
        while (end < text.size() && isDigit(text[end])) ++end;
        const auto digits = text.substr(at, end - at);
        std::int64_t value = 0;
        const bool whole = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc{};
        if (whole && digits.size() > 3 && startsWord(text, at) && unitFollows(text, end))
            result += groupedNumber(value, locale);
        else
            result.append(digits);
        at = end;
    }
    return result;
}

} // namespace talvix

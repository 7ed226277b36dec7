/*
 * Writes integers and doubles by letting `std::to_chars` produce plain digits, then inserting the
 * separators found in the locale. The separators travel inside the `std::locale` as a punctuation
 * facet, which can carry texts longer than the one character the standard interface allows. Both
 * number functions read them through `separators` and group through `groupedDigits`.
 */
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace talvix {

namespace {

// The overrides can return only one char. A longer group separator therefore turns stream grouping
// off, and a longer decimal one falls back to "."; the full texts stay in the fields.
struct NumberPunctuation : std::numpunct<char> {
    NumberPunctuation(std::string group, std::string decimal) : group(std::move(group)), decimal(std::move(decimal)) {}
    char do_thousands_sep() const override { return group.size() == 1 ? group.front() : ','; }
    std::string do_grouping() const override { return group.size() == 1 ? std::string(1, '\3') : std::string(); }
    char do_decimal_point() const override { return decimal.size() == 1 ? decimal.front() : '.'; }
    const std::string group;
    const std::string decimal;
};

struct Separators {
    std::string group;
    // The sizes of the groups from the right, as a standard locale gives them; empty for none.
    std::string grouping;
    std::string decimal;
};

// The derived facet is stored under the id of `std::numpunct<char>`, so `use_facet` finds it and
// the cast tells it from a standard one. Its fields are read directly because the virtual
// functions would lose separators of several bytes. The '\3' is the number three, not the digit.
Separators separators(const std::locale& locale)
{
    const auto& facet = std::use_facet<std::numpunct<char>>(locale);
    if (const auto* ours = dynamic_cast<const NumberPunctuation*>(&facet))
        return {ours->group, ours->group.empty() ? std::string() : std::string(1, '\3'), ours->decimal};
    return {std::string(1, facet.thousands_sep()), facet.grouping(), std::string(1, facet.decimal_point())};
}

// `digits` with the group separator between its groups, sized from the right as the grouping says
// (its last size repeating; a size of 0 or below, or CHAR_MAX, ends the grouping).
std::string groupedDigits(std::string_view digits, const Separators& punctuation)
{
    const std::string& grouping = punctuation.grouping;
    if (grouping.empty() || punctuation.group.empty()) return std::string(digits);
    std::vector<std::size_t> cuts;
    std::size_t at = digits.size();
    // "1234567" in threes is cut at 4 and 1, giving "1", "234", "567". Sizes 3 then 2 cut at 4 and
    // 2, giving "12", "34", "567". Stopping when `at` is no larger than the size keeps a separator
    // from leading the number.
    for (std::size_t index = 0;; index = std::min(index + 1, grouping.size() - 1)) {
        const char size = grouping[index];
        if (size <= 0 || size == CHAR_MAX || at <= static_cast<std::size_t>(size)) break;
        at -= static_cast<std::size_t>(size);
        cuts.push_back(at);
    }
    std::string out;
    out.reserve(digits.size() + cuts.size() * punctuation.group.size());
    std::size_t from = 0;
    // The cuts were found from the right, so they are walked backwards to append from the left.
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        out.append(digits.substr(from, *cut - from));
        out += punctuation.group;
        from = *cut;
    }
    out.append(digits.substr(from));
    return out;
}

} // namespace

std::locale numberLocale(const std::string& groupSeparator, const std::string& decimalSeparator)
{
    // The locale owns the facet and deletes it with its last copy, so the `new` needs no matching
    // delete.
    return std::locale(std::locale::classic(), new NumberPunctuation(groupSeparator, decimalSeparator));
}

std::string groupedNumber(std::int64_t value, const std::locale& locale)
{
    // The magnitude as unsigned, so that not even the smallest value overflows on negation.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
    return (value < 0 ? "-" : "") +
           groupedDigits(std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())),
                         separators(locale));
}

std::string decimalNumber(double value, int decimals, const std::locale& locale, Fraction fraction)
{
    if (!std::isfinite(value)) return "\u2014";
    // The largest double has 309 digits before its point.
    std::array<char, 340> text{};
    // The sign is left out here and added after rounding. At most 309 digits, a point and 20
    // decimals are written, 330 characters, which fits the buffer.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                       std::chars_format::fixed, std::clamp(decimals, 0, 20));
    const std::string_view fixed(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
    const std::size_t point = fixed.find('.');
    const std::string_view whole = fixed.substr(0, point);
    std::string_view part = point == std::string_view::npos ? std::string_view() : fixed.substr(point + 1);
    if (fraction == Fraction::trimmed)
        while (!part.empty() && part.back() == '0')
            part.remove_suffix(1);
    // Tested on the rounded digits, not on `value`: with one decimal, -0.04 reads "0.0" but -0.06
    // reads "-0.1".
    const bool zero = fixed.find_first_not_of("0.") == std::string_view::npos;
    const Separators punctuation = separators(locale);
    std::string out = value < 0 && !zero ? "-" : "";
    out += groupedDigits(whole, punctuation);
    if (!part.empty()) {
        out += punctuation.decimal;
        out.append(part);
    }
    return out;
}

} // namespace talvix

/*
 * Turns addresses, numbers and free text into small pieces of Markdown. section is the base of
 * cluster, which tallies sections, picks the largest and quotes it through code; count and number
 * share one grouping helper, so figures look alike. section needs an origin without a trailing
 * slash, because what follows the origin must itself begin with a slash.
 */
#include "TalvixCore/Insights/SiteReports/FixList.h"

#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/UserCharacters.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

constexpr std::string_view ellipsis = "…";

bool breaksOutOfALine(char32_t codePoint)
{
    if ((codePoint >= 0x0A && codePoint <= 0x0D) || codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029) {
        return true;
    }
    // Format characters include invisible ones such as direction overrides and zero-width joiners,
    // which would otherwise sit unseen in the quoted text.
    const auto type = u_charType(static_cast<UChar32>(codePoint));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR;
}

std::string grouped(long long number)
{
    const bool negative = number < 0;
    // Working on the unsigned magnitude lets even the smallest long long be negated without
    // overflow.
    const auto magnitude = static_cast<unsigned long long>(number);
    const auto digits = std::to_string(negative ? 0ULL - magnitude : magnitude);
    std::string out;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234, index
        // 1 leaves three, giving "1,234".
        if (index > 0 && (digits.size() - index) % 3 == 0) out += ',';
        out += digits[index];
    }
    return negative ? "-" + out : out;
}

} // namespace

std::string FixList::origin(std::string_view address)
{
    const auto url = URL::parse(address);
    if (!url || !url->hasHost()) return std::string(address);
    return URLNormalizer::origin(*url);
}

std::optional<std::string> FixList::section(std::string_view address, std::string_view origin)
{
    if (!address.starts_with(origin)) return std::nullopt;
    auto rest = address.substr(origin.size());
    // An address on a host whose name merely begins with the origin's text is not below it.
    if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#') return std::nullopt;
    // The query and fragment go first, so that a slash inside them cannot pass for the end of a
    // segment. "/blog/post?page=2" becomes "/blog/post" and yields "/blog/", while "/about" has no
    // second slash and yields none.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const auto first = rest.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = rest.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return "/" + std::string(rest.substr(first + 1, second - first - 1)) + "/";
}

std::optional<std::string> FixList::cluster(const std::vector<std::string>& addresses, std::string_view origin)
{
    if (addresses.size() < 4) return std::nullopt;
    std::map<std::string, std::size_t> perSection;
    for (const auto& address : addresses) {
        if (auto key = section(address, origin)) ++perSection[*key];
    }
    // The map is ordered by key, so the first of equal counts is the key that sorts first.
    auto best = perSection.end();
    for (auto entry = perSection.begin(); entry != perSection.end(); ++entry) {
        if (best == perSection.end() || entry->second > best->second) best = entry;
    }
    if (best == perSection.end()) return std::nullopt;
    const auto total = addresses.size();
    const auto under = best->second;
    // The share is taken of the whole list, including addresses without a section. Three of five
    // is exactly the threshold and passes, giving "3 of 5 are under"; two of four does not.
    if (static_cast<double>(under) / static_cast<double>(total) < 0.6) return std::nullopt;
    const auto share = under == total
                           ? std::string("All")
                           : grouped(static_cast<long long>(under)) + " of " + grouped(static_cast<long long>(total));
    return share + " are under " + code(best->first, 300) + ", so look for a shared template first.";
}

std::string FixList::code(std::string_view text, std::size_t limit)
{
    std::string spaced;
    spaced.reserve(text.size());
    for (const auto& point : text::codePoints(text)) {
        if (breaksOutOfALine(point.value)) {
            spaced += ' ';
        } else if (point.value == 0xFFFD) {
            spaced += "\uFFFD"; // an invalid byte must not reach the document
        } else {
            spaced.append(text.substr(point.offset, point.length));
        }
    }
    std::string collapsed;
    collapsed.reserve(spaced.size());
    for (std::size_t index = 0; index < spaced.size(); ++index) {
        if (spaced[index] == ' ') {
            if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
        } else {
            collapsed += spaced[index];
        }
    }
    if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    if (collapsed.empty()) return "`(empty)`";
    if (UserCharacters::count(collapsed) > limit) {
        collapsed = std::string(UserCharacters::prefix(collapsed, limit)) + std::string(ellipsis);
    }
    // The fence must be longer than any run of backticks inside, so it is measured after the cut:
    // text with a run of two gets a fence of three. The spaces keep a backtick at either edge
    // apart from the fence.
    std::size_t longestRun = 0;
    std::size_t run = 0;
    for (char character : collapsed) {
        run = character == '`' ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    if (longestRun == 0) return "`" + collapsed + "`";
    const std::string fence(longestRun + 1, '`');
    return fence + " " + collapsed + " " + fence;
}

std::string FixList::anchor(std::string_view heading)
{
    const auto lowered = text::lowercased(heading);
    std::string kept;
    for (const auto& point : text::codePoints(lowered)) {
        const auto codePoint = static_cast<UChar32>(point.value);
        // Each space or hyphen gives its own hyphen and punctuation vanishes, so "A & B" becomes
        // "a--b".
        if (codePoint == ' ' || codePoint == '-') {
            kept += '-';
        } else if ((U_GET_GC_MASK(codePoint) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0) {
            kept.append(lowered.substr(point.offset, point.length));
        }
    }
    return kept;
}

std::string FixList::number(long long number)
{
    return grouped(number);
}

std::string FixList::count(long long number, std::string_view noun)
{
    std::string text = grouped(number) + " " + std::string(noun);
    // The ending is added to the last word, so "more address" becomes "more addresses". Zero and
    // negative numbers take the plural too.
    if (number != 1) text += noun.ends_with('s') ? "es" : "s";
    return text;
}

std::string FixList::banner(const std::vector<std::string>& lines)
{
    std::string border;
    for (int cell = 0; cell < 66; ++cell)
        border += "─";
    std::string text = "<!--\n╭" + border + "╮\n";
    // Two spaces and 64 padded characters fill the 66 cells of the border, so these widths must
    // change together.
    for (const auto& line : lines)
        text += "│  " + UserCharacters::padRight(line, 64) + "│\n";
    text += "╰" + border + "╯\n-->";
    return text;
}

long long FixList::bar(double value, double total, int width)
{
    // Written as negated comparisons so that NaN also gives 0. With a width of 10, 1 out of 1000
    // rounds to 0 and is raised to 1.
    if (!(value > 0) || !(total > 0)) return 0;
    return std::max(1LL, std::llround(static_cast<double>(width) * value / total));
}

} // namespace talvix

#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

namespace {

// The forms in which the checks compose evidence from counts, by the type they write it for:
// "{n}" is a count the check wrote, "{d}" a decimal number it wrote in the plain form ("2.51"),
// "{*}" text it copied (an address, a file's value, a section's
// name), anything else the check's own words. A type that is not here has no count of its own in
// its evidence: a duplicate title's is the title itself, a redirect's the addresses it passed.
const std::unordered_map<std::string_view, std::vector<std::string_view>>& forms()
{
    static const std::unordered_map<std::string_view, std::vector<std::string_view>> table = [] {
        std::unordered_map<std::string_view, std::vector<std::string_view>> made;
        const auto add = [&](std::initializer_list<std::string_view> types, std::vector<std::string_view> shapes) {
            for (const auto type : types)
                made.emplace(type, shapes);
        };
        add({"Multiple H1 elements"}, {"{n} H1 elements"});
        add({"Missing image alt attribute", "Images without dimensions"}, {"{n} of {n} images"});
        add({"Large HTML document"}, {"{n} decoded body bytes"});
        add({"Slow HTTP response"}, {"{d} seconds"});
        add({"Title may be truncated", "Description may be truncated"}, {"{n} px \u00B7 {n} characters"});
        add({"HTML not compressed"}, {"No Content-Encoding \u00B7 {n} bytes"});
        add({"Mixed content"}, {"{n} insecure: {*}"});
        add({"Render-blocking scripts"}, {"{n} blocking of {n} scripts"});
        add({"hreflang without x-default"}, {"{n} alternates"});
        add({"Content needs JavaScript"}, {"{n} words in server HTML \u00B7 {n} after rendering"});
        add({"Broken internal link", "Broken image reference", "Redirected internal link", "Broken external link"},
            {"{*} and {n} more"});
        add({"Generic anchor text"}, {"{n} link, e.g. {*}", "{n} links, e.g. {*}"});
        add({"Sitemap too large"}, {"{n} URL \u00B7 {n} MB", "{n} URLs \u00B7 {n} MB"});
        add({"Sitemap has invalid lastmod", "Sitemap lastmod in the future"},
            {"{n} entry, e.g. {*}", "{n} entries, e.g. {*}"});
        add({"Insecure URLs in sitemap", "Duplicate URLs in sitemap"}, {"{n} URL, e.g. {*}", "{n} URLs, e.g. {*}"});
        add({"Thin content"},
            {"{n} words of its own ({n} in all, the rest shared with other pages); {*} have a median of {n}",
             "{n} words of its own ({n} in all, the rest shared with other pages); {*} have a median of {n}; {n}% of "
             "its text is link text"});
        return made;
    }();
    return table;
}

constexpr std::string_view countSlot = "{n}";
constexpr std::string_view decimalSlot = "{d}";
constexpr std::string_view textSlot = "{*}";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A count as the checks write it, grouped; as it stands when it is not one (a leading zero, or too
// large a number), so that no digit is lost.
std::string groupedDigits(std::string_view digits, const std::locale& locale)
{
    std::int64_t value = 0;
    const bool whole = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc{};
    if (!whole || (digits.size() > 1 && digits.front() == '0')) return std::string(digits);
    return groupedNumber(value, locale);
}

// The end of the digits from `at`.
std::size_t digitsEnd(std::string_view text, std::size_t at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The end of a plain decimal from `at`: a whole part, then "." and a fraction when there is one.
std::size_t decimalEnd(std::string_view text, std::size_t at)
{
    const auto end = digitsEnd(text, at);
    if (end == at || end + 1 >= text.size() || text[end] != '.' || !isDigit(text[end + 1])) return end;
    return digitsEnd(text, end + 1);
}

// A plain decimal as `locale` writes it, with the digits it was written with; as it stands when
// it does not read as one.
std::string shownDecimal(std::string_view plain, const std::locale& locale)
{
    double value = 0;
    const auto read = std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
    if (read.ec != std::errc{} || read.ptr != plain.data() + plain.size()) return std::string(plain);
    const auto point = plain.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(plain.size() - point - 1);
    return decimals > 20 ? std::string(plain) : decimalNumber(value, decimals, locale);
}

// Matches `text` from `at` against `form` from `slot` on, appending the shown text to `shown`.
// Copied text takes the latest place that lets the rest match: the counts and words that follow
// it are the check's, at the end of what it wrote.
bool match(std::string_view form, std::string_view text, std::size_t at, const std::locale& locale, std::string& shown)
{
    if (form.empty()) return at == text.size();
    if (const bool count = form.starts_with(countSlot); count || form.starts_with(decimalSlot)) {
        const auto end = count ? digitsEnd(text, at) : decimalEnd(text, at);
        if (end == at) return false;
        const auto number = text.substr(at, end - at);
        const auto size = shown.size();
        shown += count ? groupedDigits(number, locale) : shownDecimal(number, locale);
        if (match(form.substr((count ? countSlot : decimalSlot).size()), text, end, locale, shown)) return true;
        shown.resize(size);
        return false;
    }
    if (form.starts_with(textSlot)) {
        const auto rest = form.substr(textSlot.size());
        const auto size = shown.size();
        for (auto end = text.size() + 1; end-- > at;) {
            shown.append(text.substr(at, end - at));
            if (match(rest, text, end, locale, shown)) return true;
            shown.resize(size);
        }
        return false;
    }
    const auto words = form.substr(0, std::min({form.find(countSlot), form.find(decimalSlot), form.find(textSlot)}));
    if (text.substr(at).substr(0, words.size()) != words) return false;
    shown.append(words);
    if (match(form.substr(words.size()), text, at + words.size(), locale, shown)) return true;
    shown.resize(shown.size() - words.size());
    return false;
}

} // namespace

std::string shownFileStatus(std::string_view status, const std::locale& locale)
{
    // SiteBootstrap's form: the status code, then the size as fileSizeText writes it.
    std::string shown;
    if (match("HTTP {n} \u00B7 {d} {*}", status, 0, locale, shown)) return shown;
    return std::string(status);
}

std::string shownDecimals(std::string_view label, const std::locale& locale)
{
    std::string shown;
    shown.reserve(label.size() + 4);
    for (std::size_t at = 0; at < label.size();) {
        const auto end = isDigit(label[at]) ? decimalEnd(label, at) : at;
        if (end == at) {
            shown += label[at++];
            continue;
        }
        const auto number = label.substr(at, end - at);
        shown += number.find('.') == std::string_view::npos ? std::string(number) : shownDecimal(number, locale);
        at = end;
    }
    return shown;
}

namespace {

// Where a number of a plain text may start: at the start, or after a space or an opening bracket.
bool opensNumber(std::string_view text, std::size_t at)
{
    return at == 0 || text[at - 1] == ' ' || text[at - 1] == '(';
}

// Whether a number of a plain text may end at `at`: at the end, before a space, "%" or a closing
// bracket, or before punctuation that no digit follows.
bool closesNumber(std::string_view text, std::size_t at)
{
    if (at == text.size()) return true;
    const char next = text[at];
    if (next == ' ' || next == '%' || next == ')') return true;
    const bool punctuation = next == ',' || next == '.' || next == ';';
    return punctuation && (at + 1 == text.size() || !isDigit(text[at + 1]));
}

// A free number of a plain text as `locale` writes it: a count grouped, a decimal of one or two
// places with the locale's separator; anything else as it stands.
std::string shownFreeNumber(std::string_view number, const std::locale& locale)
{
    const auto point = number.find('.');
    if (point == std::string_view::npos) return groupedDigits(number, locale);
    const auto places = number.size() - point - 1;
    if (places > 2 || (point > 1 && number.front() == '0')) return std::string(number);
    return shownDecimal(number, locale);
}

} // namespace

std::string shownNumbers(std::string_view text, const std::locale& locale)
{
    std::string shown;
    shown.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size();) {
        if (!isDigit(text[at])) {
            shown += text[at++];
            continue;
        }
        const auto end = decimalEnd(text, at);
        const auto number = text.substr(at, end - at);
        shown += opensNumber(text, at) && closesNumber(text, end) ? shownFreeNumber(number, locale) : std::string(number);
        at = end;
    }
    return shown;
}

std::string groupedCounts(std::string_view type, std::string_view evidence, const std::locale& locale)
{
    const auto found = forms().find(type);
    if (found == forms().end()) return std::string(evidence);
    for (const auto form : found->second) {
        std::string shown;
        shown.reserve(evidence.size() + 8);
        if (match(form, evidence, 0, locale, shown)) return shown;
    }
    return std::string(evidence);
}

} // namespace talvix

/*
 * Turns addresses and durations into display text, with no state kept between calls. An address is
 * checked and cut up by `split`, then only its path is percent-decoded before the raw query is put
 * back. Durations are made integers through `clampedToInt64`; `seconds` hands short or unusable
 * values to `ms`, which takes its count from `milliseconds`.
 */
#include "TalvixCore/Foundation/Formatting/Formatters.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

#include <unicode/utf8.h>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix::Studio {
namespace {

struct AddressParts {
    std::string_view path;
    // Empty but present for "/a?", absent for "/a", so that the bare "?" is still shown.
    std::optional<std::string_view> query;
};

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isHex(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters an RFC 3986 reference may hold; anything else (spaces, non-ASCII, controls,
// quotes, braces) makes the text no address.
bool isReferenceCharacter(char c)
{
    if (isAlpha(c) || isDigit(c)) return true;
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(c) != std::string_view::npos;
}

// Cuts off scheme, authority and fragment in that order: "x:/a?b=1#c" gives path "/a" and query
// "b=1". The views point into `text`.
std::optional<AddressParts> split(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isReferenceCharacter(text[i])) return std::nullopt;
        // `decoded` reads two digits after each "%" without a bounds check, so a cut-off or
        // non-hex escape has to be refused here.
        if (text[i] == '%' && (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))) return std::nullopt;
    }
    std::string_view rest = text;
    if (isAlpha(rest.front())) {
        std::size_t i = 1;
        while (i < rest.size() &&
               (isAlpha(rest[i]) || isDigit(rest[i]) || rest[i] == '+' || rest[i] == '-' || rest[i] == '.'))
            ++i;
        if (i < rest.size() && rest[i] == ':') rest.remove_prefix(i + 1);
    }
    if (rest.starts_with("//")) {
        const std::size_t end = rest.find_first_of("/?#", 2);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    // The fragment goes before the query is looked for, since a "?" after "#" belongs to the
    // fragment.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    AddressParts parts;
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.path = rest.substr(0, question);
        parts.query = rest.substr(question + 1);
    } else {
        parts.path = rest;
    }
    return parts;
}

int hexValue(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

bool isValidUTF8(std::string_view text)
{
    std::int32_t offset = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (offset < length) {
        UChar32 codePoint = 0;
        U8_NEXT(text.data(), offset, length, codePoint);
        if (codePoint < 0) return false;
    }
    return true;
}

// Percent-decoded; an encoding that decodes to no valid UTF-8 is shown as written.
std::string decoded(std::string_view path)
{
    // Validity is judged on the whole result, because one character may span several escapes:
    // "%C3%A9" is one letter, while "caf%E9" comes back as written.
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%') {
            out.push_back(static_cast<char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2])));
            i += 2;
        } else {
            out.push_back(path[i]);
        }
    }
    return isValidUTF8(out) ? out : std::string(path);
}

// Converting a double outside the integer's range is undefined, hence the limits. NaN passes both
// comparisons, so callers must rule it out first.
std::int64_t clampedToInt64(double value)
{
    constexpr double limit = 9.2e18; // just inside the 64-bit range
    if (value >= limit) return static_cast<std::int64_t>(limit);
    if (value <= -limit) return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(value);
}

} // namespace

std::string path(std::string_view address)
{
    const auto parts = split(address);
    if (!parts) return std::string(address);
    if (parts->path.empty()) return "/";
    // Decoding comes after the split, so an escaped "?" in the path cannot start a query:
    // "/a%3Fb?c" shows as "/a?b?c".
    std::string shown = decoded(parts->path);
    if (parts->query) {
        shown += '?';
        shown += *parts->query;
    }
    return shown;
}

std::int64_t milliseconds(double seconds)
{
    const double value = seconds * 1000;
    if (!std::isfinite(value)) return 0;
    return clampedToInt64(std::round(value));
}

std::string ms(double seconds, const std::locale& locale)
{
    // Written as a negation so that NaN, which fails every ordering comparison, also gets the
    // dash.
    if (!(seconds > 0) || std::isinf(seconds)) return "—";
    if (seconds < 0.001) return "<1 ms";
    return groupedNumber(milliseconds(seconds), locale) + " ms";
}

std::string seconds(double seconds, const std::locale& locale)
{
    if (!(seconds >= 1) || std::isinf(seconds)) return ms(seconds, locale);
    return decimalNumber(seconds, 1, locale) + " s";
}

std::string clock(double seconds)
{
    if (!(seconds > 0)) return "0:00";
    // Infinity gets this far and is clamped. 3725.9 becomes 3725: 1 hour, 62 % 60 = 2 minutes, 5
    // seconds, so "1:02:05".
    const std::int64_t whole = clampedToInt64(std::trunc(seconds));
    char text[64];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                      static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(whole / 60),
                      static_cast<long long>(whole % 60));
    }
    return text;
}

} // namespace talvix::Studio

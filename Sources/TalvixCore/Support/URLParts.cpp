/*
 * Cuts a URL into its components with views on the input and copies each piece out. The scheme is
 * checked first, then the fragment and the query are taken off the end, and what remains is an
 * optional authority followed by the path. `withoutFragment` joins the pieces again with the
 * delimiters that the split removed.
 */
#include "TalvixCore/Support/URLParts.h"

#include <algorithm>

namespace talvix {

namespace {
bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool validScheme(std::string_view scheme)
{
    if (scheme.empty() || !isAlpha(scheme.front())) return false;
    return std::all_of(scheme.begin(), scheme.end(),
                       [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; });
}

// The port of an authority (after userinfo and after a bracketed IPv6 host) must be digits.
bool validPort(std::string_view authority)
{
    // The last "@" ends the userinfo, so a colon in a password is not taken for a port:
    // "user:pw@host:80" leaves "host:80".
    const auto at = authority.rfind('@');
    auto host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        // Drops the bracketed address, whose own colons would confuse the port search: "[::1]:80"
        // leaves ":80", and "[::1]x" is refused.
        host = host.substr(close + 1);
        if (host.empty()) return true;
        if (host.front() != ':') return false;
    }
    const auto colon = host.rfind(':');
    if (colon == std::string_view::npos) return true;
    const auto port = host.substr(colon + 1);
    // An empty port passes, since `all_of` holds for an empty range: "host:" is accepted,
    // "host:8a" is not.
    return std::all_of(port.begin(), port.end(), isDigit);
}
} // namespace

std::optional<URLParts> URLParts::split(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto scheme = text.substr(0, colon);
    // A "/", "?" or "#" before the first colon means the text is a relative reference.
    if (!validScheme(scheme)) return std::nullopt;

    URLParts parts;
    parts.scheme = std::string(scheme);
    auto rest = text.substr(colon + 1);

    // The fragment goes first because it may itself contain a "?": in "x:a#b?c" the fragment is
    // "b?c" and there is no query.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        const auto authority = rest.substr(0, slash);
        if (!validPort(authority)) return std::nullopt;
        parts.authority = std::string(authority);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    parts.path = std::string(rest);
    return parts;
}

std::string URLParts::withoutFragment() const
{
    std::string result = scheme + ":";
    if (authority) result += "//" + *authority;
    result += path;
    if (query) result += "?" + *query;
    return result;
}

} // namespace talvix

#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include "TalvixCore/Foundation/URL/URLParsing.h"

#include <algorithm>
#include <vector>

namespace talvix::URLNormalizer {

namespace {

constexpr std::size_t longestAddress = 4096;
constexpr std::size_t mostSegments = 60;
constexpr int mostRepeats = 6;
constexpr std::size_t mostQueryItems = 16;
constexpr std::size_t longestLabel = 63;
constexpr std::size_t longestName = 253;

std::optional<URL> normalizeAgainst(std::string_view text, const URL* base)
{
    const std::string_view trimmed = detail::trimAddress(text);
    if (trimmed.empty()) return std::nullopt;
    std::string scratch;
    const auto parts = detail::resolveReference(trimmed, base, scratch);
    if (!parts) return std::nullopt;
    return detail::buildNormalized(*parts);
}

std::string lowerCased(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Whether a name could be looked up at all: DNS holds labels of at most 63 octets and names of at
// most 253 (a final dot aside). Address literals have no labels.
bool hostCanExist(std::string_view host)
{
    if (host.starts_with('[')) return true;
    if (host.ends_with('.')) host.remove_suffix(1);
    if (host.size() > longestName) return false;
    for (std::size_t start = 0; start <= host.size();) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        if (dot - start > longestLabel) return false;
        start = dot + 1;
    }
    return true;
}

} // namespace

std::optional<URL> normalize(std::string_view text)
{
    return normalizeAgainst(text, nullptr);
}

std::optional<URL> normalize(std::string_view text, const URL& base)
{
    return normalizeAgainst(text, &base);
}

namespace {

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// The scheme a typed text starts with ("htp" of "htp:/x"), or none when it has none. A host
// followed by a port ("localhost:8080/x") reads as a scheme by the letter of the syntax, but
// nobody types a scheme made of a host name and digits: it is a host and its port.
std::optional<std::string_view> typedScheme(std::string_view text)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (text.empty() || !isLetter(text.front())) return std::nullopt;
    std::size_t end = 1;
    while (end < text.size() &&
           (isLetter(text[end]) || isDigit(text[end]) || text[end] == '+' || text[end] == '-' || text[end] == '.'))
        ++end;
    if (end >= text.size() || text[end] != ':') return std::nullopt;
    std::size_t digits = end + 1;
    while (digits < text.size() && isDigit(text[digits]))
        ++digits;
    const bool port = digits > end + 1 && (digits == text.size() || text[digits] == '/' || text[digits] == '?' ||
                                           text[digits] == '#');
    if (port) return std::nullopt;
    return text.substr(0, end);
}

// Whether "://" comes before the text's path, query or fragment, where only a scheme could end.
bool hasSchemeSeparator(std::string_view text)
{
    const auto separator = text.find("://");
    return separator != std::string_view::npos && text.find_first_of("/?#") == separator + 1;
}

struct SeedReading {
    std::optional<URL> address;
    std::string refusal;
};

SeedReading readSeed(std::string_view typed)
{
    // What people paste often carries a space or a line break around it.
    const std::string_view text = detail::trimAddress(typed);
    if (text.empty()) return {std::nullopt, "Nothing was typed"};
    const auto scheme = typedScheme(text);
    // "://" after something that is no scheme (a quote, a space) is still no host name.
    if (!scheme && hasSchemeSeparator(text))
        return {std::nullopt, "No web address can be read from it"};
    if (!scheme) {
        std::string withScheme = "https://";
        withScheme.append(text);
        if (auto address = normalize(withScheme)) return {std::move(address), ""};
        return {std::nullopt, "No web address can be read from it"};
    }
    // A text that names a scheme is taken at its word: "htp:/x" is no address on the host "htp".
    const std::string name = lowerCased(*scheme);
    if (name != "http" && name != "https")
        return {std::nullopt, std::string(*scheme) + ": is not http: or https:"};
    if (!text.substr(scheme->size() + 1).starts_with("//"))
        return {std::nullopt, std::string(*scheme) + ": needs two slashes, as in " + name + "://example.com"};
    if (auto address = normalize(text)) return {std::move(address), ""};
    if (text.size() == scheme->size() + 3) return {std::nullopt, "No site name after " + name + "://"};
    return {std::nullopt, "No web address can be read from it"};
}

} // namespace

std::optional<URL> seedForm(std::string_view typed)
{
    return readSeed(typed).address;
}

bool namesScheme(std::string_view typed)
{
    const std::string_view text = detail::trimAddress(typed);
    return typedScheme(text).has_value() || hasSchemeSeparator(text);
}

bool fetchable(const URL& address)
{
    return hostCanExist(address.host()) && !trapReason(address);
}

std::optional<URL> seed(std::string_view typed)
{
    // A start the crawl could never fetch would end at once as a crawl of nothing; the person
    // typing it is better told now.
    auto address = seedForm(typed);
    if (!address || !fetchable(*address)) return std::nullopt;
    return address;
}

std::optional<std::string> seedRefusal(std::string_view typed)
{
    auto reading = readSeed(typed);
    if (!reading.address) return std::move(reading.refusal);
    if (!hostCanExist(reading.address->host())) return "The site name is longer than any name can be";
    if (const auto trap = trapReason(*reading.address)) return *trap;
    return std::nullopt;
}

std::string origin(const URL& url)
{
    if (!url.hasHost()) return "";
    std::string text;
    text.reserve(url.scheme().size() + url.host().size() + 9);
    text.append(url.scheme()).append("://").append(url.host());
    if (const auto port = url.port()) text.append(":").append(std::to_string(*port));
    return text;
}

bool sameSite(const URL& a, const URL& b)
{
    if (a.hasHost() != b.hasHost()) return false;
    if (a.hasHost() && !detail::equalsIgnoringCase(a.host(), b.host())) return false;
    return a.port().value_or(0) == b.port().value_or(0);
}

bool inScope(const URL& url, const URL& start, bool includeSubdomains)
{
    if (sameSite(url, start)) return true;
    if (!includeSubdomains) return false;
    if (!url.hasHost() || !start.hasHost()) return false;
    if (url.port().value_or(0) != start.port().value_or(0)) return false;
    const std::string host = lowerCased(url.host());
    std::string base = lowerCased(start.host());
    if (base.starts_with("www.")) base.erase(0, 4);
    if (host == base) return true;
    return host.size() > base.size() && std::string_view(host).ends_with(base) &&
           host[host.size() - base.size() - 1] == '.';
}

std::optional<std::string> trapReason(const URL& url)
{
    if (url.string().size() > longestAddress) return "URL exceeds the 4 KB trap safeguard.";

    const std::string path = url.decodedPath();
    std::vector<std::string_view> segments;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) segments.emplace_back(path.data() + start, slash - start);
        start = slash + 1;
    }
    if (segments.size() > mostSegments) return "More than 60 path segments; possible crawler trap.";

    std::sort(segments.begin(), segments.end());
    for (std::size_t i = 0; i < segments.size();) {
        std::size_t j = i;
        while (j < segments.size() && segments[j] == segments[i])
            ++j;
        if (static_cast<int>(j - i) > mostRepeats) return "Repeated path segment; possible crawler trap.";
        i = j;
    }

    if (const auto query = url.query(); query && !query->empty()) {
        const auto items = static_cast<std::size_t>(std::count(query->begin(), query->end(), '&')) + 1;
        if (items > mostQueryItems) return "More than 16 query parameters; possible crawler trap.";
    }
    return std::nullopt;
}

std::string canonicalOctets(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    detail::appendEscaped(out, text, detail::EscapeSet::none, true);
    return out;
}

} // namespace talvix::URLNormalizer

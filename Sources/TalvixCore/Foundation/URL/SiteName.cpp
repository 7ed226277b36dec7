/*
 * Turns an address into a short site name, and that name into the start of a file name. siteName
 * parses the text and takes its port from sitePort, siteNameOrText falls back on the text itself,
 * and siteFileStem works on a finished name.
 */
#include "TalvixCore/Foundation/URL/SiteName.h"

namespace talvix {

std::optional<int> sitePort(const URL& url)
{
    const auto port = url.port();
    if (!port) return std::nullopt;
    const std::string_view scheme = url.scheme();
    // URL::parse keeps the scheme's letter case, so "HTTP" has to match here as well.
    const auto is = [&](std::string_view name) {
        if (scheme.size() != name.size()) return false;
        for (std::size_t index = 0; index < name.size(); ++index) {
            char character = scheme[index];
            if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
            if (character != name[index]) return false;
        }
        return true;
    };
    if ((is("http") && *port == 80) || (is("https") && *port == 443)) return std::nullopt;
    return port;
}

std::optional<std::string> siteName(std::string_view address)
{
    const auto url = URL::parse(address);
    if (!url || !url->hasHost() || url->host().empty()) return std::nullopt;
    std::string name(url->host());
    if (const auto port = sitePort(*url)) name += ":" + std::to_string(*port);
    return name;
}

std::string siteNameOrText(std::string_view address)
{
    return siteName(address).value_or(std::string(address));
}

std::string siteFileStem(std::string_view site)
{
    std::string stem(site);
    // Every colon changes, those of an IPv6 literal included: "[::1]:8080" gives "[--1]-8080".
    for (char& c : stem) {
        if (c == ':') c = '-';
    }
    return stem;
}

} // namespace talvix

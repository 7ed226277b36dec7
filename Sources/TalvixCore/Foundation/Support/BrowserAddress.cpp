/*
 * Lets an address through to the browser only if it parses, has a host and its scheme is http or
 * https, and then returns the parsed URL's own string.
 */
#include "TalvixCore/Foundation/Support/BrowserAddress.h"

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

std::optional<std::string> browserAddress(std::string_view text)
{
    const auto parsed = URL::parse(text);
    if (!parsed || !parsed->hasHost()) return std::nullopt;
    const auto scheme = parsed->scheme();
    const auto lower = [](std::string_view value) {
        std::string out(value);
        for (auto& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    // Schemes are case-insensitive, so "HTTPS" has to match as well.
    const auto name = lower(scheme);
    if (name != "http" && name != "https") return std::nullopt;
    return parsed->string();
}

} // namespace talvix

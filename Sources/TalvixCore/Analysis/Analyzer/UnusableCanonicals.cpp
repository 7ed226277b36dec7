/*
 * Words why a declared canonical cannot be used and builds the texts that show it.
 * unusableReason() picks the reason, unusableCanonicalText() sets it in brackets after the
 * shortened value, and unusableCanonicalEvidence() joins one phrase for each declaration.
 */
#include "TalvixCore/Analysis/Analyzer/UnusableCanonicals.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

namespace {

constexpr std::size_t longestShown = 200;

} // namespace

std::string unusableReason(std::string_view href)
{
    const std::string_view trimmed = text::trimWhitespace(href);
    if (trimmed.empty()) return "an empty address";
    const auto url = URL::parse(trimmed);
    if (url) {
        // The scheme is compared in lower case, so "HTTP" counts as http.
        const std::string scheme = text::lowercased(url->scheme());
        if (scheme != "http" && scheme != "https") return "not an http or https address";
    }
    return "no web address can be read from it";
}

std::string shownHref(std::string_view href)
{
    const std::string kept = text::prefixCharacters(href, longestShown);
    // A kept text with fewer bytes than the original was cut, and only then gets the ellipsis.
    return kept.size() < href.size() ? kept + "\u2026" : kept;
}

std::string unusableCanonicalText(const PageExtras::UnusableCanonical& canonical)
{
    const std::string reason = unusableReason(canonical.href);
    // A blank value has nothing to show, so the reason stands alone: "(an empty address)".
    if (text::trimWhitespace(canonical.href).empty()) return "(" + reason + ")";
    return shownHref(canonical.href) + " (" + reason + ")";
}

const PageExtras::UnusableCanonical* firstUnusableCanonical(const PageRecord& page)
{
    // The pointer returned below leads into the page's extras and must not outlive them.
    if (!page.canonicals.empty() || !page.extras || page.extras->unusableCanonicals.empty()) return nullptr;
    return &page.extras->unusableCanonicals.front();
}

std::string unusableCanonicalEvidence(const std::vector<PageExtras::UnusableCanonical>& canonicals)
{
    std::vector<std::string> parts;
    for (const auto& canonical : canonicals) {
        const std::string source = canonical.source.empty() ? "A canonical" : canonical.source;
        if (text::trimWhitespace(canonical.href).empty())
            parts.push_back(source + " has an empty address");
        else
            parts.push_back(source + " points to " + unusableCanonicalText(canonical));
    }
    return text::joined(parts, "; ");
}

} // namespace talvix

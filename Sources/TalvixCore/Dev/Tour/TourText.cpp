/*
 * Small text helpers for the tour, and a watch that tells from successive observations when a
 * different crawl has completed with a report.
 */
#include "TalvixCore/Dev/Tour/TourText.h"

#include "TalvixCore/Foundation/URL/URL.h"

#include <optional>

namespace talvix {

std::string tourOriginWithPort(std::string_view address)
{
    const std::optional<URL> url = URL::parse(address);
    if (!url) return std::string(address);
    const std::string scheme = url->scheme().empty() ? std::string("http") : std::string(url->scheme());
    // The scheme's usual port, which an explicit one in the address replaces.
    int port = scheme == "https" || scheme == "wss" ? 443 : 80;
    if (url->port()) port = *url->port();
    return scheme + "://" + std::string(url->host()) + ":" + std::to_string(port);
}

std::string tourRedirectMap(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view origin)
{
    std::string text;
    for (const auto& [from, to] : pairs) {
        if (!text.empty()) text += '\n';
        // With origin O, the pair /a and /b becomes "O/a, O/b".
        text.append(origin).append(from).append(", ").append(origin).append(to);
    }
    return text;
}

std::string tourUnreleasedNotes(std::string_view changelog)
{
    constexpr std::string_view heading = "## Unreleased";
    const std::size_t at = changelog.find(heading);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = changelog.substr(at + heading.size());
    // A second "## Unreleased" ends the first piece as well.
    std::size_t end = std::min(rest.find("\n## "), rest.find(heading));
    // When neither marker follows, `end` is npos and the rest of the changelog is taken.
    return std::string(rest.substr(0, end));
}

bool TourSwitchWatch::holds(const Observed& observed)
{
    // With nothing remembered, any open crawl counts as another one.
    const bool another = observed.crawlOpen && (remembered_.empty() || observed.id != remembered_);
    // Once set, `stale_` is not cleared here: it records that a report was seen while the other
    // crawl was still running.
    if (another && observed.running && observed.hasReport) stale_ = true;
    return another && observed.completed && observed.hasReport;
}

} // namespace talvix

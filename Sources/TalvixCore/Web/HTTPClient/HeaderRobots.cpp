/*
 * Reads two kinds of response header value, X-Robots-Tag and Link, into the robots directives and
 * canonical addresses a crawl can use. Both readers cut the value at commas and trim each part.
 * The robots reader also carries the current agent from one part to the next, so the order of the
 * parts matters there. Parts that do not fit are skipped rather than reported as errors, and no
 * state outlives a call.
 */
#include "TalvixCore/Web/HTTPClient/HeaderRobots.h"

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <algorithm>
#include <optional>

namespace talvix {

namespace {

// Directives whose own value follows a colon; the text before that colon names no agent.
constexpr std::array<std::string_view, 4> valueDirectives = {"unavailable_after", "max-snippet", "max-image-preview",
                                                             "max-video-preview"};

std::string_view trimmedSpacesAndTabs(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element and callers may take front(). The parts are views into
// the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string lowerASCII(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Takes the name in any letter case and the value with or without quotes. rel may list several
// words: rel="alternate Canonical" loses its quotes, is lower-cased and matches on the second
// word.
bool namesCanonical(std::string_view parameter)
{
    const std::size_t equals = parameter.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = trimmedSpacesAndTabs(parameter.substr(0, equals));
    std::string_view value = trimmedSpacesAndTabs(parameter.substr(equals + 1));
    if (name.empty() || value.empty() || lowerASCII(name) != "rel") return false;
    const std::size_t first = value.find_first_not_of("\"'");
    if (first == std::string_view::npos) return false;
    value = value.substr(first, value.find_last_not_of("\"'") - first + 1);
    const std::string words = lowerASCII(value);
    for (const std::string_view word : split(words, ' ')) {
        if (word == "canonical") return true;
    }
    return false;
}

} // namespace

bool isRobotsAgent(std::string_view name)
{
    return std::find(robotsAgents.begin(), robotsAgents.end(), name) != robotsAgents.end();
}

// For example, "googlebot: noindex, nofollow, *: noarchive" gives "googlebot: noindex",
// "googlebot: nofollow" and "noarchive", because an agent stays set until another part names one.
std::vector<std::string> applicableRobots(std::string_view value)
{
    std::vector<std::string> result;
    std::optional<std::string> agent;
    for (const std::string_view part : split(value, ',')) {
        std::string directive = text::lowercased(trimmedSpacesAndTabs(part));
        const std::size_t colon = directive.find(':');
        if (colon != std::string::npos) {
            const std::string head(trimmedSpacesAndTabs(std::string_view(directive).substr(0, colon)));
            const bool isValueDirective =
                std::find(valueDirectives.begin(), valueDirectives.end(), head) != valueDirectives.end();
            // max-snippet:50 is left whole here and falls under the current agent, as does a part
            // whose text before the colon holds a space.
            if (!isValueDirective && head.find(' ') == std::string::npos) {
                agent = head == "*" ? std::nullopt : std::optional<std::string>(head);
                // The new string is built before the assignment, since the view points into
                // directive itself.
                directive = std::string(trimmedSpacesAndTabs(std::string_view(directive).substr(colon + 1)));
            }
        }
        if (directive.empty()) continue;
        if (!agent) {
            result.push_back(std::move(directive));
        } else if (isRobotsAgent(*agent)) {
            result.push_back(*agent + ": " + directive);
        }
    }
    return result;
}

std::vector<std::string> linkHeaderCanonicals(std::string_view value, const URL& base)
{
    return readLinkHeaderCanonicals(value, base).addresses;
}

LinkHeaderCanonicals readLinkHeaderCanonicals(std::string_view value, const URL& base)
{
    LinkHeaderCanonicals result;
    for (const std::string_view entry : split(value, ',')) {
        std::vector<std::string_view> pieces = split(entry, ';');
        for (auto& piece : pieces)
            piece = trimmedSpacesAndTabs(piece);
        const std::string_view target = pieces.front();
        if (target.size() < 2 || target.front() != '<' || target.back() != '>') continue;
        // The first piece is the target, so the search for rel starts at the second.
        if (std::none_of(pieces.begin() + 1, pieces.end(), namesCanonical)) continue;
        const std::string_view written = target.substr(1, target.size() - 2);
        if (const auto url = URLNormalizer::normalize(written, base)) {
            result.addresses.push_back(url->string());
        } else {
            result.unusable.emplace_back(written);
        }
    }
    return result;
}

} // namespace talvix

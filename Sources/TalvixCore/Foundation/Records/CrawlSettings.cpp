/*
 * Decides how fast a host may be asked and which addresses are left out of a crawl, and converts
 * the settings to and from JSON. The speed functions hinge on `isLocal`: local hosts may run
 * without a limit, public ones are held to `publicRateLimit`. `skips` takes its patterns from
 * `activeExcludePatterns` and tests them with `glob`. Reading fills gaps from a
 * default-constructed object, so settings stored with fewer keys still load.
 */
#include "TalvixCore/Foundation/Records/CrawlSettings.h"

#include <algorithm>
#include <cmath>

#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

namespace {
// Settings saved before the product's 1.0 carry this agent; it is upgraded on reading.
constexpr std::string_view previousDefaultUserAgent = "Kelmar/0.1 (local technical SEO audit)";

// Absent, zero and negative rates all count as no rate set, and so does NaN, which fails the
// comparison.
bool hasPositiveRate(const std::optional<double>& rate)
{
    return rate && *rate > 0;
}
} // namespace

bool CrawlSettings::isLocal(std::optional<std::string_view> host)
{
    if (!host) return false;
    std::string name = text::lowercased(*host);
    // Strips the brackets of an IPv6 host: "[::1]" becomes "::1". A text of brackets alone has no
    // first position and is not local.
    const auto first = name.find_first_not_of("[]");
    if (first == std::string::npos) return false;
    name = name.substr(first, name.find_last_not_of("[]") - first + 1);
    // The leading dot makes the suffix a whole label: "shop.test" is local, "latest" is not.
    return name == "localhost" || name == "127.0.0.1" || name == "::1" || name.ends_with(".localhost") ||
           name.ends_with(".test");
}

std::optional<double> CrawlSettings::rateLimit(std::optional<std::string_view> host) const
{
    // No value means no limit, which only a local host can get.
    if (isLocal(host)) return hasPositiveRate(requestsPerSecond) ? requestsPerSecond : std::nullopt;
    // A public host always gets a limit: a rate of 0 falls back to `publicRateLimit`, and a higher
    // rate is lowered to it.
    return hasPositiveRate(requestsPerSecond) ? std::min(*requestsPerSecond, publicRateLimit) : publicRateLimit;
}

bool CrawlSettings::isFastRate(std::optional<double> rate, std::optional<std::string_view> host)
{
    if (isLocal(host)) return false;
    // No rate means unlimited and so counts as fast; a rate exactly at the threshold does not.
    return !rate || *rate > fastRateThreshold;
}

std::vector<std::string> CrawlSettings::activeExcludePatterns() const
{
    std::vector<std::string> patterns;
    for (const auto& pattern : excludePatterns) {
        const auto trimmed = text::trimSpacesAndTabs(pattern);
        // Patterns that are blank once trimmed are dropped, so `skips` can stop early when none
        // remain.
        if (!trimmed.empty()) patterns.emplace_back(trimmed);
    }
    return patterns;
}

std::string CrawlSettings::speedSummary() const
{
    const double rate = hasPositiveRate(requestsPerSecond) ? *requestsPerSecond : publicRateLimit;
    // The cap applies whatever the host, as none is passed in. The fraction is cut off, not
    // rounded, so the text never promises more than the rate.
    const auto whole = static_cast<long long>(std::trunc(std::min(rate, publicRateLimit)));
    return "Auto, up to " + std::to_string(whole) + "/s";
}

bool CrawlSettings::skips(std::string_view url) const
{
    const auto address = URL::parse(url);
    // An address that cannot be parsed is not skipped by these rules.
    if (!address) return false;
    const auto query = address->query();
    // Comes before the patterns, so it works with none set.
    if (skipParameterURLs && query) return true;

    const auto patterns = activeExcludePatterns();
    if (patterns.empty()) return false;

    // An empty path is matched as "/", so a pattern for the start page finds it with or without
    // the slash.
    std::string pathText = address->path().empty() ? "/" : std::string(address->path());
    if (query) pathText += "?" + std::string(*query);
    std::string_view absoluteText = address->string();
    // The extra 1 is the "#" itself: a fragment "top" takes 4 characters off the end. The view
    // points into `address`, which must outlive the matching below.
    if (const auto fragment = address->fragment()) absoluteText.remove_suffix(fragment->size() + 1);

    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        const bool matchesWholeAddress = text::lowercased(pattern).starts_with("http");
        return glob(pattern, matchesWholeAddress ? absoluteText : pathText);
    });
}

// Matches the whole text, not a part of it. Only "*" is special and stands for any run of bytes,
// none included; "?" is an ordinary character, which lets patterns spell out a query.
bool CrawlSettings::glob(std::string_view pattern, std::string_view text)
{
    std::size_t patternPosition = 0;
    std::size_t textPosition = 0;
    std::size_t mark = 0;
    std::optional<std::size_t> star;
    while (textPosition < text.size()) {
        // Tested before the plain comparison, or a "*" in the text would use up the pattern's "*"
        // as a single character.
        if (patternPosition < pattern.size() && pattern[patternPosition] == '*') {
            star = patternPosition;
            mark = textPosition;
            ++patternPosition;
        } else if (patternPosition < pattern.size() && pattern[patternPosition] == text[textPosition]) {
            ++patternPosition;
            ++textPosition;
        } else if (star) {
            // Let the last "*" swallow one more byte and try again from there.
            patternPosition = *star + 1;
            textPosition = ++mark;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "/a*" fits "/a"; any other pattern left over is a
    // mismatch.
    while (patternPosition < pattern.size() && pattern[patternPosition] == '*')
        ++patternPosition;
    return patternPosition == pattern.size();
}

template <json::JsonType J> void to_json(J& result, const CrawlSettings& settings)
{
    J out = J::object();
    out["concurrency"] = settings.concurrency;
    out["delayMilliseconds"] = settings.delayMilliseconds;
    if (settings.requestsPerSecond) {
        json::putFinite(out, "requestsPerSecond", *settings.requestsPerSecond);
    } else {
        // Written as null and not left out, because `from_json` reads a missing key as the default
        // rate and only null as no rate.
        out["requestsPerSecond"] = nullptr;
    }
    out["autoSpeed"] = settings.autoSpeed;
    json::putOptional(out, "maxDepth", settings.maxDepth);
    json::putOptional(out, "maxPages", settings.maxPages);
    out["respectRobots"] = settings.respectRobots;
    out["useSitemaps"] = settings.useSitemaps;
    out["includeSubdomains"] = settings.includeSubdomains;
    out["followNofollow"] = settings.followNofollow;
    json::putFinite(out, "timeoutSeconds", settings.timeoutSeconds);
    out["retries"] = settings.retries;
    out["userAgent"] = settings.userAgent;
    out["maxQueryVariants"] = settings.maxQueryVariants;
    out["skipParameterURLs"] = settings.skipParameterURLs;
    // Stored as entered, blank ones included; trimming happens on use.
    out["excludePatterns"] = settings.excludePatterns;
    out["checkResources"] = settings.checkResources;
    out["checkExternalLinks"] = settings.checkExternalLinks;
    out["renderJavaScript"] = settings.renderJavaScript;
    out["customRules"] = settings.customRules;
    result = std::move(out);
}
template void to_json(json::Json&, const CrawlSettings&);
template void to_json(json::OrderedJson&, const CrawlSettings&);

void from_json(const json::Json& in, CrawlSettings& settings)
{
    // Checked up front, since the reads below look keys up in an object.
    if (!in.is_object()) json::fail("settings", "an object");
    const CrawlSettings defaults;
    settings.concurrency = json::valueOr(in, "concurrency", defaults.concurrency);
    settings.delayMilliseconds = json::valueOr(in, "delayMilliseconds", defaults.delayMilliseconds);
    // An explicit null is a rate the user cleared; only a missing key keeps the default.
    settings.requestsPerSecond =
        in.contains("requestsPerSecond") ? json::optional<double>(in, "requestsPerSecond") : defaults.requestsPerSecond;
    settings.autoSpeed = json::valueOr(in, "autoSpeed", defaults.autoSpeed);
    // A missing limit reads as none and not as the default, matching `to_json`, which leaves out
    // an empty one.
    settings.maxDepth = json::optional<int>(in, "maxDepth");
    settings.maxPages = json::optional<std::int64_t>(in, "maxPages");
    settings.respectRobots = json::valueOr(in, "respectRobots", defaults.respectRobots);
    settings.useSitemaps = json::valueOr(in, "useSitemaps", defaults.useSitemaps);
    settings.includeSubdomains = json::valueOr(in, "includeSubdomains", defaults.includeSubdomains);
    settings.followNofollow = json::valueOr(in, "followNofollow", defaults.followNofollow);
    settings.timeoutSeconds = json::valueOr(in, "timeoutSeconds", defaults.timeoutSeconds);
    settings.retries = json::valueOr(in, "retries", defaults.retries);
    settings.userAgent = json::valueOr(in, "userAgent", defaults.userAgent);
    // Only the exact old default is replaced; an agent the user typed stays as it is.
    if (settings.userAgent == previousDefaultUserAgent)
        settings.userAgent = std::string(CrawlSettings::defaultUserAgent);
    settings.maxQueryVariants = json::valueOr(in, "maxQueryVariants", defaults.maxQueryVariants);
    settings.skipParameterURLs = json::valueOr(in, "skipParameterURLs", defaults.skipParameterURLs);
    settings.excludePatterns = json::valueOr(in, "excludePatterns", defaults.excludePatterns);
    settings.checkResources = json::valueOr(in, "checkResources", defaults.checkResources);
    settings.checkExternalLinks = json::valueOr(in, "checkExternalLinks", defaults.checkExternalLinks);
    settings.renderJavaScript = json::valueOr(in, "renderJavaScript", defaults.renderJavaScript);
    // One bad rule must not cost the user the rest of their settings.
    settings.customRules = json::lenient<std::vector<CustomRule>>(in, "customRules", {});
}

} // namespace talvix

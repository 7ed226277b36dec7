#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvixCore/Foundation/Records/CustomRule.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// Every option of one crawl. The values are not clamped here: the screens and the engine apply
// their own bounds where they use them.
struct CrawlSettings {
    static constexpr double defaultRate = 5.0;
    static constexpr std::string_view defaultUserAgent = "Kelmar/1.0 (local technical SEO audit)";
    // Ceiling of the request rate for hosts that are not local.
    static constexpr double publicRateLimit = 10.0;
    // Rate above which a rate for a public host counts as fast.
    static constexpr double fastRateThreshold = 8.0;

    int concurrency = 7;
    // Minimum gap between two requests to one origin when adaptive speed is off.
    int delayMilliseconds = 150;
    // Requests per second per origin; absent, 0 or less sets no limit of the user's own.
    std::optional<double> requestsPerSecond = defaultRate;
    bool autoSpeed = true;
    std::optional<int> maxDepth;
    std::optional<std::int64_t> maxPages;
    bool respectRobots = true;
    bool useSitemaps = true;
    bool includeSubdomains = false;
    bool followNofollow = false;
    double timeoutSeconds = 20.0;
    // Repeats of a request that got a server error (500 and above).
    int retries = 2;
    std::string userAgent{defaultUserAgent};
    int maxQueryVariants = 100;
    bool skipParameterURLs = false;
    // Wildcard patterns of addresses not crawled (see `skips`).
    std::vector<std::string> excludePatterns;
    bool checkResources = true;
    bool checkExternalLinks = false;
    bool renderJavaScript = false;
    std::vector<CustomRule> customRules;

    // A local development host: "localhost", "127.0.0.1", "::1" (brackets allowed), or a name
    // ending in ".localhost" or ".test", compared without case. A missing host is not local.
    static bool isLocal(std::optional<std::string_view> host);

    // The request rate for `host`: the user's rate when set, capped at `publicRateLimit` for
    // public (and missing) hosts, which are never unlimited; local hosts may be unlimited (none).
    std::optional<double> rateLimit(std::optional<std::string_view> host) const;

    // Whether `rate` counts as fast for `host`: never on a local host; otherwise an absent rate or
    // one above `fastRateThreshold`.
    static bool isFastRate(std::optional<double> rate, std::optional<std::string_view> host);

    // The exclude patterns trimmed of spaces and tabs, empty ones dropped, order kept.
    std::vector<std::string> activeExcludePatterns() const;

    // "Auto, up to N/s" with the whole-number rate capped at the public limit.
    std::string speedSummary() const;

    // Whether the absolute address `url` must not be crawled: a query when parameter URLs are
    // skipped, or a match of an exclude pattern against its path and query (or against the whole
    // address for patterns beginning "http"). An address that cannot be split is not skipped.
    bool skips(std::string_view url) const;

    // Byte-wise, case-sensitive wildcard match of the whole `text`; only "*" is special.
    static bool glob(std::string_view pattern, std::string_view text);

    bool operator==(const CrawlSettings&) const = default;
};

// JSON: every field under its name; `requestsPerSecond` always written (null when unset),
// `maxDepth` and `maxPages` only when set. A non-finite number fails to encode.
// Decoding is tolerant for older settings: missing or null keys keep their defaults (a null rate
// means unset, a missing one keeps 5), an unreadable rule list becomes empty, and the previous
// default user agent is upgraded. A value of the wrong type for any other key fails.
template <json::JsonType J> void to_json(J& out, const CrawlSettings& settings);
void from_json(const json::Json& in, CrawlSettings& settings);

} // namespace talvix

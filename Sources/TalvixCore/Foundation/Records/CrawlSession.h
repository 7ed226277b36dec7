#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/Records/CrawlState.h"
#include "TalvixCore/Foundation/Records/RenderingChange.h"
#include "TalvixCore/Foundation/Records/SiteChecks.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Foundation/Support/Json.h"

namespace talvix {

// One crawl: what was crawled, when, in which state, with which settings, and the site facts
// found on the way. Stored as JSON in the sessions table, keyed by `id`.
struct CrawlSession {
    // A fresh UUID text for every new crawl; also the identity in lists.
    std::string id;
    // The start address as absolute URL text.
    std::string seed;
    Date started;
    // Absent while the crawl has not ended; resuming clears it.
    std::optional<Date> ended;
    CrawlState state = CrawlState::ready;
    CrawlSettings settings;
    std::string robotsStatus = "Not checked";
    std::int64_t sitemapCount = 0;
    std::optional<SiteChecks> site;
    // A crawl of a fixed list of addresses instead of a site, with the sitemaps given with it.
    bool listMode = false;
    std::vector<std::string> listSitemaps;
    // The page limit at which the crawl stopped; resuming clears it.
    std::optional<std::int64_t> pageLimitReached;
    // Why a failed crawl failed, in the user's words: for a crawl that fetched no page ("No
    // response", "robots.txt: Disallowed", "HTTP 503"), or one that met an error of its own ("The
    // disk is full (...)"); absent for every other crawl. Resuming clears it.
    std::optional<std::string> failure;
    // The crawl ended without one answer from the site that is not an error (a status of 1 to
    // 399), whatever ended it. Set by the engine as the crawl ends; resuming clears it.
    bool nothingAnswered = false;
    // Each switch of JavaScript rendering made while the crawl ran, once it had taken pages under
    // the setting before, in order. `settings` holds the last setting only; these say which pages
    // ran under the other one. Empty for a crawl that kept its setting, as every crawl stored
    // before switches were recorded reads.
    std::vector<RenderingChange> renderingChanges;

    CrawlSession() = default;
    CrawlSession(std::string id, std::string seed, Date started, CrawlState state, CrawlSettings settings);

    // A crawl that failed without one answer that is not an error: it has no figures to show,
    // whatever rows it holds of its errors, and whatever its reason says. A crawl that failed
    // after pages answered (a full disk, a failed finishing pass) is not one.
    bool reachedNothing() const { return state == CrawlState::failed && nothingAnswered; }

    // Some of its pages were rendered with JavaScript and some not, by a switch made as it ran.
    bool partlyRendered() const { return !renderingChanges.empty(); }

    bool operator==(const CrawlSession&) const = default;
};

// JSON: every field under its name; `ended`, `site`, `pageLimitReached` and `failure` only when
// present, `nothingAnswered` only when true, `renderingChanges` only when there are any.
// Decoding requires `id`, `seed`, `started`, `state` and `settings`; other keys default when
// missing or null, and fail on a wrong type, except `site` and `renderingChanges`, which are
// dropped when unreadable.
template <json::JsonType J> void to_json(J& out, const CrawlSession& session);
void from_json(const json::Json& in, CrawlSession& session);

} // namespace talvix

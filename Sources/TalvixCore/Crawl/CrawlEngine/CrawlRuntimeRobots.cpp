/*
 * Finds the robots policy of an origin, either from the cache in the engine state or by fetching
 * robots.txt through the same throttle and client as pages. The fetch loop ends in one outcome:
 * rules parsed from a 2xx body, everything allowed, or everything denied. The outcome is cached
 * under the lock, and for the origin of the crawl's scope it is also written into the current
 * session. That session is saved from a copy once the lock is free.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"

#include <set>

#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/Text.h"
#include "TalvixCore/Web/Robots/RobotsLint.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

constexpr std::size_t robotsBodyLimit = 512'000;
constexpr int robotsRedirectLimit = 5;
const char* const unreachableText = "Unreachable; crawl disallowed conservatively";
const char* const loopText = "Robots redirect loop or hop limit";

RobotsPolicy allowAll()
{
    return RobotsPolicy();
}

RobotsPolicy denyAll()
{
    RobotsPolicy policy = allowAll();
    policy.denyAll = true;
    return policy;
}

// robots.txt read as UTF-8, invalid bytes replaced rather than refused.
std::string repairedUTF8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const auto& point : text::codePoints(bytes)) {
        // A real U+FFFD takes three bytes in UTF-8, so one of length 1 marks a byte that could not
        // be decoded. An invalid byte between two letters turns 3 bytes into 5, while a genuine
        // U+FFFD is copied as it stands.
        if (point.value == 0xFFFD && point.length == 1) {
            text += "\xEF\xBF\xBD";
        } else {
            text.append(bytes.substr(point.offset, point.length));
        }
    }
    return text;
}

// What one lookup decided. Each branch of the fetch loop replaces it whole, so no field is left
// over from another case.
struct RobotsOutcome {
    RobotsPolicy policy;
    std::string status;
    // For a 2xx answer: what the site facts record.
    std::optional<SiteChecks> facts;
    // For no answer at all: why, as the transport says it.
    std::string error;
};

std::string httpStatus(int status)
{
    return "HTTP " + std::to_string(status);
}

} // namespace

// The lock is free during the fetch, so two threads that ask for a new origin together may both
// fetch it. The later result replaces the cached one, and each caller keeps its own policy alive
// through the shared pointer.
std::shared_ptr<const RobotsPolicy> CrawlRuntime::policy(const URL& url, std::stop_token stop)
{
    const std::string key = URLNormalizer::origin(url);
    if (auto known = locked([&](EngineState& state) -> std::shared_ptr<const RobotsPolicy> {
            const auto found = state.policies.find(key);
            return found == state.policies.end() ? nullptr : found->second;
        })) {
        return known;
    }
    const auto robotsAddress = URL::parse(key + "/robots.txt");
    // Without a usable address there is nothing to fetch; the default policy is returned without
    // being cached or noted in the session.
    if (!robotsAddress) return std::make_shared<const RobotsPolicy>();

    RobotsOutcome outcome{allowAll(), {}, std::nullopt, {}};
    std::set<std::string> requested;
    int redirects = 0;
    URL current = *robotsAddress;
    for (;;) {
        // The starting address is recorded too, so a redirect back to it counts as a loop.
        requested.insert(current.string());
        HTTPResult result;
        try {
            // Paced under the host asked, so a redirect to another host waits for that host.
            throttle(current, 0, stop);
            result = client()->fetch(current, robotsBodyLimit, "GET", false, stop);
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception& failure) {
            // A stop may surface as a transport failure. Without this test it would be cached as a
            // refusal of the whole origin.
            if (stop.stop_requested()) throw Cancelled();
            // An unreadable robots.txt may hide rules the site relies on: crawl none of it.
            outcome = {denyAll(), unreachableText, std::nullopt, failure.what()};
            break;
        } catch (...) {
            if (stop.stop_requested()) throw Cancelled();
            // Something other than a standard exception carries no text, so the error stays empty
            // and the session's robotsError is not touched.
            outcome = {denyAll(), unreachableText, std::nullopt, {}};
            break;
        }
        if (result.status >= 300 && result.status <= 399) {
            const auto location = result.header("location");
            // Resolved against the address just asked, so a relative Location works after a change
            // of host as well.
            const auto target = location ? URLNormalizer::normalize(*location, current) : std::nullopt;
            if (!target) {
                outcome = {allowAll(), httpStatus(result.status), std::nullopt, {}};
                break;
            }
            // Five redirects are followed, which makes 6 requests at most; the sixth redirect, or
            // an address already asked, denies the origin.
            if (redirects == robotsRedirectLimit || requested.contains(target->string())) {
                outcome = {denyAll(), loopText, std::nullopt, {}};
                break;
            }
            ++redirects;
            current = *target;
            continue;
        }
        if (result.status >= 200 && result.status <= 299) {
            std::string text = repairedUTF8(result.data);
            SiteChecks facts;
            facts.robotsContentType = result.contentType();
            // The linter is given the size of the raw body, because the repaired text can be
            // longer than what the server sent.
            facts.robotsFindings =
                RobotsLint::check(text, facts.robotsContentType, static_cast<std::int64_t>(result.data.size()));
            outcome = {RobotsPolicy::forCrawler(text), httpStatus(result.status), std::nullopt, {}};
            facts.robotsText = std::move(text);
            outcome.facts = std::move(facts);
        } else if (result.status == 429 || result.status >= 500) {
            // An overloaded or failing server has not said what it permits, so the origin is
            // refused. The remaining statuses, such as 404, count as having no rules.
            outcome = {denyAll(), httpStatus(result.status), std::nullopt, {}};
        } else {
            outcome = {allowAll(), httpStatus(result.status), std::nullopt, {}};
        }
        break;
    }

    // Stored for the origin first asked, whatever host a redirect reached.
    auto decided = std::make_shared<const RobotsPolicy>(std::move(outcome.policy));
    const auto toSave = locked([&](EngineState& state) -> std::optional<CrawlSession> {
        // Cached ahead of the checks below, so origins outside the scope and lookups without a
        // session are remembered too.
        state.policies.insert_or_assign(key, decided);
        if (!state.scope || URLNormalizer::origin(*state.scope) != key) return std::nullopt;
        if (!state.current) return std::nullopt;
        state.current->robotsStatus = outcome.status;
        // Only the robots fields are copied, which keeps whatever else the session's site facts
        // already hold.
        if (outcome.facts) {
            SiteChecks& site = state.current->site ? *state.current->site : state.current->site.emplace();
            site.robotsText = outcome.facts->robotsText;
            site.robotsContentType = outcome.facts->robotsContentType;
            site.robotsFindings = outcome.facts->robotsFindings;
        }
        if (!outcome.error.empty()) {
            SiteChecks& site = state.current->site ? *state.current->site : state.current->site.emplace();
            site.robotsError = outcome.error;
        }
        // Returns a copy, so the store can write it after the lock is released while the live
        // session goes on changing.
        return state.current;
    });
    if (toSave) store().saveSession(*toSave);
    return decided;
}

} // namespace talvix

/*
 * Picks crawls out of a session list by comparing seeds, states and start times, and turns a seed
 * into the text shown for it. The two selections pass over crawls that are neither completed nor
 * stopped, but they group differently: one by project key, the other by the site name taken from
 * the seed. They track the best match by pointer into the caller's list and copy sessions only on
 * return. The membership test reruns the second selection, so both give the same answer for the
 * same input.
 */
#include "TalvixCore/Screens/Strategy/StrategyCandidates.h"

#include <algorithm>
#include <map>

#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/URL/SiteName.h"
#include "TalvixCore/Insights/ContentStrategy/TextOrder.h"
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"

namespace talvix::strategycandidates {

namespace {

// Two ports of one host are two sites, and a competitor is often the other one.
std::optional<std::string> siteOf(const std::string& seed)
{
    return siteName(seed);
}

bool finished(const CrawlSession& session)
{
    return session.state == CrawlState::completed || session.state == CrawlState::stopped;
}

bool sameHost(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    // Two missing hosts count as the same, so without a current crawl, or with a current seed that
    // has no host, hostless crawls are left out of the comparison list.
    if (!a || !b) return !a && !b;
    return textorder::equal(*a, *b);
}

} // namespace

std::optional<CrawlSession> previous(const CrawlSession& session, const std::vector<CrawlSession>& sessions)
{
    const std::string project = ProjectInfo::key(session.seed);
    const CrawlSession* best = nullptr;
    for (const CrawlSession& candidate : sessions) {
        if (candidate.id == session.id || !finished(candidate)) continue;
        if (!(candidate.started < session.started) || ProjectInfo::key(candidate.seed) != project) continue;
        // The strict comparison keeps the first listed of equal starts. With candidates started at
        // 3, 5 and 5 and a session started at 8, the first 5 wins.
        if (!best || best->started < candidate.started) best = &candidate;
    }
    if (!best) return std::nullopt;
    return *best;
}

std::vector<CrawlSession> others(const std::optional<CrawlSession>& current, const std::vector<CrawlSession>& sessions)
{
    const std::optional<std::string> currentHost = current ? siteOf(current->seed) : std::nullopt;
    struct Chosen {
        const CrawlSession* session;
        std::string sortKey;
    };
    // Keyed by the composed text, so canonically equal hosts form one group.
    std::map<std::string, Chosen> groups;
    for (const CrawlSession& session : sessions) {
        if (!finished(session)) continue;
        const auto host = siteOf(session.seed);
        if (sameHost(host, currentHost)) continue;
        // The prefixes keep a host and a hostless seed with the same text in separate groups.
        const std::string key = host ? "h" + textorder::composed(*host) : "s" + session.seed;
        auto [place, fresh] = groups.try_emplace(key, Chosen{&session, host ? textorder::composed(*host) : ""});
        // Only the session is replaced when a later start turns up, since every member of a group
        // has the same sort key.
        if (!fresh && place->second.session->started < session.started) place->second.session = &session;
    }
    std::vector<Chosen> chosen;
    chosen.reserve(groups.size());
    for (auto& [key, group] : groups)
        chosen.push_back(group);
    // Hostless groups have an empty sort key and so move to the front, though their "s" keys come
    // last in the map. The stable sort leaves them in seed order among themselves.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Chosen& a, const Chosen& b) { return a.sortKey < b.sortKey; });
    std::vector<CrawlSession> result;
    result.reserve(chosen.size());
    for (const Chosen& one : chosen)
        result.push_back(*one.session);
    return result;
}

bool isCandidate(const std::string& id, const std::optional<CrawlSession>& current,
                 const std::vector<CrawlSession>& sessions)
{
    const auto candidates = others(current, sessions);
    // An older crawl of a listed site is not a candidate, because only the chosen crawl of each
    // group is in the list.
    return std::any_of(candidates.begin(), candidates.end(), [&](const CrawlSession& one) { return one.id == id; });
}

std::string displayHost(const CrawlSession& session)
{
    return siteOf(session.seed).value_or(session.seed);
}

std::string hostOrIt(const CrawlSession& session)
{
    return siteOf(session.seed).value_or("it");
}

std::string menuTitle(const CrawlSession& session, const DateStyle& style)
{
    return displayHost(session) + " \u00B7 " + strategyformat::day(session.started, style);
}

} // namespace talvix::strategycandidates

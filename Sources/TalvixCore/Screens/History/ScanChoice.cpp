/*
 * Picks crawls from the session list for the history and for comparisons. The history matches on
 * the project key, while pairs and candidates match on the stricter-looking site text from
 * seedSite, so the two sets can differ. latestPair expects the sorted output of scans, and
 * defaultEarlier expects the output of candidates.
 */
#include "TalvixCore/Screens/History/ScanChoice.h"

#include <algorithm>

#include "TalvixCore/Foundation/Records/ProjectInfo.h"
#include "TalvixCore/Foundation/URL/SiteName.h"

namespace talvix::ScanChoice {

namespace {

constexpr std::size_t historyLength = 24;

bool inHistory(CrawlState state)
{
    return state == CrawlState::completed || state == CrawlState::stopped;
}

} // namespace

std::optional<std::string> seedSite(const std::string& seed)
{
    return siteName(seed);
}

std::vector<CrawlSession> scans(const std::optional<CrawlSession>& open, const std::vector<CrawlSession>& sessions)
{
    std::vector<CrawlSession> kept;
    if (!open) return kept;
    const std::string project = ProjectInfo::key(open->seed);
    for (const auto& session : sessions)
        if (inHistory(session.state) && ProjectInfo::key(session.seed) == project) kept.push_back(session);
    // The sort is stable so that crawls with equal starts don't change places between calls with
    // the same list.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CrawlSession& a, const CrawlSession& b) { return a.started < b.started; });
    // Trimming has to follow the sort, because it drops from the front, where the oldest are: of
    // 30 scans the first 6 go.
    if (kept.size() > historyLength) kept.erase(kept.begin(), kept.end() - historyLength);
    return kept;
}

std::optional<LatestPair> latestPair(const std::vector<CrawlSession>& scans)
{
    if (scans.empty()) return std::nullopt;
    // The last entry is the newest only because the input is sorted by start, earliest first.
    const CrawlSession& newer = scans.back();
    const auto host = seedSite(newer.seed);
    for (auto older = scans.rbegin() + 1; older != scans.rend(); ++older) {
        // The strict comparison passes over a crawl with the same start as the newest. Two seeds
        // without a site compare equal, as empty optionals do.
        if (older->started < newer.started && seedSite(older->seed) == host) return LatestPair{newer, *older};
    }
    return std::nullopt;
}

std::vector<CrawlSession> candidates(const std::optional<CrawlSession>& open, const std::vector<CrawlSession>& sessions)
{
    std::vector<CrawlSession> kept;
    if (!open) return kept;
    const auto host = seedSite(open->seed);
    for (const auto& session : sessions) {
        // Only running crawls are left out by state, so paused, interrupted and failed ones stay
        // on offer, unlike in scans.
        if (session.id != open->id && session.state != CrawlState::running && seedSite(session.seed) == host)
            kept.push_back(session);
    }
    return kept;
}

std::optional<std::string> defaultEarlier(const std::optional<CrawlSession>& open,
                                          const std::vector<CrawlSession>& candidates,
                                          const std::optional<std::string>& preferred)
{
    if (candidates.empty()) return std::nullopt;
    // A preferred id that is not among the candidates is ignored, and the choice falls to the
    // start dates.
    if (preferred) {
        for (const auto& candidate : candidates)
            if (candidate.id == *preferred) return candidate.id;
    }
    if (open) {
        // Takes the first match in list order, not the one nearest in time.
        for (const auto& candidate : candidates)
            if (candidate.started < open->started) return candidate.id;
    }
    return candidates.front().id;
}

std::string pickerText(const CrawlSession& session, const DateStyle& style)
{
    std::string text = ScanDate::full(session.started, style) + " \u00B7 " + std::string(toString(session.state));
    if (session.partlyRendered()) text += " \u00B7 partly rendered";
    return text;
}

} // namespace talvix::ScanChoice

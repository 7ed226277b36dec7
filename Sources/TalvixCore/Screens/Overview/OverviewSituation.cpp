/*
 * Decides what the dashboard offers for the open crawl and whether another crawl can be compared
 * with it. The situation starts from the struct's defaults and changes only what the session
 * state, the active flag and the presence of a report call for.
 */
#include "TalvixCore/Screens/Overview/OverviewSituation.h"

#include "TalvixCore/Foundation/URL/SiteName.h"

namespace talvix {
namespace {

// The crawls compared are those of one site: one host and port.
std::optional<std::string> siteOf(const std::string& seed)
{
    return siteName(seed);
}

} // namespace

OverviewSituation OverviewSituation::of(const std::optional<CrawlSession>& session, bool active, bool hasReport)
{
    OverviewSituation situation;
    // True only with a session, which is what makes the dereferences of `session` below valid.
    const bool stopped = session && session->state == CrawlState::stopped;
    // In this branch the button stays enabled whatever `active` says; the flag matters only for
    // "Crawl again".
    if (stopped)
        situation.primary = session->pageLimitReached ? Primary::continueCrawl : Primary::resumeCrawl;
    else
        situation.primaryEnabled = !active;
    situation.showsCards = hasReport;
    if (hasReport && stopped)
        situation.banner = session->pageLimitReached ? Banner::pageLimit : Banner::stoppedEarly;
    situation.partial = stopped;
    return situation;
}

std::string OverviewSituation::primaryTitle() const
{
    switch (primary) {
    case Primary::resumeCrawl: return "Resume crawl";
    case Primary::continueCrawl: return "Continue crawl";
    case Primary::crawlAgain: break;
    }
    return "Crawl again";
}

bool OverviewSituation::canCompare(const std::vector<CrawlSession>& sessions, const std::optional<CrawlSession>& open)
{
    const auto openHost = siteOf(open ? open->seed : std::string());
    for (const CrawlSession& candidate : sessions) {
        // Skipped by id, since the open crawl would otherwise match its own site.
        if (open && candidate.id == open->id) continue;
        if (siteOf(candidate.seed) == openHost) return true;
    }
    return false;
}

} // namespace talvix

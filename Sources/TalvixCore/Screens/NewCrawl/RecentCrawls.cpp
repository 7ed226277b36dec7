/*
 * Offers sessions in order of priority to one shared filter, which keeps the first it sees of each
 * project.
 */
#include "TalvixCore/Screens/NewCrawl/RecentCrawls.h"

#include <set>
#include <string>

#include "TalvixCore/Foundation/Records/ProjectInfo.h"

namespace talvix::RecentCrawls {

std::vector<CrawlSession> choose(const std::optional<CrawlSession>& open, const std::vector<CrawlSession>& sessions,
                                 std::size_t limit)
{
    std::vector<CrawlSession> chosen;
    std::set<std::string> projects;
    const auto offer = [&](const CrawlSession& session) {
        // The limit is tested first, so a full list records no further keys; insert reports false
        // for a project already chosen.
        if (chosen.size() < limit && projects.insert(ProjectInfo::key(session.seed)).second) chosen.push_back(session);
    };
    if (open) offer(*open);
    for (const auto& session : sessions)
        offer(session);
    return chosen;
}

} // namespace talvix::RecentCrawls

/*
 * Sorts a flat list of scans into projects, newest first, using the key ProjectInfo derives from
 * each seed. openProjectKey() uses the same derivation, so its result can be compared with a
 * group's key.
 */
#include "TalvixApp/Shell/ProjectList.h"

#include "TalvixCore/Foundation/Records/ProjectInfo.h"

#include <algorithm>
#include <unordered_map>

namespace talvix {

std::vector<ProjectGroup> groupProjects(const std::vector<CrawlSession>& sessions)
{
    std::vector<ProjectGroup> groups;
    std::unordered_map<std::string, std::size_t> position;
    for (const auto& session : sessions) {
        std::string key = ProjectInfo::key(session.seed);
        // The map stores indexes, which stay valid as the vector grows. For seeds A, B, A the
        // groups get 0 and 1, and the third scan joins group 0.
        auto [found, inserted] = position.try_emplace(key, groups.size());
        if (inserted) groups.push_back({std::move(key), {}});
        groups[found->second].scans.push_back(session);
    }
    const auto newerFirst = [](const CrawlSession& a, const CrawlSession& b) { return a.started > b.started; };
    // Scans must be sorted before the groups, which are compared by their first scan. Each group
    // has at least one, so front() is valid, and equal start times keep their input order.
    for (auto& group : groups) std::stable_sort(group.scans.begin(), group.scans.end(), newerFirst);
    std::stable_sort(groups.begin(), groups.end(), [&](const ProjectGroup& a, const ProjectGroup& b) {
        return newerFirst(a.scans.front(), b.scans.front());
    });
    return groups;
}

std::optional<std::string> openProjectKey(const std::optional<CrawlSession>& open)
{
    if (!open) return std::nullopt;
    return ProjectInfo::key(open->seed);
}

} // namespace talvix

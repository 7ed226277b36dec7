#pragma once

#include "TalvixCore/Foundation/Records/CrawlSession.h"

#include <optional>
#include <string>
#include <vector>

namespace talvix {

// One website of the sidebar: the saved crawls ("scans") whose start addresses give the same
// project key.
struct ProjectGroup {
    std::string key;
    // Newest first; never empty.
    std::vector<CrawlSession> scans;

    bool operator==(const ProjectGroup&) const = default;
};

// `sessions` grouped by project key; each group's scans newest first, and the groups ordered by
// their newest scan, newest first. Both sorts are stable, so scans (and projects) that started at
// the same instant keep the order of `sessions`.
std::vector<ProjectGroup> groupProjects(const std::vector<CrawlSession>& sessions);

// The project key of the open crawl; none when no crawl is open.
std::optional<std::string> openProjectKey(const std::optional<CrawlSession>& open);

} // namespace talvix

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"

// Which saved crawls the new-crawl screen offers under "RECENT": one per project, so that every
// site the user audits lately is one click away, not only the one open.
namespace talvix::RecentCrawls {

inline constexpr std::size_t shown = 3;

// The open crawl first, when there is one; then the newest crawl of each other project (by site
// key), in the order of `sessions` (newest saved first); at most `limit` in all.
std::vector<CrawlSession> choose(const std::optional<CrawlSession>& open, const std::vector<CrawlSession>& sessions,
                                 std::size_t limit = shown);

} // namespace talvix::RecentCrawls

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Support/DateStyle.h"

// Which saved crawls the strategy screens set beside the open one. Pure; any thread.
namespace talvix::strategycandidates {

// The earlier crawl of the same project to mark pages new or changed against: the latest-started
// completed or stopped crawl of the same project key that started strictly before `session`; of
// equal starts the first listed. None when there is none.
std::optional<CrawlSession> previous(const CrawlSession& session, const std::vector<CrawlSession>& sessions);

// The crawls of other websites that can be compared with `current`: per site (the seed's host as
// written, with a port that is not the scheme's default; a seed without one stands for itself) the latest-started completed or stopped crawl,
// sorted by host in code-point order of the composed text. A crawl of the current site never
// qualifies, and one without a host only when the current crawl has a host.
std::vector<CrawlSession> others(const std::optional<CrawlSession>& current, const std::vector<CrawlSession>& sessions);

// Whether `id` names one of `others(current, sessions)`.
bool isCandidate(const std::string& id, const std::optional<CrawlSession>& current,
                 const std::vector<CrawlSession>& sessions);

// The seed's host as written with a port that is not the scheme's default, or the whole seed when
// it has no host.
std::string displayHost(const CrawlSession& session);
// The seed's host and such a port, or "it" when it has no host (the compare button's "Compare with it").
std::string hostOrIt(const CrawlSession& session);
// A menu entry: the display host, " · " and the day the crawl started in the user's zone.
std::string menuTitle(const CrawlSession& session, const DateStyle& style);

} // namespace talvix::strategycandidates

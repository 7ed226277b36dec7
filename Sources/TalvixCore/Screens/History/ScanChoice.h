#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Screens/History/ScanDate.h"

// Which saved crawls the history and compare screens work on, chosen from the model's session
// list (newest saved first) around the open crawl.
namespace talvix::ScanChoice {

// The site of a start address: its host as written, with a port that is not the scheme's default;
// none when it is no address or names no host. Two ports of one host are two sites.
std::optional<std::string> seedSite(const std::string& seed);

// The history of the open crawl's project (same project key): its completed and stopped crawls,
// earliest start first (equal starts keep the list's order), the newest 24. Empty without an
// open crawl.
std::vector<CrawlSession> scans(const std::optional<CrawlSession>& open, const std::vector<CrawlSession>& sessions);

// The pair "Compare latest two" sets side by side: the newest of `scans` and the newest of them
// that started before it from the same exact host and port (both without a host counts as the same).
// None when no such pair exists.
struct LatestPair {
    CrawlSession newer;
    CrawlSession older;
};
std::optional<LatestPair> latestPair(const std::vector<CrawlSession>& scans);

// The crawls the open one can be compared with: every other crawl of exactly the same seed host
// and port (or, for a seed without one, every other such crawl) that is not running, in list order.
std::vector<CrawlSession> candidates(const std::optional<CrawlSession>& open,
                                     const std::vector<CrawlSession>& sessions);

// The crawl a fresh compare screen starts with: `preferred` when it is a candidate; otherwise
// the first candidate that started before the open crawl, else the first candidate; none without
// candidates.
std::optional<std::string> defaultEarlier(const std::optional<CrawlSession>& open,
                                          const std::vector<CrawlSession>& candidates,
                                          const std::optional<std::string>& preferred);

// A candidate in the picker: its start with year and time, " · " and its state's name, and
// " · partly rendered" for a crawl whose rendering was switched as it ran.
std::string pickerText(const CrawlSession& session, const DateStyle& style);

} // namespace talvix::ScanChoice

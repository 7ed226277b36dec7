#pragma once

#include <optional>
#include <string_view>

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

namespace talvix {

// The highest request rate a crawl may use, which bounds the adaptive rate controller: the
// user's rate capped for public hosts, or effectively unbounded on a local host without a rate.
// `host` is the host of the crawl's scope.
double crawlCeiling(const CrawlSettings& settings, std::optional<std::string_view> host);

// The request rate allowed right now, as samples report it: the controller's rate with
// automatic speed, otherwise what the fixed delay and rate allow; none when nothing paces the
// crawl (a local host with neither).
std::optional<double> crawlAllowance(const CrawlSettings& settings, std::optional<std::string_view> host,
                                     std::optional<double> controllerRate);

// The ceiling when no crawl exists.
inline constexpr double unboundedRate = 1000;

} // namespace talvix

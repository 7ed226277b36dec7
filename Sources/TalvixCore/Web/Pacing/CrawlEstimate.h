#pragma once

#include <optional>
#include <vector>

#include "TalvixCore/Foundation/Records/MetricSample.h"

// The time left of a running crawl, estimated from its metric samples.
namespace talvix::CrawlEstimate {

// Seconds until what is queued or in flight is done at the speed of the last minute, from
// `samples` oldest first: 0 when nothing is left, none when there is too little history (less
// than 20 seconds) or no progress.
std::optional<double> remaining(const std::vector<MetricSample>& samples);

} // namespace talvix::CrawlEstimate

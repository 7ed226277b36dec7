#pragma once

#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"

#include <cstdint>
#include <optional>

// The figures that several places show of one crawl (the sidebar, the live cards, the narrator),
// each read from one source, so that two of them never disagree on one screen at one moment.
namespace talvix::CrawlFigures {

// Pages done: the newest live sample's count, whose pages leave out the files pages use; the
// summary's count before the first sample.
std::int64_t pagesCrawled(const std::optional<MetricSample>& latest, const CrawlSummary& summary);
// Critical issues and warnings found so far; notices do not count.
std::int64_t issues(const CrawlSummary& summary);

} // namespace talvix::CrawlFigures

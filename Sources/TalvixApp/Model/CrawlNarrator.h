#pragma once

#include "TalvixApp/Model/SpiderNote.h"

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/CrawlSettings.h"
#include "TalvixCore/Foundation/Records/CrawlSummary.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/MetricSample.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talvix {

// The narrator's memory of one crawl: it hears every new sample and, now and then, the stored
// figures, and says something when there is something to say. A fresh one is made for every
// crawl the model shows live. This one stays silent; the live screens provide the talking one.
class CrawlNarrator {
public:
    virtual ~CrawlNarrator() = default;

    // Notes about a new sample (pace, rendering, milestones), in the order made.
    virtual std::vector<SpiderNote> hear(const MetricSample& sample, const std::optional<MetricSample>& previous,
                                         const CrawlSettings& settings, const std::string& host,
                                         std::optional<double> remaining);
    // At most one finding from the stored figures.
    virtual std::optional<SpiderNote> notice(double t, const CrawlSummary& summary,
                                             const std::map<int, std::int64_t>& codes,
                                             const std::vector<IssueGroup>& groups,
                                             const std::optional<MetricSample>& latest, const CrawlSession& session,
                                             const std::string& host);
};

} // namespace talvix

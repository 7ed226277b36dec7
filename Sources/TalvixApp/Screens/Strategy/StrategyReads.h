#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Insights/SiteReports/SiteProfile.h"

namespace talvix {

class CrawlStore;

// How the strategy screens read a crawl: its content strategy (compared with an earlier crawl)
// and its site profile. Both run off the GUI thread with the store and throw the store's error.
// The screens read through the crawl reports; tests give readers of their own.
struct StrategyReads {
    std::function<std::shared_ptr<const ContentStrategy>(CrawlStore& store, const std::string& session,
                                                         const std::optional<std::string>& previous)>
        strategy;
    std::function<SiteProfile(CrawlStore& store, const std::string& session)> profile;

    static StrategyReads fromReports();
};

} // namespace talvix

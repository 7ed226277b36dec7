/*
 * Supplies the readers that go through `CrawlReports`. Each call wraps the given store afresh, and
 * the strategy is returned as a shared constant that several holders can read.
 */
#include "TalvixApp/Screens/Strategy/StrategyReads.h"

#include "TalvixCore/Insights/SiteReports/CrawlReports.h"

namespace talvix {

StrategyReads StrategyReads::fromReports()
{
    return StrategyReads{
        [](CrawlStore& store, const std::string& session, const std::optional<std::string>& previous) {
            return std::make_shared<const ContentStrategy>(CrawlReports(store).contentStrategy(session, previous));
        },
        [](CrawlStore& store, const std::string& session) { return CrawlReports(store).siteProfile(session); },
    };
}

} // namespace talvix

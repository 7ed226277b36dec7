/*
 * Asks the policy of each agent about each address and lists the decisions, address by address.
 * The robots text is handed over once for all agents, before the loops.
 */
#include "TalvixCore/Insights/SiteReports/RobotsTester.h"

#include "TalvixCore/Web/Robots/RobotsPolicy.h"

namespace talvix {

std::vector<RobotsTester::Result> RobotsTester::test(std::string_view robots, const std::vector<URL>& urls,
                                                     const std::vector<std::string>& agents)
{
    if (urls.empty() || agents.empty()) return {};
    const auto policies = RobotsPolicy::each(robots, agents);
    std::vector<Result> results;
    results.reserve(urls.size() * agents.size());
    for (const auto& url : urls) {
        for (std::size_t index = 0; index < agents.size(); ++index) {
            // The policies are indexed like the agents, so they have to come back in the same
            // order, one per agent.
            auto decision = policies[index].decision(url);
            results.push_back({url.string(), agents[index], decision.allowed, std::move(decision.rule)});
        }
    }
    return results;
}

} // namespace talvix

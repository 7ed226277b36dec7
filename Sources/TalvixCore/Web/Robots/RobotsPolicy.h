#pragma once

#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Web/Robots/RobotsRule.h"
#include "TalvixCore/Web/Robots/RobotsRuleIndex.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talvix {

// The robots.txt rules that apply to one crawler, and its decision per address. Parsing never
// fails: text that is not robots.txt gives a policy that allows everything.
class RobotsPolicy {
public:
    using Rule = RobotsRule;

    struct Decision {
        bool allowed = true;
        // "Allow: <pattern>" or "Disallow: <pattern>"; none when no rule decided.
        std::optional<std::string> rule;

        bool operator==(const Decision&) const = default;
    };

    // The agent tokens the crawler answers to: its own token and the name it announces in its
    // User-Agent, which site owners see in their logs and write groups for.
    static constexpr std::array<std::string_view, 2> crawlerAgents = {"talvix", "kelmar"};

    // A policy that allows everything.
    RobotsPolicy() = default;
    // The groups of `text` chosen for `agent` (a product token such as "GPTBot").
    RobotsPolicy(std::string_view text, std::string_view agent);
    // The groups chosen for whichever of `agents` names the most specific group.
    RobotsPolicy(std::string_view text, std::span<const std::string_view> agents);
    // The policy of this crawler (`crawlerAgents`).
    static RobotsPolicy forCrawler(std::string_view text) { return RobotsPolicy(text, crawlerAgents); }
    // One policy per agent, each equal to `RobotsPolicy(text, agent)`, from one reading of the
    // text; agents that choose the same groups share the work of building their policy.
    static std::vector<RobotsPolicy> each(std::string_view text, const std::vector<std::string>& agents);

    // The Allow and Disallow lines of the chosen groups, in file order.
    const std::vector<Rule>& rules() const { return rules_; }

    Decision decision(const URL& url) const;
    bool allows(const URL& url) const { return decision(url).allowed; }

    // Every Sitemap line of the file, in file order, whatever group it stands in.
    std::vector<std::string> sitemaps;
    // Seconds to wait between requests (0 when none), at most 60.
    double delay = 0;
    // Refuses every address, robots.txt included; set by whoever could not read the file.
    bool denyAll = false;

    friend bool operator==(const RobotsPolicy& a, const RobotsPolicy& b)
    {
        return a.rules_ == b.rules_ && a.sitemaps == b.sitemaps && a.delay == b.delay && a.denyAll == b.denyAll;
    }

private:
    struct Builder;
    friend struct Builder;

    std::vector<Rule> rules_;
    RobotsRuleIndex index_;
};

} // namespace talvix

/*
 * Rates how open a site is to a fixed table of crawler agents, building one RobotsPolicy per agent
 * from the same robots.txt text and asking it about the start address and the sampled pages.
 */
#include "TalvixCore/Analysis/Analyzer/AICrawlers.h"

#include <algorithm>

#include "TalvixCore/Web/Robots/RobotsPolicy.h"

namespace talvix::AICrawlers {

const std::vector<Crawler>& all()
{
    // Built on the first call and shared afterwards; the views point at string literals, so a
    // copied entry stays valid.
    static const std::vector<Crawler> crawlers = {
        {"GPTBot", "OpenAI", "Model training"},
        {"OAI-SearchBot", "OpenAI", "ChatGPT search"},
        {"ChatGPT-User", "OpenAI", "Fetches pages users ask about"},
        {"ClaudeBot", "Anthropic", "Model training"},
        {"Claude-SearchBot", "Anthropic", "Claude search"},
        {"Claude-User", "Anthropic", "Fetches pages users ask about"},
        {"PerplexityBot", "Perplexity", "Perplexity search"},
        {"Google-Extended", "Google", "Gemini training and grounding"},
        {"Applebot-Extended", "Apple", "Apple Intelligence training"},
        {"CCBot", "Common Crawl", "Open web dataset used by many models"},
        {"Bytespider", "ByteDance", "Model training"},
        {"Meta-ExternalAgent", "Meta", "Model training"},
    };
    return crawlers;
}

std::vector<SiteChecks::AIAccess> access(std::string_view robots, const URL& start, const std::vector<URL>& sample)
{
    std::vector<SiteChecks::AIAccess> result;
    for (const auto& crawler : all()) {
        const RobotsPolicy policy(robots, crawler.agent);
        const auto refused =
            std::count_if(sample.begin(), sample.end(), [&](const URL& url) { return !policy.allows(url); });
        std::string verdict;
        // The start address outranks the sample: when it is refused, the verdict is "blocked" even
        // if 0 of 5 sampled pages are.
        if (!policy.allows(start)) {
            verdict = "blocked";
        } else if (refused == 0) {
            // An empty sample ends here, because zero refusals are tested before the comparison
            // with the sample size. Of 5 pages, 5 refused gives "blocked" and 2 gives "partly
            // blocked".
            verdict = "allowed";
        } else if (refused == static_cast<std::ptrdiff_t>(sample.size())) {
            verdict = "blocked";
        } else {
            verdict = "partly blocked";
        }
        result.push_back(
            {std::string(crawler.agent), std::string(crawler.owner), std::string(crawler.purpose), verdict});
    }
    return result;
}

} // namespace talvix::AICrawlers

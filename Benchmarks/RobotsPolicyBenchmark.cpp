/*
 * Times two costs of a robots.txt policy on the same generated text: deciding on addresses and
 * parsing. Both benchmarks build the text before their timed loop, so string building stays out of
 * the figures. The decision benchmark also parses and normalizes its addresses beforehand, leaving
 * only the lookups timed.
 */
#include <benchmark/benchmark.h>

#include "TalvixCore/Web/Robots/RobotsPolicy.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <string>
#include <vector>

namespace {

using namespace talvix;

// A large shop's robots.txt: 500 rules for every crawler, most of them section paths, some
// wildcard and end-anchored patterns, plus a few groups for other agents.
std::string largeRobotsText()
{
    std::string text = "User-agent: otherbot\nDisallow: /\n\nUser-agent: *\n";
    int rules = 0;
    // Each section adds five rules, so the loop ends after sections 0 to 99, which cover the
    // numbers 12, 40 and 99 in the addresses timed below.
    for (int section = 0; rules < 500; ++section) {
        text += "Disallow: /section-" + std::to_string(section) + "/private/\n";
        text += "Allow: /section-" + std::to_string(section) + "/private/press/\n";
        text += "Disallow: /*?filter" + std::to_string(section) + "=\n";
        text += "Disallow: /products/category-" + std::to_string(section) + "/*.pdf$\n";
        text += "Allow: /products/category-" + std::to_string(section) + "/guide*\n";
        rules += 5;
    }
    text += "Sitemap: https://www.example.com/sitemap.xml\n";
    return text;
}

void BM_RobotsDecisions(benchmark::State& state)
{
    const RobotsPolicy policy = RobotsPolicy::forCrawler(largeRobotsText());
    std::vector<URL> addresses;
    // The press page fits both a Disallow and a longer Allow, while /section-99/public/page shares
    // only the beginning of a rule's path.
    for (const char* path : {"/", "/section-12/private/report.html", "/section-12/private/press/2024.html",
                             "/products/category-40/manual.pdf", "/products/category-40/guide-to-roses",
                             "/products/category-40/item-9?filter40=red", "/blog/2024/05/how-to-prune-roses/",
                             "/section-99/public/page?utm_source=mail", "/caf%C3%A9/menu", "/search?q=shoes"}) {
        addresses.push_back(URLNormalizer::normalize(std::string("https://www.example.com") + path).value());
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps, so successive iterations cycle through the ten addresses and the time
        // is an average over them.
        auto decision = policy.decision(addresses[i++ % addresses.size()]);
        benchmark::DoNotOptimize(decision);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rules"] = static_cast<double>(policy.rules().size());
}
BENCHMARK(BM_RobotsDecisions);

void BM_RobotsParse(benchmark::State& state)
{
    const std::string text = largeRobotsText();
    for (auto _ : state) {
        auto policy = RobotsPolicy::forCrawler(text);
        benchmark::DoNotOptimize(policy);
    }
}
BENCHMARK(BM_RobotsParse);

} // namespace

BENCHMARK_MAIN();

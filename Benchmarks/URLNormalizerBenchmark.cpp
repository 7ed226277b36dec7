/*
 * Measures how fast URLNormalizer resolves a mix of links against one page's address, and how fast
 * it rewrites a single path with escaped characters. Each function is registered with Google
 * Benchmark, whose main at the end picks the number of iterations. Counting one item per iteration
 * adds a rate per second.
 */
#include <benchmark/benchmark.h>

#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

#include <array>
#include <string_view>

namespace {

using namespace talvix;

// The kinds of links a crawled page carries, in roughly the proportions they occur.
constexpr std::array<std::string_view, 16> links = {
    "/about-us/",
    "/products/garden/tools?page=2&sort=price",
    "../images/hero-banner@2x.png",
    "contact.html",
    "https://www.example.com/blog/2024/05/how-to-prune-roses/",
    "//cdn.example.net/assets/app.3f9a1c.js",
    "#main-content",
    "/search?q=red%20shoes&lang=en",
    "./category/./sub/../item-42",
    "https://Example.com:443/Path/With%7eTilde",
    "mailto:shop@example.com",
    "/wp-content/uploads/2023/11/caf\xC3\xA9-menu.pdf",
    "?utm_source=newsletter&utm_medium=email",
    "  /spaced/link  ",
    "https://twitter.com/example",
    "/a/b/c/d/e/f/g/index.html",
};

void BM_NormalizeRelativeLinks(benchmark::State& state)
{
    const URL base = URLNormalizer::normalize("https://www.example.com/shop/garden/index.html?ref=home").value();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps after 16 links, so the time per item is an average over the mix. The
        // base is parsed before the loop and not timed.
        auto url = URLNormalizer::normalize(links[i++ % links.size()], base);
        benchmark::DoNotOptimize(url);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalizeRelativeLinks);

void BM_CanonicalOctets(benchmark::State& state)
{
    for (auto _ : state) {
        auto text = URLNormalizer::canonicalOctets("/products/%7Egarden/caf%c3%a9/tools?page=2&sort=price%2Fasc");
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanonicalOctets);

} // namespace

BENCHMARK_MAIN();

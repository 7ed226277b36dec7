/*
 * Follows each old address of a redirect map hop by hop and judges where it ends up. checkAll
 * starts worker threads that share one HTTP client, one pacer and an atomic index into the pairs.
 * Each worker hands its pair to check, which records one hop per answer and lets classify judge
 * the finished list. A repeated address, a stop or a failed fetch returns from check early,
 * without classify. onResult runs on the worker threads, so calls to it can overlap.
 */
#include <atomic>
#include <thread>
#include <unordered_set>

#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Insights/SiteReports/Pacer.h"
#include "TalvixCore/Insights/SiteReports/RedirectMap.h"
#include "TalvixCore/Web/HTTPClient/HTTPClient.h"
#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

constexpr double requestTimeout = 20;
constexpr const char* stoppedText = "Stopped";

bool isRedirect(int status)
{
    return status >= 300 && status <= 399;
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

std::optional<std::string> RedirectMap::Result::finalURL() const
{
    if (hops.empty()) return std::nullopt;
    return hops.back().url;
}

// The first hop is the old address itself, so a list of three hops means two redirects.
std::int64_t RedirectMap::Result::redirects() const
{
    return hops.empty() ? 0 : static_cast<std::int64_t>(hops.size()) - 1;
}

RedirectMap::Verdict RedirectMap::classify(const std::vector<Hop>& hops, const URL& expected, bool looped)
{
    if (hops.empty()) return Verdict::failed;
    if (looped) return Verdict::loop;
    const auto& last = hops.back();
    if (isRedirect(last.status)) return Verdict::loop; // still redirecting when the chain ended
    const bool arrived = same(last.url, expected.string());
    // With one hop nothing was followed. A 200 on another address and a 404 on the expected one
    // both give notRedirected.
    if (hops.size() == 1) return arrived && isSuccess(last.status) ? Verdict::correct : Verdict::notRedirected;
    if (!arrived) return Verdict::elsewhere;
    if (!isSuccess(last.status)) return Verdict::targetError;
    // The last hop is left out, as it is the 2xx target. Statuses 301, 302, 200 give temporary at
    // the 302; 301, 301, 200 pass the loop and count as a chain; 301, 200 is correct.
    for (std::size_t index = 0; index + 1 < hops.size(); ++index) {
        if (hops[index].status != 301 && hops[index].status != 308) return Verdict::temporary;
    }
    return hops.size() >= 3 ? Verdict::chain : Verdict::correct;
}

RedirectMap::Result RedirectMap::check(const Pair& pair, const HTTPClient& client, Pacer* pace, std::stop_token stop)
{
    // Starting as failed lets the returns that only set an error keep that verdict, along with the
    // hops recorded so far.
    Result result{pair, {}, Verdict::failed, std::nullopt};
    std::unordered_set<std::string> visited;
    auto current = pair.from;
    while (true) {
        // A further round means the last answer was a redirect with a usable location, so a chain
        // cut off here ends on a 3xx and classify calls it a loop.
        if (static_cast<int>(result.hops.size()) >= maxHops) break;
        if (stop.stop_requested()) {
            result.error = stoppedText;
            return result;
        }
        // An address already fetched is not asked again: A to B to A ends with two hops recorded.
        if (!visited.insert(current.string()).second) {
            result.verdict = Verdict::loop;
            return result;
        }
        if (pace) pace->wait(stop);
        try {
            const auto answer = client.fetch(current, 1, "GET", false, stop);
            result.hops.push_back({current.string(), answer.status});
            const auto location = answer.header("location");
            if (!isRedirect(answer.status) || !location) break;
            // The base is the hop that sent the location, not pair.from, so a relative location
            // resolves against the right address.
            auto next = URLNormalizer::normalize(*location, current);
            if (!next) break;
            current = std::move(*next);
        } catch (const Cancelled&) {
            result.error = stoppedText;
            return result;
        } catch (const std::exception& failure) {
            result.error = failure.what();
            return result;
        }
    }
    result.verdict = classify(result.hops, pair.to, false);
    return result;
}

void RedirectMap::checkAll(const std::vector<Pair>& pairs, const std::string& userAgent, double requestsPerSecond,
                           int connections, const std::function<void(const Result&)>& onResult, std::stop_token stop)
{
    const HTTPClient client(requestTimeout, userAgent);
    Pacer pacer(requestsPerSecond);
    // Each worker takes the next pair in list order when its check is done, so at most
    // `connections` checks run at once and results arrive in the order they finish.
    std::atomic<std::size_t> next{0};
    // Zero or negative connections still give one worker, and three pairs with eight connections
    // give three. An empty list starts none.
    const auto workers = std::min<std::size_t>(pairs.size(), static_cast<std::size_t>(std::max(1, connections)));
    // Declared after the client, pacer and counter, so it is destroyed first: the jthreads join
    // while the references they captured are still valid, and checkAll returns only when the last
    // worker is done.
    std::vector<std::jthread> threads;
    threads.reserve(workers);
    for (std::size_t worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&] {
            while (!stop.stop_requested()) {
                const auto index = next.fetch_add(1);
                if (index >= pairs.size()) return;
                onResult(check(pairs[index], client, &pacer, stop));
            }
        });
    }
}

} // namespace talvix

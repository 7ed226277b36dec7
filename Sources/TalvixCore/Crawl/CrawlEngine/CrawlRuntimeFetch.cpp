/*
 * Requests one page and repeats the request after server errors and transport failures. Each bad
 * answer feeds the strain count, and a Retry-After header moves the origin's next turn, before
 * backoff sleeps and takes a throttle turn for the next attempt. The first attempt takes no turn
 * here.
 */
#include "TalvixCore/Crawl/CrawlEngine/CrawlRuntime.h"

#include "TalvixCore/Crawl/CrawlEngine/RetryAfter.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"

namespace talvix {

namespace {

constexpr std::size_t pageBodyLimit = 8'388'608;
constexpr auto backoffStep = std::chrono::milliseconds(300);

bool isStrain(int status)
{
    return status == 429 || status == 502 || status == 503 || status == 504;
}

} // namespace

CrawlRuntime::PageResponse CrawlRuntime::fetch(const URL& url, int retries, double robotsDelay, std::stop_token stop)
{
    for (int attempt = 1;; ++attempt) {
        try {
            // Read afresh for every attempt: a resume may have replaced the client.
            HTTPResult result = client()->fetch(url, pageBodyLimit, "GET", false, stop);
            if (isStrain(result.status)) {
                addStrain();
                honourRetryAfter(result, url);
            }
            // With `retries` at 2 there are at most 3 attempts. A 429 is below 500 and is returned
            // at once, after it has counted as strain and possibly held the origin.
            if (result.status < 500 || attempt > retries) return {std::move(result), attempt};
        } catch (const Cancelled&) {
            // Caught ahead of the general handler so that a stop is neither counted as strain nor
            // retried.
            throw;
        } catch (const std::exception&) {
            if (stop.stop_requested()) throw Cancelled();
            addStrain();
            if (attempt > retries) throw;
        }
        backoff(attempt, url, robotsDelay, stop);
    }
}

void CrawlRuntime::backoff(int attempt, const URL& url, double robotsDelay, std::stop_token stop)
{
    // The pause grows linearly: 300 ms after the first attempt, 600 ms after the second.
    if (!clock_->sleepFor(attempt * backoffStep, stop)) throw Cancelled();
    // A retry takes a regular turn of its origin, after any Retry-After an earlier answer set.
    throttle(url, robotsDelay, stop);
}

void CrawlRuntime::honourRetryAfter(const HTTPResult& result, const URL& url)
{
    const auto value = result.header("retry-after");
    if (!value) return;
    if (const auto delay = retryAfterDelay(*value)) holdOrigin(url, *delay);
}

} // namespace talvix

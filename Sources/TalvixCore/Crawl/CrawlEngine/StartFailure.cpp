/*
 * Sorts the start page's record into one failure kind by testing it in a fixed order, where the
 * first match wins; without a record every test fails and the result is unreachable with "No
 * response".
 */
#include "TalvixCore/Crawl/CrawlEngine/StartFailure.h"

namespace talvix {

StartFailure startFailure(const CrawlSession& session, const std::optional<PageRecord>& start)
{
    if (start && start->state == "blocked") {
        if (session.robotsStatus.starts_with("Unreachable")) {
            // Why it failed tells a refused connection (nothing listens there) from a time-out.
            const bool known = session.site && !session.site->robotsError.empty();
            return {StartFailure::Kind::unreachable,
                    "robots.txt request failed" + (known ? ": " + session.site->robotsError : std::string())};
        }
        return {StartFailure::Kind::robotsBlocked, "robots.txt: " + session.robotsStatus};
    }
    // Tested before the error text, so a done page with status 503 gives errorsOnly and "HTTP 503"
    // even if an error is stored too.
    if (start && start->state == "done" && start->status >= 400)
        return {StartFailure::Kind::errorsOnly, "HTTP " + std::to_string(start->status)};
    if (start && start->error && !start->error->empty()) return {StartFailure::Kind::unreachable, *start->error};
    return {StartFailure::Kind::unreachable, "No response"};
}

} // namespace talvix

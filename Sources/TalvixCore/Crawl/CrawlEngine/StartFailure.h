#pragma once

#include <optional>
#include <string>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {

// Why a crawl that fetched no page of its site reached nothing, as the start page tells it. The
// engine keeps `detail` with the failed crawl; the new-crawl screen shows both.
struct StartFailure {
    enum class Kind {
        unreachable,   // no answer from the start page, or from the site's robots.txt
        robotsBlocked, // robots.txt forbids the start page
        errorsOnly,    // the site answered, but only with errors
    };
    Kind kind = Kind::unreachable;
    // One line: the start page's error ("No response" without one), "robots.txt request failed"
    // (with ": " and the transport's reason when it gave one),
    // "robots.txt: " and the robots outcome, or "HTTP " and the start page's status.
    std::string detail;

    bool operator==(const StartFailure&) const = default;
};

// The failure of a crawl that fetched no page with an answer that is not an error, read from its
// start page (none for a list crawl, whose start page may not be among its pages).
StartFailure startFailure(const CrawlSession& session, const std::optional<PageRecord>& start);

} // namespace talvix

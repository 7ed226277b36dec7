#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"

namespace talvix {

// What the dashboard shows for the open crawl's situation: which primary button its bar carries
// and whether it may be pressed, whether the cards or the "Summary not ready" panel fill the
// body, and which banner (if any) heads the cards.
struct OverviewSituation {
    enum class Primary { crawlAgain, resumeCrawl, continueCrawl };
    enum class Banner { none, stoppedEarly, pageLimit };

    Primary primary = Primary::crawlAgain;
    bool primaryEnabled = true;
    bool showsCards = false;
    Banner banner = Banner::none;
    // The gauge says its score covers only the pages fetched so far.
    bool partial = false;

    // `session` is the open crawl (none without one); `active` whether it is running or paused.
    static OverviewSituation of(const std::optional<CrawlSession>& session, bool active, bool hasReport);
    // "Crawl again", "Resume crawl" or "Continue crawl".
    std::string primaryTitle() const;

    // Whether another stored crawl of the open crawl's site exists to compare with: a session
    // with another id whose start address has the same host. Hosts are read with the address
    // parser as written; a start address without one has no host, and two missing hosts match.
    static bool canCompare(const std::vector<CrawlSession>& sessions, const std::optional<CrawlSession>& open);

    bool operator==(const OverviewSituation&) const = default;
};

} // namespace talvix

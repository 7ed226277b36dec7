#pragma once

#include "TalvixCore/Foundation/Records/FetchedPage.h"

#include "TalvixCore/Foundation/Support/UUID.h"

namespace talvix {

// One line of the live request log. Its identity is its own id: two lines for the same fetch are
// two lines, so it has no value equality.
struct RequestLine {
    UUID id = UUID::random();
    // The crawl time of the newest live sample when the fetch result arrived (0 before any).
    double at = 0;
    FetchedPage page;
    // The store's save sequence of the fetch (`CrawlEvent::FetchFinished::saved`); 0 when it was
    // not saved or is not known.
    std::uint64_t saved = 0;
};

} // namespace talvix

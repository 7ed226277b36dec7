#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>

#include "TalvixCore/Insights/SiteReports/CrawlReport.h"

namespace talvix {

// The warning over the dashboard of a crawl that was stopped before it finished: a title and a
// line saying what the numbers leave out.
struct PartialBannerText {
    std::string title;
    std::string body;

    // `pageLimit` is the page limit that ended the crawl, none when it was stopped by hand. Every
    // count takes the grouping of `locale`, the crawled count beside the count never fetched.
    static PartialBannerText of(const CrawlReport& report, std::optional<std::int64_t> pageLimit,
                                const std::locale& locale);

    bool operator==(const PartialBannerText&) const = default;
};

} // namespace talvix

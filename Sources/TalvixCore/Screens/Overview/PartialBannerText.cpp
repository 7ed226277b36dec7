#include "TalvixCore/Screens/Overview/PartialBannerText.h"

#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

PartialBannerText PartialBannerText::of(const CrawlReport& report, std::optional<std::int64_t> pageLimit,
                                        const std::locale& locale)
{
    const std::string unknown = grouped(report.notFetched, locale) +
                                " URLs were found but never fetched, so their status and issues are unknown.";
    if (pageLimit)
        return {"Partial audit: stopped at the " + grouped(*pageLimit, locale) + "-page limit",
                "Numbers on this screen describe the pages fetched before the limit. " + unknown};
    // The URLs checked, as the live screen and the closing note count them: the files pages load
    // are no URLs of the crawl. A report kept before it counted them gives its responses.
    const auto crawled = report.urls > 0 ? report.urls : report.responses();
    return {"Crawl stopped early: " + grouped(crawled, locale) + " URLs were crawled",
            "Numbers on this screen describe the crawled part only. " + unknown};
}

} // namespace talvix

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {

// The short record of one finished fetch that travels in a fetchFinished event.
struct FetchedPage {
    std::string url;
    int depth = 0;
    std::string state;
    int status = 0;
    int finalStatus = 0;
    std::string contentType;
    // Seconds from request to last byte, and to the first byte when measured.
    double responseTime = 0;
    std::optional<double> ttfb;
    std::int64_t bytes = 0;
    // Distinct addresses the page links to.
    std::int64_t outbound = 0;
    // Issues (critical and warning findings, `CrawlFigures::isIssue`) the page processing produced
    // for the page.
    std::int64_t issueCount = 0;
    // A file fetched for the site's pages (an image, a script, a style sheet), not a page itself.
    bool file = false;

    // The summary of `page` as it was saved, with the issues found for it.
    static FetchedPage of(const PageRecord& page, std::int64_t issueCount)
    {
        return {page.url,          page.depth, page.state, page.status,   page.finalStatus, page.contentType,
                page.responseTime, page.ttfb,  page.bytes, page.outbound, issueCount};
    }

    // The answer says it is HTML, whatever its status: the live log counts such fetches apart from
    // the files ("TEXT/HTML; charset=utf-8" and "application/xhtml+xml" are HTML).
    bool hasHTMLType() const;
    static bool isHTMLType(std::string_view contentType);

    bool operator==(const FetchedPage&) const = default;
};

} // namespace talvix

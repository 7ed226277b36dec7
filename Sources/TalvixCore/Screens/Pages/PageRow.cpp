/*
 * Reduces a full page record to the slim row the page lists hold. Verdicts that need the whole
 * record are fixed when the row is made, while media type and file status are worked out on demand
 * from values the row keeps.
 */
#include "TalvixCore/Screens/Pages/PageRow.h"

#include "TalvixCore/Foundation/Records/CrawlFigures.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"

namespace talvix {

PageRow PageRow::of(const PageRecord& page)
{
    PageRow row;
    row.url = page.url;
    row.state = page.state;
    row.status = page.status;
    row.contentType = page.contentType;
    row.responseTime = page.responseTime;
    row.ttfb = page.ttfb;
    row.bytes = page.bytes;
    row.title = page.title;
    row.depth = page.depth;
    row.inSitemap = page.inSitemap;
    row.linkScore = page.linkScore;
    row.weight = page.weight;
    row.inbound = page.inbound;
    row.outbound = page.outbound;
    row.issueCount = page.issueCount;
    row.canonical = canonicalStanding(page);
    // The comparison is with the final address, not `url`, so a redirected page naming its landing
    // address leaves this empty. Canonicals {final, B, C} give B.
    for (const auto& canonical : page.canonicals)
        if (canonical != page.finalURL) {
            row.canonicalElsewhere = canonical;
            break;
        }
    row.noindex = page.noindex();
    row.potentiallyIndexable = page.potentiallyIndexable();
    return row;
}

std::string PageRow::mediaType() const
{
    return PageRecord::mediaType(contentType);
}

bool PageRow::isFile() const
{
    return CrawlFigures::isFile(status, contentType);
}

} // namespace talvix

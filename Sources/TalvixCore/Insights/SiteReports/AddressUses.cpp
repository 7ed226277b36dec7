#include "TalvixCore/Insights/SiteReports/AddressUses.h"

#include "TalvixCore/Store/CrawlStore/StoreSQL.h"
#include "TalvixCore/Store/CrawlStore/StoreText.h"

namespace talvix {

AddressUses AddressUses::of(CrawlStore& store, const std::string& session, const std::string& url)
{
    // Kinds 1 to 4 are hyperlinks, images, scripts and stylesheets; canonicals and hreflang
    // alternates name an address without asking for it.
    const auto rows = store.rows("SELECT COUNT(DISTINCT CASE WHEN kind=1 THEN source END),"
                                 "COUNT(DISTINCT CASE WHEN kind IN (2,3,4) THEN source END),"
                                 "COUNT(DISTINCT source) FROM " +
                                     storesql::linksInto(storesql::crawlNamed("?1"), "?2") + " WHERE kind IN (1,2,3,4)",
                                 {session, url});
    if (rows.empty()) return {};
    return {storetext::wholeNumber(rows[0][0]), storetext::wholeNumber(rows[0][1]), storetext::wholeNumber(rows[0][2])};
}

} // namespace talvix

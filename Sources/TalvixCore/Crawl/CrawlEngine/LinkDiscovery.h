#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Foundation/Records/CrawlSession.h"
#include "TalvixCore/Foundation/Records/PageLink.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Store/CrawlStore/FrontierOffer.h"

namespace talvix {

// What becomes of the references of one finished page: the links stored with it (in-scope
// links and resources, then a copy of each off-site hyperlink as "external"), the addresses it
// offers to the frontier (a redirect's final address first, then the hyperlinks and resources to
// crawl), and its outbound and external counts.
struct DiscoveredLinks {
    std::vector<PageLink> stored;
    std::vector<FrontierOffer> offers;
    std::int64_t outbound = 0;
    std::int64_t externalCount = 0;
};

// Sorts `links` of `page` against the crawl's `scope` under the settings of `session`.
DiscoveredLinks discoverLinks(const PageRecord& page, const std::vector<PageLink>& links, const CrawlSession& session,
                              const URL& scope);

// The prefix shared by every query variant of `address`'s path: the address without its query,
// followed by "?"; none when the address has no query (or cannot be read).
std::optional<std::string> queryVariantPrefix(const std::string& address);

} // namespace talvix

#pragma once

#include <cstdint>
#include <string>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

namespace talvix {

// Who asks for an address of a crawl: the pages that link to it, and the pages that load it as
// one of their resources (an image, a script or a stylesheet). A missing script that every page
// loads is linked from none of them, yet it is anything but unused.
struct AddressUses {
    std::int64_t linking = 0;
    std::int64_t loading = 0;

    // Pages that do either, each once.
    std::int64_t pages = 0;

    bool operator==(const AddressUses&) const = default;

    // The uses of `url` in `session`. One store operation; throws `TalvixError` on a store failure.
    static AddressUses of(CrawlStore& store, const std::string& session, const std::string& url);
};

} // namespace talvix

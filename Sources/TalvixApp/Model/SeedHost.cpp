/*
 * Falls back to the address itself, so only an empty address can give an empty text.
 */
#include "TalvixApp/Model/SeedHost.h"

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

std::string hostOrWholeText(std::string_view address)
{
    const auto url = URL::parse(address);
    if (!url || !url->hasHost() || url->host().empty()) return std::string(address);
    return std::string(url->host());
}

} // namespace talvix

/*
 * Parses the address and lets LocalStandIn map it; text that does not parse comes back unchanged.
 */
#include "TalvixApp/Web/LoadedAddress.h"

#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

namespace talvix {

std::string loadedAddress(const std::string& url)
{
    const auto parsed = URL::parse(url);
    return parsed ? LocalStandIn::resolve(*parsed).string() : url;
}

} // namespace talvix

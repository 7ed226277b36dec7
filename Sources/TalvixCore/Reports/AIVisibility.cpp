/*
 * Derives an address's section from its decoded path; an address that does not parse gets "/".
 */
#include "TalvixCore/Reports/AIVisibility.h"

#include "TalvixCore/Reports/PathSections.h"
#include "TalvixCore/URLNormalizer/URL.h"

namespace talvix {

std::string AIVisibility::section(std::string_view address)
{
    const auto url = URL::parse(address);
    if (!url) return "/";
    return sectionOfDecodedPath(url->decodedPath());
}

} // namespace talvix

/*
 * Reduces an address to its section key; text that does not parse shares "/" with the top-level
 * pages.
 */
#include "TalvixCore/Insights/SiteReports/AIVisibility.h"

#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Insights/SiteReports/PathSections.h"

namespace talvix {

std::string AIVisibility::section(std::string_view address)
{
    const auto url = URL::parse(address);
    if (!url) return "/";
    return sectionOfDecodedPath(url->decodedPath());
}

} // namespace talvix

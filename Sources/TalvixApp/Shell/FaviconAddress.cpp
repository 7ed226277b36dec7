/*
 * Returns the icon named in the start page's record as it stands, treating an empty name as none,
 * and otherwise builds one from the seed's origin, dropping its path.
 */
#include "TalvixApp/Shell/FaviconAddress.h"

#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

std::string faviconAddress(const std::optional<PageRecord>& startPage, const std::string& seed)
{
    if (startPage && startPage->extras && !startPage->extras->favicon.empty()) return startPage->extras->favicon;
    const auto url = URL::parse(seed);
    if (!url) return {};
    const std::string origin = URLNormalizer::origin(*url);
    if (origin.empty()) return {};
    return origin + "/favicon.ico";
}

} // namespace talvix

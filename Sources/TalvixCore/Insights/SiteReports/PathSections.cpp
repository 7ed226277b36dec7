/*
 * Collects non-empty segments only until a second one shows that the first is a section.
 */
#include "TalvixCore/Insights/SiteReports/PathSections.h"

#include <vector>

namespace talvix {

std::string sectionOfDecodedPath(std::string_view decodedPath)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= decodedPath.size() && pieces.size() < 2) {
        auto end = decodedPath.find('/', start);
        if (end == std::string_view::npos) end = decodedPath.size();
        if (end > start) pieces.push_back(decodedPath.substr(start, end - start));
        start = end + 1;
    }
    // "/blog//post" gives "/blog", but "/blog/" holds one segment and gives "/", as does an empty
    // path.
    if (pieces.size() < 2) return "/";
    return "/" + std::string(pieces.front());
}

} // namespace talvix

/*
 * Words a saved crawl's title and delete button from its start address and abbreviates paths
 * inside the home folder.
 */
#include "TalvixCore/Screens/Settings/StorageRows.h"

#include <optional>

#include "TalvixCore/Foundation/URL/SiteName.h"

namespace talvix::StorageRows {

std::string title(std::string_view seed)
{
    return siteNameOrText(seed);
}

std::string deleteButton(std::string_view seed)
{
    return "Delete " + siteName(seed).value_or("crawl");
}

std::string shortenedHome(std::string_view path, std::string_view home)
{
    // Trailing slashes go first, so that home "/home/ann/" still turns "/home/ann/docs" into
    // "~/docs".
    while (home.size() > 1 && home.back() == '/')
        home.remove_suffix(1);
    if (home.empty() || home == "/" || !path.starts_with(home)) return std::string(path);
    const auto rest = path.substr(home.size());
    if (!rest.empty() && rest.front() != '/') return std::string(path);
    return "~" + std::string(rest);
}

} // namespace talvix::StorageRows

#include "TalvixCore/Screens/Settings/StorageRows.h"

#include <optional>

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix::StorageRows {

namespace {

std::optional<std::string> hostOf(std::string_view seed)
{
    const auto url = URL::parse(seed);
    if (!url || !url->hasHost() || url->host().empty()) return std::nullopt;
    return std::string(url->host());
}

} // namespace

std::string title(std::string_view seed)
{
    return hostOf(seed).value_or(std::string(seed));
}

std::string deleteButton(std::string_view seed)
{
    return "Delete " + hostOf(seed).value_or("crawl");
}

std::string shortenedHome(std::string_view path, std::string_view home)
{
    while (home.size() > 1 && home.back() == '/')
        home.remove_suffix(1);
    if (home.empty() || home == "/" || !path.starts_with(home)) return std::string(path);
    const auto rest = path.substr(home.size());
    if (!rest.empty() && rest.front() != '/') return std::string(path);
    return "~" + std::string(rest);
}

} // namespace talvix::StorageRows

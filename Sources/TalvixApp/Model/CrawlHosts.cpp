/*
 * Takes the host out of an address and limits a crawl's settings by it.
 */
#include "TalvixApp/Model/CrawlHosts.h"

#include "TalvixCore/Foundation/URL/URL.h"

#include <algorithm>

namespace talvix {

namespace {
constexpr int publicConnectionLimit = 16;
}

std::optional<std::string> hostOf(std::string_view address)
{
    const auto url = URL::parse(address);
    if (!url || !url->hasHost()) return std::nullopt;
    return std::string(url->host());
}

CrawlSettings cappedForHost(CrawlSettings settings, const std::optional<std::string>& host)
{
    const std::optional<std::string_view> name = host ? std::optional<std::string_view>(*host) : std::nullopt;
    // Local hosts leave before either cap, with their settings unchanged.
    if (CrawlSettings::isLocal(name)) return settings;
    // Only lowers the number: 40 connections become 16, while 4 stay 4.
    settings.concurrency = std::min(settings.concurrency, publicConnectionLimit);
    // A rate of 0 or less means "no limit": capped like an unset one.
    settings.requestsPerSecond = settings.rateLimit(name);
    return settings;
}

} // namespace talvix

/*
 * Keeps one optional site setting behind a mutex and rewrites http and https addresses to that
 * site's server. resolve takes a copy of the setting first, so it builds the new address without
 * holding the lock.
 */
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

#include <mutex>

namespace talvix::LocalStandIn {

namespace {

struct Setting {
    std::mutex mutex;
    std::optional<Site> site;
};

Setting& setting()
{
    static Setting instance;
    return instance;
}

} // namespace

std::optional<Site> site()
{
    Setting& current = setting();
    const std::lock_guard lock(current.mutex);
    return current.site;
}

void setSite(std::optional<Site> site)
{
    Setting& current = setting();
    const std::lock_guard lock(current.mutex);
    current.site = std::move(site);
}

URL resolve(const URL& url)
{
    const auto configured = site();
    if (!configured) return url;
    if (!url.hasHost()) return url;
    if (url.scheme() != "http" && url.scheme() != "https") return url;
    const URL& server = configured->server;
    // An address already on the server stays as it is, so resolving a result again adds no second
    // prefix.
    if (server.hasHost() && server.host() == url.host()) return url;
    if (!server.hasHost()) return url;

    std::string text;
    text.append(server.scheme()).append("://").append(server.host());
    if (const auto port = server.port()) text.append(":").append(std::to_string(*port));
    if (url.host() != configured->host) text.append("/__host/").append(url.host());
    text.append(url.path());
    if (const auto query = url.query()) text.append("?").append(*query);
    if (const auto fragment = url.fragment()) text.append("#").append(*fragment);
    // Falls back to the untouched address when the built text does not parse.
    return URL::parse(text).value_or(url);
}

} // namespace talvix::LocalStandIn

#pragma once

#include "TalvixCore/Foundation/URL/URL.h"

#include <optional>
#include <string>

// A developer hook: when a site is set (only the screenshot tour sets one), every request goes to
// one local server instead of the real hosts. The site's own host is served from the server's
// root, every other host from "/__host/<host>/..." on the same server. Empty in normal use.
namespace talvix::LocalStandIn {

struct Site {
    std::string host;
    URL server;

    bool operator==(const Site&) const = default;
};

// Process-wide; set before requests begin.
std::optional<Site> site();
void setSite(std::optional<Site> site);

// The address to request for `url`: `url` itself unless a site is set and `url` is an http or
// https address of another host than the server's.
URL resolve(const URL& url);

} // namespace talvix::LocalStandIn

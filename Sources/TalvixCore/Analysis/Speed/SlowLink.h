#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "TalvixCore/Foundation/Support/Date.h"

namespace talvix {

// A local HTTP proxy on 127.0.0.1 that makes a test browser's traffic behave like a device's
// network: opening a connection costs one round trip, every chunk in either direction is
// delayed by half a round trip, and everything the sites send back shares one link of the given
// bandwidth. It tunnels CONNECT requests and forwards requests for absolute http addresses (one
// per connection, in origin form). Only loopback peers that present `credentials()` are served;
// others get "407 Proxy Authentication Required". One link serves one page load: create, start,
// point the browser at the port, read the counts, stop.
//
// The link's sockets, timers and state live on its own thread; the public calls may come from
// any other thread (never from the link's own callbacks).
class SlowLink {
public:
    struct Credentials {
        std::string user;
        std::string password;
    };

    // `bitsPerSecond` must be above 0; `roundTrip` in seconds.
    SlowLink(double bitsPerSecond, double roundTrip);
    // Stops the link and waits for its thread.
    ~SlowLink();
    SlowLink(const SlowLink&) = delete;
    SlowLink& operator=(const SlowLink&) = delete;

    // Starts listening and returns the port once the listener is ready. Throws
    // TalvixError::crawl when it cannot listen, and Cancelled when the link was stopped first.
    std::uint16_t start();
    // Closes the listener and every connection; returns at once. Counts and times stay readable.
    void stop();

    // Bytes each site sent, by the lower-case host the browser asked for, with its port when
    // that is not the scheme's default (`ProxyRequest::site`).
    std::map<std::string, std::int64_t> hostBytes() const;
    // When the first authorised request with a valid target came; none before.
    std::optional<Date> firstConnection() const;
    // When data last arrived from a site; the creation time before that.
    Date lastActivity() const;
    // The proxy login the browser must give: user "kelmar" and a random 128-bit token in hex,
    // new for every link.
    Credentials credentials() const;

private:
    class Link;
    std::shared_ptr<Link> link_;
};

} // namespace talvix

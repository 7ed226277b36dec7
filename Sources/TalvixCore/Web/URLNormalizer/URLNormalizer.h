#pragma once

#include "TalvixCore/Foundation/URL/URL.h"

#include <optional>
#include <string>
#include <string_view>

// The crawler's rules for addresses: one normal form per address, the scope of a crawl, crawler
// traps, origins and the canonical octet form of paths. Every function is pure and may be called
// from any thread.
namespace talvix::URLNormalizer {

// The normal form of an absolute http or https address: lower-case scheme and host, no user or
// password, no fragment, no default port, a path that starts with "/" and has no dot segments,
// path and query in canonical octet form. None when the text is not a usable web address.
std::optional<URL> normalize(std::string_view text);
// The same for a reference relative to `base` (resolved as browsers resolve links). Hosts are read
// as the URL Standard's host parser reads them: IPv4 in any written form becomes dotted decimal,
// IPv6 is validated and shortened, names go through UTS #46; a host none of these accept fails.
std::optional<URL> normalize(std::string_view text, const URL& base);

// A start address as typed: "https://" is put before a text that names no scheme ("example.com",
// "localhost:8080/x"). A text that names one is taken as written, and only "http://" and
// "https://" are web addresses: "htp:/x", "http:/x" and "mailto:x" give none. None as well for an
// address that is not `fetchable`.
std::optional<URL> seed(std::string_view typed);
// The normal form of a typed start address, before `fetchable` is asked.
std::optional<URL> seedForm(std::string_view typed);
// Whether a typed text names a scheme of its own ("htp:/x", "https://x"), so that `seed` puts
// none before it; a host followed by a port ("localhost:8080") names none.
bool namesScheme(std::string_view typed);
// Why `seed` refuses what was typed, in a short line for the person who typed it ("htp: is not
// http: or https:"); none when it gives an address.
std::optional<std::string> seedRefusal(std::string_view typed);
// Whether a crawl could fetch the address at all: its host name can exist (labels of at most 63
// octets, at most 253 in all) and no trap rule would skip it.
bool fetchable(const URL& address);

// Scheme, "://", host and, when the address states one, ":" and the port; "" without a host.
// Per-origin state (robots policies, request pacing) is keyed by exactly this text.
std::string origin(const URL& url);

// Same host and port, whatever the scheme; an absent port counts as 0.
bool sameSite(const URL& a, const URL& b);

// Whether `url` belongs to the crawl of `start`; with subdomains, every host under the start's
// host without its "www." counts, on the same port.
bool inScope(const URL& url, const URL& start, bool includeSubdomains);

// Why the address looks like a crawler trap (too long, too deep, a repeated segment, too many
// query parameters), or none.
std::optional<std::string> trapReason(const URL& url);

// Percent-encoding and case normalisation of a path, query or robots.txt pattern: escapes of
// unreserved characters decoded, other escapes with upper-case digits, raw non-ASCII bytes
// escaped, everything else unchanged.
std::string canonicalOctets(std::string_view text);

} // namespace talvix::URLNormalizer

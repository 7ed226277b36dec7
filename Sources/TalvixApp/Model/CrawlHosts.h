#pragma once

#include "TalvixCore/Foundation/Records/CrawlSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// The host of an address text as written (brackets of an IPv6 literal kept); none when the text
// is no address or has no host.
std::optional<std::string> hostOf(std::string_view address);

// The settings a crawl of `host` runs with: for any host that is not a local development host, at
// most 16 connections and a request rate of at most 10 a second (10 when no rate of the user's
// own is set). A crawl of someone else's site is never unlimited.
CrawlSettings cappedForHost(CrawlSettings settings, const std::optional<std::string>& host);

} // namespace talvix

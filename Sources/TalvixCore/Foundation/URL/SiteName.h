#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "TalvixCore/Foundation/URL/URL.h"

namespace talvix {

// The port an address states when it is not its scheme's default (80 for http, 443 for https);
// none when it states none or the default. Two sites on one host differ by this port.
std::optional<int> sitePort(const URL& url);

// How lists name the site of an address: its host as written, followed by ":port" when the port
// is not the scheme's default ("127.0.0.1:8741", "example.com"); none when it names no host.
std::optional<std::string> siteName(std::string_view address);

// The same, or the whole text when it names no host.
std::string siteNameOrText(std::string_view address);

// A site's name as the start of a file name: the port's colon, which some systems refuse in file
// names, becomes a hyphen ("127.0.0.1:8741" gives "127.0.0.1-8741"), so that two sites on one
// host export to different files.
std::string siteFileStem(std::string_view site);

} // namespace talvix

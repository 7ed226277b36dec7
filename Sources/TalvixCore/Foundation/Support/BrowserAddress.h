#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvix {

// The address to hand to the desktop's web browser for `text`: the text itself when it is an
// absolute http or https address with a host, none otherwise. Crawled and listed addresses can
// carry any scheme (a list crawl's sitemap, a stored link); only web pages leave for the browser.
std::optional<std::string> browserAddress(std::string_view text);

} // namespace talvix

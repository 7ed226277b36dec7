#pragma once

#include <string>
#include <string_view>

namespace talvix {

// The host of `address` as written; the whole text when it is no address or names no host.
std::string hostOrWholeText(std::string_view address);

} // namespace talvix

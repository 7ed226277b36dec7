#pragma once

#include <string>

namespace talvix {

// The address a web view loads for `url`: the page itself, or its stand-in on the local test
// server when the developer tools have set one up.
std::string loadedAddress(const std::string& url);

} // namespace talvix

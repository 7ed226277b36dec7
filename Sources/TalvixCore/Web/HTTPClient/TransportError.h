#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace talvix {

// The user-facing sentence for a failed transfer. `detail` is the transport's own description,
// added where it tells the user more (which certificate check failed, for instance).
// `osError` is the system's error number of a failed connect (ECONNREFUSED: nothing listens).
std::string transportErrorMessage(CURLcode code, std::string_view detail, long osError = 0);

// True for the failures that mean the peer did not answer in HTTP at all.
bool isNonHTTPAnswer(CURLcode code);

} // namespace talvix

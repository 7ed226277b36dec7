#pragma once

#include <locale>

namespace talvix {

// The user's digit grouping as the window shows it, as a standard locale for the core's
// sentences. The C library may know nothing of the user's language (a system with only its C
// locale installed); this follows the same locale data as every number the window formats itself.
std::locale groupingLocale();

} // namespace talvix

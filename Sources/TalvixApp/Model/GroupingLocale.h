#pragma once

#include <locale>

namespace talvix {

// The window's number locale for the core's texts: its digit grouping and its decimal separator,
// as a standard locale (see GroupedNumber.h for the rule every shown number follows). The C
// library may know nothing of the user's language (a system with only its C locale installed);
// this follows the same locale data as every number the window formats itself.
std::locale groupingLocale();

} // namespace talvix

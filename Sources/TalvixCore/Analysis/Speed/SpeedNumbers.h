#pragma once

#include <string>

namespace talvix {

// `value` with exactly `decimals` decimals and a "." whatever the process's locale ("0" for a
// value that cannot be written).
std::string fixedDecimals(double value, int decimals);

// `seconds` as the speed figures show it, with one decimal ("0.3 s" for 0.349), read back as a
// number: where the filmstrip places what a figure names.
double shownSeconds(double seconds);

} // namespace talvix

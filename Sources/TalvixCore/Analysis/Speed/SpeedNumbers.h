#pragma once

#include <string>

namespace talvix {

// `value` with exactly `decimals` decimals and a "." whatever the process's locale ("0" for a
// value that cannot be written).
std::string fixedDecimals(double value, int decimals);

} // namespace talvix

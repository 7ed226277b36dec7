#pragma once

namespace talvix {

// `seconds` as the speed figures show it, with one decimal ("0.3 s" for 0.349), read back as a
// number: where the filmstrip places what a figure names.
double shownSeconds(double seconds);

} // namespace talvix

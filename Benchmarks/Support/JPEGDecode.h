#pragma once

#include <string_view>
#include <utility>

namespace talvix::bench {

// Decodes a JPEG file to RGB pixels with the JPEG library alone, scaled by 1/`denominator` in the
// decoder (1, 2, 4 or 8), and answers the decoded width and height: the least any shrink of the
// picture to that scale can cost. Throws std::runtime_error for data the library cannot read.
std::pair<int, int> decodeJPEG(std::string_view data, int denominator);

} // namespace talvix::bench

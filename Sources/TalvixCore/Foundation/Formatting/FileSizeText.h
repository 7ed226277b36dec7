#pragma once

#include <cstdint>
#include <string>

namespace talvix {

// A byte count as people read file sizes: decimal units with a unit word ("999 bytes", "12 KB",
// "1.5 MB", "2.25 GB").
std::string fileSizeText(std::int64_t bytes);

} // namespace talvix

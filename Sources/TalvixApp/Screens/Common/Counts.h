#pragma once

#include <cstdint>

#include <QString>

#include "TalvixApp/Model/GroupingLocale.h"

namespace talvix {

// A whole number with the user's digit grouping ("1,234" in English).
QString groupedCount(std::int64_t value);

// A byte count in the file-size style ("0 bytes", "12 KB", "1.2 MB"), as the window writes decimals.
QString byteCount(std::int64_t bytes);

// The whole part of `value`, its fraction cut off; 0 for no number.
std::int64_t wholePart(double value);

} // namespace talvix

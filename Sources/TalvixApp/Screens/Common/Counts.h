#pragma once

#include <cstdint>
#include <locale>

#include <QString>

namespace talvix {

// A whole number with the user's digit grouping ("1,234" in English).
QString groupedCount(std::int64_t value);

// The user's digit grouping as a standard locale, for the core's sentences.
std::locale groupingLocale();

// A byte count in the file-size style ("0 bytes", "12 KB", "1.2 MB").
QString byteCount(std::int64_t bytes);

// The whole part of `value`, its fraction cut off; 0 for no number.
std::int64_t wholePart(double value);

} // namespace talvix

#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace talvix {

// A whole number with the digit grouping of `locale` ("1,234" in English, "1234" in the classic
// locale).
std::string groupedNumber(std::int64_t value, const std::locale& locale);

} // namespace talvix

#pragma once

#include <cstdint>
#include <locale>
#include <string>
#include <string_view>

namespace talvix::Toolkit {

// "1,200 pages", "1 page", "0 pages": the number with the locale's digit grouping, a blank and
// the word, with an "s" unless the number is exactly 1.
std::string counted(std::int64_t number, std::string_view word, const std::locale& locale);

} // namespace talvix::Toolkit

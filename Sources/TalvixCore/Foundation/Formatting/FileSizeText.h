#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace talvix {

// A byte count as people read file sizes: decimal units with an English unit word ("999 bytes",
// "12 KB", "1.5 MB", "2.25 GB"), the number written as `locale` writes decimals (GroupedNumber.h):
// "1,5 MB" in French, and "1.5 MB" in the classic locale, for a text a crawl stores.
std::string fileSizeText(std::int64_t bytes, const std::locale& locale);

} // namespace talvix

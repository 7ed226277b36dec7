#pragma once

#include <locale>
#include <string>
#include <string_view>

namespace talvix {

// `text` with each count of a measure grouped as `locale` groups digits ("No Content-Encoding ·
// 13019 bytes" reads "… 13,019 bytes" in English). Findings store their evidence as the analyser
// wrote it, in plain digits, so that the file means the same in any locale; it is grouped where it
// is shown. Only a whole number followed by a unit the evidence uses ("bytes", "words", "of", …)
// counts: numbers in addresses, versions, times and quoted titles stay as they are.
std::string groupedCounts(std::string_view text, const std::locale& locale);

} // namespace talvix

#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace talvix {

// A whole number with the digit grouping of `locale` ("1,234" in English, "1234" in the classic
// locale, "1 234" with a narrow no-break space in French).
std::string groupedNumber(std::int64_t value, const std::locale& locale);

// A locale that groups whole numbers by threes with `separator`, a UTF-8 text ("," or "’", or the
// narrow no-break space that takes three bytes), and does not group when it is empty. A stream
// holds one byte per separator: imbued with this locale it writes a stand-in, which
// `withSeparators` turns into the separator.
std::locale digitGrouping(const std::string& separator);

// `streamed`, written by a stream imbued with `locale`, with each separator stand-in spelled out.
std::string withSeparators(std::string streamed, const std::locale& locale);

} // namespace talvix

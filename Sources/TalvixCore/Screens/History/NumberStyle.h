#pragma once

#include <cstdint>
#include <locale>
#include <string>

namespace talvix {

// How the user's locale writes whole numbers on the history, compare and saved-crawls screens:
// its digit grouping and its minus sign. The application fills it from the user's locale; the
// default is the classic locale (no grouping, "-").
struct NumberStyle {
    std::locale grouping = std::locale::classic();
    std::string minus = "-";

    // The value with the grouping, negative values with the locale's minus sign.
    std::string count(std::int64_t value) const;
    // "+" and the count for a positive change, the count (with the locale's minus) for a negative
    // one, "0" for none.
    std::string signedChange(std::int64_t change) const;
    // The same with U+2212 as the minus whatever the locale, for the history's changes.
    std::string signedWithMinusSign(std::int64_t change) const;
};

} // namespace talvix

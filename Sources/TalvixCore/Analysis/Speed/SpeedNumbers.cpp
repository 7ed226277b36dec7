/*
 * Rounds a time by formatting it to text and parsing that back, so it equals the printed figure.
 */
#include "TalvixCore/Analysis/Speed/SpeedNumbers.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <string>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

double shownSeconds(double seconds)
{
    if (!std::isfinite(seconds)) return seconds;
    // The classic locale writes the decimal point that from_chars expects.
    const std::string shown = decimalNumber(seconds, 1, std::locale::classic());
    double value = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

} // namespace talvix

/*
 * Writes whole numbers with the locale's digit grouping, building the sign separately from the
 * digits so that each style can choose its own minus.
 */
#include "TalvixCore/Screens/History/NumberStyle.h"

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

namespace {

// The magnitude alone, so that no value (not even the smallest) overflows on negation.
std::string magnitude(std::int64_t value, const std::locale& grouping)
{
    if (value >= 0) return groupedNumber(value, grouping);
    // The cut relies on the grouped text starting with a one-character sign: with comma grouping,
    // -1234 gives "-1,234" and then "1,234".
    std::string text = groupedNumber(value, grouping);
    return text.substr(1);
}

} // namespace

std::string NumberStyle::count(std::int64_t value) const
{
    return value < 0 ? minus + magnitude(value, grouping) : magnitude(value, grouping);
}

std::string NumberStyle::signedChange(std::int64_t change) const
{
    // Zero goes through count with the falls, so it gets no sign.
    return change > 0 ? "+" + magnitude(change, grouping) : count(change);
}

std::string NumberStyle::signedWithMinusSign(std::int64_t change) const
{
    if (change > 0) return "+" + magnitude(change, grouping);
    if (change < 0) return "\u2212" + magnitude(change, grouping);
    return "0";
}

} // namespace talvix

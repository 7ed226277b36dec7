/*
 * Formats counts and byte sizes in the user's grouping locale, and cuts doubles to whole numbers.
 */
#include "TalvixApp/Screens/Common/Counts.h"

#include <cmath>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

QString groupedCount(std::int64_t value)
{
    return QString::fromStdString(groupedNumber(value, groupingLocale()));
}

QString byteCount(std::int64_t bytes)
{
    return QString::fromStdString(fileSizeText(bytes, groupingLocale()));
}

std::int64_t wholePart(double value)
{
    // Infinity and NaN have no integer to convert to.
    if (!std::isfinite(value)) return 0;
    // Cuts towards zero, so -2.7 gives -2.
    return static_cast<std::int64_t>(std::trunc(value));
}

} // namespace talvix

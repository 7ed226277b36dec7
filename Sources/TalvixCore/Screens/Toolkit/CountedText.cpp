/*
 * Joins a grouped number and a word into a count, adding a plain "s" for plurals.
 */
#include "TalvixCore/Screens/Toolkit/CountedText.h"

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix::Toolkit {

std::string counted(std::int64_t number, std::string_view word, const std::locale& locale)
{
    return groupedNumber(number, locale) + " " + std::string(word) + (number == 1 ? "" : "s");
}

} // namespace talvix::Toolkit

/*
 * Turns a page limit and a stored colour word into display texts.
 */
#include "TalvixCore/Screens/Settings/MapChoices.h"

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix::MapChoices {

std::string groupLimitTitle(int limit, const std::locale& locale)
{
    return groupedNumber(limit, locale) + " pages";
}

std::string colorTitle(std::string_view stored)
{
    std::string title(stored);
    // Only ASCII a to z is raised, whatever the locale; an empty word or another first character
    // passes through.
    if (!title.empty() && title.front() >= 'a' && title.front() <= 'z')
        title.front() = static_cast<char>(title.front() - 'a' + 'A');
    return title;
}

} // namespace talvix::MapChoices

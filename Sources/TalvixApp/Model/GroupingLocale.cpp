#include "TalvixApp/Model/GroupingLocale.h"

#include <optional>
#include <string>
#include <utility>

#include <QLocale>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

namespace talvix {

std::locale groupingLocale()
{
    const QLocale locale;
    // The window's own separators, whatever their bytes: French and Swedish group with a narrow or
    // plain no-break space, Swiss German with a typographic apostrophe.
    const std::string group =
        locale.numberOptions() & QLocale::OmitGroupSeparator ? std::string() : locale.groupSeparator().toStdString();
    const std::string decimal = locale.decimalPoint().toStdString();
    // Tables ask for it on every paint of every row: the locale is made again only when the
    // window's separators changed since the last call.
    thread_local std::optional<std::pair<std::pair<std::string, std::string>, std::locale>> last;
    if (!last || last->first.first != group || last->first.second != decimal)
        last.emplace(std::pair(group, decimal), numberLocale(group, decimal));
    return last->second;
}

} // namespace talvix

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
    // The window's own separator, whatever its bytes: French and Swedish group with a narrow or
    // plain no-break space, Swiss German with a typographic apostrophe.
    const std::string separator =
        locale.numberOptions() & QLocale::OmitGroupSeparator ? std::string() : locale.groupSeparator().toStdString();
    // Tables ask for it on every paint of every row: the locale is made again only when the
    // window's grouping changed since the last call.
    thread_local std::optional<std::pair<std::string, std::locale>> last;
    if (!last || last->first != separator) last.emplace(separator, digitGrouping(separator));
    return last->second;
}

} // namespace talvix

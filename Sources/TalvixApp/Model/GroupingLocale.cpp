#include "TalvixApp/Model/GroupingLocale.h"

#include <optional>
#include <string>
#include <utility>

#include <QLocale>

namespace talvix {
namespace {

struct QtGrouping : std::numpunct<char> {
    char separator = ',';
    std::string groups;
    char do_thousands_sep() const override { return separator; }
    std::string do_grouping() const override { return groups; }
};

// A locale whose numbers group by threes with `separator`, or do not group when it is '\0'.
std::locale withSeparator(char separator)
{
    auto* grouping = new QtGrouping;
    if (separator != '\0') {
        grouping->separator = separator;
        grouping->groups = std::string(1, '\3'); // one group of three digits
    }
    return std::locale(std::locale::classic(), grouping);
}

} // namespace

std::locale groupingLocale()
{
    const QLocale locale;
    const QString separator = locale.groupSeparator();
    const bool grouped = !(locale.numberOptions() & QLocale::OmitGroupSeparator) && separator.size() == 1 &&
                         separator.at(0).unicode() < 0x80;
    const char shown = grouped ? separator.at(0).toLatin1() : '\0';
    // Tables ask for it on every paint of every row: the locale is made again only when the
    // window's grouping changed since the last call.
    thread_local std::optional<std::pair<char, std::locale>> last;
    if (!last || last->first != shown) last.emplace(shown, withSeparator(shown));
    return last->second;
}

} // namespace talvix

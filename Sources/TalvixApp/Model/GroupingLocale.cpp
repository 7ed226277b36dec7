#include "TalvixApp/Model/GroupingLocale.h"

#include <string>

#include <QLocale>

namespace talvix {
namespace {

struct QtGrouping : std::numpunct<char> {
    char separator = ',';
    std::string groups;
    char do_thousands_sep() const override { return separator; }
    std::string do_grouping() const override { return groups; }
};

} // namespace

std::locale groupingLocale()
{
    const QLocale locale;
    auto* grouping = new QtGrouping;
    const QString separator = locale.groupSeparator();
    const bool grouped = !(locale.numberOptions() & QLocale::OmitGroupSeparator) && separator.size() == 1 &&
                         separator.at(0).unicode() < 0x80;
    if (grouped) {
        grouping->separator = separator.at(0).toLatin1();
        grouping->groups = std::string(1, '\3'); // one group of three digits
    }
    return std::locale(std::locale::classic(), grouping);
}

} // namespace talvix

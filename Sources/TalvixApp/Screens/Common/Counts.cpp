#include "TalvixApp/Screens/Common/Counts.h"

#include <cmath>
#include <string>

#include <QLocale>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"

namespace talvix {
namespace {

struct QtGrouping : std::numpunct<char> {
    char separator = ',';
    std::string groups;
    char do_thousands_sep() const override { return separator; }
    std::string do_grouping() const override { return groups; }
};

} // namespace

QString groupedCount(std::int64_t value)
{
    return QLocale().toString(static_cast<qlonglong>(value));
}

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

QString byteCount(std::int64_t bytes)
{
    return QString::fromStdString(fileSizeText(bytes));
}

std::int64_t wholePart(double value)
{
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int64_t>(std::trunc(value));
}

} // namespace talvix

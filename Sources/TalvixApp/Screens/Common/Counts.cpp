#include "TalvixApp/Screens/Common/Counts.h"

#include <cmath>

#include <QLocale>

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"

namespace talvix {

QString groupedCount(std::int64_t value)
{
    return QLocale().toString(static_cast<qlonglong>(value));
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

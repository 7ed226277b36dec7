/*
 * Formats through the default QLocale, read afresh on each call.
 */
#include "TalvixApp/Model/NarratorText.h"

#include <QLocale>

namespace talvix::NarratorText {

std::string grouped(long long value)
{
    return QLocale().toString(value).toStdString();
}

} // namespace talvix::NarratorText

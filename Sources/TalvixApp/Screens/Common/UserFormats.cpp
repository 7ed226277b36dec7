/*
 * Builds both styles afresh on each call, taking minus sign and locale name from Qt's default
 * locale.
 */
#include "TalvixApp/Screens/Common/UserFormats.h"

#include <QLocale>

#include "TalvixApp/Screens/Common/Counts.h"

namespace talvix {

NumberStyle userNumbers()
{
    return NumberStyle{groupingLocale(), QLocale().negativeSign().toStdString()};
}

DateStyle userDates()
{
    return DateStyle{QLocale().name().toStdString(), ""};
}

} // namespace talvix

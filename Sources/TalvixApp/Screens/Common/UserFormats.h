#pragma once

#include "TalvixCore/Screens/History/NumberStyle.h"
#include "TalvixCore/Screens/History/ScanDate.h"

namespace talvix {

// The user's locale as the core's text rules take it: digit grouping and minus sign, and the
// locale and time zone for dates (the zone of the system).
NumberStyle userNumbers();
DateStyle userDates();

} // namespace talvix

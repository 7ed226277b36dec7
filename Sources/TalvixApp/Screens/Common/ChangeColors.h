#pragma once

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Screens/History/ChangeTone.h"

namespace talvix {

// The palette's colours for the core's tones of change and severity marks.
DynamicColor toneColor(ChangeTone tone);
DynamicColor severityColor(SeverityMark mark);

} // namespace talvix

#pragma once

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Foundation/Formatting/FigureTone.h"

namespace talvix {

// The design system's colour of a figure's role.
DynamicColor toneColor(FigureTone tone);

} // namespace talvix

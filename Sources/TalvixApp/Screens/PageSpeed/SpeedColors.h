/*
 * Maps score bands and metric levels to the same three palette colours, returned as dynamic
 * colours that the painting code resolves for its own appearance.
 */
#pragma once

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Palette.h"

#include "TalvixCore/Analysis/Speed/SpeedMetric.h"
#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

// The palette's colours for a speed score's band and a metric's level.
namespace talvix::SpeedColors {

inline DynamicColor band(SpeedScreenTexts::Band band)
{
    switch (band) {
    case SpeedScreenTexts::Band::ok: return Studio::ok;
    case SpeedScreenTexts::Band::warning: return Studio::warning;
    case SpeedScreenTexts::Band::critical: return Studio::critical;
    }
    // Reached only by a value outside the enumerators; it takes the critical colour.
    return Studio::critical;
}

inline DynamicColor score(int score)
{
    // The score limits live in SpeedScreenTexts::band(), so a changed limit moves the colour with
    // it.
    return band(SpeedScreenTexts::band(score));
}

inline DynamicColor level(SpeedMetricLevel level)
{
    switch (level) {
    case SpeedMetricLevel::good: return Studio::ok;
    case SpeedMetricLevel::fair: return Studio::warning;
    case SpeedMetricLevel::poor: return Studio::critical;
    }
    return Studio::critical;
}

} // namespace talvix::SpeedColors

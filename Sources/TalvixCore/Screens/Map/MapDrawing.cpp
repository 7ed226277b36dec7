#include "TalvixCore/Screens/Map/MapDrawing.h"

#include <algorithm>

namespace talvix {

MapBand MapBand::of(const MapPulse& pulse, double factor, double inner)
{
    const auto clamp = [](double value) { return std::clamp(value, 0.0, 1.0); };
    return {pulse.color.at(std::min(factor * pulse.strength, 1.0) * pulse.color.alpha), clamp((pulse.reach - inner) / 1.8),
            clamp(pulse.reach / 1.8), clamp((pulse.reach + 0.07) / 1.8)};
}

double MapBand::alphaAt(double distance) const
{
    // The gradient runs from the centre (0) to 1.8 R (1) and is clear beyond its end stops.
    const double t = distance / 1.8;
    if (t < start || t > end) return 0;
    if (t <= peak) return peak > start ? color.alpha * (t - start) / (peak - start) : color.alpha;
    return end > peak ? color.alpha * (end - t) / (end - peak) : 0;
}

} // namespace talvix

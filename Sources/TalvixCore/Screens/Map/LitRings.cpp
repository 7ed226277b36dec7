#include "TalvixCore/Screens/Map/LitRings.h"

#include <algorithm>
#include <cmath>

namespace talvix {

std::vector<std::optional<double>> LitRings::room(const std::vector<int>& lit, const std::vector<MapPoint>& points,
                                                  const DotCover& cover, const DotCover::Radius& radius)
{
    if (lit.size() > most) return std::vector<std::optional<double>>(lit.size());
    std::vector<char> isLit(points.size(), 0);
    for (const int index : lit)
        if (index >= 0 && static_cast<std::size_t>(index) < points.size()) isLit[static_cast<std::size_t>(index)] = 1;
    std::vector<std::optional<double>> rooms;
    rooms.reserve(lit.size());
    for (const int index : lit) {
        if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
            rooms.emplace_back();
            continue;
        }
        const auto self = static_cast<std::size_t>(index);
        const MapPoint at = points[self];
        const double own = radius(self);
        const double widest = own + gap + breath;
        double limit = widest;
        // Only dots whose disc could reach the widest ring's stroke bound it, and lit pages near
        // enough for their rings to meet it.
        const double reach = std::max(widest + width / 2 + clear + cover.widest(), 2 * (widest + width / 2) + clear);
        const double smallest = own + clear + width / 2;
        // A crowded page is given up at the first neighbour too near for any ring.
        cover.near(at, reach, [&](std::size_t other, MapPoint centre) {
            if (other == self) return true;
            const double dx = centre.x - at.x, dy = centre.y - at.y;
            const double apart = std::sqrt(dx * dx + dy * dy);
            double bound = apart - radius(other) - clear - width / 2;
            // Two lit pages share the way between them, so that their rings never touch.
            if (isLit[other]) bound = std::min(bound, apart / 2 - clear / 2 - width / 2);
            limit = std::min(limit, bound);
            return limit >= smallest;
        });
        rooms.push_back(limit >= smallest ? std::optional<double>(limit) : std::nullopt);
    }
    return rooms;
}

std::optional<double> LitRings::ring(double dot, double wave, std::optional<double> room)
{
    if (!room) return std::nullopt;
    return std::min(dot + gap + breath * wave, *room);
}

} // namespace talvix

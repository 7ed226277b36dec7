#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "TalvixCore/Screens/Map/DotCover.h"
#include "TalvixCore/Screens/Map/MapGeometry.h"

namespace talvix {

// How wide a ring each lit page of a highlight may wear: as wide as the highlight draws it where
// the page stands apart, narrower where other dots crowd it, and none where even a ring hugging
// its dot would touch another dot or another lit page's ring. Lit pages thus still read as dots,
// and their rings never run together into a blob over the dots. Pure.
struct LitRings {
    // A ring with room to spare lies `gap` points beyond its dot and swells by `breath` with the
    // highlight's wave; its stroke is `width` wide and keeps `clear` points off every other dot
    // (half of it off another lit page's ring) and off its own dot.
    static constexpr double gap = 4;
    static constexpr double breath = 1.2;
    static constexpr double width = 1.5;
    static constexpr double clear = 1;
    // Above this many lit pages none wears a ring: so many read by the dimmed dots round them, as
    // their trails are left out above 400, and fitting each ring would cost a large map's frame.
    static constexpr std::size_t most = 4000;

    // For each page of `lit` (indices of the dots of `cover`, whose centres are `points`), the
    // largest ring radius its neighbours leave it, at most the swollen ring's, or none where the
    // room is less than the smallest ring's. An index without a dot gets none, and every page
    // when more than `most` are lit.
    static std::vector<std::optional<double>> room(const std::vector<int>& lit, const std::vector<MapPoint>& points,
                                                   const DotCover& cover, const DotCover::Radius& radius);
    // The ring of a lit dot of radius `dot` at the wave's `wave` (0…1), within its `room`.
    static std::optional<double> ring(double dot, double wave, std::optional<double> room);
};

} // namespace talvix

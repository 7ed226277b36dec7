#include "TalvixCore/Screens/Overview/DonutFigures.h"

#include "TalvixCore/Foundation/Formatting/Percent.h"

namespace talvix {

DonutFigures DonutFigures::of(const std::vector<std::int64_t>& counts)
{
    DonutFigures figures;
    std::size_t visible = 0;
    for (const std::int64_t count : counts) {
        figures.total += count;
        if (count > 0) ++visible;
    }
    // A single page or none would divide by almost nothing: the shares are taken of 1 then.
    const double denominator = figures.total < 2 ? 1.0 : static_cast<double>(figures.total);
    figures.gap = visible > 1 ? gapTurn : 0;
    // The legend lists the shares together, so they add up to 100%.
    figures.shares = shareTexts(counts);
    std::int64_t before = 0;
    for (std::size_t index = 0; index < counts.size(); ++index) {
        const std::int64_t count = counts[index];
        if (count > 0) {
            const double start = static_cast<double>(before) / denominator;
            const double end = start + static_cast<double>(count) / denominator;
            const Arc arc{index, std::min(start + figures.gap, end), std::max(end - figures.gap, start)};
            if (arc.to > arc.from) figures.arcs.push_back(arc);
        }
        before += count;
    }
    return figures;
}

} // namespace talvix

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "TalvixCore/Screens/Map/MapGeometry.h"

namespace talvix {

// The dots of one drawing, gathered by where they lie on the canvas, so that a label can ask
// whether its plate would hide a page without looking at every dot of a large site. Pure.
class DotCover {
public:
    // A box on the canvas, in points.
    struct Box {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
        bool overlaps(const Box& other) const
        {
            return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
        }
        // The line from `a` to `b` passes through the box.
        bool meets(MapPoint a, MapPoint b) const;
    };
    // The radius of dot i, asked only of the dots near a box.
    using Radius = std::function<double(std::size_t)>;

    // Takes the dots at `points` (dot i at points[i]), none of them wider than `widest`; dots
    // farther off the canvas of `size` than a dot reaches are left out, as no plate lies there.
    void rebuild(const std::vector<MapPoint>& points, double widest, MapSize size);
    // Some dot's disc reaches into the box.
    bool covers(const Box& box, const Radius& radius) const;
    // Calls `visit(index, centre)` with every dot whose centre lies within `reach` of `at`, itself
    // included when it is a dot, those of its own cell first, until `visit` returns false. False
    // when it stopped so.
    template <class Visit> bool near(MapPoint at, double reach, Visit&& visit) const;
    // The radius no dot of the last rebuild exceeds.
    double widest() const { return widest_; }

private:
    struct Dot {
        float x;
        float y;
        std::uint32_t index;
    };
    // Small enough that a lit page's ring asks only the dots near it, large enough that a
    // label's plate asks only a few cells.
    static constexpr double cell = 16;
    // Room kept around the canvas for dots just outside it that reach in.
    static constexpr double rim = 16;
    std::size_t cellOf(MapPoint p) const;
    // The cells a box touches, as its first and last column and row.
    struct Cells {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    Cells cellsOf(double left, double top, double right, double bottom) const;
    int columns_ = 0;
    int rows_ = 0;
    double widest_ = 0;
    MapSize size_;
    // The dots cell by cell: those of cell k are dots_[starts_[k]] up to dots_[starts_[k + 1]].
    std::vector<std::size_t> starts_;
    std::vector<Dot> dots_;
};

template <class Visit> bool DotCover::near(MapPoint at, double reach, Visit&& visit) const
{
    if (dots_.empty()) return true;
    // A point far off the canvas has no dots near it: its cells are none of the grid's.
    if (at.x + reach < -rim || at.y + reach < -rim || at.x - reach > size_.width + rim || at.y - reach > size_.height + rim)
        return true;
    // The dots of one cell, those within reach; false once `visit` asks to stop.
    const auto inCell = [&](std::size_t k) {
        for (std::size_t d = starts_[k]; d < starts_[k + 1]; ++d) {
            const Dot& dot = dots_[d];
            const double dx = dot.x - at.x, dy = dot.y - at.y;
            if (dx * dx + dy * dy <= reach * reach && !visit(static_cast<std::size_t>(dot.index), MapPoint{dot.x, dot.y}))
                return false;
        }
        return true;
    };
    // The nearest dots lie in the point's own cell mostly: a crowded neighbourhood answers there.
    const std::size_t own = cellOf(at);
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    if (own < cells && !inCell(own)) return false;
    const auto [firstColumn, lastColumn, firstRow, lastRow] = cellsOf(at.x - reach, at.y - reach, at.x + reach, at.y + reach);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const auto k = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
            if (k != own && !inCell(k)) return false;
        }
    return true;
}

} // namespace talvix

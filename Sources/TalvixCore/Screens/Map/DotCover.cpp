/*
 * Sorts dots into a grid of square cells so that a query looks only at the cells around a box.
 * `rebuild` sets the grid's dimensions and fills one array of dots ordered by cell, with `starts_`
 * marking where each cell begins; the queries read both and change nothing. The indices handed to
 * a radius callback are positions in the points of the last rebuild, so the two must belong
 * together.
 */
#include "TalvixCore/Screens/Map/DotCover.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace talvix {

bool DotCover::Box::meets(MapPoint a, MapPoint b) const
{
    // The part of the line within the box's columns, then within its rows.
    double from = 0, to = 1;
    // Positions on the line run from 0 at `a` to 1 at `b`. Going from x = 0 to 10 past columns 2
    // to 4 leaves 0.2 to 0.4, which the rows then narrow further. A line that merely touches an
    // edge or a corner ends with `from` equal to `to` and does not count.
    const auto clip = [&](double start, double step, double low, double high) {
        // A line parallel to this axis would divide by zero; it is either strictly between the
        // edges all along or never.
        if (step == 0) return start > low && start < high;
        double enter = (low - start) / step, leave = (high - start) / step;
        if (enter > leave) std::swap(enter, leave);
        from = std::max(from, enter);
        to = std::min(to, leave);
        return from < to;
    };
    return clip(a.x, b.x - a.x, left, right) && clip(a.y, b.y - a.y, top, bottom);
}

std::size_t DotCover::cellOf(MapPoint p) const
{
    const auto none = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // Written as a negation so that a NaN coordinate also lands in `none`, the index one past the
    // last cell.
    if (!(p.x >= -rim && p.y >= -rim && p.x < size_.width + rim && p.y < size_.height + rim)) return none;
    // With a width of 100 there are 9 columns; x = -16 falls in column 0, x = 0 in column 1. The
    // minimum guards against rounding at the far edge.
    const auto column = std::min(static_cast<std::size_t>((p.x + rim) / cell), static_cast<std::size_t>(columns_ - 1));
    const auto row = std::min(static_cast<std::size_t>((p.y + rim) / cell), static_cast<std::size_t>(rows_ - 1));
    return row * static_cast<std::size_t>(columns_) + column;
}

void DotCover::rebuild(const std::vector<MapPoint>& points, double widest, MapSize size)
{
    size_ = size;
    widest_ = widest;
    columns_ = std::max(1, static_cast<int>(std::ceil((size.width + 2 * rim) / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil((size.height + 2 * rim) / cell)));
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // Two extra entries: one for the end of the last cell, one to take the count of dots off the
    // grid, which the summing below never reaches.
    starts_.assign(cells + 2, 0);
    // Counted into the cell after each one's own, then summed up: starts_[k + 1] ends cell k.
    for (const MapPoint& p : points)
        ++starts_[cellOf(p) + 1];
    for (std::size_t k = 0; k < cells; ++k)
        starts_[k + 1] += starts_[k];
    dots_.resize(starts_[cells]);
    // The next free slot of each cell. Points are visited in order, so dots within a cell keep
    // ascending indices.
    std::vector<std::size_t> next(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(cells));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t k = cellOf(points[i]);
        if (k == cells) continue;
        dots_[next[k]++] = {static_cast<float>(points[i].x), static_cast<float>(points[i].y), static_cast<std::uint32_t>(i)};
    }
}

DotCover::Cells DotCover::cellsOf(double left, double top, double right, double bottom) const
{
    // Clamping pulls a box beyond the grid onto its border cells, so the caller still has to test
    // the distances.
    const auto index = [](double at, int count) {
        return std::clamp(static_cast<int>(std::floor((at + rim) / cell)), 0, count - 1);
    };
    return {index(left, columns_), index(right, columns_), index(top, rows_), index(bottom, rows_)};
}

bool DotCover::covers(const Box& box, const Radius& radius) const
{
    // Also covers the time before the first rebuild, when there are no cells to look up.
    if (dots_.empty()) return false;
    // A dot's centre lies at most its radius outside the box it reaches into.
    const auto [firstColumn, lastColumn, firstRow, lastRow] =
        cellsOf(box.left - widest_, box.top - widest_, box.right + widest_, box.bottom + widest_);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const auto k = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
            for (std::size_t d = starts_[k]; d < starts_[k + 1]; ++d) {
                const Dot& dot = dots_[d];
                // The offset to the nearest point of the box, 0 for a centre between the edges:
                // with edges 10 and 20, a dot at 23 gives 3. The box needs left <= right and top
                // <= bottom for the clamp.
                const double dx = dot.x - std::clamp(static_cast<double>(dot.x), box.left, box.right);
                const double dy = dot.y - std::clamp(static_cast<double>(dot.y), box.top, box.bottom);
                const double apart = dx * dx + dy * dy;
                // Spares the radius call for dots that even the widest radius could not bring in.
                // Comparisons are strict, so a disc just touching the box does not cover it.
                if (apart >= widest_ * widest_) continue;
                const double r = radius(dot.index);
                if (apart < r * r) return true;
            }
        }
    return false;
}

} // namespace talvix

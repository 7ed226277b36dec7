#include "TalvixCore/Screens/Map/DotCover.h"

#include <algorithm>
#include <cmath>

namespace talvix {

void DotCover::rebuild(const std::vector<MapPoint>& points, const std::function<double(std::size_t)>& radius, MapSize size)
{
    columns_ = std::max(1, static_cast<int>(std::ceil((size.width + 2 * rim) / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil((size.height + 2 * rim) / cell)));
    widest_ = 0;
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    std::vector<std::size_t> cellOf(points.size(), cells);
    starts_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const MapPoint p = points[i];
        if (!(p.x >= -rim && p.y >= -rim && p.x < size.width + rim && p.y < size.height + rim)) continue;
        const auto column = std::min(static_cast<std::size_t>((p.x + rim) / cell), static_cast<std::size_t>(columns_ - 1));
        const auto row = std::min(static_cast<std::size_t>((p.y + rim) / cell), static_cast<std::size_t>(rows_ - 1));
        cellOf[i] = row * static_cast<std::size_t>(columns_) + column;
        ++starts_[cellOf[i] + 1];
    }
    for (std::size_t k = 0; k < cells; ++k)
        starts_[k + 1] += starts_[k];
    dots_.assign(starts_[cells], Dot{});
    std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (cellOf[i] == cells) continue;
        const double r = radius(i);
        widest_ = std::max(widest_, r);
        dots_[next[cellOf[i]]++] = {static_cast<float>(points[i].x), static_cast<float>(points[i].y), static_cast<float>(r)};
    }
}

bool DotCover::covers(const Box& box) const
{
    if (dots_.empty()) return false;
    // A dot's centre lies at most its radius outside the box it reaches into.
    const auto index = [](double at, int count) { return std::clamp(static_cast<int>(std::floor((at + rim) / cell)), 0, count - 1); };
    const int firstColumn = index(box.left - widest_, columns_), lastColumn = index(box.right + widest_, columns_);
    const int firstRow = index(box.top - widest_, rows_), lastRow = index(box.bottom + widest_, rows_);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const auto k = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
            for (std::size_t d = starts_[k]; d < starts_[k + 1]; ++d) {
                const Dot& dot = dots_[d];
                const double dx = dot.x - std::clamp(static_cast<double>(dot.x), box.left, box.right);
                const double dy = dot.y - std::clamp(static_cast<double>(dot.y), box.top, box.bottom);
                if (dx * dx + dy * dy < static_cast<double>(dot.radius) * dot.radius) return true;
            }
        }
    return false;
}

} // namespace talvix

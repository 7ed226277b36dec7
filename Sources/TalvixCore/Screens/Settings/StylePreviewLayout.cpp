#include "TalvixCore/Screens/Settings/StylePreviewLayout.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace talvix::StylePreviewLayout {

namespace {

Drawing rings()
{
    Drawing drawing;
    drawing.rings = {18, 33, 48};
    // Every fourth dot sits on the middle ring, the rest on the outer one: six sectors of 16.
    for (int index = 0; index < 96; ++index) {
        const double angle = 2 * std::numbers::pi * index / 96;
        const double radius = index % 4 == 0 ? 33 : 48;
        drawing.dots.push_back({radius * std::cos(angle), radius * std::sin(angle), 3.6, index / 16});
    }
    return drawing;
}

Drawing constellation()
{
    static constexpr std::array<std::pair<double, double>, 6> centres{
        {{-70, -26}, {0, -38}, {70, -26}, {-70, 26}, {70, 26}, {0, 40}}};
    Drawing drawing;
    for (int cluster = 0; cluster < 6; ++cluster) {
        const auto [x, y] = centres[static_cast<std::size_t>(cluster)];
        // A sunflower spiral, squashed to 90 % of its height.
        for (int index = 0; index < 18; ++index) {
            const double radius = 3 * std::sqrt(index + 0.4);
            const double angle = 2.4 * index;
            drawing.dots.push_back({x + radius * std::cos(angle), y + 0.9 * radius * std::sin(angle), 3.4, cluster});
        }
    }
    return drawing;
}

} // namespace

Drawing of(Style style)
{
    auto drawing = style == Style::rings ? rings() : constellation();
    drawing.dots.push_back({0, 0, 9, -1});
    return drawing;
}

} // namespace talvix::StylePreviewLayout

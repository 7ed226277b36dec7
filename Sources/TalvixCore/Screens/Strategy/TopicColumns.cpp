#include "TalvixCore/Screens/Strategy/TopicColumns.h"

#include <algorithm>

namespace talvix::topicstab {
namespace {

constexpr double padding = 8;
constexpr double spacing = 10;
constexpr double fullBar = 90;
constexpr double barGap = 8;
constexpr double fullPages = 150;
constexpr double fullMedian = 92;
constexpr double fullRecent = 84;

} // namespace

TopicColumns topicColumns(double width, const TopicColumnNeeds& needs)
{
    const double inner = std::max(0.0, width - 2 * padding);
    double bar = fullBar;
    double count = std::max(fullPages - fullBar - barGap, needs.count);
    double median = std::max(fullMedian, needs.median);
    double recent = std::max(fullRecent, needs.recent);
    const auto pagesWidth = [&] { return std::max(bar + barGap + count, needs.pagesHeading); };
    const auto nameWidth = [&] { return inner - pagesWidth() - median - recent - 3 * spacing; };

    // Each step takes only what the name still lacks, in the order the figures matter least.
    const auto giveWay = [&](double& room, double least) {
        const double lacking = topicNameRoom - nameWidth();
        if (lacking > 0) room = std::max(least, room - lacking);
    };
    giveWay(count, needs.count);
    giveWay(bar, narrowestBar);
    giveWay(median, needs.median);
    giveWay(recent, needs.recent);
    // The heading of the pages column holds it open: a bar that can grow into it does.
    bar = std::max(bar, pagesWidth() - barGap - count);

    TopicColumns columns;
    columns.recent = {padding + inner - recent, recent};
    columns.median = {columns.recent.left - spacing - median, median};
    columns.pages = {columns.median.left - spacing - pagesWidth(), pagesWidth()};
    columns.bar = {columns.pages.left, bar};
    columns.count = {columns.bar.right() + barGap, count};
    columns.name = {padding, std::max(0.0, columns.pages.left - spacing - padding)};
    return columns;
}

} // namespace talvix::topicstab

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Screens/Strategy/StrategyFormat.h"

// The month chart's numbers and words: per month the first publications and the second series
// (the other site's first publications, or the own updates), the common scale, the grid, the
// bar heights, the labels under the columns, the tooltips and what the chart reads out. Months
// are UTC calendar months, so every month text is written in UTC: a label always names its own
// bucket, whatever the user's zone. Pure.
namespace talvix {

class MonthChartFigures {
public:
    MonthChartFigures(std::vector<ContentStrategy::Month> months,
                      std::optional<std::vector<ContentStrategy::Month>> rival, bool compact,
                      const StrategyStyle& style);

    std::size_t count() const { return months_.size(); }
    const std::vector<ContentStrategy::Month>& months() const { return months_; }
    bool compact() const { return compact_; }
    bool hasRival() const { return rival_.has_value(); }
    std::int64_t first(std::size_t index) const;
    std::int64_t second(std::size_t index) const;
    // The largest value of either series, at least 1.
    std::int64_t scale() const { return scale_; }

    struct GridLine {
        double fraction = 0;
        std::string label = {};
        bool operator==(const GridLine&) const = default;
    };
    // None in the compact form; the top line alone below a scale of 4, else half and top.
    std::vector<GridLine> grid() const;
    // A bar's height in a plot `height` high: 0 for no pages, else at least 2 points; before the
    // chart has grown in every bar with pages is a 2-point stub.
    double barHeight(std::int64_t value, double height, bool grown) const;
    // The room left on each side of a column `columnWidth` wide, and between its two bars.
    double inset(double columnWidth) const;
    double barGap() const { return compact_ ? 1 : 2; }
    // Under column `index`: every third month's short name, with the two-digit year on the first
    // and on January; empty elsewhere and in the compact form.
    std::string label(std::size_t index) const;
    std::string tooltip(std::size_t index) const;
    std::string accessibleLabel() const;

private:
    std::vector<ContentStrategy::Month> months_ = {};
    std::optional<std::vector<ContentStrategy::Month>> rival_ = {};
    bool compact_ = {};
    StrategyStyle style_ = {};
    std::int64_t scale_ = 1;
};

} // namespace talvix

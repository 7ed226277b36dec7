/*
 * Works out the scale, bar sizes and texts of the month chart from one or two series. The
 * constructor fixes the scale once, over both series, so bars and grid lines share it.
 */
#include "TalvixCore/Screens/Strategy/MonthChartFigures.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace talvix {

namespace {

int utcMonthNumber(Date date)
{
    // Rounds down rather than towards zero, so half a second before 1970 still falls in December.
    const auto seconds = static_cast<std::time_t>(std::floor(date.unixSeconds()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts.tm_mon + 1;
}

} // namespace

MonthChartFigures::MonthChartFigures(std::vector<ContentStrategy::Month> months,
                                     std::optional<std::vector<ContentStrategy::Month>> rival, bool compact,
                                     const StrategyStyle& style)
    : months_(std::move(months)), rival_(std::move(rival)), compact_(compact), style_(style)
{
    // `scale_` starts at 1, so a chart of zeros never divides by zero. Rival months beyond the own
    // list are ignored.
    for (std::size_t i = 0; i < months_.size(); ++i)
        scale_ = std::max({scale_, first(i), second(i)});
}

std::int64_t MonthChartFigures::first(std::size_t index) const
{
    return months_[index].published;
}

// The series are matched by position, not by date, so both must start in the same month. A shorter
// rival list counts as 0.
std::int64_t MonthChartFigures::second(std::size_t index) const
{
    if (!rival_) return months_[index].updated;
    return index < rival_->size() ? (*rival_)[index].published : 0;
}

std::vector<MonthChartFigures::GridLine> MonthChartFigures::grid() const
{
    if (compact_) return {};
    // A scale of 3 gets one line; a scale of 10 gets lines labelled 5 and 10.
    std::vector<double> fractions = scale_ < 4 ? std::vector<double>{1.0} : std::vector<double>{0.5, 1.0};
    std::vector<GridLine> lines;
    for (const double f : fractions)
        lines.push_back({f, style_.numbers.count(strategyformat::rounded(static_cast<double>(scale_) * f))});
    return lines;
}

double MonthChartFigures::barHeight(std::int64_t value, double height, bool grown) const
{
    if (value == 0) return 0;
    // Space kept free above the tallest bar. At height 114, not compact, 5 of 10 gives (114 - 14)
    // * 0.5 = 50.
    const double room = compact_ ? 2 : 14;
    const double share = grown ? static_cast<double>(value) / static_cast<double>(scale_) : 0;
    return std::max((height - room) * share, 2.0);
}

double MonthChartFigures::inset(double columnWidth) const
{
    return std::max((compact_ ? 0.12 : 0.16) * columnWidth, 1.0);
}

std::string MonthChartFigures::label(std::size_t index) const
{
    if (compact_ || index % 3 != 0 || index >= months_.size()) return {};
    const DateStyle utc = style_.dates.inUTC();
    const Date start = months_[index].start;
    std::string text = localdate::format(start, utc, "MMM");
    // Months from April 2024 read "Apr 24", "Jul", "Oct", "Jan 25".
    if (index == 0 || utcMonthNumber(start) == 1) text += " " + localdate::format(start, utc, "yy");
    return text;
}

// `index` must be below `count()`; unlike `label`, this doesn't check it.
std::string MonthChartFigures::tooltip(std::size_t index) const
{
    const std::string month = localdate::format(months_[index].start, style_.dates.inUTC(), "yMMMM");
    const auto& numbers = style_.numbers;
    if (rival_)
        return month + ": you " + numbers.count(first(index)) + ", the other site " + numbers.count(second(index)) +
               " first published";
    return month + ": " + strategyformat::counted(first(index), "page", numbers) + " first published, " +
           numbers.count(months_[index].updated) + " updated";
}

std::string MonthChartFigures::accessibleLabel() const
{
    std::string label = "Pages first published per month: ";
    for (std::size_t i = 0; i < months_.size(); ++i) {
        if (i > 0) label += ", ";
        label += strategyformat::month(months_[i].start, style_.dates.inUTC()) + " " + style_.numbers.count(first(i));
    }
    return label;
}

} // namespace talvix

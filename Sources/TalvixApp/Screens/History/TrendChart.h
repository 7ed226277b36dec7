#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixCore/Foundation/Support/Date.h"
#include "TalvixCore/Screens/History/NumberStyle.h"
#include "TalvixCore/Screens/History/ScanDate.h"

class QPainter;

namespace talvix {

// The card of one figure over a project's scans: its title and detail, the newest value large
// with the oldest beside it, a line chart with a soft fill and a dot per scan, and the first and
// last scan dates. The body paints on any QPainter, so a printed page can draw it too.
class TrendChart : public Card {
    Q_OBJECT
public:
    struct Figure {
        QString title;
        QString detail;
        // Oldest first, one per scan; `dates` in the same order (only the first and last show).
        std::vector<double> values;
        std::vector<Date> dates;
        // A fixed scale; none scales from 0 to a little above the largest value.
        std::optional<std::pair<double, double>> range;
        DynamicColor color;
    };

    explicit TrendChart(Figure figure, QWidget* parent = nullptr);

    const Figure& figure() const { return figure_; }

    static constexpr double chartHeight = 90;
    // The height of the body (readout, chart and dates) below the title.
    static double bodyHeight();
    // The body in `area`: readout row, chart canvas and date row.
    static void paintBody(QPainter& painter, const QRectF& area, const Figure& figure, Appearance appearance,
                          const NumberStyle& numbers, const DateStyle& dates);
    // The chart alone on a canvas: grid, area, line, dots.
    static void paintChart(QPainter& painter, const QRectF& canvas, const Figure& figure, Appearance appearance);

private:
    Figure figure_;
};

} // namespace talvix

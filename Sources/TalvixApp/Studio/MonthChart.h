#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixCore/Screens/Strategy/MonthChartFigures.h"

namespace talvix {

class SpringAnimation;

// Pages first published per month: one column per month with two bars (the own site's first
// publications, then the other site's or the own updates), grid lines and month labels outside
// the compact form, a highlight and a tooltip on the month under the pointer, and bars that grow
// in once when first shown (at once with Reduce Motion on). The chart is one accessible element
// that reads out every month. Its caller fixes its height.
class MonthChart : public QWidget {
    Q_OBJECT
public:
    explicit MonthChart(MonthChartFigures figures, QWidget* parent = nullptr);

    const MonthChartFigures& figures() const { return figures_; }
    // Bars already at full height: a chart rebuilt for the same figures does not grow again.
    void setGrown();
    // The next show grows the bars from their stubs again, as a new chart's first show does.
    void growAgain();
    double growth() const;
    std::optional<std::size_t> hovered() const { return hover_; }
    // The column under a point of the widget.
    std::optional<std::size_t> columnAt(const QPointF& point) const;

    // Paints the chart into `rect`: `growth` 0 shows the 2-point stubs, 1 the full bars.
    static void paint(QPainter& painter, const QRectF& rect, const MonthChartFigures& figures,
                      std::optional<std::size_t> hovered, double growth, Appearance appearance);

    QSize sizeHint() const override { return {300, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    MonthChartFigures figures_;
    std::optional<std::size_t> hover_;
    bool appeared_ = false;
    SpringAnimation* grow_ = nullptr; // child object
};

} // namespace talvix

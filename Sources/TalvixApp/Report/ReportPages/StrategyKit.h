#pragma once

#include <vector>

#include <QColor>
#include <QString>

#include "TalvixCore/Foundation/Support/DateStyle.h"
#include "TalvixCore/Insights/ContentStrategy/ContentStrategy.h"
#include "TalvixCore/Screens/Report/StrategyPageText.h"

class QPainter;

// The pieces the printed content-strategy pages share: the ranked row, the month-by-month chart
// and the pale tint of their figure panels.
namespace talvix::StrategyKit {

inline constexpr double rankRowHeight = 40;
// The tint behind the strategy pages' figures.
QColor panelTint();

// Name over detail, share bar, value and note across `width`, 40 high from `y`.
void paintRankRow(QPainter& painter, double x, double y, double width, const ReportText::RankRowText& row);

// Rows of three teal figures on the tint, padded 26 above and below; returns the panel's height.
double paintFigurePanel(QPainter& painter, double y, std::vector<ReportText::Figure> figures, double rowGap);

// First-published and updated bars per month, the month labels and the key.
class PrintedMonths {
public:
    PrintedMonths(std::vector<ContentStrategy::Month> months, const ReportContent& content, DateStyle dates);
    double height() const;
    void paint(QPainter& painter, double x, double y, double width) const;

private:
    std::vector<ContentStrategy::Month> months_;
    const ReportContent& content_;
    DateStyle dates_;
};

} // namespace talvix::StrategyKit

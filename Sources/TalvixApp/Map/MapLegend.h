#pragma once

#include <vector>

#include <QWidget>

#include "TalvixCore/Screens/Map/MapColors.h"

namespace talvix {

class FlowRow;

// The map's legend: a swatch (a ring for hollow entries) and a label per entry, wrapping over as
// many lines as the width needs, on a translucent rounded panel in the card's bottom-left corner.
class MapLegend : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumWidth = 520;

    explicit MapLegend(QWidget* parent = nullptr);

    // Labels are plain text: section labels come from crawled addresses.
    void setEntries(const std::vector<MapLegendEntry>& entries);
    const std::vector<MapLegendEntry>& entries() const { return entries_; }
    // The panel's size within `width` (at most 520 points): as wide as its widest line needs.
    QSize sizeWithin(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<MapLegendEntry> entries_;
    FlowRow* flow_ = nullptr; // the widget's layout
};

} // namespace talvix

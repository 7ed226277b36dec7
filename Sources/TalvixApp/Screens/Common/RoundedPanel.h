#pragma once

#include <optional>

#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"
#include "TalvixApp/Studio/Palette.h"

namespace talvix {

// A flat panel: a continuous rounded rectangle in the card fill with a 1-point hairline inside its
// edge, without a card's shadows. Lists, tables and side panes of the screens sit on it.
class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(QWidget* parent = nullptr, double radius = 16);

    void setFill(DynamicColor fill);
    // None draws no border.
    void setBorder(std::optional<DynamicColor> border);
    double radius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    DynamicColor fill_ = Studio::redSurface.panel;
    std::optional<DynamicColor> border_ = Studio::line;
};

} // namespace talvix

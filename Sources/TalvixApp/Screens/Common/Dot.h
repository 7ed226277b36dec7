#pragma once

#include <QWidget>

#include "TalvixApp/Studio/DynamicColor.h"

namespace talvix {

// A filled circle that marks a state: of a crawl, a pace, a severity.
class Dot : public QWidget {
    Q_OBJECT
public:
    Dot(double diameter, DynamicColor color, QWidget* parent = nullptr);

    void setColor(DynamicColor color);
    DynamicColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DynamicColor color_;
};

} // namespace talvix

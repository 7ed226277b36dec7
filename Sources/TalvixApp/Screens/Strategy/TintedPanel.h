#pragma once

#include <QWidget>

namespace talvix {

// The strategy screen's invitation panel: the accent's soft fill at 55 % in a continuous rounded
// rectangle of radius 16, with a 1-point accent border at 35 % inside its edge, and no shadow.
class TintedPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talvix

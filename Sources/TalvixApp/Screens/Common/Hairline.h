#pragma once

#include <QWidget>

namespace talvix {

// A 1-point rule in the hairline colour, along the middle of its rectangle: across (horizontal)
// or down (vertical). Give it more height or width than 1 point for room around the line.
class Hairline : public QWidget {
    Q_OBJECT
public:
    explicit Hairline(Qt::Orientation orientation, int extent = 1, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
};

} // namespace talvix

#pragma once

#include "TalvixApp/Studio/Appearance.h"

#include <QWidget>

class QPainter;

namespace talvix {

// The ruby mascot beside the product's name, every size a fraction of the overall width W: the
// mascot in a 0.29 W square, 0.045 W apart from the name in a 0.665 W × 0.29 W frame. The name
// is drawn for the appearance the widget sits in.
class KelmarWordmark : public QWidget {
    Q_OBJECT
public:
    explicit KelmarWordmark(double width, QWidget* parent = nullptr);

    static QSizeF sizeFor(double width) { return {width, 0.29 * width}; }
    static QRectF mascotFrame(double width) { return {0, 0, 0.29 * width, 0.29 * width}; }
    static QRectF nameFrame(double width) { return {0.335 * width, 0, 0.665 * width, 0.29 * width}; }
    static void paint(QPainter& painter, const QPointF& topLeft, double width, Appearance appearance);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double width_;
};

} // namespace talvix

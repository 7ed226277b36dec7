#pragma once

#include <QWidget>

class QPainter;

namespace talvix {

// The mascot, as large as fits in the widget. The red one is the ruby variant, or the plain
// mascot when there is none.
class Mascot : public QWidget {
    Q_OBJECT
public:
    explicit Mascot(bool red, QWidget* parent = nullptr);

    bool red() const { return red_; }
    static void paint(QPainter& painter, const QRectF& frame, bool red);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool red_;
};

} // namespace talvix
